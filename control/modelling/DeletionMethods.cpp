// Automation methods that delete entities: the selected ones, or all of them.
#include "control/scene/CSceneView.h"
#include "control/shell/ControlGlobals.h"
#include "control/shell/MethodGroups.h"

#include <Standard_Failure.hxx>

#include <cstdio>
#include <exception>

namespace velum {
namespace {

template <class F>
void withView(const char* name, F&& body)
{
    CSceneView* view = g_pSceneView;
    if (!view)
        return;
    try {
        body(*view);
    } catch (const Standard_Failure& e) {
        std::fprintf(stderr, "Velum: %s failed: %s\n", name, e.GetMessageString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velum: %s failed: %s\n", name, e.what());
    }
}

} // namespace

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
