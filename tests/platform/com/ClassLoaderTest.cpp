/*
 * Creates COM objects by class identifier, from a registry file through a real shared module to a
 * working dispatch object. The fixture points VELUM_REGISTRY at a file in a temporary folder, and
 * the module's registration exports, the loader and the tests' own Registry objects all meet in
 * that file. One test runs the cycle of register, create, call and unregister; the other rewrites
 * the registry step by step so that creation fails for a different reason each time.
 */
#include "TestModule.h"

#include "tests/support/ModuleEntry.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"
#include "platform/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>

using namespace vsys;

namespace {

struct ClassLoader : ::testing::Test {
    TempFolder folder;
    std::string registry;
    void SetUp() override
    {
        registry = folder.file("registry");
        setenv("VELUM_REGISTRY", registry.c_str(), 1);
    }
    // Otherwise a later test in the same process would still see this test's registry path.
    void TearDown() override { unsetenv("VELUM_REGISTRY"); }

    HRESULT callExport(const char* name) { return testsupport::callModuleExport(VELUM_TEST_MODULE, name); }
};

} // namespace

TEST_F(ClassLoader, RegisteredCreatedUnregisteredThenRefused)
{
    ASSERT_EQ(callExport("DllRegisterServer"), S_OK);
    EXPECT_EQ(registeredModule(CLSID_TestAdder), VELUM_TEST_MODULE);

    Dispatch* d = nullptr;
    std::string why;
    ASSERT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, reinterpret_cast<void**>(&d), &why), S_OK) << why;
    ASSERT_NE(d, nullptr);
    int32_t id = 0;
    // The member is declared as "Add", so the lookup has to ignore case.
    ASSERT_EQ(d->idOfName("ADD", id), S_OK);
    // Add declares two I4 parameters, so the I2 value 2 has to be converted before 40 + 2 gives
    // 42. The sum is the same in either order, so argument order is not covered here.
    Variant args[2] = {Variant::i4(40), Variant::i2(2)};
    DispParams p{args, 2, nullptr, 0};
    Variant result;
    ASSERT_EQ(d->invoke(id, DISPATCH_METHOD, p, &result, nullptr), S_OK);
    EXPECT_EQ(result.asI4(), 42);
    DispParams none{};
    // Member 2 throws an int; the exception must come back as a result code and not cross the
    // module boundary.
    EXPECT_EQ(d->invoke(2, DISPATCH_METHOD, none, nullptr, nullptr), DISP_E_EXCEPTION);
    d->release();

    void* unknownIface = nullptr;
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IClassFactory, &unknownIface), E_NOINTERFACE);

    ASSERT_EQ(callExport("DllUnregisterServer"), S_OK);
    // Starts non-null so that the null check below shows the failed call cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, &out, &why), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(why.find("not registered"), std::string::npos) << why;
}

TEST_F(ClassLoader, DistinctErrorsForEachWayCreationFails)
{
    void* out = nullptr;
    std::string why;
    // No registry at all.
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, &out, &why), REGDB_E_CLASSNOTREG);

    auto registerAt = [&](const std::string& module) {
        // Loading first keeps entries already in the file. On the first call there is no file yet,
        // so the result of load is not checked.
        Registry reg(registry);
        reg.load();
        reg.setValue(clsidKey(CLSID_TestAdder) + "\\InprocServer32", "", module);
        ASSERT_EQ(reg.save(), Registry::Status::Ok);
    };
    registerAt(folder.file("missing.so"));
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, &out, &why), CO_E_DLLNOTFOUND);
    EXPECT_NE(why.find("missing.so"), std::string::npos);

    registerAt(VELUM_TEST_NOEXPORT);
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, &out, &why), CO_E_ERRORINDLL);

    // The module answers only for its own class.
    Registry reg(registry);
    reg.load();
    Guid other = *Guid::parse("{99999999-2222-3333-4444-555555555555}");
    reg.setValue(clsidKey(other) + "\\InprocServer32", "", VELUM_TEST_MODULE);
    ASSERT_EQ(reg.save(), Registry::Status::Ok);
    EXPECT_EQ(createInstanceByClsid(other, IID_IDispatch, &out, &why), CLASS_E_CLASSNOTAVAILABLE);

    // A registry that exists but cannot be parsed is told apart from an absent one, which counts
    // as "class not registered" above.
    std::ofstream(registry, std::ios::trunc) << "damaged";
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, &out, &why), REGDB_E_READREGDB);
    EXPECT_EQ(out, nullptr);
    // The registry is still damaged here, so E_POINTER also shows that the missing out pointer is
    // reported ahead of the read error.
    EXPECT_EQ(createInstanceByClsid(CLSID_TestAdder, IID_IDispatch, nullptr), E_POINTER);
}
