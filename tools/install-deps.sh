#!/usr/bin/env bash
# Installs, on Debian 12, every package Brinholt needs to build, test and run, and a locale
# with a decimal comma (de_DE.UTF-8) for the test that numbers ignore the process locale.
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
  # tests and benchmarks; locales gives the decimal-comma locale
  libgtest-dev libgmock-dev libbenchmark-dev valgrind locales
  # the navigation benchmark's comparison library
  librecast-dev
  # engine libraries
  tcl-dev libsqlite3-dev libode-dev libtinyxml-dev uuid-dev libcurl4-openssl-dev
  libogg-dev libvorbis-dev libtheora-dev
  # fonts-dejavu-core: the font files the sample's font map (sample/fonts.map) names
  libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev libstb-dev
  # platform layers: window, input, GL, audio, video
  libsdl2-dev libepoxy-dev libfaudio-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libgl-dev libegl-dev libopengl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # a real X server for the tests that start the program under the x11 video driver, and for
  # driving its window by hand (xdotool)
  xvfb xauth xdotool
)
test_locale="de_DE.UTF-8"

if [ "$fuzz" -eq 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# "locale -a" spells it de_DE.utf8
need_locale=true
if locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  need_locale=false
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_locale; then
  exit 0
fi

# Installing needs root: through sudo when this is not root; without sudo, say how to run it.
# The locale alone is not worth stopping for: its test is skipped without it.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    if [ ${#missing[@]} -eq 0 ]; then
      echo "install-deps: $test_locale is missing and generating it needs root; its test will be skipped"
      exit 0
    fi
    echo "install-deps: installing needs root and sudo is missing; run as root: su -c '$(realpath "$0")'" >&2
    exit 1
  fi
  as_root=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $need_locale; then
  echo "install-deps: generating the locale $test_locale"
  if ! grep -q "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen >/dev/null
fi
