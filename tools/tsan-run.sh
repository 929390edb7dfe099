#!/usr/bin/env bash
# Runs the thread check build (make tsan) where threads meet: the program into the cottage and
# out, headless, in folders of its own, and the test executables of the modules that start or
# share threads (TSAN_TESTS names them). Every ThreadSanitizer report goes to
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
tests=${TSAN_TESTS:-"corvane2_kernel_tests corvane2_resource_tests corvane2_util_tests code_application_gl_tests"}

rm -rf "$reports"
mkdir -p "$reports"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$source_dir/tools/tsan.supp log_path=$reports/tsan"

status=0
for run in $(seq 1 "$runs"); do
  home=$(mktemp -d)
  mkdir -p "$home/runtime"
  if ! XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" \
      XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" \
      "$build/data/brinholt" -level cottage -quitafter 120 > "$reports/program-$run.out" 2>&1; then
    echo "tsan: program run $run failed, its output is in $reports/program-$run.out"
    status=1
  fi
  rm -rf "$home"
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
