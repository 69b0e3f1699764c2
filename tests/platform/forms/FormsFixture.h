#pragma once
// A private registry with one module registered in it (FORMS_MODULE: the
// recording stand-in or the built control), a Qt application, and a
// recorder answering every modal request.
#include "tests/support/ModuleEntry.h"
#include "tests/support/QtApp.h"

#include "platform/com/ClassFactory.h"
#include "platform/files/TempFolder.h"
#include "platform/ui/ModalRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace formstest {

inline vsys::HRESULT registerModule(const char* path)
{
    return testsupport::callModuleExport(path, "DllRegisterServer");
}

struct RegisteredControl : ::testing::Test {
    vsys::TempFolder folder{"velumforms"};
    std::string registry;
    std::unique_ptr<vsys::ModalRecorder> boxes;

    void SetUp() override
    {
        registry = folder.file("registry");
        setenv("VELUM_REGISTRY", registry.c_str(), 1);
        ASSERT_EQ(registerModule(FORMS_MODULE), vsys::S_OK);
        testsupport::qtApp();
        boxes = std::make_unique<vsys::ModalRecorder>();
    }
    void TearDown() override
    {
        boxes.reset();
        unsetenv("VELUM_REGISTRY");
    }
};

} // namespace formstest
