#!/usr/bin/env bash
# Fails on a call that passes one of the control's dispatch identifiers as a
# number, and names each place. Usage: check-dispids.sh [source root]
# The identifiers are those of control/contract/DispatchRows.inc; callers name
# them (velum::dispid::Box) so that the rows stay the one place of the numbers.
# Left out: the contract itself, its tests of the numbers (tests/control/contract/
# Contract*, the independent copy), and the platform's dispatch code, its tests
# and its benchmark, whose members are their own.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
rows=control/contract/DispatchRows.inc
[ -r "$rows" ] || { echo "check-dispids: no $rows" >&2; exit 2; }

declare -A name_of
while read -r id name; do
  name_of[$id]=$name
done < <(sed -n -E 's/^VELUM_DISPATCH_ROW\((-?[0-9]+), ([A-Za-z0-9_]+),.*/\1 \2/p' "$rows")
[ ${#name_of[@]} -gt 0 ] || { echo "check-dispids: no rows in $rows" >&2; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" |
  grep -v -E '^(control/contract/|tests/control/contract/Contract|platform/|tests/platform/com/|bench/dispatch/)' || true)
[ ${#files[@]} -gt 0 ] || exit 0

# A call of the dispatch family (call, boolCall, CallMethod, invoke, isImplemented,
# attach, ...) whose first argument is a number.
pattern='\b[A-Za-z_]*([Cc]all|[Ii]nvoke|isImplemented|hasHandler|attach)[A-Za-z_]*\(\s*-?[0-9]+\s*[,)]'
bad=0
while IFS=: read -r file line text; do
  id=$(sed -E 's/^[^(]*\(\s*(-?[0-9]+).*/\1/' <<<"$text")
  if [ -n "${name_of[$id]:-}" ]; then
    echo "$file:$line: calls ${name_of[$id]} by its number $id; name it velum::dispid::${name_of[$id]}"
    bad=1
  fi
done < <(grep -n -H -o -E "$pattern" -- "${files[@]}" || true)
exit $bad
