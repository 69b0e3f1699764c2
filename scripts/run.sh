#!/usr/bin/env bash
# Builds the control and runs a demonstration program (default: view), or the
# test host on a script: scripts/run.sh [Plovik|Gravon|Stemra|view|layer] or
# scripts/run.sh testhost [script.txt]. Without a display it runs under Xvfb and
# saves a screenshot instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

program=${1:-view}
case "$program" in
  Plovik) target=Plovik; exe=demos/plovik/Plovik ;;
  Gravon) target=Gravon; exe=demos/gravon/Gravon ;;
  Stemra) target=Stemra; exe=demos/stemra/Stemra ;;
  view) target=view; exe=demos/view/view ;;
  layer) target=layer; exe=demos/layer/layer ;;
  testhost) target=velum-testhost; exe=tools/testhost/velum-testhost ;;
  *) echo "usage: scripts/run.sh [Plovik|Gravon|Stemra|view|layer|testhost [script]]" >&2; exit 2 ;;
esac

bash scripts/deps.sh
build=${VELUM_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target Velum velum-regsvr "$target"

export VELUM_REGISTRY=${VELUM_REGISTRY:-$build/registry}
"$build/tools/regsvr/velum-regsvr" "$build/control/libVelum.so" >/dev/null

args=()
if [ "$program" = testhost ]; then
  args=("${2:-$here/tools/testhost/example.txt}")
fi

if [ -z "${DISPLAY:-}" ]; then
  source scripts/xvfb.sh
  start_xvfb
  trap stop_xvfb EXIT
  shot=${VELUM_SCREENSHOT:-$build/$program-screenshot.png}
  "$build/$exe" --save "$shot" "${args[@]}"
  echo "screenshot: $shot"
else
  if [ "$program" = testhost ]; then
    "$build/$exe" --stay "${args[@]}"
  else
    "$build/$exe"
  fi
fi
