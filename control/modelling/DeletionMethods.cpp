// Automation methods that delete entities: one by identifier, the selected ones, or all of them.
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/TransformMethods.h"
#include "control/scene/CSceneView.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneWindows.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

void bindDeletionMethods(MethodBinder& m)
{
    bindViewMethod(m, "ToDeleteSelect", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) {
        v.setFocus();
        v.DeleteSelectedEntities();
    });
    bindViewMethod(m, "Delete",
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) { r.setBool(Delete(v, a.i4(0))); });
    bindViewMethod(m, "DeleteAll", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.DeleteAll(); });
}

} // namespace velum
