// The view methods through the dispatch table, with the view's own state,
// the kernel view and rendered pixels checked.
#include "ViewTestFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/contract/DispatchIds.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/scene/SceneGlobals.h"
#include "platform/files/TempFolder.h"
#include "platform/ui/UiConstants.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <SelectMgr_EntityOwner.hxx>
#include <V3d_RectangularGrid.hxx>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace vsys;
namespace dispid = velum::dispid;
using viewtest::ViewFixture;

namespace {

// About 0.577. Three components of this size make a vector of length 1, since 3 * (1/3) = 1.
const double kInvSqrt3 = 1.0 / std::sqrt(3.0);

// One row of the table below: the number a host passes, the view code that must be stored and the
// side the eye must end on.
struct ConditionCase {
    int16_t con;
    int code;
    gp_Dir eye; // from the target to the eye
};

// Numbers 1 to 10 store the code one lower: 1 to 6 look along an axis and 7 to 10 from the four
// upper corners. Everything else in the table, from 0 and 11 beside the range to the smallest
// 16-bit value, falls back to the top view with code 0.
const ConditionCase kConditions[] = {
    {1, 0, {0, 0, 1}},
    {2, 1, {0, 0, -1}},
    {3, 2, {-1, 0, 0}},
    {4, 3, {1, 0, 0}},
    {5, 4, {0, -1, 0}},
    {6, 5, {0, 1, 0}},
    {7, 6, {kInvSqrt3, -kInvSqrt3, kInvSqrt3}},
    {8, 7, {-kInvSqrt3, -kInvSqrt3, kInvSqrt3}},
    {9, 8, {kInvSqrt3, kInvSqrt3, kInvSqrt3}},
    {10, 9, {-kInvSqrt3, kInvSqrt3, kInvSqrt3}},
    {0, 0, {0, 0, 1}},
    {11, 0, {0, 0, 1}},
    {-1, 0, {0, 0, 1}},
    {-32768, 0, {0, 0, 1}},
};

// Wide limits rather than an exact match, so that blended or slightly altered pixels of a red line
// still count. White fails on green and blue, black on red.
bool isRed(const Quantity_ColorRGBA& c)
{
    const Quantity_Color& rgb = c.GetRGB();
    return rgb.Red() > 0.5 && rgb.Green() < 0.2 && rgb.Blue() < 0.2;
}

// Red pixels in a box of the rendered view.
int redPixels(const Image_PixMap& pixels, int x0, int y0, int x1, int y1)
{
    // The box takes in x0 and y0 but not x1 and y1, so it is empty when the two meet. Nothing is
    // clamped: the caller must keep it inside the image. Rows count from the top, as in window
    // coordinates.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isRed(pixels.PixelColor(x, y)))
                ++n;
    return n;
}

// A cube with one corner at the origin, reaching to +size on the three axes. The false leaves the
// viewer without an update, so the box is not painted until something else redraws. The handle
// returned is shared with the context.
Handle(AIS_Shape) displayedBox(CSceneView& v, double size)
{
    Handle(AIS_Shape) s = new AIS_Shape(BRepPrimAPI_MakeBox(size, size, size).Shape());
    v.Display().m_hContext->Display(s, false);
    return s;
}

} // namespace

TEST_F(ViewFixture, ViewConditionSetsEyeDirectionAndWorkingPlaneCode)
{
    for (const ConditionCase& c : kConditions) {
        SCOPED_TRACE(c.con);
        // -7 is none of the codes in the table. The last four rows all expect 0, so without this
        // reset a call that stored nothing would pass on the code left by the row before.
        view().Display().m_nViewCode = -7;
        ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(c.con)}), S_OK);
        EXPECT_EQ(view().Display().m_nViewCode, c.code);
        // gp_Dir compares by angle, so an eye on the opposite side of the target fails, as it must
        // for pairs such as 1 and 2.
        EXPECT_TRUE(eyeDirection().IsEqual(c.eye, 1e-9))
            << eyeDirection().X() << " " << eyeDirection().Y() << " " << eyeDirection().Z();
    }
}

// The normal and the vector need not point the same way. In the front view, code 4, the eye is on
// the -Y side: the normal is +Y, away from the viewer, while a length of 10 gives (0, -10, 0),
// towards the viewer. In the axonometric view both follow +Z.
TEST_F(ViewFixture, WorkingPlaneMembersFollowTheViewCode)
{
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(5)}), S_OK); // front
    EXPECT_TRUE(view().WorkPlaneNormal().IsEqual(gp_Dir(0, 1, 0), 1e-12));
    EXPECT_TRUE(view().WorkPlaneVector(10.0).IsEqual(gp_Vec(0, -10, 0), 1e-12, 1e-12));
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(9)}), S_OK); // axonometric
    EXPECT_TRUE(view().WorkPlaneNormal().IsEqual(gp_Dir(0, 0, 1), 1e-12));
    EXPECT_TRUE(view().WorkPlaneVector(10.0).IsEqual(gp_Vec(0, 0, 10), 1e-12, 1e-12));
}

TEST_F(ViewFixture, GridOnTurnsToTheTopViewAndUsesTheStoredValues)
{
    // Starting from view code 6 makes the turn to the top view visible; from the initial top view
    // nothing could be seen to change.
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(7)}), S_OK);
    // The four numbers all differ, so a mix-up of steps and lengths, or of X and Y, shows in the
    // checks below.
    ASSERT_EQ(call(dispid::SetGridValue,
                  {Variant::r8(2.0), Variant::r8(3.0), Variant::r8(50.0), Variant::r8(40.0), Variant::i2(1)}),
        S_OK);
    // Storing draws nothing.
    EXPECT_FALSE(view().Display().m_hViewer->IsGridActive());
    EXPECT_EQ(view().Display().m_nViewCode, 6);

    // Turning the grid on does three things at once: it turns the camera to the top, builds the
    // grid from the stored values and makes it active.
    ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(view().Display().m_nViewCode, 0);
    EXPECT_TRUE(eyeDirection().IsEqual(gp_Dir(0, 0, 1), 1e-9));
    ASSERT_TRUE(view().Display().m_hViewer->IsGridActive());
    EXPECT_EQ(view().Display().m_hViewer->GridType(), Aspect_GT_Rectangular);
    // Mode 1 is the grid drawn as points; mode 0 gives lines.
    EXPECT_EQ(view().Display().m_hViewer->GridDrawMode(), Aspect_GDM_Points);
    double ox, oy, sx, sy, rot;
    view().Display().m_hViewer->RectangularGridValues(ox, oy, sx, sy, rot);
    EXPECT_EQ(ox, 0.0);
    EXPECT_EQ(oy, 0.0);
    EXPECT_EQ(sx, 2.0);
    EXPECT_EQ(sy, 3.0);
    EXPECT_EQ(rot, 0.0);
    double w, h, offset;
    view().Display().m_hViewer->RectangularGridGraphicValues(w, h, offset);
    EXPECT_EQ(w, 50.0);
    EXPECT_EQ(h, 40.0);
    EXPECT_EQ(offset, 2.0); // the smaller step

    // Turning the grid off is checked only on the grid itself, not on the camera.
    ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(false)}), S_OK);
    EXPECT_FALSE(view().Display().m_hViewer->IsGridActive());
}

TEST_F(ViewFixture, GridOnBeforeAnyGridValuesUsesTheDefaults)
{
    // No SetGridValue has come before this, so the drawer must bring values the kernel accepts.
    // The sizes need only be positive; the offset of 1.0 and the line mode are fixed.
    ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
    ASSERT_TRUE(view().Display().m_hViewer->IsGridActive());
    double w, h, offset;
    view().Display().m_hViewer->RectangularGridGraphicValues(w, h, offset);
    EXPECT_GT(w, 0.0);
    EXPECT_GT(h, 0.0);
    EXPECT_EQ(offset, 1.0);
    EXPECT_EQ(view().Display().m_hViewer->GridDrawMode(), Aspect_GDM_Lines);
}

TEST_F(ViewFixture, GridValuesTheKernelRefusesLeaveViewAndGridAlone)
{
    // One row of grid values with a single bad one among good ones, so that a row passing its
    // checks shows that this very value was refused: a zero or negative step, a zero or NaN
    // length, a mode above 2 or below 0.
    struct Bad {
        double xv, yv, xl, yl;
        int16_t mode;
    };
    const Bad cases[] = {
        {0.0, 1.0, 10.0, 10.0, 0},
        {1.0, -2.0, 10.0, 10.0, 0},
        {1.0, 1.0, 0.0, 10.0, 0},
        {1.0, 1.0, 10.0, std::nan(""), 0},
        {1.0, 1.0, 10.0, 10.0, 3},
        {1.0, 1.0, 10.0, 10.0, -1},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.mode);
        // View code 3 is set again before each row. SetGridOn would turn to the top view, code 0,
        // so finding 3 afterwards shows that the values are tested before the camera moves.
        ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(4)}), S_OK);
        ASSERT_EQ(
            call(dispid::SetGridValue,
                {Variant::r8(b.xv), Variant::r8(b.yv), Variant::r8(b.xl), Variant::r8(b.yl), Variant::i2(b.mode)}),
            S_OK);
        // The refusal comes here, not when the values are stored, and the host sees S_OK from both
        // calls.
        ASSERT_EQ(call(dispid::SetGridOn, {Variant::boolean(true)}), S_OK);
        EXPECT_FALSE(view().Display().m_hViewer->IsGridActive());
        EXPECT_EQ(view().Display().m_nViewCode, 3);
    }
}

// A starter only changes which command the mouse drives next. A host may start one in the middle
// of drawing, so the preview must stay both displayed and held in the command state.
TEST_F(ViewFixture, NavigationStartersSetTheCommandStateAndKeepPreviews)
{
    Handle(AIS_Shape) preview = displayedBox(view(), 5.0);
    Commands(view()).m_hPreviewLine = preview;
    // Pairs of the method and the command state it must leave in the view.
    const std::pair<int32_t, int> starters[] = {
        {dispid::Pan, 3}, {dispid::Orbit, 5}, {dispid::WindowZoom, 2}, {dispid::DynamicZoom, 1}};
    for (const auto& s : starters) {
        // Put back before each starter, so that the state of the previous one cannot be mistaken
        // for a result.
        view().m_nCommandState = 22; // a running drawing command
        ASSERT_EQ(call(s.first), S_OK);
        EXPECT_EQ(view().m_nCommandState, s.second) << s.first;
        EXPECT_TRUE(view().Display().m_hContext->IsDisplayed(preview));
        EXPECT_EQ(Commands(view()).m_hPreviewLine, preview);
    }
}

// The fit is judged by projecting two opposite corners of the base of the box into window pixels.
// Both must fall inside the window, and the width between them must be over a quarter of the
// window's, which rules out a fit that passes by shrinking the scene to a dot.
TEST_F(ViewFixture, FitsShowTheWholeSceneAndResetKeepsTheViewUsable)
{
    displayedBox(view(), 1000.0);
    ASSERT_EQ(call(dispid::ZoomALL), S_OK);
    int x0, y0, x1, y1;
    view().Display().m_hView->Convert(0.0, 0.0, 0.0, x0, y0);
    view().Display().m_hView->Convert(1000.0, 1000.0, 0.0, x1, y1);
    const QSize s = view().clientSize();
    for (int v : {x0, x1})
        EXPECT_TRUE(v >= 0 && v < s.width()) << v;
    for (int v : {y0, y1})
        EXPECT_TRUE(v >= 0 && v < s.height()) << v;
    EXPECT_GT(std::abs(x1 - x0), s.width() / 4);

    ASSERT_EQ(call(dispid::ReSet), S_OK);
    // Reset promises no particular scale here, only a finite one.
    EXPECT_TRUE(std::isfinite(view().Display().m_hView->Scale()));
}

TEST_F(ViewFixture, PanZoomAndWindowFitMoveTheView)
{
    displayedBox(view(), 100.0);
    ASSERT_EQ(call(dispid::ZoomALL), S_OK);
    int px, py, qx, qy;
    // A fixed model point is projected before and after the pan; its shift in pixels is the pan
    // itself. The tolerance of 1 allows for rounding to whole pixels twice.
    view().Display().m_hView->Convert(50.0, 50.0, 0.0, px, py);
    ASSERT_EQ(call(dispid::ViewPan, {Variant::i2(20), Variant::i2(-10)}), S_OK);
    view().Display().m_hView->Convert(50.0, 50.0, 0.0, qx, qy);
    EXPECT_NEAR(qx - px, 20, 1);
    // A host's -10 moves the picture down, so the pixel row grows by 10.
    EXPECT_NEAR(qy - py, 10, 1); // pixel rows grow downwards

    const double before = view().Display().m_hView->Scale();
    ASSERT_EQ(call(dispid::Zoom, {Variant::i2(100), Variant::i2(100), Variant::i2(200), Variant::i2(200)}), S_OK);
    EXPECT_GT(view().Display().m_hView->Scale(), before);

    const double zoomed = view().Display().m_hView->Scale();
    // The rectangle is only 40 by 30 pixels, and filling the view with it must raise the scale
    // more than fourfold.
    ASSERT_EQ(call(dispid::ZoomWin, {Variant::i2(300), Variant::i2(200), Variant::i2(340), Variant::i2(230)}), S_OK);
    EXPECT_GT(view().Display().m_hView->Scale(), zoomed * 4);

    // A rectangle without area fits nothing and raises nothing.
    const double fitted = view().Display().m_hView->Scale();
    ASSERT_EQ(call(dispid::ZoomWin, {Variant::i2(10), Variant::i2(10), Variant::i2(10), Variant::i2(10)}), S_OK);
    ASSERT_EQ(call(dispid::ZoomWin, {Variant::i2(10), Variant::i2(10), Variant::i2(80), Variant::i2(10)}), S_OK);
    EXPECT_DOUBLE_EQ(view().Display().m_hView->Scale(), fitted);
}

TEST_F(ViewFixture, ViewRotateAQuarterTurnAboutZ)
{
    // The result expected below, up along -X, follows only from a start with up along +Y, so a
    // changed default view stops the test here.
    ASSERT_TRUE(upDirection().IsEqual(gp_Dir(0, 1, 0), 1e-9));
    ASSERT_EQ(
        call(dispid::ViewRotate, {Variant::i2(2), Variant::r8(90.0), Variant::r8(0), Variant::r8(0), Variant::r8(0)}),
        S_OK);
    // The camera turns counter-clockwise about +Z: its up direction goes from +Y to -X.
    const gp_Dir up = upDirection();
    EXPECT_TRUE(up.IsEqual(gp_Dir(-1, 0, 0), 1e-6)) << up.X() << " " << up.Y() << " " << up.Z();
    EXPECT_TRUE(eyeDirection().IsEqual(gp_Dir(0, 0, 1), 1e-6));

    // An axis the kernel does not have, or a non-finite angle, leaves the view.
    for (int16_t axis : {3, -1}) {
        ASSERT_EQ(call(dispid::ViewRotate,
                      {Variant::i2(axis), Variant::r8(45.0), Variant::r8(0), Variant::r8(0), Variant::r8(0)}),
            S_OK);
        EXPECT_TRUE(upDirection().IsEqual(up, 1e-9));
    }
    // This turn is about X, which would move the eye as well as the up direction, so both are
    // checked afterwards.
    ASSERT_EQ(call(dispid::ViewRotate,
                  {Variant::i2(0), Variant::r8(std::nan("")), Variant::r8(0), Variant::r8(0), Variant::r8(0)}),
        S_OK);
    EXPECT_TRUE(upDirection().IsEqual(up, 1e-9));
    EXPECT_TRUE(eyeDirection().IsEqual(gp_Dir(0, 0, 1), 1e-6));
}

// The rotation is worked out again with a gp_Trsf and compared with the camera. The eye direction
// checks only the angle and sense, since moving an axis does not change how directions turn; the
// target point checks that the axis really passes through the point given.
TEST_F(ViewFixture, ViewRotateTurnsAboutTheAxisThroughThePointInThePositiveSense)
{
    double ax, ay, az;
    view().Display().m_hView->At(ax, ay, az);
    const gp_Pnt at0(ax, ay, az);
    const gp_Dir eye0 = eyeDirection();
    // 30 degrees, with the method's own pi, about X through (0, 10, 0).
    const double angle = 30 * 3.1415926535 / 180;
    ASSERT_EQ(
        call(dispid::ViewRotate, {Variant::i2(0), Variant::r8(30.0), Variant::r8(0), Variant::r8(10), Variant::r8(0)}),
        S_OK);
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 10, 0), gp::DX()), angle);
    const gp_Dir eye = eyeDirection();
    // For an eye on +Z the turned direction is (0, -0.5, 0.866).
    EXPECT_TRUE(eye.IsEqual(eye0.Transformed(turn), 1e-6)) << eye.X() << " " << eye.Y() << " " << eye.Z();
    EXPECT_LT(eye.Y(), 0) << "a positive turn about +X takes +Z towards -Y";
    view().Display().m_hView->At(ax, ay, az);
    // A target at the origin, for example, would land at (0, 1.34, -5): it is 10 below the axis in
    // Y and swings 30 degrees round it.
    EXPECT_LT(gp_Pnt(ax, ay, az).Distance(at0.Transformed(turn)), 1e-6);
}

// 0 turns the computed mode on, and -3 stands for a value other than 0 that turns it off. The
// order matters: the second check means something only because the first call switched the mode
// on.
TEST_F(ViewFixture, DisplayModeSwitchesHiddenLineComputation)
{
    ASSERT_EQ(call(dispid::SetViewDisplayMode, {Variant::i2(0)}), S_OK);
    EXPECT_TRUE(view().Display().m_hView->ComputedMode());
    ASSERT_EQ(call(dispid::SetViewDisplayMode, {Variant::i2(-3)}), S_OK);
    EXPECT_FALSE(view().Display().m_hView->ComputedMode());
}

TEST_F(ViewFixture, BackgroundColourByPixelAndUnknownNumbersRefused)
{
    Variant r;
    ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(412)}, &r), S_OK); // legacy red
    EXPECT_EQ(r.vt(), VT_BOOL);
    EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    // Read from the rendered image, so the colour must have reached the screen and not just the
    // view's settings.
    EXPECT_TRUE(isRed(render()->PixelColor(320, 240)));

    // 517 is one past the white accepted below; the others are far beyond it or negative. After
    // all four the background must still be the red set before.
    for (int16_t bad : {517, 9999, -1, -32768}) {
        ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(bad)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), VARIANT_FALSE) << bad;
    }
    EXPECT_TRUE(view().Display().m_hView->BackgroundColor().IsEqual(*velum::legacyColor(412)));
    EXPECT_TRUE(isRed(render()->PixelColor(320, 240)));

    ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(516)}, &r),
        S_OK); // legacy white, unknown to the kernel's own numbers
    EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    const Quantity_Color white = render()->PixelColor(320, 240).GetRGB();
    // The three channels add up to at most 3, so a sum above 2.9 needs each of them above 0.9.
    EXPECT_GT(white.Red() + white.Green() + white.Blue(), 2.9);
}

TEST_F(ViewFixture, AxisMarkerShowsInTheLowerLeftAndHidesAgain)
{
    const QSize s = view().clientSize();
    const int h = s.height();
    // The X axis runs right from the anchor at (0.2 h, 0.8 h).
    const int x0 = int(0.2 * h) - 4, x1 = int(0.45 * h), y0 = int(0.8 * h) - 6, y1 = int(0.8 * h) + 6;
    // No red before the marker is shown, so the red found later in the same strip comes from the
    // marker.
    EXPECT_EQ(redPixels(*render(), x0, y0, x1, y1), 0);

    ASSERT_EQ(
        call(dispid::DisplayTrihedron, {Variant::boolean(false)}), S_OK); // hiding a hidden marker changes nothing
    EXPECT_EQ(redPixels(*render(), x0, y0, x1, y1), 0);
    EXPECT_FALSE(view().Display().m_hContext->IsDisplayed(g_hTrihedron));

    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), S_OK);
    EXPECT_TRUE(view().Display().m_hContext->IsDisplayed(g_hTrihedron));
    EXPECT_GT(redPixels(*render(), x0, y0, x1, y1), 10);
    // Nothing red elsewhere, far from the marker.
    EXPECT_EQ(redPixels(*render(), s.width() / 2, 0, s.width(), h / 2), 0);

    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(false)}), S_OK);
    EXPECT_EQ(redPixels(*render(), x0, y0, x1, y1), 0);
    // Erased, not removed: it stays known to the context.
    EXPECT_EQ(view().Display().m_hContext->DisplayStatus(g_hTrihedron), PrsMgr_DisplayStatus_Erased);
}

TEST_F(ViewFixture, PointStyleArgumentOrdersAndRecordedStyle)
{
    ASSERT_EQ(call(dispid::SetPointStyle, {Variant::i2(3), Variant::i2(22), Variant::r8(2.0)}), S_OK);
    // -1 is no marker, colour or scale that is accepted, so values left unwritten cannot pass for
    // the style just set.
    int16_t marker = -1, color = -1;
    double scale = -1.0;
    ASSERT_EQ(
        call(dispid::GetPointStyle, {Variant::refI2(&marker), Variant::refI2(&color), Variant::refR8(&scale)}), S_OK);
    EXPECT_EQ(marker, 3);
    EXPECT_EQ(color, 22);
    EXPECT_EQ(scale, 2.0);
    // The legacy numbers are not kernel values; the tables translate them, and the aspect must
    // hold the translated ones.
    EXPECT_EQ(view().Display().m_hPointAspect->Aspect()->Type(), *velum::legacyMarker(3));
    EXPECT_TRUE(view().Display().m_hPointAspect->Aspect()->Color().IsEqual(*velum::legacyColor(22)));
    EXPECT_FLOAT_EQ(view().Display().m_hPointAspect->Aspect()->Scale(), 2.0f);

    // SetPointType takes colour first and changes the aspect only.
    Handle(Prs3d_PointAspect) before = view().Display().m_hPointAspect;
    Variant r;
    ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(412), Variant::i2(9), Variant::r8(3.0)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    EXPECT_EQ(view().Display().m_hPointAspect->Aspect()->Type(), *velum::legacyMarker(9));
    EXPECT_TRUE(view().Display().m_hPointAspect->Aspect()->Color().IsEqual(*velum::legacyColor(412)));
    // Points made before keep their look.
    EXPECT_EQ(before->Aspect()->Type(), *velum::legacyMarker(3));
    ASSERT_EQ(
        call(dispid::GetPointStyle, {Variant::refI2(&marker), Variant::refI2(&color), Variant::refR8(&scale)}), S_OK);
    // GetPointStyle reports the recorded style, so after SetPointType it differs from the aspect
    // that new points are drawn with: 3, 22 and 2.0 here against 9, 412 and 3.0.
    EXPECT_EQ(marker, 3);
    EXPECT_EQ(color, 22);
    EXPECT_EQ(scale, 2.0);
}

// Both setters must refuse as a whole. A colour that is good must not be kept when the marker or
// the scale beside it is bad.
TEST_F(ViewFixture, PointValuesTheKernelDoesNotKnowChangeNothing)
{
    struct Bad {
        int16_t color, marker;
        double scale;
    };
    // One value is wrong in each row: first the colour, then the marker, then the scale, which has
    // to be finite and above zero.
    const Bad cases[] = {{9999, 2, 1.0}, {-1, 2, 1.0}, {517, 2, 1.0}, {22, 14, 1.0}, {22, 13, 1.0}, {22, -1, 1.0},
        {22, 2, 0.0}, {22, 2, -1.0}, {22, 2, std::nan("")}, {22, 2, HUGE_VAL}};
    for (const Bad& b : cases) {
        SCOPED_TRACE(testing::Message() << b.color << " " << b.marker << " " << b.scale);
        Handle(Prs3d_PointAspect) aspect = view().Display().m_hPointAspect;
        Variant r;
        ASSERT_EQ(
            call(dispid::SetPointType, {Variant::i2(b.color), Variant::i2(b.marker), Variant::r8(b.scale)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), VARIANT_FALSE);
        // The same values in the other order, marker before colour. This method gives no result,
        // so its refusal shows only in the state checked below.
        ASSERT_EQ(
            call(dispid::SetPointStyle, {Variant::i2(b.marker), Variant::i2(b.color), Variant::r8(b.scale)}), S_OK);
        // Handles compare by identity, so even an equal aspect made anew would fail.
        EXPECT_EQ(view().Display().m_hPointAspect, aspect);
        // The style a new view starts with: colour 260, marker 4, scale 1.0.
        EXPECT_EQ(view().Drawing().m_pointStyle.color, 260);
        EXPECT_EQ(view().Drawing().m_pointStyle.marker, 4);
        EXPECT_EQ(view().Drawing().m_pointStyle.scale, 1.0);
    }
}

TEST_F(ViewFixture, CoordinateOutputsAreTheCursorAndTheViewPlanePoint)
{
    // Set directly in place of a mouse move. The three parts differ, in sign too, so swapped
    // outputs would show.
    view().m_ptCursor = gp_Pnt(1.5, -2.0, 3.25);
    double x = 9, y = 9, z = 9;
    ASSERT_EQ(call(dispid::GetCoordinate, {Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}), S_OK);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    EXPECT_EQ(z, 3.25);

    // A slanted view, where a pixel's point depends on all three coordinates; in the top view a
    // mistake in depth could stay hidden.
    ASSERT_EQ(call(dispid::SetViewCondition, {Variant::i2(7)}), S_OK);
    ASSERT_EQ(call(dispid::CovertWinXYToPt,
                  {Variant::r8(200.7), Variant::r8(150.2), Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}),
        S_OK);
    const gp_Pnt p(x, y, z);
    const gp_Pnt expected = CSceneView::WindowToModelPoint(200.7, 150.2, view().Display().m_hView);
    EXPECT_LT(p.Distance(expected), 1e-9);
    int px, py;
    // The way back: projecting the point must return to the pixel it came from, within 1 for the
    // fractions dropped.
    view().Display().m_hView->Convert(x, y, z, px, py);
    EXPECT_NEAR(px, 200, 1);
    EXPECT_NEAR(py, 150, 1);
}

// The flags are stored as 1 or 0 whatever number or type the host sends. 5 must become 1, and so
// must VARIANT_TRUE, whose own value is -1; a short 0 counts as false.
TEST_F(ViewFixture, LockAndSingleSelectFlags)
{
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(view().m_bLocked, 1);
    ASSERT_EQ(call(dispid::LockScreen, {Variant::i2(0)}), S_OK);
    EXPECT_EQ(view().m_bLocked, 0);
    ASSERT_EQ(call(dispid::SetSingleSelect, {Variant::i4(5)}), S_OK);
    EXPECT_EQ(view().m_bSingleSelect, 1);
    ASSERT_EQ(call(dispid::SetSingleSelect, {Variant::boolean(false)}), S_OK);
    EXPECT_EQ(view().m_bSingleSelect, 0);
}

TEST_F(ViewFixture, LockedViewIgnoresTheWheel)
{
    const QRect r = view().screenRect();
    const int cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(true)}), S_OK);
    const double before = view().Display().m_hView->Scale();
    // One notch of the wheel at the middle of the view, in screen coordinates.
    view().onMouseWheel(0, 120, cx, cy);
    EXPECT_DOUBLE_EQ(view().Display().m_hView->Scale(), before);
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(false)}), S_OK);
    // The same notch after unlocking must change the scale. Without this, the check above would
    // also pass if the event never reached the view at all.
    view().onMouseWheel(0, 120, cx, cy);
    EXPECT_NE(view().Display().m_hView->Scale(), before);
}

TEST_F(ViewFixture, EmptySelectionGivesNoIdentifiers)
{
    // Leftover identifiers from an earlier query. Asking for the size must rebuild the list from
    // the current selection, which is empty, and not report 2.
    ctrl->SelectedIdList = {7, 8};
    Variant r;
    ASSERT_EQ(call(dispid::GetSelectEntSize, {}, &r), S_OK);
    EXPECT_EQ(r.vt(), VT_I4);
    EXPECT_EQ(r.asI4(), 0);
    EXPECT_TRUE(ctrl->SelectedIdList.empty());
    // The list is empty by now, so even 1 is out of range; 0 and negative indexes must give 0 as
    // well and not reach into the list.
    for (int32_t index : {1, 0, -1}) {
        ASSERT_EQ(call(dispid::GetSelectEnt, {Variant::i4(index)}, &r), S_OK);
        EXPECT_EQ(r.asI4(), 0) << index;
    }
}

TEST_F(ViewFixture, ClearSelectedEmptiesTheContextSelection)
{
    Handle(AIS_Shape) box = displayedBox(view(), 10.0);
    view().Display().m_hContext->AddOrRemoveSelected(box, false);
    // Makes sure there is something to clear; otherwise the zero below would prove nothing.
    ASSERT_EQ(view().Display().m_hContext->NbSelected(), 1);
    ASSERT_EQ(call(dispid::ClearSelected), S_OK);
    EXPECT_EQ(view().Display().m_hContext->NbSelected(), 0);
}

TEST_F(ViewFixture, PrintViewWritesThePdfTheDialogChose)
{
    TempFolder folder("velumprint");
    const std::string pdf = folder.file("view.pdf");
    std::vector<ModalRequest> seen;
    ModalService::setResponder([&](const ModalRequest& req) {
        // Requests are copied out so that they can be checked after PrintView returns, and so that
        // their number shows the dialog was asked for exactly once.
        seen.push_back(req);
        ModalAnswer a = ModalAnswer::file(pdf);
        a.result = IDOK;
        return a;
    });
    ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(412)}), S_OK);
    ASSERT_EQ(call(dispid::PrintView), S_OK);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, ModalKind::Print);
    EXPECT_FALSE(seen[0].print.selection);
    EXPECT_FALSE(seen[0].print.pageRange);
    EXPECT_FALSE(seen[0].print.printToFile);
    std::ifstream in(pdf, std::ios::binary);
    ASSERT_TRUE(in.good());
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the PDF mark.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    // A page with the rendered image is far more than an empty page.
    EXPECT_GT(bytes.size(), 5000u);
}

TEST_F(ViewFixture, CancelledPrintWritesNothing)
{
    TempFolder folder("velumprint");
    const std::string pdf = folder.file("none.pdf");
    ModalService::setResponder([&](const ModalRequest&) {
        ModalAnswer a = ModalAnswer::file(pdf);
        // The answer still names a file, so only the result says that the user cancelled. Printing
        // must look at the result before it uses the name.
        a.result = IDCANCEL;
        return a;
    });
    ASSERT_EQ(call(dispid::PrintView), S_OK);
    EXPECT_FALSE(std::ifstream(pdf).good());
}

TEST_F(ViewFixture, RedrawKeepsTheViewAndBuildsNothing)
{
    const double before = view().Display().m_hView->Scale();
    ASSERT_EQ(call(dispid::ReDrawView), S_OK);
    // The viewer was built once, when the control came up; a redraw must reuse it.
    EXPECT_EQ(view().Display().ViewerBuildCount(), 1);
    EXPECT_DOUBLE_EQ(view().Display().m_hView->Scale(), before);
}

// Without a view every method does nothing: results are their failure values
// and outputs stay as the host passed them.
TEST(ViewMethodsWithoutView, ResultsFailAndOutputsStay)
{
    testsupport::qtApp();
    CVelumCtrl* ctrl = new CVelumCtrl; // never activated: no view window
    // The methods find their view through this global. A view left over from another test would
    // make all the checks below meaningless, so the test stops here if there is one.
    ASSERT_EQ(g_pSceneView, nullptr);
    // The fixture's own call needs an activated control, so this one goes straight to the dispatch
    // table.
    auto call = [&](int32_t id, std::vector<Variant> args, Variant* result = nullptr) {
        return testsupport::invokeMethod(*ctrl, id, std::move(args), result);
    };
    Variant r;
    // Colour 10 and the point values below are ones a live view accepts, so the false results come
    // from the missing view alone.
    EXPECT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(10)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_FALSE);
    EXPECT_EQ(call(dispid::SetPointType, {Variant::i2(10), Variant::i2(1), Variant::r8(1.0)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_FALSE);
    EXPECT_EQ(call(dispid::GetSelectEntSize, {}, &r), S_OK);
    EXPECT_EQ(r.asI4(), 0);
    EXPECT_EQ(call(dispid::GetSelectEnt, {Variant::i4(1)}, &r), S_OK);
    EXPECT_EQ(r.asI4(), 0);
    // Distinct starting values; they must come back untouched from both coordinate methods, unlike
    // with a view, where the origin is written before the first mouse move.
    double x = 7, y = 8, z = 9;
    EXPECT_EQ(call(dispid::GetCoordinate, {Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}), S_OK);
    EXPECT_EQ(call(dispid::CovertWinXYToPt,
                  {Variant::r8(1), Variant::r8(2), Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}),
        S_OK);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 9);
    int16_t m = 5, c = 6;
    double s = 7.5;
    EXPECT_EQ(call(dispid::GetPointStyle, {Variant::refI2(&m), Variant::refI2(&c), Variant::refR8(&s)}), S_OK);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(s, 7.5);
    // The short 1 serves for number and boolean parameters alike, so one argument list fits the
    // whole group.
    for (int32_t id : {dispid::SetViewCondition, dispid::SetGridOn, dispid::DisplayTrihedron, dispid::LockScreen,
             dispid::SetSingleSelect, dispid::SetViewDisplayMode})
        EXPECT_EQ(call(id, {Variant::i2(1)}), S_OK) << id;
    for (int32_t id : {dispid::ZoomALL, dispid::ReSet, dispid::Pan, dispid::Orbit, dispid::WindowZoom,
             dispid::DynamicZoom, dispid::PrintView, dispid::ReDrawView, dispid::ClearSelected})
        EXPECT_EQ(call(id, {}), S_OK) << id;
    EXPECT_EQ(call(dispid::ViewPan, {Variant::i2(1), Variant::i2(1)}), S_OK);
    EXPECT_EQ(
        call(dispid::ViewRotate, {Variant::i2(2), Variant::r8(90), Variant::r8(0), Variant::r8(0), Variant::r8(0)}),
        S_OK);
    // The control counts its references: this gives up the one taken by new, in place of a delete.
    ctrl->release();
}
