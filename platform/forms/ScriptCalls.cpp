/*
 * Makes late-bound member calls and turns their results into plain C++ values. The list form of
 * callMember unwraps its arguments and hands them to the vector form, which makes the call. The
 * four conversion functions share one helper, so a failed call and a failed conversion both end in
 * a ScriptError worded by describeFailure.
 */
#include "platform/forms/ScriptCalls.h"

#include "platform/automation/ChangeType.h"
#include "platform/forms/ScriptError.h"
#include "platform/runtime/CNumbers.h"

namespace vsys {

namespace {

Variant converted(const Variant& result, uint16_t vt)
{
    Variant out;
    HRESULT hr = changeType(out, result, vt);
    if (failed(hr))
        throw ScriptError(hr, describeFailure("The result cannot be stored", hr));
    return out;
}

} // namespace

Variant callMember(Dispatch* target, int32_t dispid, const std::vector<Variant>& args)
{
    if (!target)
        throw ScriptError(E_POINTER, cfmt("Member %d cannot be called: there is no control", dispid));
    // The copy has to stay alive until invoke returns, because params only points into it.
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    DispParams params{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
    Variant result;
    uint32_t argErr = 0;
    HRESULT hr = target->invoke(dispid, DISPATCH_METHOD, params, &result, &argErr);
    if (failed(hr)) {
        std::string what = cfmt("Call of member %d failed", dispid);
        // The reported index counts from the reversed end: with three arguments, index 0 is
        // argument 3 and index 2 is argument 1. An index outside the list leaves the general
        // wording in place.
        if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW) && argErr < args.size())
            what = cfmt("Call of member %d failed at argument %u", dispid, static_cast<unsigned>(args.size() - argErr));
        throw ScriptError(hr, describeFailure(what, hr));
    }
    return result;
}

Variant callMember(Dispatch* target, int32_t dispid, std::initializer_list<ScriptArg> args)
{
    std::vector<Variant> values;
    values.reserve(args.size());
    for (const ScriptArg& a : args)
        values.push_back(a.variant());
    return callMember(target, dispid, values);
}

int32_t toI4(const Variant& result) { return converted(result, VT_I4).asI4(); }
int16_t toI2(const Variant& result) { return converted(result, VT_I2).asI2(); }
double toR8(const Variant& result) { return converted(result, VT_R8).asR8(); }
bool toBool(const Variant& result) { return converted(result, VT_BOOL).asBool() != VARIANT_FALSE; }

} // namespace vsys
