/*
 * Turns variants, contract rows and result codes into the short texts the test host prints.
 * callFailureText joins the pieces: it picks the cause from the result code, has argumentText set
 * the declared parameter type beside the given one for type and range failures, and ends with
 * resultCodeText. The functions keep no state and print nothing themselves. Arguments are taken in
 * parameter order, while the failing position arrives counted from the last one and is turned
 * round first.
 */
#include "CallText.h"

#include "platform/automation/HResultName.h"
#include "platform/runtime/CNumbers.h"

namespace testhost {

namespace {

// "argument 2 (radius: takes R8, given BSTR)"
std::string argumentText(const velum::DispatchRow* row, const std::vector<vsys::Variant>& args, size_t index)
{
    std::string text = vsys::cfmt("argument %u", static_cast<unsigned>(index + 1));
    // Without a row, or with an index past the parameters or the arguments, there is no pair of
    // types to compare and the number stands alone.
    if (!row || index >= row->params.size() || index >= args.size())
        return text;
    text += " (";
    if (index < row->paramNames.size())
        text += std::string(row->paramNames[index]) + ": ";
    return text + "takes " + vsys::paramKindName(row->params[index]) + ", given " + typeText(args[index]) + ")";
}

} // namespace

std::string signatureText(const velum::DispatchRow& row)
{
    std::string text = std::string(row.name) + "(";
    for (size_t i = 0; i < row.params.size(); ++i) {
        text += i ? ", " : "";
        text += vsys::paramKindName(row.params[i]);
        if (i < row.paramNames.size())
            text += std::string(" ") + row.paramNames[i];
    }
    text += ")";
    // A result kind without a name leaves the arrow out.
    if (const char* r = vsys::resultKindName(row.result))
        text += std::string(" -> ") + r;
    return text;
}

std::string typeText(const vsys::Variant& v)
{
    const uint16_t vt = v.vt();
    // Tested before the base type, so an array reads "array" whatever its elements are and whether
    // or not it is by reference.
    if (vt & vsys::VT_ARRAY)
        return "array";
    std::string base;
    switch (vt & vsys::VT_TYPEMASK) {
    case vsys::VT_EMPTY: base = "EMPTY"; break;
    case vsys::VT_NULL: base = "NULL"; break;
    case vsys::VT_I2: base = "I2"; break;
    case vsys::VT_I4: base = "I4"; break;
    case vsys::VT_R4: base = "R4"; break;
    case vsys::VT_R8: base = "R8"; break;
    case vsys::VT_BSTR: base = "BSTR"; break;
    case vsys::VT_BOOL: base = "BOOL"; break;
    case vsys::VT_VARIANT: base = "VARIANT"; break;
    default: base = vsys::cfmt("VT %u", static_cast<unsigned>(vt & vsys::VT_TYPEMASK));
    }
    return (vt & vsys::VT_BYREF) ? "&" + base : base;
}

std::string resultCodeText(vsys::HRESULT hr)
{
    const char* name = vsys::hresultName(hr);
    return vsys::cfmt("[%s%s0x%08X]", name ? name : "", name ? " " : "", static_cast<unsigned>(hr));
}

// With three arguments, argErr 0 gives index 2, shown as argument 3, and argErr 2 gives index 0,
// shown as argument 1. A position of 3 or more becomes index 3, which argumentText does not look
// up.
std::string callFailureText(const std::string& name, const velum::DispatchRow* row, vsys::HRESULT hr,
    const std::vector<vsys::Variant>& args, uint32_t argErr)
{
    // The control counts positions from the last argument.
    const size_t index = argErr < args.size() ? args.size() - 1 - argErr : args.size();
    std::string what;
    if (hr == vsys::DISP_E_BADPARAMCOUNT && row)
        what = vsys::cfmt("wrong number of arguments (takes %u, given %u)", static_cast<unsigned>(row->params.size()),
            static_cast<unsigned>(args.size()));
    else if (hr == vsys::DISP_E_BADPARAMCOUNT)
        what = vsys::cfmt("wrong number of arguments (given %u)", static_cast<unsigned>(args.size()));
    else if (hr == vsys::DISP_E_TYPEMISMATCH)
        what = "wrong type of " + argumentText(row, args, index);
    else if (hr == vsys::DISP_E_OVERFLOW)
        what = "out of range: " + argumentText(row, args, index);
    else if (hr == vsys::DISP_E_MEMBERNOTFOUND)
        what = "no such member";
    else if (hr == vsys::E_NOTIMPL)
        what = "not built";
    else
        what = "failed";
    return name + ": " + what + " " + resultCodeText(hr);
}

} // namespace testhost
