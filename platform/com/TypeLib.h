#pragma once
#include "platform/automation/VarType.h"
#include "platform/com/Guid.h"

#include <string>
#include <vector>

namespace vsys {

// A static type-library description, compiled into the module that owns it.
struct TypeParamDescription {
    std::string name;
    uint16_t type = VT_EMPTY; // VT_I2, VT_BSTR, VT_LPWSTR, VT_VARIANT, VT_BYREF|VT_R8, ...
};

struct TypeMemberDescription {
    int32_t dispid = 0;
    std::string name;
    std::vector<TypeParamDescription> params;
    uint16_t result = VT_EMPTY; // VT_EMPTY for none
    std::string help;
};

struct TypeInterfaceDescription {
    Guid iid;
    std::string name;
    std::string help;
    std::vector<TypeMemberDescription> members; // in library order
};

struct TypeLibDescription {
    Guid libid;
    uint16_t major = 1;
    uint16_t minor = 0;
    std::string name;
    std::string help;
    Guid coclassId;
    std::string coclassName;
    std::string coclassHelp;
    std::vector<TypeInterfaceDescription> interfaces;

    const TypeInterfaceDescription* findInterface(const std::string& name) const;
};

} // namespace vsys
