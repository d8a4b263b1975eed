#!/usr/bin/env bash
# Runs every test under the offscreen platform inside a private D-Bus session,
# so notification and secret-service tests never touch the user's own session.
# When tests fail, their failure lines are repeated at the very end: a long
# test's output may otherwise bury them in the middle of the log.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
run() {
  local status=0
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" || status=$?
  if [ "$status" -ne 0 ]; then
    local log="$build_dir/Testing/Temporary/LastTest.log"
    echo
    echo "Failures, as the failing tests reported them:"
    if [ -f "$log" ]; then
      # A failure's line and the place it names; other tests' places (skips, warnings) are left out.
      awk '/^(FAIL!|XPASS|QFATAL)/ { print; failed = 1; next }
           failed && /^   (Actual|Expected)/ { print; next }
           failed && /^   Loc:/ { print; failed = 0; next }
           { failed = 0 }
           /Subprocess aborted|\*\*\*Timeout/ { print }' "$log" | cut -c1-600 | head -n 80 || true
    fi
  fi
  return "$status"
}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  export -f run
  export build_dir jobs
  exec dbus-run-session --config-file="$(dirname "$0")/../tests/support/dbus-session.conf" -- bash -c run
fi
run
