#!/usr/bin/env bash
# Fuzzes the file readers: tools/fuzz.sh BUILD SECONDS [NAME...]
# Runs each harness (fuzz/<name>, all when none is named) of the fuzz build in BUILD for
# SECONDS, niced, one job each, one after the other; with FUZZ_PARALLEL=1 in the environment
# all at once (a long run of every harness then takes SECONDS, not SECONDS times their
# number; give the run the cores it may use with taskset). Each keeps a growing corpus in
# BUILD/fuzz-corpus/<name> (started from its seeds and the sample data it replays) and writes
# what it finds to BUILD/fuzz-findings/<name>/. A finding is reproduced with
#   BUILD/fuzz/fuzz_<name> BUILD/fuzz-findings/<name>/crash-...
# and, once mended, kept in fuzz/<name>/crashes/ so that ctest replays it.
set -euo pipefail

build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
# the sample data the harnesses start from: the fuzz build's own, or FUZZ_DATA (another build's
# data/export, where only part of the fuzz build was made)
data=${FUZZ_DATA:-$build/data/export}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(zpk binscript z3d2 zvx2 texture xactbank wav ogg spreadsheet renderpath effect theora zax2 zanim2 savegame map
    actionreader storytext)
fi

# the sample data each harness starts from besides its own seeds
extra_seeds() {
  case "$1" in
    z3d2) echo "$root/sample/meshes/table.z3d2" ;;
    texture) echo "$data/textures" ;;
    xactbank) echo "$data/audio" ;;
    ogg | theora) echo "$data/movies/logo.ogg" ;;
    spreadsheet) echo "$root/sample/tables/locale.xml" ;;
    renderpath) echo "$root/sample/shaders/renderpath.xml" ;;
    effect) echo "$root/sample/shaders" ;;
    zax2) echo "$data/anims" ;;
    zanim2) echo "$root/sample/anims" ;;
  esac
}

# the seconds one input may take: the first starts the engine, which takes far longer than
# usual on a loaded machine (every harness at once, each niced: FUZZ_TIMEOUT=60 there)
timeout=${FUZZ_TIMEOUT:-20}
# the inputs' files in memory where the machine has a memory folder: the savegame harness's
# load writes, renames and syncs a save per input, which a disk makes it wait for
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0

# the harness's corpus, from its seeds, reproducers and sample data
prepare() {
  local name=$1 corpus=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1
  mkdir -p "$corpus" "$findings"
  for src in "$root/fuzz/$name/seeds" "$root/fuzz/$name/crashes" $(extra_seeds "$name"); do
    if [ -d "$src" ]; then
      find "$src" -type f -exec cp -n {} "$corpus/" \;
    elif [ -f "$src" ]; then
      cp -n "$src" "$corpus/"
    fi
  done
}

# fuzzes the harness; its log is fuzz-findings/<name>/fuzz.log
run() {
  local name=$1 corpus=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1
  # a harness of a text format names its words in fuzz/<name>/dict
  local dict=()
  if [ -f "$root/fuzz/$name/dict" ]; then
    dict=(-dict="$root/fuzz/$name/dict")
  fi
  # leaks are not looked for: a stopped input leaves the engine's objects behind by design
  (cd "$findings" && nice -n 10 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" \
    -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$findings/" \
    "$corpus" > "$findings/fuzz.log" 2>&1)
}

# what the run did and found; false when it found a fault or ended before its time
report() {
  local name=$1 ran=$2 findings=$build/fuzz-findings/$1 ok=0
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$findings/fuzz.log" | sed "s/^/fuzz: $name /" || true
  if [ "$ran" -ne 0 ]; then
    echo "fuzz: $name ended with status $ran (see $findings/fuzz.log)"
    ok=1
  fi
  if ls "$findings" | grep -qE '^(crash|leak|timeout|oom)-'; then
    echo "fuzz: $name found faults: $(ls "$findings" | grep -E '^(crash|leak|timeout|oom)-' | tr '\n' ' ')"
    ok=1
  fi
  return $ok
}

if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=()
  for name in "${names[@]}"; do
    prepare "$name"
    echo "fuzz: $name for ${seconds}s"
    run "$name" &
    pids+=($!)
  done
  for i in "${!names[@]}"; do
    ran=0
    wait "${pids[$i]}" || ran=$?
    report "${names[$i]}" "$ran" || status=1
  done
else
  for name in "${names[@]}"; do
    prepare "$name"
    echo "fuzz: $name for ${seconds}s"
    ran=0
    run "$name" || ran=$?
    report "$name" "$ran" || status=1
  done
fi
exit $status
