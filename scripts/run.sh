#!/usr/bin/env bash
# Builds the control and runs it in the test host on an example script.
# Without a display it runs under Xvfb and saves a screenshot instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/deps.sh
build=${VELUM_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target Velum velum-testhost velum-regsvr

export VELUM_REGISTRY=${VELUM_REGISTRY:-$build/registry}
"$build/tools/regsvr/velum-regsvr" "$build/control/libVelum.so"

script=${1:-$here/tools/testhost/example.txt}
if [ -z "${DISPLAY:-}" ]; then
  source scripts/xvfb.sh
  start_xvfb
  trap stop_xvfb EXIT
  shot=${VELUM_SCREENSHOT:-$build/velum-screenshot.png}
  "$build/tools/testhost/velum-testhost" --save "$shot" "$script"
  echo "screenshot: $shot"
else
  "$build/tools/testhost/velum-testhost" --stay "$script"
fi
