// Values a host can pass that ask the view for unbounded work or would leave
// its camera unusable: each is refused or reduced, and the view stays usable.
#include "ViewTestFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/KernelView.h"
#include "control/scene/LineStyle.h"
#include "tests/support/Deadline.h"

#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Graphic3d_Camera.hxx>
#include <QWidget>
#include <TopoDS_Edge.hxx>

#include <cfloat>
#include <cmath>

using namespace vsys;
namespace dispid = velum::dispid;
using testsupport::Deadline;
using velum::kMaxMarkerScale;
using viewtest::ViewFixture;

namespace {

struct Camera {
    gp_Pnt eye, center;
    gp_Dir up;
    double scale;
};

Camera cameraOf(const CSceneView& v)
{
    const Handle(Graphic3d_Camera)& c = v.Display().m_hView->Camera();
    return Camera{c->Eye(), c->Center(), c->Up(), c->Scale()};
}

void expectSameCamera(const Camera& a, const Camera& b)
{
    EXPECT_TRUE(a.eye.IsEqual(b.eye, 1e-9)) << a.eye.X() << " " << a.eye.Y() << " " << a.eye.Z();
    EXPECT_TRUE(a.center.IsEqual(b.center, 1e-9));
    EXPECT_TRUE(a.up.IsEqual(b.up, 1e-12));
    EXPECT_DOUBLE_EQ(a.scale, b.scale);
}

struct ViewBounds : ViewFixture {
    HRESULT rotate(int16_t axis, double angle, double x = 0, double y = 0, double z = 0)
    {
        return call(dispid::ViewRotate,
            {Variant::i2(axis), Variant::r8(angle), Variant::r8(x), Variant::r8(y), Variant::r8(z)});
    }
    HRESULT gridValues(double xv, double yv, double xl, double yl, int16_t mode)
    {
        return call(dispid::SetGridValue,
            {Variant::r8(xv), Variant::r8(yv), Variant::r8(xl), Variant::r8(yl), Variant::i2(mode)});
    }
    // The model point the centre pixel of the view gives, through the method hosts use.
    gp_Pnt centrePoint()
    {
        double x = 0, y = 0, z = 0;
        const QSize s = view().clientSize();
        EXPECT_EQ(call(dispid::CovertWinXYToPt,
                      {Variant::r8(s.width() / 2), Variant::r8(s.height() / 2), Variant::refR8(&x), Variant::refR8(&y),
                          Variant::refR8(&z)}),
            S_OK);
        return gp_Pnt(x, y, z);
    }
    void expectUsableView()
    {
        const gp_Pnt p = centrePoint();
        EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()))
            << p.X() << " " << p.Y() << " " << p.Z();
        Variant r;
        ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(10)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), VARIANT_TRUE) << "a listed background colour was refused";
        ASSERT_EQ(call(dispid::ReDrawView), S_OK);
    }
};

} // namespace

TEST_F(ViewBounds, GridsPastTheLineAndPointBoundsAreRefused)
{
    struct Case {
        double step, length;
        int16_t mode;
        bool drawn;
    };
    const Case cases[] = {
        {1.0, 10000.0, 0, true},                       // 10000 lines each side of an axis: the most
        {1.0, 10001.0, 0, false},                      // one more
        {0.01, 100.0, 0, true}, {1.0, 499.0, 1, true}, // 999 x 999 crossings
        {1.0, 500.0, 1, false},                        // 1001 x 1001, past a million
        {1.0, 600.0, 2, false},                        // the form without lines is drawn as points too
        {0.5, 1000.0, 0, true},                        // a lines grid that as points would be far too many
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(false)}), S_OK);
        ASSERT_EQ(gridValues(c.step, c.step, c.length, c.length, c.mode), S_OK);
        ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
        EXPECT_EQ(view().Display().m_hViewer->IsGridActive(), c.drawn);
        if (c.drawn) {
            double w, h, offset;
            view().Display().m_hViewer->RectangularGridGraphicValues(w, h, offset);
            EXPECT_EQ(w, c.length);
        }
    }
}

TEST_F(ViewBounds, TheIssuesHugeGridsComeBackAtOnceAndChangeNothing)
{
    ASSERT_EQ(gridValues(5.0, 5.0, 100.0, 100.0, 0), S_OK);
    ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
    ASSERT_TRUE(view().Display().m_hViewer->IsGridActive());
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(4)}), S_OK);
    const Camera before = cameraOf(view());
    Deadline limit("SetGridOn with a grid of billions of points", 60, 2048);
    for (double length : {3.4e38, 1000.0}) {
        ASSERT_EQ(gridValues(0.01, 0.01, length, length, 1), S_OK);
        ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
        // The grid shown before and the view are as they were.
        double w, h, offset;
        view().Display().m_hViewer->RectangularGridGraphicValues(w, h, offset);
        EXPECT_EQ(w, 100.0);
        EXPECT_EQ(view().Display().m_nViewCode, 3);
        expectSameCamera(cameraOf(view()), before);
    }
}

TEST_F(ViewBounds, GridChangesNeverBuildMoreThanTheOldOrTheNewGrid)
{
    struct Grid {
        double step, length;
        int16_t mode;
        Aspect_GridDrawMode drawn;
    };
    // Each grid is within the bounds, but the kernel rebuilds after every
    // value it is given: the second grid's size with the first one's steps
    // is a thousand million lines, and the last grid's steps in the third
    // one's point form four hundred million points.
    const Grid grids[] = {{0.01, 50.0, 0, Aspect_GDM_Lines}, {1e3, 1e7, 0, Aspect_GDM_Lines},
        {1.0, 400.0, 1, Aspect_GDM_Points}, {0.1, 1000.0, 0, Aspect_GDM_Lines}};
    Deadline limit("changes between grids within the bounds", 60, 2048);
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.length);
        ASSERT_EQ(gridValues(g.step, g.step, g.length, g.length, g.mode), S_OK);
        ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
        ASSERT_TRUE(view().Display().m_hViewer->IsGridActive());
        EXPECT_EQ(view().Display().m_hViewer->GridDrawMode(), g.drawn);
        double ox, oy, sx, sy, rot, w, h, offset;
        view().Display().m_hViewer->RectangularGridValues(ox, oy, sx, sy, rot);
        view().Display().m_hViewer->RectangularGridGraphicValues(w, h, offset);
        EXPECT_EQ(sx, g.step);
        EXPECT_EQ(w, g.length);
        EXPECT_EQ(offset, g.step);
    }
}

TEST_F(ViewBounds, WholeTurnsComeOffTheAngleBeforeTheKernel)
{
    ASSERT_EQ(rotate(2, 90.0), S_OK);
    const Camera quarter = cameraOf(view());
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(1)}), S_OK);
    // A million turns more is the same rotation, exactly.
    ASSERT_EQ(rotate(2, 90.0 + 360.0 * 1e6), S_OK);
    expectSameCamera(cameraOf(view()), quarter);
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(1)}), S_OK);
    ASSERT_EQ(rotate(2, -270.0 - 360.0 * 1e6), S_OK);
    EXPECT_TRUE(cameraOf(view()).up.IsEqual(quarter.up, 1e-9));
}

TEST_F(ViewBounds, HugeAnglesComeBackAtOnce)
{
    ASSERT_EQ(rotate(2, 280.0), S_OK);
    const Camera reduced = cameraOf(view());
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(1)}), S_OK);
    Deadline limit("ViewRotate by a huge angle", 60);
    ASSERT_EQ(rotate(2, 1e12), S_OK); // 1e12 is 280 degrees past a whole number of turns
    expectSameCamera(cameraOf(view()), reduced);
    for (double angle : {3.4e38, -3.4e38, DBL_MAX}) {
        ASSERT_EQ(rotate(0, angle), S_OK);
        expectUsableView();
    }
}

TEST_F(ViewBounds, ARotationThatWouldLeaveTheCameraUnusableLeavesItAsItWas)
{
    const Camera before = cameraOf(view());
    for (double far : {1e39, -1e39, 1e300}) {
        SCOPED_TRACE(far);
        ASSERT_EQ(rotate(2, 0.0, far, 0.0, 0.0), S_OK);
        expectSameCamera(cameraOf(view()), before);
        ASSERT_EQ(rotate(1, 30.0, 0.0, far, far), S_OK);
        expectSameCamera(cameraOf(view()), before);
    }
    // The issue's state: the grid on, then a redraw, a background colour and a
    // conversion all work.
    ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
    expectUsableView();
}

TEST_F(ViewBounds, TheViewWindowStaysWithinTheSidesTheDriverTakes)
{
    const int side = velum::largestViewSide(velum::sharedGraphicDriver());
    ASSERT_GT(side, 0);
    ASSERT_LE(side, velum::kMaxViewSide);
    QWidget* control = ctrl->window();
    Deadline limit("a resize to 40000 pixels", 120);
    for (QSize s : {QSize(40000, 300), QSize(500, 32767), QSize(20000, 20000)}) {
        control->resize(s);
        testsupport::settle();
        const QSize v = view().clientSize();
        EXPECT_LE(v.width(), side);
        EXPECT_LE(v.height(), side);
        EXPECT_EQ(v.width(), std::min(s.width(), side));
        expectUsableView();
    }
    // Back to a size the driver takes whole.
    control->resize(640, 480);
    testsupport::settle();
    EXPECT_EQ(view().clientSize(), QSize(640, 479));
    expectUsableView();
}

TEST_F(ViewBounds, AFlatSceneFittedStillTurnsPixelsIntoPoints)
{
    // A drawing in the plane of the view: the fit puts the eye on the target.
    const TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(gp_Pnt(100, 50, 0), gp_Pnt(300, 150, 0)).Edge();
    Handle(AIS_Shape) flat = new AIS_Shape(edge);
    view().Display().m_hContext->Display(flat, false);
    view().RefreshView(true);
    ASSERT_DOUBLE_EQ(view().Display().m_hView->Camera()->Distance(), 0.0);
    const gp_Pnt p = centrePoint();
    EXPECT_NEAR(p.X(), 200.0, 1.0);
    EXPECT_NEAR(p.Y(), 100.0, 1.0);
    EXPECT_NEAR(p.Z(), 0.0, 1e-6);
}

TEST_F(ViewBounds, MarkerScalesPastTheBoundAreRefusedAndTheStyleStays)
{
    ASSERT_EQ(call(dispid::SetPointStyle, {Variant::i2(12), Variant::i2(191), Variant::r8(kMaxMarkerScale)}), S_OK);
    Variant r;
    for (double scale : {kMaxMarkerScale * 1.01, 1e7, 1e300}) {
        SCOPED_TRACE(scale);
        // SetPointType answers; SetPointStyle keeps the recorded style.
        ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(191), Variant::i2(12), Variant::r8(scale)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), VARIANT_FALSE);
        ASSERT_EQ(call(dispid::SetPointStyle, {Variant::i2(12), Variant::i2(191), Variant::r8(scale)}), S_OK);
        int16_t marker = 0, colour = 0;
        double kept = 0;
        ASSERT_EQ(
            call(dispid::GetPointStyle, {Variant::refI2(&marker), Variant::refI2(&colour), Variant::refR8(&kept)}),
            S_OK);
        EXPECT_EQ(kept, kMaxMarkerScale);
        EXPECT_EQ(view().Display().m_hPointAspect->Aspect()->Scale(), static_cast<float>(kMaxMarkerScale));
    }
    // The rings have no image below scale 1; the other markers draw there.
    struct Small {
        int16_t marker;
        double scale;
        bool taken;
    };
    for (const Small& c : {Small{10, 0.5, false}, Small{11, 0.99, false}, Small{12, 0.01, false}, Small{12, 1.0, true},
             Small{2, 0.5, true}, Small{9, 0.5, true}}) {
        SCOPED_TRACE(c.marker);
        ASSERT_EQ(
            call(dispid::SetPointType, {Variant::i2(191), Variant::i2(c.marker), Variant::r8(c.scale)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), c.taken ? VARIANT_TRUE : VARIANT_FALSE) << c.scale;
    }
    ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(191), Variant::i2(12), Variant::r8(kMaxMarkerScale)}, &r), S_OK);
    // A point entity drawn with the largest scale there is comes at once.
    Deadline limit("drawing a ring marker at the largest scale", 60);
    auto origin = SafeArray::createVector(VT_VARIANT, 0, 3);
    for (uint32_t i = 0; i < 3; ++i)
        origin->variantAt(i) = Variant::r8(0.0);
    ASSERT_EQ(call(dispid::Point, {Variant::array(std::move(origin))}, &r), S_OK);
    EXPECT_NE(r.asI4(), 0);
    ASSERT_EQ(call(dispid::ReDrawView), S_OK);
}

TEST(MarkerBound, APointLookPastTheMarkerBoundIsNotDrawn)
{
    // Records carry a point's marker scale as their width: copies, transforms
    // and the archive reader give it back to the point through this test.
    velum::CEntityLook look;
    look.color = 191;
    look.lineType = 12; // a ring
    look.point = true;
    for (double width : {1.0, kMaxMarkerScale}) {
        look.width = width;
        EXPECT_TRUE(velum::IsDrawableLook(look, TopAbs_VERTEX)) << width;
    }
    for (double width : {kMaxMarkerScale * 1.01, 1e7, 1e300, 0.5}) {
        look.width = width;
        EXPECT_FALSE(velum::IsDrawableLook(look, TopAbs_VERTEX)) << width;
    }
    look.lineType = 2; // a star draws below scale 1
    look.width = 0.5;
    EXPECT_TRUE(velum::IsDrawableLook(look, TopAbs_VERTEX));
}
