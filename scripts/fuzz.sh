#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) apart
# from the main build and runs each for a bounded time on a corpus seeded from
# real DXF files. Exits 0 without a word when no usable clang is present, and
# non-zero when a target crashes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cxx=${VELUM_FUZZ_CXX:-clang++}
seconds=${VELUM_FUZZ_SECONDS:-60}
out=${VELUM_FUZZ_DIR:-${VELUM_BUILD_DIR:-$here/build}/fuzz}

command -v "$cxx" >/dev/null 2>&1 || exit 0
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/velum-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A clang without the libFuzzer runtime counts as no clang.
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$work/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1; then
  exit 0
fi

flags=(-std=c++17 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined -I"$here")
sources=("$here"/control/dxf/*.cpp "$here"/control/geometry/PointRecord.cpp "$here"/platform/runtime/CNumbers.cpp)
"$cxx" "${flags[@]}" "$here/fuzz/DxfReaderFuzz.cpp" "${sources[@]}" -o "$out/dxf_reader_fuzz"

# Seeds: the smallest librecad-data file holding each entity kind, and one pattern file.
corpus="$out/dxf-corpus"
mkdir -p "$corpus"
list=/var/lib/dpkg/info/librecad-data.list
if [ -r "$list" ]; then
  mapfile -t dxfs < <(grep -i '\.dxf$' "$list" || true)
  if [ ${#dxfs[@]} -gt 0 ]; then
    for kind in LINE ARC CIRCLE ELLIPSE LWPOLYLINE POINT INSERT SOLID BLOCK LAYER; do
      seed=$(printf '%s\0' "${dxfs[@]}" | xargs -0 grep -l -a -x -E "$kind"$'\r?' 2>/dev/null |
        tr '\n' '\0' | xargs -0 -r ls -S 2>/dev/null | tail -n 1 || true)
      [ -n "$seed" ] && cp "$seed" "$corpus/seed-$kind.dxf"
    done
    smallest=$(printf '%s\0' "${dxfs[@]}" | xargs -0 ls -S 2>/dev/null | tail -n 1 || true)
    [ -n "$smallest" ] && cp "$smallest" "$corpus/seed-smallest.dxf"
  fi
fi

log="$out/dxf_reader_fuzz.log"
if ! (cd "$out" && TMPDIR="$work" ASAN_OPTIONS=detect_leaks=1 ./dxf_reader_fuzz -max_total_time="$seconds" \
      -max_len=70000 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$log" 2>&1); then
  echo "fuzz: dxf_reader_fuzz failed; the input that crashed it is in $out (crash-*/timeout-*)" >&2
  tail -n 60 "$log" >&2
  exit 1
fi
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
echo "fuzz: dxf_reader_fuzz ${seconds}s, ${runs} runs, no crash"
