// Frames per second of the copy preview while 100 selected solids follow the
// cursor, against moving the same presentations by direct kernel calls in a
// bare kernel view (the shapes transformed, replaced and redisplayed, one
// redraw per move). Prints both rates and their ratio. Run with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/interaction/bench_copy_preview
#include "tests/support/QtApp.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/CSceneView.h"
#include "control/scene/KernelView.h"
#include "control/scene/SceneWindows.h"
#include "control/shell/CVelumCtrl.h"
#include "platform/ui/UiConstants.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Trsf.hxx>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSolids = 100;
// With 60 moves only the outward leg of pixelX is used: x goes from 300 to 300 + 59 * 2 = 418, two
// pixels a move. The cursor would turn back only after i = 100, at x = 500.
constexpr int kMoves = 60;
constexpr int kWidth = 800, kHeight = 600;

// The steady clock cannot jump when the system time is set, so a difference is never negative.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Boxes and cylinders on a grid.
std::vector<TopoDS_Shape> solids()
{
    std::vector<TopoDS_Shape> shapes;
    for (int i = 0; i < kSolids; ++i) {
        // The integer division gives the row and the remainder the column, 30 units apart. For i =
        // 37 that is x = 7 * 30 - 150 = 60 and y = 3 * 30 - 150 = -60; 37 is odd, so a box starts
        // there.
        const double x = (i % 10) * 30.0 - 150.0, y = (i / 10) * 30.0 - 150.0;
        if (i % 2)
            shapes.push_back(BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0), 20, 20, 10).Shape());
        else
            shapes.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, 0), gp_Dir(0, 0, 1)), 10, 15).Shape());
    }
    return shapes;
}

// The cursor runs to and fro along a row.
int pixelX(int i) { return 300 + (i % 200 < 100 ? i % 100 : 100 - i % 100) * 2; }

// Drives the control as a user would, by command, click and mouse moves, and returns moves per
// second. A return of 0.0 means that no view came up; main relies on that value to tell failure
// from a slow run.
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
        v.Display().m_hContext->Display(o, false);
        v.Drawing().Register(o, 51, 0);
        // This call toggles, so it must run once for each newly displayed object; a second call
        // would deselect it again. The copy command takes no arguments below, so the selection has
        // to be complete before it is invoked.
        v.Display().m_hContext->AddOrRemoveSelected(o, false);
    }
    v.RefreshView(true);
    testsupport::settle();
    vsys::DispParams none{};
    vsys::Variant result;
    ctrl->invoke(velum::dispid::ToCopy, vsys::DISPATCH_METHOD, none, &result, nullptr);
    v.onTimer(1);
    v.onMouseMove(0, kWidth / 2, kHeight / 2);
    v.onLButtonDown(vsys::MK_LBUTTON, kWidth / 2, kHeight / 2);
    v.onLButtonUp(0, kWidth / 2, kHeight / 2);
    // Five untimed moves, x = 300 to 308, keep the cost of starting the preview out of the
    // measured span. The timed loop then starts over at 300.
    for (int i = 0; i < 5; ++i)
        v.onMouseMove(0, pixelX(i), kHeight / 2 + 40);
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i)
        v.onMouseMove(0, pixelX(i), kHeight / 2 + 40);
    // Inside the timed span here and in bareRate, so that both rates carry its cost.
    velum::syncDisplay();
    const double rate = kMoves / seconds(t);
    ctrl->release();
    testsupport::settle();
    return rate;
}

double bareRate(const std::vector<TopoDS_Shape>& shapes)
{
    QWidget frame;
    frame.resize(kWidth, kHeight);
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
    std::vector<Handle(AIS_Shape)> copies;
    // Each solid is shown twice, once to stay in place and once to follow the cursor, so the scene
    // holds 200 presentations, of which 100 move.
    for (const TopoDS_Shape& s : shapes) {
        context->Display(new AIS_Shape(s), false);
        Handle(AIS_Shape) copy = new AIS_Shape(s);
        context->Display(copy, false);
        copies.push_back(copy);
    }
    view->FitAll(0.01, false);
    view->ZFitAll(1.0);
    view->Redraw();
    gp_Pnt last;
    auto modelAt = [&](int px, int py) {
        double x, y, z;
        view->Convert(px, py, x, y, z);
        return gp_Pnt(x, y, z);
    };
    // Taken after the fit, because the model point under a pixel depends on the view's scale.
    last = modelAt(kWidth / 2, kHeight / 2);
    auto move = [&](int px, int py) {
        const gp_Pnt p = modelAt(px, py);
        gp_Trsf t;
        t.SetTranslation(gp_Vec(last, p));
        for (const Handle(AIS_Shape) & c : copies) {
            // The shape already carries all earlier moves, so the translation runs from the last
            // point to the new one, not from the start; that is why last must be updated at the
            // end of every move. Without copying, a pure translation changes only the shape's
            // location and leaves its geometry shared.
            c->SetShape(BRepBuilderAPI_Transform(c->Shape(), t, false).Shape());
            context->Redisplay(c, false);
        }
        context->UpdateCurrentViewer();
        context->MoveTo(px, py, view, true);
        last = p;
    };
    for (int i = 0; i < 5; ++i)
        move(pixelX(i), kHeight / 2 + 40);
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i)
        move(pixelX(i), kHeight / 2 + 40);
    velum::syncDisplay();
    const double rate = kMoves / seconds(t);
    // The view is taken down while the frame still exists; the frame is destroyed on return.
    context->RemoveAll(false);
    view->Remove();
    return rate;
}

} // namespace

int main()
{
    testsupport::qtApp();
    const std::vector<TopoDS_Shape> shapes = solids();
    double ours = 0.0, anchor = 0.0;
    // The sides alternate and each keeps its better rate, so one disturbed run does not decide the
    // result. A side counts as failed only if both of its runs returned 0.
    for (int run = 0; run < 2; ++run) {
        ours = std::max(ours, controlRate(shapes));
        anchor = std::max(anchor, bareRate(shapes));
    }
    if (ours <= 0.0 || anchor <= 0.0) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return 1;
    }
    // Time per frame is the inverse of the rate, hence anchor / ours: 50 frames/s against 60 gives
    // 1.20, the control taking 20 % longer. Missing the goal does not change the exit code.
    std::printf("copy preview of %d solids: control %.1f frames/s, direct kernel moves %.1f frames/s, "
                "time ratio %.2f (goal: at most 1.1)\n",
        kSolids, ours, anchor, anchor / ours);
    return 0;
}
