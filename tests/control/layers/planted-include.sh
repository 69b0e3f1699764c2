#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on copies of it with
# one upward include planted in each of several places and spellings.
set -euo pipefail
root=$1
check="$root/scripts/check-layers.sh"
bash "$check" "$root"

work=$(mktemp -d "${TMPDIR:-/tmp}/velum-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT
fresh_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp -r "$root/control" "$work/tree/control"
}
plant() { # folder below control/, file name, include line, expected report
  fresh_tree
  mkdir -p "$work/tree/control/$1"
  printf '%s\n' "$3" >"$work/tree/control/$1/$2"
  if out=$(bash "$check" "$work/tree"); then
    echo "not caught: $3 in control/$1/$2"
    exit 1
  fi
  grep -qF "control/$1/$2:1: $4" <<<"$out" || { echo "wrong report for $3: $out"; exit 1; }
}
plant scene Planted.cpp '#include "control/shell/CVelumCtrl.h"' 'includes control/shell/CVelumCtrl.h from a higher layer'
plant dxf Planted.h '#include "control/files/archive/Archive.h"' 'includes control/files/archive/Archive.h from a higher layer'
plant geometry Planted.cpp '#include "control/scene/CSceneView.h"' 'includes control/scene/CSceneView.h from a higher layer'
plant geometry Planted.cpp '#include <control/scene/CSceneView.h>' 'includes control/scene/CSceneView.h from a higher layer'
# The compiler finds a quoted name beside the including file before any include path.
plant scene Planted.cpp '#include "../shell/CVelumCtrl.h"' 'includes "../shell/CVelumCtrl.h", climbing out of its folder'
plant dxf Planted.cpp '#include "../files/archive/VlxArchive.h"' 'includes "../files/archive/VlxArchive.h", climbing out of its folder'
# A folder of a higher layer inside a lower one's, reached without "..".
fresh_tree
mkdir -p "$work/tree/control/geometry/inner"
printf 'x\n' >"$work/tree/control/geometry/inner/Up.h"
printf 'geometry-up  geometry/inner\n' >>"$work/tree/control/LAYERS"
printf '#include "inner/Up.h"\n' >"$work/tree/control/geometry/Planted.cpp"
if out=$(bash "$check" "$work/tree"); then
  echo "not caught: a quoted include of a higher layer's folder beside the file"
  exit 1
fi
grep -qF "control/geometry/Planted.cpp:1: includes control/geometry/inner/Up.h from a higher layer" <<<"$out" ||
  { echo "wrong report: $out"; exit 1; }
echo "upward includes caught"
