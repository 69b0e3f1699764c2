// IMPDXF: a DXF drawing added to the one shown, then the view refreshed and fitted.
#include "control/files/FilesMethods.h"
#include "control/files/dxfimport/DxfImport.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

void bindDxfImportMethods(MethodBinder& m)
{
    bindViewMethod(m, "IMPDXF", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        if (!ImportDxfFile(v, a.str(0)))
            return;
        r.setBool(true);
        v.RefreshView(true);
    });
}

} // namespace velum
