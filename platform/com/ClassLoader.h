#pragma once
#include "platform/automation/HResult.h"
#include "platform/com/Guid.h"

#include <string>

namespace vsys {

// Results of creation by class identifier beyond the standard ones.
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150); // registry missing or damaged
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x8007007E);  // the module file cannot be loaded
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);   // the module lacks DllGetClassObject

// Host side of creation by class identifier: looks the class up in the
// registry (Registry::defaultPath() when registryPath is empty), loads its
// module, asks the module's class object for a factory and the factory for
// an instance with interface `iid`. `detail`, when given, receives a line
// saying what failed. Modules stay loaded for the life of the process.
HRESULT createInstanceByClsid(const Guid& clsid, const Guid& iid, void** out, std::string* detail = nullptr,
    const std::string& registryPath = {});

// The registered module path of a class, or empty.
std::string registeredModule(const Guid& clsid, const std::string& registryPath = {});

} // namespace vsys
