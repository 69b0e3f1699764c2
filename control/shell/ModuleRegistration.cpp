/*
 * Describes the module's two classes and passes them, with the type library, to the registry
 * helpers. Registering and unregistering build the same list from moduleClasses(), so a class
 * added there is covered by both.
 */
#include "control/shell/ModuleRegistration.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/Resources.h"
#include "control/contract/VelumIds.h"
#include "control/shell/CVelumCtrl.h"

namespace velum {

std::vector<vsys::ClassRegistration> moduleClasses()
{
    vsys::ClassRegistration control;
    control.clsid = CLSID_Tessel;
    control.progId = kControlProgId;
    control.userTypeName = stringResource(IDS_USERTYPENAME);
    control.isControl = true;
    control.insertable = false;
    control.toolboxBitmapId = 1;
    // Taken from the control class so that the registered status has a single definition.
    control.miscStatus = CVelumCtrl::kMiscStatus;
    control.libid = LIBID_TESSELLib;
    control.typeLibVersion = "1.0";

    // The control-only fields and the type library keep their defaults, as the page has no
    // automation interface.
    vsys::ClassRegistration page;
    page.clsid = CLSID_VelumPropPage;
    page.progId = kPropPageProgId;
    page.userTypeName = stringResource(IDS_PROPPAGENAME);
    return {control, page};
}

vsys::HRESULT registerModule(const std::string& registryPath, const std::string& modulePath)
{
    return vsys::registerServer(registryPath, modulePath, typeLibDescription(), moduleClasses());
}

vsys::HRESULT unregisterModule(const std::string& registryPath)
{
    return vsys::unregisterServer(registryPath, typeLibDescription(), moduleClasses());
}

} // namespace velum
