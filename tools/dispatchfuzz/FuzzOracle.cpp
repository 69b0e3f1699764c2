/*
 * Predicts what the control should answer to a call without making it, so the runner has something
 * to compare with. expectedDispatch applies the dispatch rules in order and yields the HRESULT
 * and, for a refused argument, its position. Tables and small tests add what holds for particular
 * methods: failure values, getters with their counters, and outputs that must stay untouched.
 * sameValue and describeVariant then compare and print results. Nothing is kept between calls but
 * constant tables built on first use.
 */
#include "FuzzOracle.h"

#include "platform/automation/ChangeType.h"
#include "platform/com/Dispatch.h"
#include "platform/runtime/CNumbers.h"

#include <cmath>
#include <map>

using namespace vsys;

namespace dispatchfuzz {
namespace {

// The dispatch map's conversion of one argument to its parameter type.
HRESULT converts(ParamKind kind, const Variant& arg)
{
    // These kinds never reach changeType: Variant takes anything, and the reference kinds need an
    // argument that already refers to that type.
    switch (kind) {
    case ParamKind::Variant: return S_OK;
    case ParamKind::RefR8: return arg.refR8() ? S_OK : DISP_E_TYPEMISMATCH;
    case ParamKind::RefI2: return arg.refI2() ? S_OK : DISP_E_TYPEMISMATCH;
    default: break;
    }
    static const uint16_t targets[] = {VT_I2, VT_I4, VT_R8, VT_BOOL, VT_BSTR};
    // The kind's numeric value is the table index, so the remaining ParamKind values must run from
    // 0 to 4 in the table's order.
    const uint16_t target = targets[static_cast<int>(kind)];
    // An argument already of the target type passes as it is. VT_BSTR is kept out of this
    // shortcut, so changeType decides even for a string given as a string.
    if (arg.vt() == target && target != VT_BSTR)
        return S_OK;
    Variant out;
    return changeType(out, arg, target);
}

} // namespace

ExpectedDispatch expectedDispatch(const FuzzMethod* m, const FuzzStep& s, const std::vector<Variant>& laidOut)
{
    ExpectedDispatch e;
    // The order of the tests decides which error wins when several apply: member, named arguments,
    // count, conversion, then not built. The method bit is enough even among other flags, but a
    // property get passes only as the sole flag.
    if (!m || (!(s.flags & DISPATCH_METHOD) && s.flags != DISPATCH_PROPERTYGET)) {
        e.hr = DISP_E_MEMBERNOTFOUND;
        return e;
    }
    if (s.named) {
        e.hr = DISP_E_NONAMEDARGS;
        return e;
    }
    if (laidOut.size() != m->params.size()) {
        e.hr = DISP_E_BADPARAMCOUNT;
        return e;
    }
    const size_t n = laidOut.size();
    for (size_t i = 0; i < n; ++i) {
        // Parameters are tried first to last while laidOut runs last to first. With three
        // parameters, a bad first one is laidOut[2] and argErr is 2; later ones are then not
        // looked at.
        const HRESULT hr = converts(m->params[i], laidOut[n - 1 - i]);
        if (failed(hr)) {
            e.hr = hr;
            e.argErr = static_cast<uint32_t>(n - 1 - i);
            return e;
        }
    }
    // Comes after conversion, so a method that is not built still refuses bad arguments with the
    // conversion error.
    e.hr = m->implemented ? S_OK : E_NOTIMPL;
    return e;
}

uint16_t resultVarType(ResultKind kind)
{
    switch (kind) {
    case ResultKind::None: return VT_EMPTY;
    case ResultKind::I2: return VT_I2;
    case ResultKind::I4: return VT_I4;
    case ResultKind::R8: return VT_R8;
    case ResultKind::Bool: return VT_BOOL;
    case ResultKind::Bstr: return VT_BSTR;
    }
    return VT_EMPTY;
}

// nullopt means no failure value is known and the caller skips its check. The types in the table
// count as much as the numbers, as sameValue tells an I2 of -1 from an I4 of -1.
std::optional<Variant> missingEntityResult(const std::string& method)
{
    // Creators and transforms give 0, setters FALSE, attribute getters -1 or
    // -1.0, measures 0.0. AddEntToExp takes an identifier without looking for
    // its entity, and AddSectionID has no result.
    static const std::map<std::string, Variant> table = {
        {"MoveTo", Variant::i4(0)},
        {"Copy", Variant::i4(0)},
        {"Scale", Variant::i4(0)},
        {"Rotate", Variant::i4(0)},
        {"Mirror", Variant::i4(0)},
        {"Revol", Variant::i4(0)},
        {"Prism", Variant::i4(0)},
        {"Union", Variant::i4(0)},
        {"Subtract", Variant::i4(0)},
        {"Intersect", Variant::i4(0)},
        {"Offset", Variant::i4(0)},
        {"Pipe", Variant::i4(0)},
        {"EntToFace", Variant::i4(0)},
        {"Offset3DSolid", Variant::i4(0)},
        {"SetEntColor", Variant::boolean(false)},
        {"SetTransparency", Variant::boolean(false)},
        {"SetEntLineType", Variant::boolean(false)},
        {"SetEntLineWidth", Variant::boolean(false)},
        {"SetEntTexture", Variant::boolean(false)},
        {"Fillet3DSolid", Variant::boolean(false)},
        {"Chamfer3DSolid", Variant::boolean(false)},
        {"Draft3DSolid", Variant::boolean(false)},
        {"GetEntBoundingBox", Variant::boolean(false)},
        {"SetEntLayer", Variant::boolean(false)},
        {"Delete", Variant::boolean(false)},
        {"GetEntColor", Variant::i2(-1)},
        {"GetEntLineType", Variant::i2(-1)},
        {"GetEntType", Variant::i2(-1)},
        {"GetEntWidth", Variant::r8(-1.0)},
        {"GetTransparency", Variant::r8(-1.0)},
        {"GetEntLength", Variant::r8(0.0)},
        {"GetEntArea", Variant::r8(0.0)},
        {"GetEntVolume", Variant::r8(0.0)},
    };
    auto it = table.find(method);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

const std::vector<IndexGetter>& indexGetters()
{
    // Static, because runCall keeps a pointer to a row after its search loop has ended.
    static const std::vector<IndexGetter> g = {
        {"GetLayerName", "GetLayerSize", Variant::str("")},
        {"GetSelectEnt", "GetSelectEntSize", Variant::i4(0)},
        {"GetImpEntID", "GetImpEntSize", Variant::i4(0)},
        {"Get3DPtBuf", "Get3DPtBufSize", Variant::boolean(false)},
    };
    return g;
}

bool keepsOutputsOnFailure(const std::string& method)
{
    return method == "GetEntBoundingBox" || method == "Get3DPtBuf";
}

// Strict about type, so equal numbers of different types differ. Two NaNs count as equal, unlike
// with ==, and a type not listed is unequal even to itself.
bool sameValue(const Variant& a, const Variant& b)
{
    if (a.vt() != b.vt())
        return false;
    switch (a.vt()) {
    case VT_EMPTY: return true;
    case VT_I2: return a.asI2() == b.asI2();
    case VT_I4: return a.asI4() == b.asI4();
    case VT_R8: return a.asR8() == b.asR8() || (std::isnan(a.asR8()) && std::isnan(b.asR8()));
    case VT_BOOL: return a.asBool() == b.asBool();
    case VT_BSTR: return a.asBstr().toUtf8() == b.asBstr().toUtf8();
    default: return false;
    }
}

std::string describeVariant(const Variant& v)
{
    switch (v.vt()) {
    case VT_EMPTY: return "EMPTY";
    case VT_I2: return cfmt("I2 %d", v.asI2());
    case VT_I4: return cfmt("I4 %d", v.asI4());
    case VT_R8: return cfmt("R8 %.17g", v.asR8());
    case VT_BOOL: return cfmt("BOOL %d", v.asBool());
    case VT_BSTR: {
        std::string s = v.asBstr().toUtf8();
        // A 200-byte text becomes its first 60 bytes and "...(200 bytes)"; the size is read before
        // s is replaced.
        if (s.size() > 60)
            s = s.substr(0, 60) + cfmt("...(%d bytes)", static_cast<int32_t>(s.size()));
        return "BSTR \"" + s + "\"";
    }
    default: return cfmt("VT 0x%X", static_cast<unsigned>(v.vt()));
    }
}

} // namespace dispatchfuzz
