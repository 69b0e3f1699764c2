// Automation methods that steer the view window: standard views, fits,
// navigation, grid, background, printing, axis marker, lock, selection
// queries, pixel-to-model conversion and the point style.
#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "control/shell/MethodGroups.h"
#include "control/shell/WithView.h"
#include "control/interaction/CommandState.h"

#include <Standard_Failure.hxx>

#include <cstdio>
#include <exception>

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

// The selection rebuilt into the control's list.
const std::vector<int32_t>& rebuildSelectedIdList(CSceneView& view)
{
    static const std::vector<int32_t> none;
    if (!g_pVelumCtrl)
        return none;
    g_pVelumCtrl->SelectedIdList = view.SelectedEntityIds();
    return g_pVelumCtrl->SelectedIdList;
}

void navigation(vsys::DispatchTable& table, int32_t dispid, const char* name, int state)
{
    table.attach(dispid, [name, state](const CallArgs&, CallResult&) {
        withView(name, [state](CSceneView& v) { v.StartNavigation(state); });
    });
}

} // namespace

void attachViewMethods(vsys::DispatchTable& table)
{
    table.attach(115, [](const CallArgs& a, CallResult&) {
        withView("SetViewCondition", [&](CSceneView& v) { v.SetViewCondition(a.i2(0)); });
    });
    table.attach(124, [](const CallArgs&, CallResult&) { withView("ZoomALL", [](CSceneView& v) { v.ZoomALL(); }); });
    table.attach(128, [](const CallArgs&, CallResult&) { withView("ReSet", [](CSceneView& v) { v.ReSet(); }); });
    navigation(table, 125, "Pan", CMD_PAN);
    navigation(table, 126, "Orbit", CMD_ORBIT);
    navigation(table, 127, "WindowZoom", CMD_WINDOW_ZOOM);
    navigation(table, 129, "DynamicZoom", CMD_DYNAMIC_ZOOM);
    table.attach(150, [](const CallArgs& a, CallResult&) {
        withView("ViewPan", [&](CSceneView& v) { v.ViewPan(a.i2(0), a.i2(1)); });
    });
    table.attach(151, [](const CallArgs& a, CallResult&) {
        withView("ZoomWin", [&](CSceneView& v) { v.ZoomWin(a.i2(0), a.i2(1), a.i2(2), a.i2(3)); });
    });
    table.attach(152, [](const CallArgs& a, CallResult&) {
        withView("Zoom", [&](CSceneView& v) { v.Zoom(a.i2(0), a.i2(1), a.i2(2), a.i2(3)); });
    });
    table.attach(153, [](const CallArgs& a, CallResult&) {
        withView("ViewRotate", [&](CSceneView& v) { v.ViewRotate(a.i2(0), a.r8(1), a.r8(2), a.r8(3), a.r8(4)); });
    });
    table.attach(149, [](const CallArgs& a, CallResult&) {
        withView("SetViewDisplayMode", [&](CSceneView& v) { v.SetViewDisplayMode(a.i2(0)); });
    });
    table.attach(79, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetBackGroundColor", [&](CSceneView& v) { r.setBool(v.SetBackGroundColor(a.i2(0))); });
    });
    table.attach(49, [](const CallArgs& a, CallResult&) {
        withView("SetGridValue",
            [&](CSceneView& v) { v.SetGridValue(a.r8(0), a.r8(1), a.r8(2), a.r8(3), a.i2(4)); });
    });
    table.attach(48, [](const CallArgs& a, CallResult&) {
        withView("SetGridOn", [&](CSceneView& v) { v.SetGridOn(a.boolean(0)); });
    });
    table.attach(74, [](const CallArgs& a, CallResult&) {
        withView("DisplayTrihedron", [&](CSceneView& v) { v.DisplayTrihedron(a.boolean(0)); });
    });
    table.attach(71, [](const CallArgs&, CallResult&) { withView("PrintView", [](CSceneView& v) { v.PrintView(); }); });
    table.attach(163, [](const CallArgs&, CallResult&) {
        withView("ReDrawView", [](CSceneView& v) { v.RefreshView(false); });
    });
    table.attach(156, [](const CallArgs& a, CallResult&) {
        withView("LockScreen", [&](CSceneView& v) { v.m_bLocked = a.boolean(0) ? 1 : 0; });
    });
    table.attach(46, [](const CallArgs&, CallResult&) {
        withView("ClearSelected", [](CSceneView& v) { v.ClearSelected(); });
    });
    table.attach(47, [](const CallArgs& a, CallResult&) {
        withView("SetSingleSelect", [&](CSceneView& v) { v.m_bSingleSelect = a.boolean(0) ? 1 : 0; });
    });
    table.attach(154, [](const CallArgs&, CallResult& r) {
        r.setI4(0);
        withView("GetSelectEntSize",
            [&](CSceneView& v) { r.setI4(static_cast<int32_t>(rebuildSelectedIdList(v).size())); });
    });
    table.attach(155, [](const CallArgs& a, CallResult& r) {
        r.setI4(0);
        withView("GetSelectEnt", [&](CSceneView& v) {
            const std::vector<int32_t>& ids = rebuildSelectedIdList(v);
            const int32_t index = a.i4(0);
            if (index >= 1 && static_cast<size_t>(index) <= ids.size())
                r.setI4(ids[static_cast<size_t>(index) - 1]);
        });
    });
    table.attach(86, [](const CallArgs& a, CallResult&) {
        withView("GetCoordinate", [&](CSceneView& v) {
            a.refR8(0) = a.refR8(1) = a.refR8(2) = 0.0;
            a.refR8(0) = v.m_ptCursor.X();
            a.refR8(1) = v.m_ptCursor.Y();
            a.refR8(2) = v.m_ptCursor.Z();
        });
    });
    table.attach(91, [](const CallArgs& a, CallResult&) {
        withView("CovertWinXYToPt", [&](CSceneView& v) {
            // All three are written: zeros when the view cannot give a point.
            a.refR8(2) = a.refR8(3) = a.refR8(4) = 0.0;
            if (v.m_hView.IsNull())
                return;
            const gp_Pnt p = CSceneView::WindowToModelPoint(a.r8(0), a.r8(1), v.m_hView);
            a.refR8(2) = p.X();
            a.refR8(3) = p.Y();
            a.refR8(4) = p.Z();
        });
    });
    table.attach(22, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetPointType", [&](CSceneView& v) { r.setBool(v.SetPointType(a.i2(0), a.i2(1), a.r8(2))); });
    });
    table.attach(158, [](const CallArgs& a, CallResult&) {
        withView("SetPointStyle", [&](CSceneView& v) { v.SetPointStyle(a.i2(0), a.i2(1), a.r8(2)); });
    });
    table.attach(159, [](const CallArgs& a, CallResult&) {
        withView("GetPointStyle", [&](CSceneView& v) {
            a.refI2(0) = static_cast<int16_t>(v.m_pointStyle.marker);
            a.refI2(1) = static_cast<int16_t>(v.m_pointStyle.color);
            a.refR8(2) = v.m_pointStyle.scale;
        });
    });
}

} // namespace velum
