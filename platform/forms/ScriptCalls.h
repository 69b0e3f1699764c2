#pragma once
// Late-bound calls by dispatch identifier, and the conversions a script makes
// when it stores a result in one of its variables. Every failure throws
// ScriptError.
#include "platform/com/Dispatch.h"
#include "platform/forms/ScriptArgs.h"

#include <initializer_list>
#include <vector>

namespace vsys {

// Calls member `dispid` of `target` as a method with `args` in parameter
// order (they travel reversed, last parameter first) and gives its result
// (VT_EMPTY for a member without one). A null target or a failing call throws
// ScriptError naming the member's number and the result code.
Variant callMember(Dispatch* target, int32_t dispid, const std::vector<Variant>& args);
Variant callMember(Dispatch* target, int32_t dispid, std::initializer_list<ScriptArg> args);

// A result stored into a 32-bit, 2-byte, real or boolean variable. A boolean
// gives -1 or 0, a real rounds half to even, an empty result gives 0; a value
// out of the variable's range throws ScriptError (Overflow), one that is no
// number ScriptError (Type mismatch).
int32_t toI4(const Variant& result);
int16_t toI2(const Variant& result);
double toR8(const Variant& result);
bool toBool(const Variant& result);

} // namespace vsys
