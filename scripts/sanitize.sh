#!/usr/bin/env bash
# Builds the control and its tests with the address and undefined-behaviour
# sanitizers and runs the tests that need no display (scripts/test.sh runs it
# last). Extra arguments go to ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

build=${VELUM_SANITIZE_BUILD_DIR:-$here/build-sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUM_SANITIZE=ON \
  -DVELUM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

# Leaks of the kernel's and the toolkit's singletons are not ours to report.
# A crash in a child the control forks must stay a signal (the isolated
# readers tell a crash from a refusal by it). A runaway allocation fails
# there and then instead of taking the machine's memory.
export ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allocator_may_return_null=1:hard_rss_limit_mb=4000
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE 'display|fuzz' "$@"
