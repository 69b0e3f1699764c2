#!/usr/bin/env bash
# Fails on a symbol that a layer's library needs and only a higher layer's
# library defines: an upward call written as a hand-made declaration builds,
# and links because the module holds every layer, so only the archives show it.
# Usage: check-layer-links.sh LAYERS-FILE ARCHIVE-DIR (libvelum_<layer>.a there;
# a layer without sources has no archive and is passed over).
set -euo pipefail
layers=$1
dir=$2
[ -r "$layers" ] || { echo "check-layer-links: no $layers" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velum-links-XXXXXX")
trap 'rm -rf "$work"' EXIT

mapfile -t names < <(awk '/^[a-z]/ { print $1 }' "$layers")
present=()
for name in "${names[@]}"; do
  lib="$dir/libvelum_$name.a"
  [ -f "$lib" ] || continue
  present+=("$name")
  # Defined: any global definition, weak ones too (an inline function a layer
  # instantiates itself is its own). Needed: undefined in some member.
  nm -g --defined-only "$lib" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u >"$work/$name.def"
  nm -g --undefined-only "$lib" 2>/dev/null | awk 'NF >= 2 { print $NF }' | sort -u >"$work/$name.undef"
done
[ ${#present[@]} -gt 0 ] || { echo "check-layer-links: no layer archives in $dir" >&2; exit 2; }

bad=0
: >"$work/below.def"
for i in "${!present[@]}"; do
  name=${present[$i]}
  sort -u "$work/below.def" "$work/$name.def" >"$work/reach.def"
  comm -23 "$work/$name.undef" "$work/reach.def" >"$work/open"
  for ((j = i + 1; j < ${#present[@]}; j++)); do
    upper=${present[$j]}
    while IFS= read -r sym; do
      [ -n "$sym" ] || continue
      echo "velum_$name needs $(c++filt "$sym") ($sym), defined only in the higher layer velum_$upper"
      bad=1
    done < <(comm -12 "$work/open" "$work/$upper.def")
    comm -23 "$work/open" "$work/$upper.def" >"$work/open.next"
    mv "$work/open.next" "$work/open"
  done
  cp "$work/reach.def" "$work/below.def"
done
exit $bad
