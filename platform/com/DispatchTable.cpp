/*
 * Keeps the members of one interface in a vector, with two maps that lead from a case-folded name
 * to an identifier and from an identifier to a vector index. A late-bound call resolves its name
 * first, then invoke checks the call, converts the arguments into a CallArgs, runs the handler and
 * packs its CallResult into the caller's variant. Members can be added without a handler and given
 * one later through attach.
 */
#include "platform/com/DispatchTable.h"

#include "platform/automation/ChangeType.h"
#include "platform/runtime/AsciiCase.h"

namespace vsys {

void DispatchTable::add(MethodSignature signature, MethodHandler handler)
{
    // Copied out first, because the signature is moved into its entry below.
    int32_t id = signature.dispid;
    byFoldedName_[asciiToLower(signature.name)] = id;
    auto it = byId_.find(id);
    if (it != byId_.end()) {
        // Adding an identifier again overwrites the entry in place, so its index and its position
        // in members() stay the same.
        entries_[it->second] = Entry{std::move(signature), std::move(handler)};
        return;
    }
    byId_[id] = entries_.size();
    entries_.push_back(Entry{std::move(signature), std::move(handler)});
}

bool DispatchTable::attach(int32_t dispid, MethodHandler handler)
{
    auto it = byId_.find(dispid);
    if (it == byId_.end())
        return false;
    // An empty handler is accepted too and makes the member answer E_NOTIMPL again.
    entries_[it->second].handler = std::move(handler);
    return true;
}

HRESULT DispatchTable::idOfName(std::string_view name, int32_t& dispid) const
{
    auto it = byFoldedName_.find(asciiToLower(name));
    if (it == byFoldedName_.end())
        return DISP_E_UNKNOWNNAME;
    dispid = it->second;
    return S_OK;
}

const MethodSignature* DispatchTable::find(int32_t dispid) const
{
    auto it = byId_.find(dispid);
    // The pointer leads into entries_, so a later add that grows the vector invalidates it; the
    // same holds for the pointers from members().
    return it == byId_.end() ? nullptr : &entries_[it->second].signature;
}

bool DispatchTable::hasHandler(int32_t dispid) const
{
    auto it = byId_.find(dispid);
    return it != byId_.end() && static_cast<bool>(entries_[it->second].handler);
}

std::vector<const MethodSignature*> DispatchTable::members() const
{
    std::vector<const MethodSignature*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(&e.signature);
    return out;
}

HRESULT DispatchTable::convertArgument(ParamKind kind, Variant& arg, CallArgs& out, size_t i)
{
    CallArgs::Slot& slot = out.slots_[i];
    switch (kind) {
    // Only the address is kept, so the caller's variant must outlive the handler call.
    case ParamKind::Variant: slot.var = &arg; return S_OK;
    case ParamKind::RefR8:
        // Output parameters need the exact by-reference type and a non-null target, because the
        // handler writes straight through the pointer.
        if (arg.vt() != (VT_BYREF | VT_R8) || !arg.refR8())
            return DISP_E_TYPEMISMATCH;
        slot.rr8 = arg.refR8();
        return S_OK;
    case ParamKind::RefI2:
        if (arg.vt() != (VT_BYREF | VT_I2) || !arg.refI2())
            return DISP_E_TYPEMISMATCH;
        slot.ri2 = arg.refI2();
        return S_OK;
    default: break;
    }

    // Values already of the parameter's type skip the general conversion.
    switch (kind) {
    case ParamKind::I2:
        if (arg.vt() == VT_I2) {
            slot.i2 = arg.asI2();
            return S_OK;
        }
        break;
    case ParamKind::I4:
        if (arg.vt() == VT_I4) {
            slot.i4 = arg.asI4();
            return S_OK;
        }
        break;
    case ParamKind::R8:
        if (arg.vt() == VT_R8) {
            slot.r8 = arg.asR8();
            return S_OK;
        }
        break;
    case ParamKind::Bool:
        if (arg.vt() == VT_BOOL) {
            slot.b = arg.asBool() != 0;
            return S_OK;
        }
        break;
    default: break;
    }

    // Indexed by the numeric value of ParamKind, so the order must match the enum's first five
    // kinds: Bstr is 4 and picks VT_BSTR. The other kinds have returned above and never reach this
    // table.
    static const uint16_t targets[] = {VT_I2, VT_I4, VT_R8, VT_BOOL, VT_BSTR};
    uint16_t target = targets[static_cast<int>(kind)];
    Variant converted;
    HRESULT hr = changeType(converted, arg, target);
    if (failed(hr))
        return hr;
    switch (kind) {
    case ParamKind::I2: slot.i2 = converted.asI2(); break;
    case ParamKind::I4: slot.i4 = converted.asI4(); break;
    case ParamKind::R8: slot.r8 = converted.asR8(); break;
    case ParamKind::Bool: slot.b = converted.asBool() != 0; break;
    // Text is copied into strings_ because the slot union holds only plain values and `converted`
    // is gone on return.
    case ParamKind::Bstr: out.strings_[i] = converted.asBstr().toUtf8(); break;
    default: break;
    }
    return S_OK;
}

HRESULT DispatchTable::invoke(
    int32_t dispid, uint16_t flags, DispParams& params, Variant* result, uint32_t* argErr) const
{
    auto it = byId_.find(dispid);
    if (it == byId_.end())
        return DISP_E_MEMBERNOTFOUND;
    // Every member is a method; a late-bound caller may add the property-get
    // flag when it uses the result.
    if (!(flags & DISPATCH_METHOD) && flags != DISPATCH_PROPERTYGET)
        return DISP_E_MEMBERNOTFOUND;
    if (params.namedCount > 0)
        return DISP_E_NONAMEDARGS;
    const Entry& entry = entries_[it->second];
    const std::vector<ParamKind>& kinds = entry.signature.params;
    // The upper limit protects the fixed-size slot arrays in CallArgs; optional arguments do not
    // exist here, so the count must match exactly.
    if (params.count != kinds.size() || kinds.size() > kMaxDispatchParams)
        return DISP_E_BADPARAMCOUNT;
    if (params.count > 0 && !params.args)
        return E_INVALIDARG;

    CallArgs args;
    args.count_ = kinds.size();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The caller lays arguments out last-first: with three of them, parameter 0 is read from
        // position 2. That caller-side position is also what argErr reports.
        size_t position = params.count - 1 - i;
        HRESULT hr = convertArgument(kinds[i], params.args[position], args, i);
        if (failed(hr)) {
            if (argErr)
                *argErr = static_cast<uint32_t>(position);
            return hr;
        }
    }
    // Tested after conversion, so a bad argument is reported even for a member without a handler.
    if (!entry.handler)
        return E_NOTIMPL;

    CallResult out;
    try {
        entry.handler(args, out);
    } catch (...) {
        // Outputs already written through references stay changed, while `result` is left
        // untouched.
        return DISP_E_EXCEPTION;
    }

    if (result) {
        // The declared kind picks the field, so a handler that sets none, or one of another kind,
        // yields zero, false or an empty string.
        switch (entry.signature.result) {
        case ResultKind::None: result->clear(); break;
        case ResultKind::I2: *result = Variant::i2(out.i2_); break;
        case ResultKind::I4: *result = Variant::i4(out.i4_); break;
        case ResultKind::R8: *result = Variant::r8(out.r8_); break;
        case ResultKind::Bool: *result = Variant::boolean(out.b_); break;
        case ResultKind::Bstr: *result = Variant::str(out.s_); break;
        }
    }
    return S_OK;
}

const char* paramKindName(ParamKind k)
{
    switch (k) {
    case ParamKind::I2: return "I2";
    case ParamKind::I4: return "I4";
    case ParamKind::R8: return "R8";
    case ParamKind::Bool: return "BOOL";
    case ParamKind::Bstr: return "BSTR";
    case ParamKind::Variant: return "VARIANT";
    case ParamKind::RefR8: return "&R8";
    case ParamKind::RefI2: return "&I2";
    }
    return "?";
}

const char* resultKindName(ResultKind k)
{
    switch (k) {
    case ResultKind::None: return nullptr;
    case ResultKind::I2: return "I2";
    case ResultKind::I4: return "I4";
    case ResultKind::R8: return "R8";
    case ResultKind::Bool: return "BOOL";
    case ResultKind::Bstr: return "BSTR";
    }
    return nullptr;
}

} // namespace vsys
