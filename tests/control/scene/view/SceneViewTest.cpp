// The scene view and the control's process-wide pointers, driven directly.
#include "tests/support/ControlInWindow.h"

#include "control/contract/DispatchIds.h"
#include "control/interaction/CToolBarDlg.h"
#include "control/legacy/LegacyColors.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneGlobals.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/ui/UiConstants.h"

#include <Image_PixMap.hxx>
#include <gtest/gtest.h>

#include <QWidget>

#include <cfenv>
#include <cmath>
#include <memory>

namespace dispid = velum::dispid;

namespace {

struct SceneView : testsupport::ControlInWindow {
    double scale() { return view().Display().m_hView->Scale(); }
};

void expectNear(const gp_Pnt& a, const gp_Pnt& b, double tol)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

} // namespace

TEST_F(SceneView, EveryHandlerIsBoundToARowOfItsOwn)
{
    // The streamed message is evaluated only when the check fails. The list then has an entry, so
    // front() is not called on an empty one.
    EXPECT_TRUE(ctrl->BindErrors().empty()) << ctrl->BindErrors().front();
    EXPECT_TRUE(ctrl->isImplemented(dispid::ZoomALL));           // from the scene
    EXPECT_TRUE(ctrl->isImplemented(dispid::DeleteAll));         // from the modelling layer
    EXPECT_TRUE(ctrl->isImplemented(dispid::SetDisplayToolBar)); // the control's own
}

TEST_F(SceneView, StartUpDefaultsAndOneViewerBuild)
{
    EXPECT_EQ(g_pVelumCtrl, ctrl);
    EXPECT_NE(g_pPromptBar, nullptr);
    EXPECT_EQ(g_pToolBarDlg, nullptr);
    EXPECT_EQ(ctrl->FontNameList.size(), 106u);
    EXPECT_EQ(ctrl->FontNameList.front(), "Terminal");
    EXPECT_EQ(ctrl->FontNameList.back(), "VisualUI");

    // ASSERT rather than EXPECT, because the next lines index the first layer.
    ASSERT_EQ(view().Drawing().m_layers.GetSize(), 1);
    EXPECT_EQ(view().Drawing().m_layers[0].name, "0");
    EXPECT_EQ(view().Drawing().m_layers[0].color, 260);
    EXPECT_DOUBLE_EQ(view().Drawing().m_layers[0].width, 0.1);
    EXPECT_EQ(view().Drawing().m_curLayer.name, "0");
    EXPECT_EQ(view().Drawing().m_pointStyle.color, 260);
    EXPECT_EQ(view().Drawing().m_pointStyle.marker, 4);
    ASSERT_FALSE(view().Display().m_hPointAspect.IsNull());
    EXPECT_EQ(view().Display().m_hPointAspect->Aspect()->Type(), Aspect_TOM_X); // legacy marker 4
    EXPECT_EQ(view().m_nCommandState, 0);
    EXPECT_EQ(view().Display().m_nViewCode, 0);
    EXPECT_EQ(view().Drawing().PendingType(), -1);
    EXPECT_TRUE(view().hasTimer(kRefreshTimer));
    ASSERT_FALSE(g_hLineAspect.IsNull());
    EXPECT_TRUE(g_hLineAspect->Aspect()->Color().IsEqual(*velum::legacyColor(260)));

    // The viewer is built by the first refresh and never again.
    EXPECT_TRUE(view().Display().m_bViewerBuilt);
    // Both argument values and a draw from the control are tried, since each of these paths could
    // start a second build.
    view().RefreshView(false);
    view().RefreshView(true);
    ctrl->OnDraw();
    EXPECT_EQ(view().Display().ViewerBuildCount(), 1);

    // The axis marker exists but is not shown; the view looks down from the top.
    ASSERT_FALSE(g_hTrihedron.IsNull());
    EXPECT_FALSE(view().Display().m_hContext->IsDisplayed(g_hTrihedron));
    double dx, dy, dz;
    // Proj gives the direction from the scene towards the eye, so (0, 0, 1) is a view straight
    // down the Z axis.
    view().Display().m_hView->Proj(dx, dy, dz);
    EXPECT_NEAR(dx, 0.0, 1e-9);
    EXPECT_NEAR(dy, 0.0, 1e-9);
    EXPECT_NEAR(dz, 1.0, 1e-9);
}

TEST_F(SceneView, RenderedBackgroundIsTheViewsBlack)
{
    Image_PixMap pixels;
    // Renders into a small image of its own, 64 x 48, so the result doesn't depend on the window's
    // size; (32, 24) is its middle.
    ASSERT_TRUE(view().Display().m_hView->ToPixMap(pixels, 64, 48));
    Quantity_ColorRGBA c = pixels.PixelColor(32, 24);
    EXPECT_LT(c.GetRGB().Red() + c.GetRGB().Green() + c.GetRGB().Blue(), 0.01);
    // The viewer's default background is the legacy grey 158, translated by name.
    EXPECT_TRUE(view().Display().m_hViewer->DefaultBackgroundColor().IsEqual(*velum::legacyColor(158)));
}

TEST_F(SceneView, DestroyingTheControlClearsEveryPointer)
{
    // The toolbar is opened first so that its pointer is set; otherwise finding it null after the
    // drop would prove nothing.
    ctrl->SetDisplayToolBar(true);
    ASSERT_NE(g_pToolBarDlg, nullptr);
    drop();
    EXPECT_EQ(g_pVelumCtrl, nullptr);
    EXPECT_EQ(g_pControlSite, nullptr);
    EXPECT_EQ(g_pSceneView, nullptr);
    EXPECT_EQ(g_pPromptBar, nullptr);
    EXPECT_EQ(g_pToolBarDlg, nullptr);
    // A second control in the same process must start without the old toolbar. Its view takes the
    // full width but one pixel less than the height, 199 of 200.
    make(300, 200);
    EXPECT_EQ(g_pToolBarDlg, nullptr);
    EXPECT_EQ(view().geometry(), QRect(0, 0, 300, 199));
}

TEST_F(SceneView, PromptBarTextsReadBack)
{
    ctrl->SetDisplayToolBar(true);
    ASSERT_NE(g_pPromptBar, nullptr);
    g_pPromptBar->SetPrompt("Specify center point of circle");
    // Three decimals are kept, so 1e-4 reads back as 0.000 and -2.5 as -2.500.
    g_pPromptBar->SetReadout(CPromptBarDlg::FormatPoint(1.0, -2.5, 1e-4));
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Specify center point of circle");
    EXPECT_EQ(g_pPromptBar->GetReadout(), "1.000,-2.500,0.000");
    // Switching the toolbar off also takes the prompt bar away, so g_pPromptBar must not be used
    // after this call.
    ctrl->SetDisplayToolBar(false);
    EXPECT_EQ(g_pPromptBar, nullptr);
}

TEST_F(SceneView, WindowToModelPointRoundTripsOnTheViewPlane)
{
    // Views along an axis and oblique ones are mixed, so a conversion that merely sets Z to 0
    // would pass the first and fail the others.
    const V3d_TypeOfOrientation views[] = {V3d_Zpos, V3d_Xpos, V3d_Yneg, V3d_XposYnegZpos, V3d_XnegYposZpos};
    const int pixels[][2] = {{100, 80}, {320, 240}, {5, 470}};
    Handle(V3d_View) v = view().Display().m_hView;
    for (V3d_TypeOfOrientation o : views) {
        v->SetProj(o);
        v->SetScale(2.0);
        double ex, ey, ez, ax, ay, az;
        v->Eye(ex, ey, ez);
        v->At(ax, ay, az);
        // The unit vector from the eye to the target is the normal of the view plane, which passes
        // through the target.
        gp_Vec dir(gp_Pnt(ex, ey, ez), gp_Pnt(ax, ay, az));
        dir.Normalize();
        for (const auto& px : pixels) {
            // The fractions test positions between whole pixels. Whether they are cut or rounded,
            // the pixel found below may differ from px by at most 1.
            gp_Pnt p = CSceneView::WindowToModelPoint(px[0] + 0.7, px[1] + 0.2, v);
            // The vector from the target to p has no part along the normal exactly when p lies on
            // the view plane.
            EXPECT_NEAR(gp_Vec(gp_Pnt(ax, ay, az), p).Dot(dir), 0.0, 1e-6) << o;
            int bx = 0, by = 0;
            v->Convert(p.X(), p.Y(), p.Z(), bx, by);
            EXPECT_NEAR(bx, px[0], 1) << o;
            EXPECT_NEAR(by, px[1], 1) << o;
            // A model point on the plane comes back from its own pixel.
            expectNear(CSceneView::WindowToModelPoint(bx, by, v), p, 2.0 / v->Scale() + 1e-6);
        }
    }
}

TEST_F(SceneView, WheelOnTheBorderOutsideOrLockedChangesOnlyTheFocus)
{
    view().Display().m_hView->SetScale(3.0);
    // The zoom keeps this model point in place, so it is set by hand instead of through a mouse
    // move.
    view().m_ptCursor = gp_Pnt(10.0, 20.0, 0.0);
    QRect r = view().screenRect();
    const double before = scale();
    double ax, ay, az;
    view().Display().m_hView->At(ax, ay, az);

    struct Where {
        int x, y;
        bool locked;
    };
    const Where cases[] = {
        {r.left(), r.center().y(), false},                  // on the left edge
        {r.left() + r.width(), r.center().y(), false},      // on the right edge
        {r.center().x(), r.top(), false},                   // on the top edge
        {r.center().x(), r.top() + r.height() + 40, false}, // outside
        {r.center().x(), r.center().y(), true},             // inside, locked
    };
    for (const Where& w : cases) {
        view().m_bLocked = w.locked;
        view().onMouseWheel(0, vsys::WHEEL_DELTA, w.x, w.y);
        // The comparison is as good as exact because a wheel turn that is refused must not touch
        // the scale at all, not even by a zoom that is undone again.
        EXPECT_DOUBLE_EQ(scale(), before) << w.x << "," << w.y;
        double bx, by, bz;
        view().Display().m_hView->At(bx, by, bz);
        EXPECT_DOUBLE_EQ(bx, ax);
        EXPECT_DOUBLE_EQ(by, ay);
        // Qt gives keyboard focus only inside the active window. Where the window manager didn't
        // activate the frame, the focus can't be tested and the check passes.
        EXPECT_TRUE(view().hasFocus() || !frame->isActiveWindow());
    }
    // The last case left the view locked, and a locked view would ignore the notches below.
    view().m_bLocked = 0;

    // Inside, one notch each way zooms, keeping the cursor point under the cursor.
    int px = 0, py = 0;
    // Remembers where the cursor's model point (10, 20, 0) is drawn before the zoom. Afterwards it
    // may be one pixel off, since Convert yields whole pixels.
    view().Display().m_hView->Convert(10.0, 20.0, 0.0, px, py);
    view().onMouseWheel(0, vsys::WHEEL_DELTA, r.center().x(), r.center().y());
    const double afterIn = scale();
    EXPECT_NE(afterIn, before);
    int qx = 0, qy = 0;
    view().Display().m_hView->Convert(10.0, 20.0, 0.0, qx, qy);
    EXPECT_NEAR(qx, px, 1);
    EXPECT_NEAR(qy, py, 1);
    view().onMouseWheel(0, -vsys::WHEEL_DELTA, r.center().x(), r.center().y());
    // Only a change of scale is asked for here, not a return to the value before the first notch.
    EXPECT_NE(scale(), afterIn);
}

TEST_F(SceneView, WheelSurvivesHugeCursorCoordinates)
{
    const QRect r = view().screenRect();
    // Model coordinates past the integer range: turning one into a pixel
    // without a bound is undefined, and on this processor it raises the
    // invalid-operation flag instead of crashing, so the flag tells.
    for (const gp_Pnt& huge : {gp_Pnt(1e12, -1e12, 0.0), gp_Pnt(-3e9, 4e9, 0.0)}) {
        view().m_ptCursor = huge;
        // The floating-point flags stay set until cleared, so each round starts clean; otherwise
        // an earlier operation could fail this one.
        std::feclearexcept(FE_ALL_EXCEPT);
        view().onMouseWheel(0, vsys::WHEEL_DELTA, r.center().x(), r.center().y());
        EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << huge.X() << " went to an integer unbounded";
    }
    // Back to an ordinary cursor, so that the last notch tests the state of the view and not the
    // huge coordinates again.
    view().m_ptCursor = gp_Pnt(0.0, 0.0, 0.0);
    // The view is still whole: a finite scale, and an ordinary notch still zooms.
    const double after = view().Display().m_hView->Scale();
    EXPECT_TRUE(std::isfinite(after) && after > 0.0);
    view().onMouseWheel(0, vsys::WHEEL_DELTA, r.center().x(), r.center().y());
    EXPECT_NE(view().Display().m_hView->Scale(), after);
}

TEST_F(SceneView, ScrollLinesPanByThreePixels)
{
    Handle(V3d_View) v = view().Display().m_hView;
    v->SetScale(1.0);
    // The pixel of the model origin serves as the probe: a pan shifts it by the same amount as the
    // rest of the scene.
    auto pixelOfOrigin = [&] {
        int x = 0, y = 0;
        v->Convert(0.0, 0.0, 0.0, x, y);
        return std::make_pair(x, y);
    };
    struct Case {
        // Bar 0 moves the scene along x and bar 1 along y; dx and dy are the arguments of the
        // equal Pan call, whose y axis points up.
        int bar, code, dx, dy;
    };
    // Each scroll line moves the scene as a pan of the given pixels would.
    for (const Case& c : {Case{0, 0, 3, 0}, Case{0, 1, -3, 0}, Case{1, 0, 0, -3}, Case{1, 1, 0, 3}}) {
        auto before = pixelOfOrigin();
        v->Pan(c.dx, c.dy, 1.0);
        auto expected = pixelOfOrigin();
        // Takes the trial pan back so that onScroll starts from the same place. For bar 0, code 0
        // the trial is Pan(3, 0) followed by Pan(-3, 0).
        v->Pan(-c.dx, -c.dy, 1.0);
        view().onScroll(c.bar, c.code, 0);
        auto after = pixelOfOrigin();
        EXPECT_EQ(after, expected) << c.bar << "/" << c.code;
        // Guards against a pan that does nothing, in which case expected and after would agree
        // without any movement.
        EXPECT_NE(after, before);
    }
    // Other codes (page, thumb, end) do nothing.
    auto before = pixelOfOrigin();
    for (int code : {2, 3, 4, 5, 8})
        view().onScroll(0, code, 10);
    EXPECT_EQ(pixelOfOrigin(), before);
}
