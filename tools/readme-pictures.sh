#!/bin/sh
# Remakes the README's pictures from the program's own captures (-screenshot), headless, at
# 1024 x 768: the main menu, the cottage and the garden, each after 120 frames. Each run gets
# user folders of its own under a temporary folder, so the developer's profile and captures stay
# untouched. The captures are stored shrunk (tools/shrinkpng.py) to keep the repository small.
#   tools/readme-pictures.sh <build folder> <docs folder>
set -eu
build=$1
docs=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

capture() {
  name=$1
  shift
  home="$scratch/$name"
  mkdir -p "$home/data" "$home/state" "$home/config" "$home/runtime"
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    "$build/data/brinholt" -w 1024 -h 768 "$@" -quitafter 120 -screenshot
  shot="$home/data/Larkspan Interactive/Brinholt/capture/0001/screenshot.png"
  if [ ! -f "$shot" ]; then
    echo "readme-pictures: the program left no capture for $name" >&2
    exit 1
  fi
  python3 "$here/shrinkpng.py" "$shot" "$docs/$name.png"
  echo "$docs/$name.png"
}

capture menu
capture cottage -level cottage
capture garden -level garden
