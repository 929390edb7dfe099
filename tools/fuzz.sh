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
tmp=${TMPDIR:-}
if [ -z "$tmp" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmp=/dev/shm
fi
# Each harness makes a brinholt-fuzz-* folder there for its inputs and removes it as it exits,
# but a harness that dies (a finding, a timeout, its memory exhausted) leaves it behind: they
# all go into one folder of this run, removed when the run ends, however it ends.
run_tmp=$(mktemp -d "${tmp:-/tmp}/brinholt-fuzz-run-XXXXXX")
export TMPDIR=$run_tmp
running=()
trap 'rm -rf "$run_tmp"' EXIT
# an interrupted run stops its harnesses first, so that none writes into the removed folder
stop() {
  if [ ${#running[@]} -gt 0 ]; then
    kill "${running[@]}" 2> /dev/null || true
    wait "${running[@]}" 2> /dev/null || true
  fi
  exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM
trap 'stop 129' HUP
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

# the longest input the harness is given: its longest corpus file, whole (libFuzzer's own
# choice stops at 1 MB and cuts longer files to it, so a large backdrop was never read whole),
# and at least libFuzzer's usual 4096 bytes
max_len() {
  local longest
  longest=$(find "$build/fuzz-corpus/$1" -type f -printf '%s\n' | sort -n | tail -n 1)
  echo $((${longest:-0} > 4096 ? ${longest:-0} : 4096))
}

# fuzzes the harness, in the background (its process id in $!); its log is
# fuzz-findings/<name>/fuzz.log
run() {
  local name=$1 corpus=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1
  # a harness of a text format names its words in fuzz/<name>/dict
  local dict=()
  if [ -f "$root/fuzz/$name/dict" ]; then
    dict=(-dict="$root/fuzz/$name/dict")
  fi
  local len
  len=$(max_len "$name")
  # leaks are not looked for: a stopped input leaves the engine's objects behind by design;
  # the harness replaces the background shell, so that stop() reaches it
  (cd "$findings" && exec nice -n 10 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" \
    -max_len="$len" -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$findings/" "$corpus" > "$findings/fuzz.log" 2>&1) &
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
  for name in "${names[@]}"; do
    prepare "$name"
    echo "fuzz: $name for ${seconds}s"
    run "$name"
    running+=($!)
  done
  for i in "${!names[@]}"; do
    ran=0
    wait "${running[$i]}" || ran=$?
    # ended and reaped: its number may be another process's now
    unset "running[$i]"
    report "${names[$i]}" "$ran" || status=1
  done
else
  for name in "${names[@]}"; do
    prepare "$name"
    echo "fuzz: $name for ${seconds}s"
    run "$name"
    running=($!)
    ran=0
    wait "${running[0]}" || ran=$?
    running=()
    report "$name" "$ran" || status=1
  done
fi
exit $status
