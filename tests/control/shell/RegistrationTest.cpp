// The module's own registration entries, read back from the registry file.
#include "tests/support/ModuleFixture.h"

#include "control/contract/VelumIds.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"

#include <fstream>

using namespace vsys;

using ModuleRegistration = testsupport::RegisteredModule;

// Checks what the module writes to and removes from the registry file, and how its class factories
// answer. The tests start with the module already registered by the fixture, then call its exports
// and read the file back through a separate Registry object. The failure cases steer the module to
// another file through VELUM_REGISTRY, which has to be set before the export is called.
TEST_F(ModuleRegistration, WritesTheTypeLibraryAndBothClassesThenRemovesThem)
{
    Registry reg(registry);
    ASSERT_EQ(reg.load(), Registry::Status::Ok);
    std::string control = clsidKey(velum::CLSID_Tessel);
    EXPECT_EQ(reg.value(control), "Tessel Control");
    EXPECT_EQ(reg.value(control + "\\InprocServer32"), VELUM_MODULE);
    EXPECT_EQ(reg.value(control + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(reg.value(control + "\\ProgID"), "TESSEL.TesselCtrl.1");
    EXPECT_EQ(reg.value(control + "\\MiscStatus\\1"), "131473");
    EXPECT_EQ(reg.value(control + "\\TypeLib"), velum::LIBID_TESSELLib.str());
    EXPECT_EQ(reg.value(control + "\\Version"), "1.0");
    EXPECT_TRUE(reg.hasKey(control + "\\Control"));
    // In COM registration an Insertable key offers a class as an insertable object; this class is
    // marked only as a control.
    EXPECT_FALSE(reg.hasKey(control + "\\Insertable"));
    EXPECT_EQ(reg.value("TESSEL.TesselCtrl.1\\CLSID"), velum::CLSID_Tessel.str());
    std::string page = clsidKey(velum::CLSID_VelumPropPage);
    EXPECT_EQ(reg.value(page), "Velum Property Page");
    EXPECT_EQ(reg.value("VELUM.VelumPropPage.1\\CLSID"), velum::CLSID_VelumPropPage.str());
    EXPECT_EQ(reg.value(typeLibKey(velum::LIBID_TESSELLib) + "\\1.0"), "Tessel ActiveX Control module");
    EXPECT_EQ(reg.value("Interface\\" + velum::DIID__DVelum.str()), "_DVelum");

    ASSERT_EQ(testsupport::callModuleExport("DllUnregisterServer"), S_OK);
    // Loaded again so that the checks see the file as the unregistration left it.
    ASSERT_EQ(reg.load(), Registry::Status::Ok);
    EXPECT_FALSE(reg.hasKey(control));
    EXPECT_FALSE(reg.hasKey(page));
    EXPECT_FALSE(reg.hasKey("TESSEL.TesselCtrl.1"));
    EXPECT_FALSE(reg.hasKey(typeLibKey(velum::LIBID_TESSELLib)));
    void* out = nullptr;
    // Creation by class identifier goes through the registry, so it fails once the entries are
    // gone.
    EXPECT_EQ(createInstanceByClsid(velum::CLSID_Tessel, IID_IDispatch, &out), REGDB_E_CLASSNOTREG);
}

TEST_F(ModuleRegistration, AnUnwritableRegistryFailsOnTheTypeLibraryAndRegistersNoClass)
{
    // A regular file takes the place of a folder, so no registry can be created beneath it.
    std::ofstream(folder.file("plain")) << "a file, not a folder";
    std::string blocked = folder.file("plain/registry");
    setenv("VELUM_REGISTRY", blocked.c_str(), 1);
    // The type library is registered first; its failure ends the registration, and the class
    // lookup below finds no module.
    EXPECT_EQ(testsupport::callModuleExport("DllRegisterServer"), SELFREG_E_TYPELIB);
    EXPECT_EQ(registeredModule(velum::CLSID_Tessel, blocked), "");

    // A damaged registry is left alone.
    std::ofstream(folder.file("damaged")) << "not a registry\n";
    setenv("VELUM_REGISTRY", folder.file("damaged").c_str(), 1);
    EXPECT_EQ(testsupport::callModuleExport("DllRegisterServer"), SELFREG_E_TYPELIB);
    Registry reg(folder.file("damaged"));
    // Still malformed after the failed call, so the registration did not replace the content with
    // a fresh registry.
    EXPECT_EQ(reg.load(), Registry::Status::Malformed);
}

TEST_F(ModuleRegistration, BothRegisteredClassesHaveAClassFactory)
{
    void* out = nullptr;
    std::string why;
    ASSERT_EQ(createInstanceByClsid(velum::CLSID_VelumPropPage, IID_IUnknown, &out, &why), S_OK) << why;
    ComPtr<Unknown> page(static_cast<Unknown*>(out));
    void* dispatch = nullptr;
    // The property page is not a dispatch object; a refused query must also leave the out pointer
    // null.
    EXPECT_EQ(page->queryInterface(IID_IDispatch, &dispatch), E_NOINTERFACE);
    EXPECT_EQ(dispatch, nullptr);
    void* again = nullptr;
    ASSERT_EQ(page->queryInterface(IID_IUnknown, &again), S_OK);
    // A successful query hands out a reference of its own, which is given back here.
    static_cast<Unknown*>(again)->release();

    // A class the module does not hold is refused by the module itself.
    const GetClassObjectFn get = testsupport::classObjectEntry(VELUM_MODULE);
    ASSERT_NE(get, nullptr);
    void* factory = nullptr;
    // A type library identifier is a well-formed GUID but names no class, so the module's entry
    // point has to refuse it.
    EXPECT_EQ(get(&velum::LIBID_TESSELLib, &IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    ASSERT_EQ(get(&velum::CLSID_VelumPropPage, &IID_IClassFactory, &factory), S_OK);
    static_cast<Unknown*>(factory)->release();
}
