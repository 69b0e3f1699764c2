#pragma once
// The module's entry points as a host reaches them: the shared object loaded
// by its path and its exports looked up by name; and a method called through
// dispatch with the arguments laid out as a caller lays them, the last first.
#include "platform/com/ClassFactory.h"
#include "platform/com/Dispatch.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// An export of the module at `path`, which stays loaded; null when it has no
// such export. A module that does not load fails the test with the loader's message.
inline void* moduleExport(const char* path, const char* name)
{
    void* h = dlopen(path, RTLD_NOW);
    if (!h) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    return dlsym(h, name);
}

// DllRegisterServer or DllUnregisterServer; E_FAIL when the module has none.
inline vsys::HRESULT callModuleExport(const char* path, const char* name)
{
    auto fn = reinterpret_cast<vsys::RegisterServerFn>(moduleExport(path, name));
    return fn ? fn() : vsys::E_FAIL;
}

// The module's DllGetClassObject, or null.
inline vsys::GetClassObjectFn classObjectEntry(const char* path)
{
    return reinterpret_cast<vsys::GetClassObjectFn>(moduleExport(path, "DllGetClassObject"));
}

// Calls method `id` of a dispatch object (the control or any Dispatch) with
// the arguments in parameter order.
template <class Target>
vsys::HRESULT invokeMethod(Target& target, int32_t id, std::vector<vsys::Variant> args, vsys::Variant* result = nullptr)
{
    std::vector<vsys::Variant> reversed(args.rbegin(), args.rend());
    vsys::DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
    return target.invoke(id, vsys::DISPATCH_METHOD, p, result, nullptr);
}

} // namespace testsupport
