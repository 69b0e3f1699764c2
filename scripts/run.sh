#!/usr/bin/env bash
# Builds the control, the programs and the tools, and runs a demonstration
# program (default: view), or the test host on a script:
#   scripts/run.sh [Plovik|Gravon|Stemra|view|layer] [program options]
#   scripts/run.sh testhost [test host options] [script.txt]
# Names are taken in any case; the options go to the program as given (see its
# --help), and paths in them are taken from the folder this is run in. Without
# a display it runs under an Xvfb of its own and saves a screenshot (unless
# the options name one with --save); with one, the test host's window stays
# after the script until it is closed, unless it saves a picture.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: bash scripts/run.sh [Plovik|Gravon|Stemra|view|layer] [--click CAPTION]... [--save FILE.png] [--quit]" >&2
  echo "       bash scripts/run.sh testhost [--size WxH] [--save FILE.png] [--list] [script.txt]" >&2
}

program=view
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  program=$1
  shift
elif [ $# -gt 0 ] && { [ "$1" = --help ] || [ "$1" = -h ]; }; then
  usage
  exit 0
fi
case "${program,,}" in
  plovik) name=Plovik; exe=demos/plovik/Plovik ;;
  gravon) name=Gravon; exe=demos/gravon/Gravon ;;
  stemra) name=Stemra; exe=demos/stemra/Stemra ;;
  view) name=view; exe=demos/view/view ;;
  layer) name=layer; exe=demos/layer/layer ;;
  testhost | velum-testhost) name=testhost; exe=tools/testhost/velum-testhost ;;
  *)
    echo "scripts/run.sh: no program \"$program\"" >&2
    usage
    exit 2
    ;;
esac
args=("$@")

bash "$here/scripts/deps.sh"
build=${VELUM_BUILD_DIR:-$here/build}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
# A build folder made before keeps its own generator and build type.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Every program and tool, not only this one: any of them can be started, or
# the tree installed, straight after.
cmake --build "$build" -j "$(nproc)" --target velum_programs

export VELUM_REGISTRY=${VELUM_REGISTRY:-$build/registry}
"$build/tools/regsvr/velum-regsvr" "$build/control/libVelum.so" >/dev/null

# The words of the options that are not the value of another option.
has_save=no
has_script=no
listing=no
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --save) has_save=yes; i=$((i + 1)) ;;
    --size | --click) i=$((i + 1)) ;;
    --list) listing=yes ;;
    -*) ;;
    *) has_script=yes ;;
  esac
done
if [ "$name" = testhost ] && [ $has_script = no ] && [ $listing = no ]; then
  args+=("$here/tools/testhost/example.txt")
fi

if [ -z "${DISPLAY:-}" ]; then
  source "$here/scripts/xvfb.sh"
  start_xvfb
  trap stop_xvfb EXIT
  if [ $has_save = no ] && [ $listing = no ]; then
    shot=${VELUM_SCREENSHOT:-$build/$name-screenshot.png}
    args=(--save "$shot" "${args[@]}")
  fi
elif [ "$name" = testhost ] && [ $listing = no ] && [ $has_save = no ]; then
  # The window stays for a look after the script, until it is closed.
  args=(--stay "${args[@]}")
fi
"$build/$exe" "${args[@]}"
