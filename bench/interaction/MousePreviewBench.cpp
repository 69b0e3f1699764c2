// Mouse moves per second during a circle preview with 10,000 entities in the
// drawing, against a bare kernel view that redraws the same scene with the
// same circle rebuilt for every move. Prints both rates and their ratio. Run
// with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/interaction/bench_mouse_preview
#include "tests/support/QtApp.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/CSceneView.h"
#include "control/scene/KernelView.h"
#include "control/scene/SceneWindows.h"
#include "control/shell/CVelumCtrl.h"
#include "platform/ui/UiConstants.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Wire.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Circ.hxx>

#include <QWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Fills the 100 by 100 grid in drawing() exactly; the factors there are written for this count.
constexpr int kEntities = 10000;
constexpr int kMoves = 60;
constexpr int kWidth = 800, kHeight = 600;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The drawing: a grid of short segments.
std::vector<TopoDS_Shape> drawing()
{
    std::vector<TopoDS_Shape> shapes;
    shapes.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
        // Neighbours are 8 units apart and a segment spans 5 by 3, so none of them touch. For i =
        // 250 the segment runs from (0, -384) to (5, -381).
        const double x = (i % 100) * 8.0 - 400.0, y = (i / 100) * 8.0 - 400.0;
        shapes.push_back(BRepBuilderAPI_MakeEdge(gp_Pnt(x, y, 0), gp_Pnt(x + 5.0, y + 3.0, 0)).Edge());
    }
    return shapes;
}

// The cursor runs to and fro along a row, so every move changes the circle.
int pixelX(int i) { return 200 + (i % 200 < 100 ? i % 100 : 100 - i % 100) * 2; }

// Returns mouse moves per second through the control's own handlers, or 0.0 if no view came up.
// The handlers are called directly, so no time goes into the delivery of window system events.
double controlRate(const std::vector<TopoDS_Shape>& shapes)
{
    QWidget frame;
    frame.resize(kWidth, kHeight);
    frame.show();
    CVelumCtrl* ctrl = new CVelumCtrl;
    if (ctrl->activate(&frame, 0, 0, kWidth, kHeight) != vsys::S_OK || !g_pSceneView ||
        g_pSceneView->Display().m_hView.IsNull())
        return 0.0;
    testsupport::settle();
    CSceneView& v = *g_pSceneView;
    for (const TopoDS_Shape& s : shapes) {
        Handle(AIS_Shape) o = new AIS_Shape(s);
        // The viewer is not updated per object; one refresh after the loop shows the whole drawing
        // instead of 10,000 growing ones.
        v.Display().m_hContext->Display(o, false);
        v.Drawing().Register(o, 1, 0);
    }
    v.RefreshView(true);
    testsupport::settle();
    {
        double ex, ey, ez, ax, ay, az;
        v.Display().m_hView->Eye(ex, ey, ez);
        v.Display().m_hView->At(ax, ay, az);
        (void)ex;
    }
    vsys::DispParams none{};
    vsys::Variant id;
    ctrl->invoke(velum::dispid::DrawCircle, vsys::DISPATCH_METHOD, none, &id, nullptr);
    // The click lands on pixel (400, 300), the same pixel that bareRate converts into its circle's
    // centre, so both sides preview from the same place in the window.
    v.onMouseMove(0, kWidth / 2, kHeight / 2);
    v.onLButtonDown(vsys::MK_LBUTTON, kWidth / 2, kHeight / 2);
    v.onLButtonUp(0, kWidth / 2, kHeight / 2);
    // The moves run along y = 340, 40 pixels below the click. The cursor's distance from it
    // shrinks from about 204 pixels at x = 200 to about 91 at x = 318 and cannot reach zero.
    for (int i = 0; i < 5; ++i)
        v.onMouseMove(0, pixelX(i), kHeight / 2 + 40);
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i)
        v.onMouseMove(0, pixelX(i), kHeight / 2 + 40);
    velum::syncDisplay();
    const double rate = kMoves / seconds(t);
    ctrl->release();
    testsupport::settle();
    return rate;
}

// The yardstick: the same shapes, window size and cursor path, with a viewer and context of its
// own that know nothing of commands or registration. Returns 0.0 without a driver or window.
double bareRate(const std::vector<TopoDS_Shape>& shapes)
{
    QWidget frame;
    frame.resize(kWidth, kHeight);
    // The kernel draws into the widget through its window id, so the widget needs a native window
    // of its own; the attribute is set before the frame is shown.
    frame.setAttribute(Qt::WA_NativeWindow);
    frame.show();
    testsupport::settle();
    Handle(Graphic3d_GraphicDriver) driver = velum::sharedGraphicDriver();
    Handle(Xw_Window) window = velum::kernelWindowFor(static_cast<unsigned long>(frame.winId()));
    if (driver.IsNull() || window.IsNull())
        return 0.0;
    Handle(V3d_Viewer) viewer = new V3d_Viewer(driver);
    viewer->SetDefaultLights();
    viewer->SetLightOn();
    Handle(V3d_View) view = viewer->CreateView();
    view->SetWindow(window);
    if (!window->IsMapped())
        window->Map();
    view->SetProj(V3d_Zpos);
    Handle(AIS_InteractiveContext) context = new AIS_InteractiveContext(viewer);
    for (const TopoDS_Shape& s : shapes)
        context->Display(new AIS_Shape(s), false);
    view->FitAll(0.01, false);
    view->ZFitAll(1.0);
    view->Redraw();
    // Starts with a null shape and is not displayed yet; the first move gives it a wire before it
    // is shown.
    Handle(AIS_Shape) circle = new AIS_Shape(TopoDS_Shape());
    // Converted once, after the fit has settled the scale. The z is set to 0 to put the centre in
    // the plane of the segments; seen from above, this does not shift it on the screen.
    const gp_Pnt centre = [&] {
        double x, y, z;
        view->Convert(kWidth / 2, kHeight / 2, x, y, z);
        return gp_Pnt(x, y, 0);
    }();
    auto move = [&](int px, int py) {
        double x, y, z;
        view->Convert(px, py, x, y, z);
        // Both points lie at z = 0, so this is the radius in the drawing plane. The 40 pixel
        // offset of the cursor row keeps it above zero, which the circle's edge needs.
        const double r = centre.Distance(gp_Pnt(x, y, 0));
        circle->SetShape(
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, gp_Dir(0, 0, 1)), r)).Edge())
                .Wire());
        // Only the first warm-up move takes the Display branch; all timed moves rebuild the
        // existing presentation. Both branches update the viewer at once, so each move pays for a
        // redraw of the full scene.
        if (context->IsDisplayed(circle))
            context->Redisplay(circle, true);
        else
            context->Display(circle, true);
        // Runs detection under the cursor as part of each move, so the cost of searching 10,000
        // entities is in the anchor too.
        context->MoveTo(px, py, view, true);
    };
    for (int i = 0; i < 5; ++i)
        move(pixelX(i), kHeight / 2 + 40);
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i)
        move(pixelX(i), kHeight / 2 + 40);
    velum::syncDisplay();
    const double rate = kMoves / seconds(t);
    context->RemoveAll(false);
    view->Remove();
    return rate;
}

} // namespace

int main()
{
    testsupport::qtApp();
    // Built once and handed to both sides, so shape construction is in neither rate and both show
    // identical geometry.
    const std::vector<TopoDS_Shape> shapes = drawing();
    double ours = 0.0, anchor = 0.0;
    for (int run = 0; run < 2; ++run) {
        ours = std::max(ours, controlRate(shapes));
        anchor = std::max(anchor, bareRate(shapes));
    }
    if (ours <= 0.0 || anchor <= 0.0) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return 1;
    }
    // Example: 30 moves/s for the control against 33 for the bare view gives 33 / 30 = 1.10, just
    // at the goal.
    std::printf("circle preview with %d entities: control %.1f moves/s, bare kernel view %.1f moves/s, "
                "time ratio %.2f (goal: at most 1.1)\n",
        kEntities, ours, anchor, anchor / ours);
    return 0;
}
