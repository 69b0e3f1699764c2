#pragma once
// What the module writes into the registry for itself: the type library, the
// control class and the property page class.
#include "platform/com/SelfRegistration.h"

#include <vector>

namespace velum {

std::vector<vsys::ClassRegistration> moduleClasses();

// Both return S_OK, SELFREG_E_TYPELIB or SELFREG_E_CLASS.
vsys::HRESULT registerModule(const std::string& registryPath, const std::string& modulePath);
vsys::HRESULT unregisterModule(const std::string& registryPath);

} // namespace velum
