#!/usr/bin/env bash
# Installs, on Debian 12, every package Brinholt needs to build, test and run.
# Only what is missing is installed, so a second run returns at once.
#   --fuzz  also what the fuzz build needs (clang with libFuzzer and the sanitizer runtimes),
#           for "make fuzz" only: the tests build with g++.
set -euo pipefail

fuzz=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

packages=(
  # toolchain and build
  g++ make cmake ninja-build pkg-config ccache mold git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  # engine libraries
  tcl-dev libsqlite3-dev libode-dev libtinyxml-dev uuid-dev libcurl4-openssl-dev
  libogg-dev libvorbis-dev libtheora-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev libstb-dev
  # platform layers: window, input, GL, audio, video
  libsdl2-dev libepoxy-dev libfaudio-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libgl-dev libegl-dev libopengl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
)

if [ "$fuzz" -eq 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
