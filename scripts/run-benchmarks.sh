#!/usr/bin/env bash
# Runs every benchmark program; each prints `BENCH <name>: <figure> (goal: <goal>) met|missed` lines,
# gathered again at the end so the state of every goal reads at a glance.
set -uo pipefail
build_dir=${1:-build}
export QT_QPA_PLATFORM=offscreen
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
shopt -s nullglob
# Benchmarks whose goals hold on two cores as on all of them run once more on two.
two_core_goals="bench_file_browser_scroll bench_selection_after_switch"
for bench in "$build_dir"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" 2>&1 | tee -a "$log" || status=1
  if [[ " $two_core_goals " == *" $(basename "$bench") "* ]] && command -v taskset >/dev/null; then
    echo "== $(basename "$bench") on two cores"
    taskset -c 0,1 "$bench" 2>&1 | tee -a "$log" || status=1
  fi
done
echo
echo "== summary"
grep '^BENCH ' "$log" || echo "no benchmark printed a BENCH line"
exit $status
