#pragma once
// A private registry with the built module registered in it.
#include "tests/support/ModuleEntry.h"

#include "platform/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

inline vsys::HRESULT callModuleExport(const char* name) { return callModuleExport(VELUM_MODULE, name); }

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
