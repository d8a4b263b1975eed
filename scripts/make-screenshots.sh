#!/usr/bin/env bash
# Pictures of the editor window: the application opens ten files under a private X server,
# with a home and a session bus of its own, so the user's settings and desktop are untouched.
# Usage: scripts/make-screenshots.sh [build-dir] [output-dir (default: build-dir/screenshots)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-$root/build}")
output=$(realpath -m "${2:-$build_dir/screenshots}")
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -f "$build_dir/build.ninja" ] || cmake -S "$root" -B "$build_dir" -G Ninja
# Another picture-taking program of tools/ may be named in SCREENSHOTS_PROGRAM.
program=${SCREENSHOTS_PROGRAM:-corvelle_screenshots}
cmake --build "$build_dir" --target "$program" -j "${JOBS:-3}"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run" "$output"
chmod 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
       XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
# The screen's size and depth; QT_SCALE_FACTOR passes through, so that
# `SCREENSHOTS_SCREEN=1600x1000x24 QT_SCALE_FACTOR=2 make screenshots` shows every window at twice
# the scale on a screen of that size.
screen=${SCREENSHOTS_SCREEN:-1400x900x24}
xvfb-run --auto-servernum --server-args="-screen 0 $screen" \
  dbus-run-session --config-file="$root/tests/support/dbus-session.conf" -- \
  "$build_dir/tools/$program" "$output"
echo "Screenshots in $output"
