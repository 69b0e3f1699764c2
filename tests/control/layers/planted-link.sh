#!/usr/bin/env bash
# The link check passes on the built layers and fails on a pair of archives
# where the lower one calls, through a declaration of its own, a function only
# the higher one defines.
set -euo pipefail
root=$1
archives=$2
check="$root/scripts/check-layer-links.sh"
bash "$check" "$root/control/LAYERS" "$archives"

work=$(mktemp -d "${TMPDIR:-/tmp}/velum-links-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'geometry  geometry\nscene  scene\n' >"$work/LAYERS"
archive() { # layer, source
  printf '%s\n' "$2" >"$work/$1.cpp"
  c++ -c "$work/$1.cpp" -o "$work/$1.o"
  rm -f "$work/libvelum_$1.a"
  ar rcs "$work/libvelum_$1.a" "$work/$1.o"
}
archive geometry 'namespace velum { void sceneOnly(); void lower() { sceneOnly(); } }'
archive scene 'namespace velum { void sceneOnly() {} }'
if out=$(bash "$check" "$work/LAYERS" "$work"); then
  echo "not caught: velum_geometry calling velum::sceneOnly() of velum_scene"
  exit 1
fi
grep -qF "velum_geometry needs velum::sceneOnly() (_ZN5velum9sceneOnlyEv), defined only in the higher layer velum_scene" <<<"$out" ||
  { echo "wrong report: $out"; exit 1; }

# Downward calls and calls out of the control are fine.
archive geometry 'namespace velum { void geometryOnly() {} } extern "C" int puts(const char*); int f() { return puts("x"); }'
archive scene 'namespace velum { void geometryOnly(); void upper() { geometryOnly(); } }'
bash "$check" "$work/LAYERS" "$work" || { echo "a downward call was reported"; exit 1; }
echo "upward links caught"
