#pragma once
#include "platform/automation/HResult.h"
#include "platform/com/Guid.h"
#include "platform/com/Registry.h"
#include "platform/com/TypeLib.h"

#include <string>
#include <vector>

namespace vsys {

// What a module writes for one of its classes.
struct ClassRegistration {
    Guid clsid;
    std::string progId;
    std::string userTypeName;
    std::string threadingModel = "Apartment";
    bool isControl = false; // writes the Control key, the type library link and MiscStatus
    bool insertable = false;
    int toolboxBitmapId = 0; // 0: none
    uint32_t miscStatus = 0;
    Guid libid;
    std::string typeLibVersion; // "1.0"
};

// Registers the type library, then every class, in the registry at `registryPath`.
// Returns S_OK, SELFREG_E_TYPELIB when the library cannot be registered (and then
// registers no class), or SELFREG_E_CLASS when a class cannot be.
HRESULT registerServer(const std::string& registryPath, const std::string& modulePath, const TypeLibDescription& lib,
    const std::vector<ClassRegistration>& classes);
// Removes the type library's keys, then every class with its ProgID; same codes.
HRESULT unregisterServer(
    const std::string& registryPath, const TypeLibDescription& lib, const std::vector<ClassRegistration>& classes);

// The absolute, canonical file of the module that holds `anyFunctionInIt`,
// for InprocServer32.
std::string modulePathOf(const void* anyFunctionInIt);

// Registry key names.
std::string clsidKey(const Guid& clsid);
std::string typeLibKey(const Guid& libid);

} // namespace vsys
