/*
 * Loads the module, looks up a registration export by name and calls it, with the environment
 * first pointing the registry at a file in the fixture's own folder.
 */
#pragma once
// A private registry with the built module registered in it.
#include "platform/com/ClassFactory.h"
#include "platform/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace testsupport {

inline vsys::HRESULT callModuleExport(const char* name)
{
    void* h = dlopen(VELUM_MODULE, RTLD_NOW);
    if (!h) {
        ADD_FAILURE() << dlerror();
        return vsys::E_FAIL;
    }
    auto fn = reinterpret_cast<vsys::RegisterServerFn>(dlsym(h, name));
    // An export that is not found gives E_FAIL too; the handle is not closed here, so the module
    // stays loaded.
    return fn ? fn() : vsys::E_FAIL;
}

struct RegisteredModule : ::testing::Test {
    vsys::TempFolder folder{"velumreg"};
    std::string registry;

    void SetUp() override
    {
        registry = folder.file("registry");
        setenv("VELUM_REGISTRY", registry.c_str(), 1);
        ASSERT_EQ(callModuleExport("DllRegisterServer"), vsys::S_OK);
    }
    void TearDown() override { unsetenv("VELUM_REGISTRY"); }
};

} // namespace testsupport
