#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages first.
# Tests labelled "display" run against an Xvfb this script starts; then the
# tests that need no display run again in a sanitizer build (scripts/sanitize.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/deps.sh
bash scripts/locale.sh

build=${VELUM_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT

jobs=$(nproc)
# The fuzz label runs last, alone, for its bounded time.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE fuzz "$@"
ctest --test-dir "$build" --output-on-failure -L fuzz "$@"

bash scripts/sanitize.sh "$@"
