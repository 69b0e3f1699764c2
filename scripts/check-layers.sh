#!/usr/bin/env bash
# Fails on an include that runs upward through the control's layers
# (control/LAYERS, lowest first). Usage: check-layers.sh [source root]
# An include is taken as the compiler takes it: a quoted name is looked up
# beside the including file first, so "../shell/X.h" counts as control/shell/X.h.
# A quoted include that climbs with ".." is refused outright in control/: the
# layers' include trees are the one way between folders.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
root=$(cd "$root" && pwd)
layers="$root/control/LAYERS"
[ -r "$layers" ] || { echo "check-layers: no $layers" >&2; exit 2; }

# Folder -> rank, longest folder first so a folder inside another layer's wins.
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
  dir=$(dirname "$file")
  while IFS=$'\t' read -r line kind name; do
    target=
    if [ "$kind" = '"' ]; then
      case "$name" in
        ../* | */../* | */..)
          echo "control/$rel:$line: includes \"$name\", climbing out of its folder"
          bad=1
          continue
          ;;
      esac
      if [ -e "$dir/$name" ]; then
        resolved=$(realpath -m "$dir/$name")
        case "$resolved" in "$root"/control/*) target=${resolved#"$root"/control/} ;; esac
      fi
    fi
    if [ -z "$target" ]; then
      case "$name" in control/*) target=${name#control/} ;; *) continue ;; esac
    fi
    dep=$(rank_of "$target")
    if [ -n "$dep" ] && [ "$dep" -gt "$own" ]; then
      echo "control/$rel:$line: includes control/$target from a higher layer"
      bad=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
    sed -n -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*("([^"]+)"|<([^>]+)>).*/\1\t\2\t\3\4/p' |
    awk -F'\t' -v OFS='\t' '{ print $1, substr($2, 1, 1), $3 }')
done < <(find "$root/control" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0)
exit $bad
