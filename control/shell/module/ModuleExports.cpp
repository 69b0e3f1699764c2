// The entry points of the control module: self-registration and the class objects.
#include "control/contract/VelumIds.h"
#include "control/scene/User_CM2DTEXT.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/CVelumPropPage.h"
#include "control/shell/ModuleRegistration.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"

using vsys::HRESULT;

// User_CM2DTEXT belongs to the module's interface although the control never
// makes one: this reference keeps the class, its constructor included, in the
// module, where the linker would otherwise leave it out.
[[gnu::used]] static const Handle(Standard_Type) & (*const keepUser_CM2DTEXT)() = &User_CM2DTEXT::get_type_descriptor;

namespace {

vsys::Unknown* makeControl() { return static_cast<vsys::Dispatch*>(new CVelumCtrl); }
vsys::Unknown* makePropPage() { return new CVelumPropPage; }
} // namespace

extern "C" HRESULT DllRegisterServer()
{
    return velum::registerModule(
        vsys::Registry::defaultPath(), vsys::modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HRESULT DllUnregisterServer() { return velum::unregisterModule(vsys::Registry::defaultPath()); }

extern "C" HRESULT DllGetClassObject(const vsys::Guid* clsid, const vsys::Guid* iid, void** out)
{
    if (!clsid || !iid || !out)
        return vsys::E_POINTER;
    *out = nullptr;
    // The two classes registration writes: the control and its property page.
    vsys::SimpleClassFactory::Maker maker;
    if (*clsid == velum::CLSID_Tessel)
        maker = makeControl;
    else if (*clsid == velum::CLSID_VelumPropPage)
        maker = makePropPage;
    else
        return vsys::CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new vsys::SimpleClassFactory(std::move(maker));
    HRESULT hr = factory->queryInterface(*iid, out);
    factory->release();
    return hr;
}

extern "C" HRESULT DllCanUnloadNow() { return vsys::S_FALSE; }
