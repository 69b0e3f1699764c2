#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on a copy of it with
# one upward include planted in each of two places.
set -euo pipefail
root=$1
check="$root/scripts/check-layers.sh"
bash "$check" "$root"

work=$(mktemp -d "${TMPDIR:-/tmp}/velum-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT
plant() { # folder below control/, file name, include
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp -r "$root/control" "$work/tree/control"
  mkdir -p "$work/tree/control/$1"
  printf '#include "%s"\n' "$3" >"$work/tree/control/$1/$2"
  if out=$(bash "$check" "$work/tree"); then
    echo "not caught: $3 in control/$1/$2"
    exit 1
  fi
  grep -q "control/$1/$2:1: includes $3" <<<"$out" || { echo "wrong report: $out"; exit 1; }
}
plant scene Planted.cpp control/shell/CVelumCtrl.h
plant files/dxf Planted.h control/files/archive/Archive.h
plant geometry Planted.cpp control/scene/CSceneView.h
echo "upward includes caught"
