#pragma once
#include "platform/automation/Variant.h"
#include "platform/com/Unknown.h"

#include <string_view>

namespace vsys {

// Invoke flags.
constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

// The arguments of one call, as the caller lays them out: args[0] is the LAST
// parameter. namedIds lists the dispatch identifiers of named arguments.
struct DispParams {
    Variant* args = nullptr;
    uint32_t count = 0;
    const int32_t* namedIds = nullptr;
    uint32_t namedCount = 0;
};

struct TypeLibDescription;

// Late-bound calls by dispatch identifier.
class Dispatch : public Unknown {
public:
    // Case-insensitive name look-up; DISP_E_UNKNOWNNAME when there is no such member.
    virtual HRESULT idOfName(std::string_view name, int32_t& dispid) = 0;
    // argErr, when given, receives the position (in params.args) of an argument
    // that could not be converted.
    virtual HRESULT invoke(int32_t dispid, uint16_t flags, DispParams& params, Variant* result, uint32_t* argErr) = 0;
    // False for a member the interface lists but whose method is not built:
    // calling it answers E_NOTIMPL.
    virtual bool isImplemented(int32_t /*dispid*/) const { return true; }
    // The type library this object's interface is described in, or null.
    virtual const TypeLibDescription* typeLib() const { return nullptr; }
};

} // namespace vsys
