#!/usr/bin/env bash
# Fails on an include that runs upward through the control's layers
# (control/LAYERS, lowest first). Usage: check-layers.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
layers="$root/control/LAYERS"
[ -r "$layers" ] || { echo "check-layers: no $layers" >&2; exit 2; }

# Folder -> rank, longest folder first so files/dxf wins over files.
mapfile -t table < <(awk '/^[a-z]/ { for (i = 2; i <= NF; i++) print length($i), $i, NR }' "$layers" |
  sort -k1,1nr | cut -d' ' -f2-)

rank_of() { # path below control/ -> rank, or empty
  local p=$1 entry dir
  for entry in "${table[@]}"; do
    dir=${entry% *}
    case "$p" in "$dir"/*) echo "${entry##* }"; return ;; esac
  done
}

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/control/}
  own=$(rank_of "$rel")
  [ -n "$own" ] || continue
  while IFS=: read -r line target; do
    dep=$(rank_of "$target")
    if [ -n "$dep" ] && [ "$dep" -gt "$own" ]; then
      echo "control/$rel:$line: includes control/$target from a higher layer"
      bad=1
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"control/[^"]+"' "$file" |
    sed -E 's/^([0-9]+):.*"control\/([^"]+)"/\1:\2/')
done < <(find "$root/control" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0)
exit $bad
