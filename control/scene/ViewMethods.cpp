// Automation methods that steer the view window: standard views, fits,
// navigation, grid, background, printing, axis marker, lock, selection
// queries, pixel-to-model conversion and the point style.
#include "control/scene/CSceneView.h"
#include "control/scene/CommandState.h"
#include "control/scene/ControlSite.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneMethods.h"
#include "control/scene/SceneWindows.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

// The selection rebuilt into the control's list.
const std::vector<int32_t>& rebuildSelectedIdList(CSceneView& view)
{
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no control site.
    static const std::vector<int32_t> none;
    if (!g_pControlSite)
        return none;
    // Each call replaces the site's list, and the returned reference points into that list, so a
    // later call changes what an earlier caller still refers to.
    g_pControlSite->SelectedIdList = view.SelectedEntityIds();
    return g_pControlSite->SelectedIdList;
}

// Binds a method without arguments that starts one navigation state. The state is captured by
// value because the lambda runs long after this call has returned.
void navigation(MethodBinder& m, const char* name, int state)
{
    bindViewMethod(m, name, [state](const CallArgs&, CallResult&, CSceneView& v) { v.StartNavigation(state); });
}

} // namespace

void bindViewMethods(MethodBinder& m)
{
    bindViewMethod(m, "SetViewCondition",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.SetViewCondition(a.i2(0)); });
    bindViewMethod(m, "ZoomALL", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.ZoomALL(); });
    bindViewMethod(m, "ReSet", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.ReSet(); });
    navigation(m, "Pan", CMD_PAN);
    navigation(m, "Orbit", CMD_ORBIT);
    navigation(m, "WindowZoom", CMD_WINDOW_ZOOM);
    navigation(m, "DynamicZoom", CMD_DYNAMIC_ZOOM);
    bindViewMethod(
        m, "ViewPan", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.ViewPan(a.i2(0), a.i2(1)); });
    bindViewMethod(m, "ZoomWin", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        v.ZoomWin(a.i2(0), a.i2(1), a.i2(2), a.i2(3));
    });
    bindViewMethod(m, "Zoom",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.Zoom(a.i2(0), a.i2(1), a.i2(2), a.i2(3)); });
    bindViewMethod(m, "ViewRotate", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        v.ViewRotate(a.i2(0), a.r8(1), a.r8(2), a.r8(3), a.r8(4));
    });
    bindViewMethod(m, "SetViewDisplayMode",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.SetViewDisplayMode(a.i2(0)); });
    bindViewMethod(m, "SetBackGroundColor",
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) { r.setBool(v.SetBackGroundColor(a.i2(0))); });
    bindViewMethod(m, "SetGridValue", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        v.SetGridValue(a.r8(0), a.r8(1), a.r8(2), a.r8(3), a.i2(4));
    });
    bindViewMethod(
        m, "SetGridOn", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.SetGridOn(a.boolean(0)); });
    bindViewMethod(m, "DisplayTrihedron",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.DisplayTrihedron(a.boolean(0)); });
    bindViewMethod(m, "PrintView", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.PrintView(); });
    bindViewMethod(
        m, "ReDrawView", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.RefreshView(false); });
    bindViewMethod(m, "LockScreen",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.m_bLocked = a.boolean(0) ? 1 : 0; });
    bindViewMethod(
        m, "ClearSelected", [](const vsys::CallArgs&, vsys::CallResult&, CSceneView& v) { v.ClearSelected(); });
    bindViewMethod(m, "SetSingleSelect", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        v.m_bSingleSelect = a.boolean(0) ? 1 : 0;
        v.m_bHostSingleSelect = v.m_bSingleSelect;
    });
    bindViewMethod(m, "GetSelectEntSize", [](const vsys::CallArgs&, vsys::CallResult& r, CSceneView& v) {
        r.setI4(static_cast<int32_t>(rebuildSelectedIdList(v).size()));
    });
    bindViewMethod(m, "GetSelectEnt", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const std::vector<int32_t>& ids = rebuildSelectedIdList(v);
        const int32_t index = a.i4(0);
        if (index >= 1 && static_cast<size_t>(index) <= ids.size())
            r.setI4(ids[static_cast<size_t>(index) - 1]);
    });
    bindViewMethod(m, "GetCoordinate", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        a.refR8(0) = a.refR8(1) = a.refR8(2) = 0.0;
        a.refR8(0) = v.m_ptCursor.X();
        a.refR8(1) = v.m_ptCursor.Y();
        a.refR8(2) = v.m_ptCursor.Z();
    });
    bindViewMethod(m, "CovertWinXYToPt", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        // All three are written: zeros when the view cannot give a point.
        a.refR8(2) = a.refR8(3) = a.refR8(4) = 0.0;
        if (v.Display().m_hView.IsNull())
            return;
        const gp_Pnt p = CSceneView::WindowToModelPoint(a.r8(0), a.r8(1), v.Display().m_hView);
        a.refR8(2) = p.X();
        a.refR8(3) = p.Y();
        a.refR8(4) = p.Z();
    });
    bindViewMethod(m, "SetPointType", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        r.setBool(v.SetPointType(a.i2(0), a.i2(1), a.r8(2)));
    });
    bindViewMethod(m, "SetPointStyle",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.SetPointStyle(a.i2(0), a.i2(1), a.r8(2)); });
    bindViewMethod(m, "GetPointStyle", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        a.refI2(0) = static_cast<int16_t>(v.Drawing().m_pointStyle.marker);
        a.refI2(1) = static_cast<int16_t>(v.Drawing().m_pointStyle.color);
        a.refR8(2) = v.Drawing().m_pointStyle.scale;
    });
}

} // namespace velum
