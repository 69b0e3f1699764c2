#pragma once
// A control in a window with its real viewer, driven as a user and a host
// drive it: the view's handlers called with pixels and flags, the drawing
// starters and typed input through the control's dispatch table, the stock
// events logged, and the measures of the registered entities read from their
// shapes.
#include "control/interaction/MouseCommandState.h"
#include "tests/support/ControlInWindow.h"
#include "tests/support/ShapeMeasures.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"
#include "control/geometry/WorkPlane.h"
#include "control/scene/CommandState.h"
#include "control/scene/SceneGlobals.h"
#include "platform/automation/SafeArray.h"
#include "platform/ui/UiConstants.h"

#include <AIS_ListOfInteractive.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mousetest {

using vsys::Variant;
namespace dispid = velum::dispid;

// Logs "dispid:arg:arg..." with the arguments in parameter order.
class EventLog final : public vsys::Dispatch {
public:
    vsys::HRESULT queryInterface(const vsys::Guid&, void**) override { return vsys::E_NOINTERFACE; }
    uint32_t addRef() override { return 2; }
    uint32_t release() override { return 1; }
    vsys::HRESULT idOfName(std::string_view, int32_t&) override { return vsys::DISP_E_UNKNOWNNAME; }
    vsys::HRESULT invoke(int32_t id, uint16_t, vsys::DispParams& p, Variant*, uint32_t*) override
    {
        std::string line = std::to_string(id);
        for (uint32_t i = p.count; i-- > 0;)
            line += ":" + std::to_string(p.args[i].vt() == vsys::VT_I2 ? p.args[i].asI2() : p.args[i].asI4());
        lines.push_back(line);
        return vsys::S_OK;
    }
    std::vector<std::string> lines;
};

inline Variant point(double x, double y, double z)
{
    auto a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    a->variantAt(0) = Variant::r8(x);
    a->variantAt(1) = Variant::r8(y);
    a->variantAt(2) = Variant::r8(z);
    return Variant::array(std::move(a));
}

struct MouseFixture : testsupport::ControlInWindow {
    EventLog events;
    uint32_t cookie = 0;

    void SetUp() override
    {
        ControlInWindow::SetUp();
        ASSERT_EQ(ctrl->adviseEvents(&events, cookie), vsys::S_OK);
        // The axis marker is shown, as the invariants count it.
        ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), vsys::S_OK);
        // A first move gives the cursor point and the replay pixel.
        view().onMouseMove(0, 320, 240);
        events.lines.clear();
    }
    void TearDown() override
    {
        if (ctrl)
            ctrl->unadviseEvents(cookie);
        ControlInWindow::TearDown();
    }

    int32_t start(int32_t dispid)
    {
        Variant r;
        EXPECT_EQ(call(dispid, {}, &r), vsys::S_OK);
        return r.vt() == vsys::VT_I4 ? r.asI4() : 0;
    }
    void typedPoint(const gp_Pnt& p)
    {
        ASSERT_EQ(call(dispid::SetDrawPoint, {point(p.X(), p.Y(), p.Z())}), vsys::S_OK);
    }
    void typedDist(double d) { ASSERT_EQ(call(dispid::SetDrawDist, {Variant::r8(d)}), vsys::S_OK); }
    void typedAngle(double degrees) { ASSERT_EQ(call(dispid::SetDrawAngle, {Variant::r8(degrees)}), vsys::S_OK); }
    void setView(int code)
    {
        ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(static_cast<int16_t>(code + 1))}), vsys::S_OK);
    }
    void rightClick(int x = 320, int y = 240)
    {
        view().onRButtonDown(vsys::MK_RBUTTON, x, y);
        view().onRButtonUp(0, x, y);
    }

    // The pixel of a model point in the view.
    QPoint pixelOf(const gp_Pnt& p)
    {
        int x = 0, y = 0;
        view().Display().m_hView->Convert(p.X(), p.Y(), p.Z(), x, y);
        return QPoint(x, y);
    }
    void moveTo(const QPoint& px, unsigned flags = 0) { view().onMouseMove(flags, px.x(), px.y()); }
    void clickAt(const QPoint& px, unsigned flags = 0)
    {
        view().onMouseMove(flags, px.x(), px.y());
        view().onLButtonDown(vsys::MK_LBUTTON | flags, px.x(), px.y());
        view().onLButtonUp(flags, px.x(), px.y());
    }

    // The record with the identifier; null when none.
    const CENTITYRECORD* record(int32_t id)
    {
        for (int i = 0; i < view().Drawing().m_entities.GetSize(); ++i)
            if (view().Drawing().m_entities[i].identifier == id)
                return &view().Drawing().m_entities[i];
        return nullptr;
    }
    const CENTITYRECORD* last()
    {
        const int n = view().Drawing().m_entities.GetSize();
        return n ? &view().Drawing().m_entities[n - 1] : nullptr;
    }
    // Arc length edge by edge, to the curve's own precision.
    static double lengthOf(const TopoDS_Shape& s)
    {
        double total = 0.0;
        for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) {
            BRepAdaptor_Curve c(TopoDS::Edge(e.Current()));
            total += GCPnts_AbscissaPoint::Length(c, 1e-9);
        }
        return total;
    }
    static Bnd_Box boxOf(const TopoDS_Shape& s) { return testsupport::bounds(s); }

    // After a finished command: unique identifiers, exactly the registered
    // objects and the axis marker displayed, idle, nothing typed pending.
    void expectSaneState()
    {
        CSceneView& v = view();
        std::set<int32_t> ids;
        std::set<const AIS_InteractiveObject*> registered;
        for (int i = 0; i < v.Drawing().m_entities.GetSize(); ++i) {
            EXPECT_TRUE(ids.insert(v.Drawing().m_entities[i].identifier).second)
                << "duplicate " << v.Drawing().m_entities[i].identifier;
            registered.insert(v.Drawing().m_entities[i].object.get());
        }
        AIS_ListOfInteractive shown;
        v.Display().m_hContext->DisplayedObjects(shown);
        std::set<const AIS_InteractiveObject*> displayed;
        for (const Handle(AIS_InteractiveObject) & o : shown)
            displayed.insert(o.get());
        std::set<const AIS_InteractiveObject*> expected = registered;
        expected.insert(g_hTrihedron.get());
        EXPECT_EQ(displayed, expected);
        EXPECT_EQ(v.m_nCommandState, CMD_IDLE);
        EXPECT_FALSE(Commands(v).m_typed.m_bTypedPoint);
        EXPECT_FALSE(Commands(v).m_typed.m_bTypedDist);
        EXPECT_FALSE(Commands(v).m_typed.m_bTypedAngle);
        EXPECT_EQ(v.Drawing().ReservedId(), 0);
    }
};

// The working plane's u and v axes as model directions.
inline gp_Vec planeU(int code)
{
    switch (code) {
    case WP_LEFT: return gp_Vec(0, -1, 0);
    case WP_RIGHT: return gp_Vec(0, 1, 0);
    case WP_BACK: return gp_Vec(-1, 0, 0);
    default: return gp_Vec(1, 0, 0);
    }
}
inline gp_Vec planeV(int code)
{
    switch (code) {
    case WP_BOTTOM: return gp_Vec(0, -1, 0);
    case WP_LEFT:
    case WP_RIGHT:
    case WP_FRONT:
    case WP_BACK: return gp_Vec(0, 0, 1);
    default: return gp_Vec(0, 1, 0);
    }
}
// The model point of plane coordinates (u, v) for a code.
inline gp_Pnt inPlane(int code, double u, double v)
{
    return gp_Pnt(0, 0, 0).Translated(planeU(code) * u + planeV(code) * v);
}

} // namespace mousetest
