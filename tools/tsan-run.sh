#!/usr/bin/env bash
# Runs the thread check build (make tsan) where threads meet: the program into the cottage and
# out, headless, in folders of its own, and the tests of the modules that start or share threads
# (their ctest names match TSAN_TESTS). Every ThreadSanitizer report goes to
# <build>/tsan-reports/; the reports that name none of our sources (the GL driver's own locking,
# which the checker cannot see) are left out by tools/tsan.supp. The exit status is 1 when a
# report remains, so that a run by hand says at once whether there is something to read.
#   tools/tsan-run.sh <build folder> [program runs, default 2]
set -uo pipefail

build=${1:?usage: tools/tsan-run.sh <build folder> [runs]}
runs=${2:-2}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
reports="$build/tsan-reports"
tests=${TSAN_TESTS:-"corvane2_kernel|corvane2_resource|corvane2_util|code_application_gl"}

rm -rf "$reports"
mkdir -p "$reports"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$source_dir/tools/tsan.supp log_path=$reports/tsan"

status=0
for run in $(seq 1 "$runs"); do
  home=$(mktemp -d)
  if ! XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" \
      XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" \
      "$build/data/brinholt" -level cottage -quitafter 120 > "$reports/program-$run.out" 2>&1; then
    echo "tsan: program run $run failed, its output is in $reports/program-$run.out"
    status=1
  fi
  rm -rf "$home"
done

(cd "$build" && ctest --output-on-failure -R "$tests" -j "${JOBS:-3}" --timeout 1800) || status=1

found=$(cat "$reports"/tsan.* 2>/dev/null | grep -c "WARNING: ThreadSanitizer")
if [ "$found" -gt 0 ]; then
  echo "tsan: $found report(s) in $reports:"
  grep -h -A3 "WARNING: ThreadSanitizer" "$reports"/tsan.* | grep -E "WARNING|#0 " | head -40
  status=1
else
  echo "tsan: no reports"
fi
exit $status
