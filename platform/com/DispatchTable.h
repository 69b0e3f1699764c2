#pragma once
#include "platform/automation/Variant.h"
#include "platform/com/Dispatch.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vsys {

// How a parameter reaches a handler.
enum class ParamKind : uint8_t {
    I2,      // int16_t
    I4,      // int32_t
    R8,      // double
    Bool,    // bool
    Bstr,    // an 8-bit (UTF-8) string; a null string arrives empty
    Variant, // the caller's variant, untouched (by-reference forms are not followed)
    RefR8,   // an output the caller passes as exactly VT_BYREF|VT_R8
    RefI2,   // an output the caller passes as exactly VT_BYREF|VT_I2
};

enum class ResultKind : uint8_t { None, I2, I4, R8, Bool, Bstr };

// The kinds as type-library listings spell them: "I2" ... "BSTR", "VARIANT",
// "&R8"; a result of none has no name (null).
const char* paramKindName(ParamKind k);
const char* resultKindName(ResultKind k);

// One member of a dispatch interface: its identifier, name and signature.
struct MethodSignature {
    int32_t dispid = 0;
    std::string name;
    std::vector<ParamKind> params;
    ResultKind result = ResultKind::None;
};

constexpr size_t kMaxDispatchParams = 12;

// The converted arguments of one call, in parameter order (first parameter at 0).
class CallArgs {
public:
    int16_t i2(size_t i) const { return slots_[i].i2; }
    int32_t i4(size_t i) const { return slots_[i].i4; }
    double r8(size_t i) const { return slots_[i].r8; }
    bool boolean(size_t i) const { return slots_[i].b; }
    const std::string& str(size_t i) const { return strings_[i]; }
    const Variant& variant(size_t i) const { return *slots_[i].var; }
    double& refR8(size_t i) const { return *slots_[i].rr8; }
    int16_t& refI2(size_t i) const { return *slots_[i].ri2; }
    size_t count() const { return count_; }

private:
    friend class DispatchTable;
    union Slot {
        int16_t i2;
        int32_t i4;
        double r8;
        bool b;
        const Variant* var;
        double* rr8;
        int16_t* ri2;
    };
    std::array<Slot, kMaxDispatchParams> slots_{};
    std::array<std::string, kMaxDispatchParams> strings_;
    size_t count_ = 0;
};

// What a handler returns; ignored for methods without a result.
class CallResult {
public:
    void setI2(int16_t v) { i2_ = v; }
    void setI4(int32_t v) { i4_ = v; }
    void setR8(double v) { r8_ = v; }
    void setBool(bool v) { b_ = v; }
    void setStr(std::string v) { s_ = std::move(v); }

private:
    friend class DispatchTable;
    int16_t i2_ = 0;
    int32_t i4_ = 0;
    double r8_ = 0.0;
    bool b_ = false;
    std::string s_;
};

using MethodHandler = std::function<void(const CallArgs&, CallResult&)>;

// The dispatch map of one interface: argument checking and conversion, output
// parameters written in place, result packing, and a last-resort catch of
// everything a handler throws. A member without a handler answers E_NOTIMPL.
class DispatchTable {
public:
    void add(MethodSignature signature, MethodHandler handler = {});
    // Attaches a handler to a member added before; false when there is none.
    bool attach(int32_t dispid, MethodHandler handler);

    HRESULT idOfName(std::string_view name, int32_t& dispid) const;
    HRESULT invoke(int32_t dispid, uint16_t flags, DispParams& params, Variant* result, uint32_t* argErr) const;

    const MethodSignature* find(int32_t dispid) const;
    bool hasHandler(int32_t dispid) const;
    // Members in the order they were added.
    std::vector<const MethodSignature*> members() const;

private:
    struct Entry {
        MethodSignature signature;
        MethodHandler handler;
    };
    static HRESULT convertArgument(ParamKind kind, Variant& arg, CallArgs& out, size_t index);

    std::vector<Entry> entries_;
    std::unordered_map<int32_t, size_t> byId_;
    std::unordered_map<std::string, int32_t> byFoldedName_;
};

} // namespace vsys
