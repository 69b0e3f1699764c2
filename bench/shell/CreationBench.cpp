// Control creation to its first frame, against a bare kernel viewer made the
// same way on a native window. Needs an X display (DISPLAY); run it as
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/shell/bench_creation
#include "tests/support/QtApp.h"

#include "control/scene/KernelView.h"
#include "control/shell/CVelumCtrl.h"

#include <AIS_InteractiveContext.hxx>
#include <V3d_Viewer.hxx>
#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>

namespace {

void BM_ControlToFirstFrame(benchmark::State& state)
{
    testsupport::qtApp();
    for (auto _ : state) {
        auto frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->show();
        auto* ctrl = new CVelumCtrl;
        // Activation creates the child windows and draws the first frame.
        if (ctrl->activate(frame.get(), 0, 0, 640, 480) != vsys::S_OK)
            state.SkipWithError("no control window");
        ctrl->release();
        frame.reset();
        testsupport::settle();
    }
}
BENCHMARK(BM_ControlToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareViewerToFirstFrame(benchmark::State& state)
{
    testsupport::qtApp();
    for (auto _ : state) {
        auto frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->setAttribute(Qt::WA_NativeWindow);
        frame->show();
        testsupport::settle();
        Handle(Graphic3d_GraphicDriver) driver = velum::sharedGraphicDriver();
        Handle(Xw_Window) window = velum::kernelWindowFor(static_cast<unsigned long>(frame->winId()));
        if (driver.IsNull() || window.IsNull()) {
            state.SkipWithError("no display");
            break;
        }
        Handle(V3d_Viewer) viewer = new V3d_Viewer(driver);
        viewer->SetDefaultLights();
        viewer->SetLightOn();
        Handle(V3d_View) view = viewer->CreateView();
        view->SetWindow(window);
        if (!window->IsMapped())
            window->Map();
        Handle(AIS_InteractiveContext) context = new AIS_InteractiveContext(viewer);
        view->Redraw();
        context.Nullify();
        view->Remove();
        frame.reset();
        testsupport::settle();
    }
}
BENCHMARK(BM_BareViewerToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
