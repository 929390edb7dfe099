#!/bin/sh
# Remakes the README's pictures from the program's own captures, headless, at 1024 x 768: the
# main menu after 120 frames (-screenshot), the cottage and the garden once the inventory bar that
# their first journal entry opens has shut again (an input script), then the dialog bar,
# the journal and the inventory bar, captured while the sample's pictures script
# (sample/scripts/pictures.txt) plays the start of the story through the program's window
# (-inputscript). Each run gets user folders of its own under a temporary folder, so the
# developer's profile and captures stay untouched. The captures are stored shrunk
# (tools/shrinkpng.py) to keep the repository small.
#   tools/readme-pictures.sh <build folder> <docs folder>
set -eu
build=$1
docs=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run <name> <switches>: the program in user folders of the name's own
run() {
  home="$scratch/$1"
  shift
  mkdir -p "$home/data" "$home/state" "$home/config" "$home/runtime"
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    "$build/data/brinholt" -w 1024 -h 768 "$@"
}

# keep <picture> <name>: the capture, shrunk, as the README's picture of the name
keep() {
  if [ ! -f "$1" ]; then
    echo "readme-pictures: the program left no capture for $2" >&2
    exit 1
  fi
  python3 "$here/shrinkpng.py" "$1" "$docs/$2.png"
  echo "$docs/$2.png"
}

capture() {
  name=$1
  shift
  run "$name" "$@" -quitafter 120 -screenshot
  keep "$home/data/Larkspan Interactive/Brinholt/capture/0001/screenshot.png" "$name"
}

# level <name>: the level once the inventory bar that its first journal entry opens has shut
# again and Tobin stands
level() {
  printf 'wait level %s within 120\nwait inventory within 60\nwait noinventory within 60\nwait idle within 60\ncapture %s\nend\n' \
    "$1" "$1" > "$scratch/$1.txt"
  run "$1" -level "$1" -inputscript "$scratch/$1.txt"
  keep "$home/data/Larkspan Interactive/Brinholt/capture/$1.png" "$1"
}

capture menu
level cottage
level garden

# under load a click of the script is now and then not taken (the run names the step): a second
# and a third try before giving up
tries=0
until run windows -inputscript "$build/data/export/scripts/pictures.txt"; do
  tries=$((tries + 1))
  echo "readme-pictures: the pictures script did not play to its end; the end of its log:" >&2
  tail -n 20 "$home"/state/brinholt/*.log >&2 || true
  if [ "$tries" -ge 3 ]; then
    exit 1
  fi
  rm -rf "$home"
done
for name in dialog journal inventory; do
  keep "$home/data/Larkspan Interactive/Brinholt/capture/$name.png" "$name"
done
