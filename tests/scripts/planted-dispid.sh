#!/usr/bin/env bash
# The dispatch-name check passes on the tree as it is and fails, naming the
# place and the member, on a small tree with a call by a member's number; a
# number no member has, a named call, the contract's rows and its tests of the
# numbers pass.
set -euo pipefail
root=$1
check="$root/scripts/check-dispids.sh"
bash "$check" "$root"

work=$(mktemp -d "${TMPDIR:-/tmp}/velum-dispids-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/control/contract" "$work/tests/control/contract" "$work/tools"
cp "$root/control/contract/DispatchRows.inc" "$work/control/contract/"
printf 'void f() { call(velum::dispid::Box, {}); }\n' >"$work/tools/Named.cpp"
printf 'void f() { EXPECT_EQ(call(87), 0); }\n' >"$work/tools/Unknown.cpp"
printf 'void f() { findDispatchRow(115); }\n' >"$work/control/contract/Own.cpp"
printf 'void f() { table.invoke(115, 1, p, 0, 0); }\n' >"$work/tests/control/contract/ContractCopyTest.cpp"
bash "$check" "$work" || { echo "refused a tree with no numbered call"; exit 1; }

plant() { # file below the tree, its line, expected report
  mkdir -p "$(dirname "$work/$1")"
  printf '%s\n' "$2" >"$work/$1"
  if out=$(bash "$check" "$work"); then
    echo "not caught: $2 in $1"
    exit 1
  fi
  [ "$out" = "$1:1: $3" ] || { echo "wrong report for $2: $out"; exit 1; }
  rm "$work/$1"
}
plant tests/Planted.cpp '    ASSERT_EQ(call(115, {Variant::i2(1)}), S_OK);' \
  'calls SetViewCondition by its number 115; name it velum::dispid::SetViewCondition'
plant bench/Planted.cpp '    ctrl->invoke( 121, vsys::DISPATCH_METHOD, none, &id, nullptr);' \
  'calls DrawCircle by its number 121; name it velum::dispid::DrawCircle'
plant control/shell/Planted.cpp '    case ID_ABOUT: CallMethod(-552); return true;' \
  'calls AboutBox by its number -552; name it velum::dispid::AboutBox'
plant tests/Planted.h 'bool on() { return boolCall(145, {}); }' \
  'calls GetLayerOn by its number 145; name it velum::dispid::GetLayerOn'
plant tests/control/contract/BinderTest.cpp '    EXPECT_TRUE(table.hasHandler(124));' \
  'calls ZoomALL by its number 124; name it velum::dispid::ZoomALL'
plant tests/tools/Planted.cpp '        table_.attach(163, [](const CallArgs&, CallResult&) {});' \
  'calls ReDrawView by its number 163; name it velum::dispid::ReDrawView'
echo "a call by a member's number is caught"
