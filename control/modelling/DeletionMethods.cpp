// Automation methods that delete entities: the selected ones, or all of them.
#include "control/modelling/ModellingMethods.h"
#include "control/scene/CSceneView.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneWindows.h"

namespace velum {

void bindDeletionMethods(MethodBinder& m)
{
    bindViewMethod(m, "ToDeleteSelect", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) {
        v.setFocus();
        v.DeleteSelectedEntities();
    });
    bindViewMethod(m, "DeleteAll", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.DeleteAll(); });
}

} // namespace velum
