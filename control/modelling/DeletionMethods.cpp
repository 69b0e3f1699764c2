// Automation methods that delete entities: the selected ones, or all of them.
#include "control/scene/CSceneView.h"
#include "control/shell/ControlGlobals.h"
#include "control/shell/MethodGroups.h"
#include "control/shell/WithView.h"

namespace velum {

void attachDeletionMethods(vsys::DispatchTable& table)
{
    table.attach(102, [](const vsys::CallArgs&, vsys::CallResult&) {
        withView("ToDeleteSelect", [](CSceneView& v) {
            v.setFocus();
            v.DeleteSelectedEntities();
        });
    });
    table.attach(40, [](const vsys::CallArgs&, vsys::CallResult&) {
        withView("DeleteAll", [](CSceneView& v) { v.DeleteAll(); });
    });
}

} // namespace velum
