#!/usr/bin/env bash
# The format check passes on the tree as it is and fails, naming the file, on a
# small tree with one source laid out otherwise than .clang-format says.
set -euo pipefail
root=$1
check="$root/scripts/check-format.sh"
bash "$check" "$root"

work=$(mktemp -d "${TMPDIR:-/tmp}/velum-format-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root/.clang-format" "$work/"
mkdir -p "$work/control"
printf 'int  twice(int x) { return 2 * x; }\n' >"$work/control/Planted.cpp"
printf 'int twice(int x) { return 2 * x; }\n' >"$work/control/Kept.cpp"
if out=$(bash "$check" "$work"); then
  echo "not caught: a source clang-format would change"
  exit 1
fi
[ "$out" = "control/Planted.cpp: differs from clang-format" ] || { echo "wrong report: $out"; exit 1; }
echo "a difference from the format is caught"
