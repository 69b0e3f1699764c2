// The mouse-move frame and the navigation drags, measured on the camera, the
// rubber rectangle's record and the preview objects.
#include "MouseFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"

#include <BRepAdaptor_Curve.hxx>
#include <Graphic3d_Camera.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>

using namespace mousetest;
using vsys::MK_LBUTTON;

namespace {

struct Navigation : MouseFixture {
    // Returns a copy, because navigation changes the view's own camera in place; a handle to that
    // one would follow the change and every comparison with "before" would compare the camera with
    // itself.
    Handle(Graphic3d_Camera) camera() { return new Graphic3d_Camera(*view().Display().m_hView->Camera()); }
};

} // namespace

TEST_F(Navigation, TheReadOutShowsTheCursorPoint)
{
    moveTo(QPoint(100, 120));
    // A reference to the view's cursor point, so another move would change what it reads.
    const gp_Pnt& c = view().m_ptCursor;
    EXPECT_EQ(g_pPromptBar->GetReadout(), CPromptBarDlg::FormatPoint(c.X(), c.Y(), c.Z()));
    EXPECT_EQ(CPromptBarDlg::FormatPoint(1.5, -2, 0), "1.500,-2.000,0.000");
    // The cursor point is the model point under the pixel.
    const QPoint back = pixelOf(c);
    // Convert yields whole pixels, so the way from pixel to model point and back may be off by
    // one.
    EXPECT_LE(std::abs(back.x() - 100), 1);
    EXPECT_LE(std::abs(back.y() - 120), 1);
}

TEST_F(Navigation, PanMovesTheSceneByTheDrag)
{
    ASSERT_EQ(call(dispid::Pan), vsys::S_OK);
    // Taken before the drag, while pixel (100, 100) still shows this point. The drag of +10 and -5
    // pixels must then carry it to (110, 95).
    const gp_Pnt under = CSceneView::WindowToModelPoint(100, 100, view().Display().m_hView);
    view().onLButtonDown(MK_LBUTTON, 100, 100);
    view().onMouseMove(MK_LBUTTON, 110, 95);
    const QPoint now = pixelOf(under);
    EXPECT_LE(std::abs(now.x() - 110), 1);
    EXPECT_LE(std::abs(now.y() - 95), 1);
    view().onLButtonUp(0, 110, 95);
    // The pan is ended by a right click here, whereas the zoom commands are found idle straight
    // after the button is released.
    rightClick();
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
}

TEST_F(Navigation, DynamicZoomIsTheKernelsZoomOfTheDrag)
{
    const Handle(Graphic3d_Camera) before = camera();
    // The expected scale comes from the kernel's own zoom over the same two pixels, so the test
    // repeats no formula.
    view().Display().m_hView->Zoom(200, 200, 260, 230);
    const double expected = view().Display().m_hView->Scale();
    // Puts the camera back in place; otherwise the drag would start from the scale already zoomed
    // and end at a different one.
    view().Display().m_hView->Camera()->Copy(before);
    ASSERT_EQ(call(dispid::DynamicZoom), vsys::S_OK);
    view().onLButtonDown(MK_LBUTTON, 200, 200);
    view().onMouseMove(MK_LBUTTON, 260, 230);
    EXPECT_NEAR(view().Display().m_hView->Scale(), expected, expected * 1e-9);
    EXPECT_NE(view().Display().m_hView->Scale(), before->Scale());
    view().onLButtonUp(0, 260, 230);
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
}

TEST_F(Navigation, WindowZoomFitsADragOfManyPixelsOnly)
{
    // Serves both halves of the test, since the first drag must leave the camera as it was.
    const Handle(Graphic3d_Camera) before = camera();
    ASSERT_EQ(call(dispid::WindowZoom), vsys::S_OK);
    view().onLButtonDown(MK_LBUTTON, 300, 200);
    view().onMouseMove(MK_LBUTTON, 301, 201);
    // A drag of one pixel each way still ends the command, but scale and centre stay unchanged.
    view().onLButtonUp(0, 301, 201);
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    EXPECT_DOUBLE_EQ(view().Display().m_hView->Camera()->Scale(), before->Scale());
    EXPECT_TRUE(view().Display().m_hView->Camera()->Center().IsEqual(before->Center(), 1e-9));

    // The short drag ended the command, so it has to be started again.
    ASSERT_EQ(call(dispid::WindowZoom), vsys::S_OK);
    view().onLButtonDown(MK_LBUTTON, 400, 300);
    view().onMouseMove(MK_LBUTTON, 340, 250);
    // The rectangle is on the screen, normalised, drawn with the dashed pen.
    EXPECT_TRUE(g_trackRect.onScreen);
    // The drag runs up and to the left, from (400, 300) to (340, 250), yet the record keeps left
    // below right and top below bottom.
    EXPECT_EQ(g_trackRect.left, 340);
    EXPECT_EQ(g_trackRect.top, 250);
    EXPECT_EQ(g_trackRect.right, 400);
    EXPECT_EQ(g_trackRect.bottom, 300);
    ASSERT_TRUE(view().m_pTrackPen);
    EXPECT_TRUE(view().Display().m_hContext->IsDisplayed(view().m_hTrackBand));
    // The middle of the rectangle, (340 + 400) / 2 and (250 + 300) / 2. It must be converted
    // before the release, because the release moves the camera and the same pixel then shows
    // another point.
    const gp_Pnt centre = CSceneView::WindowToModelPoint(370, 275, view().Display().m_hView);
    view().onLButtonUp(0, 340, 250);
    EXPECT_FALSE(g_trackRect.onScreen);
    EXPECT_FALSE(view().Display().m_hContext->IsDisplayed(view().m_hTrackBand));
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    // A 60 by 50 pixel rectangle fills the view: about eight times closer,
    // its centre in the middle (to the pixel of the rectangle, so eight now).
    EXPECT_LT(view().Display().m_hView->Camera()->Scale(), before->Scale() / 5.0);
    const QPoint now = pixelOf(centre);
    const QSize size = view().clientSize();
    EXPECT_LE(std::abs(now.x() - size.width() / 2), 12);
    EXPECT_LE(std::abs(now.y() - size.height() / 2), 12);
}

TEST_F(Navigation, OrbitTurnsTheViewByAPixelADegree)
{
    double ux, uy, uz;
    view().Display().m_hView->Up(ux, uy, uz);
    const gp_Dir upBefore(ux, uy, uz);
    ASSERT_EQ(call(dispid::Orbit), vsys::S_OK);
    view().onLButtonDown(MK_LBUTTON, 200, 200);
    view().onMouseMove(MK_LBUTTON, 210, 200);
    view().Display().m_hView->Up(ux, uy, uz);
    const gp_Dir upAfter(ux, uy, uz);
    // Ten pixels sideways turn the up direction by ten degrees, about 0.1745 in the radians that
    // Angle returns.
    EXPECT_NEAR(upBefore.Angle(upAfter), 10.0 * M_PI / 180.0, 1e-6);
    rightClick();
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
}

TEST_F(Navigation, TheCirclePreviewFollowsTheCursorAndIgnoresARepeatedPixel)
{
    start(dispid::DrawCircle);
    typedPoint(gp_Pnt(0, 0, 0));
    moveTo(QPoint(400, 240));
    const Handle(AIS_Shape) preview = Commands(view()).m_hCommandObject;
    ASSERT_FALSE(preview.IsNull());
    BRepAdaptor_Curve c(TopoDS::Edge(TopExp_Explorer(preview->Shape(), TopAbs_EDGE).Current()));
    ASSERT_EQ(c.GetType(), GeomAbs_Circle);
    // The typed centre is the origin, so the radius must equal the distance from there to the
    // cursor point the move has just set.
    EXPECT_NEAR(c.Circle().Radius(), gp_Pnt(0, 0, 0).Distance(view().m_ptCursor), 1e-9);
    ASSERT_FALSE(Commands(view()).m_hPreviewLine.IsNull());
    const TopoDS_Shape shown = preview->Shape();
    moveTo(QPoint(400, 240));
    // IsSame compares the underlying shape, not its geometry: a circle rebuilt with equal values
    // would fail here. It passes when the repeated pixel leaves the preview untouched.
    EXPECT_TRUE(preview->Shape().IsSame(shown));
    rightClick();
    // After the cancel, the check finds no preview object still displayed, no typed value pending
    // and no identifier still reserved.
    expectSaneState();
}
