#!/usr/bin/env bash
# Runs the thread check build (make tsan) where threads meet: the program headless, in folders of
# its own, into the cottage and out, then along the sample's routes through its window (input
# scripts, see docs/playthrough.md), and the test executables of the modules that start or share
# threads (TSAN_TESTS names them; empty: none). Each round plays every route once; the rounds vary
# the GL driver's rasteriser threads (LP_NUM_THREADS 2, 0, 8, ...), which draw beside the main
# thread. Every ThreadSanitizer report goes to <build>/tsan-reports/; the reports that name none of
# our sources (the GL driver's own locking, which the checker cannot see) are left out by
# tools/tsan.supp. The exit status is 1 when a report remains or a run failed, so that a run by
# hand says at once whether there is something to read.
#   tools/tsan-run.sh <build folder> [rounds, default 2]
# TSAN_ROUTES chooses the routes: words "<script>" (a new game from the main menu) or
# "<script>@<level>" (started in the level), scripts from the data folder's export/scripts/ or a
# path; "stopmidwalk.txt" plays the three runs of the game left and continued. The default is
# short enough for "make tsan"; TSAN_ROUTES="playthrough.txt ..." plays the long ones.
set -uo pipefail

build=${1:?usage: tools/tsan-run.sh <build folder> [rounds]}
rounds=${2:-2}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
reports="$build/tsan-reports"
tests=${TSAN_TESTS-"corvane2_kernel_tests corvane2_resource_tests corvane2_util_tests code_application_gl_tests"}
routes=${TSAN_ROUTES:-"helditem.txt@cottage stopmidwalk.txt"}
scripts="$build/data/export/scripts"
rasterisers=(2 0 8)

rm -rf "$reports"
mkdir -p "$reports"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$source_dir/tools/tsan.supp log_path=$reports/tsan"

status=0
home=""
# runs the program in the user folders of $home with the given words; its output goes to the
# named file of the reports, a failure is reported and counted
program() {
  local out=$1
  shift
  mkdir -p "$home/runtime"
  if ! XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" \
      XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" \
      "$build/data/brinholt" "$@" >> "$reports/$out" 2>&1; then
    echo "tsan: the program run $out failed, its output is in $reports/$out"
    status=1
    return 1
  fi
}

for round in $(seq 1 "$rounds"); do
  export LP_NUM_THREADS=${rasterisers[$(( (round - 1) % ${#rasterisers[@]} ))]}
  home=$(mktemp -d)
  program "cottage-$round.out" -level cottage -quitafter 120
  rm -rf "$home"
  for route in $routes; do
    script=${route%@*}
    level=""
    [ "$script" != "$route" ] && level=${route#*@}
    name=$(basename "$script" .txt)
    [ -f "$script" ] || script="$scripts/$script"
    home=$(mktemp -d)
    words=(-inputscript "$script")
    [ -n "$level" ] && words=(-level "$level" "${words[@]}")
    if [ "$name" = stopmidwalk ]; then
      # the game left three times over and continued from the main menu in the same profile
      program "$name-$round.out" "${words[@]}" &&
        program "$name-$round.out" -inputscript "$scripts/stopatdoor.txt" &&
        program "$name-$round.out" -inputscript "$scripts/continueingarden.txt"
    else
      program "$name-$round.out" "${words[@]}"
    fi
    rm -rf "$home"
  done
done

for name in $tests; do
  exe=$(find "$build/tests" -type f -name "$name" | head -1)
  if [ -z "$exe" ]; then
    echo "tsan: no test executable $name in $build/tests"
    status=1
  elif ! "$exe" > "$reports/$name.out" 2>&1; then
    echo "tsan: $name failed, its output is in $reports/$name.out"
    status=1
  fi
done

found=$(cat "$reports"/tsan.* 2>/dev/null | grep -c "WARNING: ThreadSanitizer")
if [ "$found" -gt 0 ]; then
  echo "tsan: $found report(s) in $reports:"
  grep -h -A3 "WARNING: ThreadSanitizer" "$reports"/tsan.* | grep -E "WARNING|#0 " | head -40
  status=1
else
  echo "tsan: no reports"
fi
exit $status
