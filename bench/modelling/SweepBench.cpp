// Fillet3DSolid and ThruSections called through the control's dispatch table
// (argument conversion, lookup, the builder, the result checks, the display
// and the record) side by side with the same kernel builders called directly
// on the same shapes; prints each ratio (goal: at most 1.10). Needs an X
// display; run it as
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/modelling/bench_sweeps
#include "bench/support/BenchControl.h"
#include "bench/support/RatioReporter.h"
#include "tests/support/QtApp.h"

#include "control/modelling/ModifiedShapes.h"
#include "control/modelling/SweepShapes.h"
#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/automation/SafeArray.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <benchmark/benchmark.h>
#include <gp_Circ.hxx>

#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vsys::Variant;

using Control = benchsupport::BenchControl;
using benchsupport::point;

// Built on first use and shared, so whatever one benchmark leaves in the scene is still there for
// those that run after it.
Control& control()
{
    static Control c;
    return c;
}

// Must stay below half the box's shortest side: two fillets of 3 on a side of 20 leave 14 flat
// between them.
constexpr double kRadius = 3.0;

// The same dimensions as the Box call in BM_Fillet3DSolidDispatch; change both together or the
// ratios compare different solids.
TopoDS_Shape benchBox() { return BRepPrimAPI_MakeBox(40.0, 30.0, 20.0).Shape(); }

void BM_Fillet3DSolidDispatch(benchmark::State& state)
{
    Control& c = control();
    for (auto _ : state) {
        // Each iteration needs a fresh box, because the fillet is applied to the entity passed in:
        // the call returns a flag, and the box's own id is what gets deleted afterwards.
        state.PauseTiming();
        const int32_t box = c.call("Box", {point(0, 0, 0), Variant::r8(40), Variant::r8(30), Variant::r8(20)}).asI4();
        state.ResumeTiming();
        const Variant ok = c.call("Fillet3DSolid", {Variant::i4(box), Variant::r8(kRadius), Variant::i2(0)});
        state.PauseTiming();
        // Compared with 0 because automation's true is -1, not 1.
        if (ok.asBool() == 0)
            state.SkipWithError("Fillet3DSolid failed");
        g_pSceneView->DeleteEntityById(box);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fillet3DSolidDispatch)->Unit(benchmark::kMillisecond);

void BM_FilletKernel(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const TopoDS_Shape box = benchBox();
        state.ResumeTiming();
        BRepFilletAPI_MakeFillet fillet(box, ChFi3d_Rational);
        // The explorer meets an edge once for each face it bounds, so the box's 12 edges come up
        // 24 times. Adding an edge that is already in a contour makes no second one.
        for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next())
            fillet.Add(kRadius, TopoDS::Edge(e.Current()));
        fillet.Build();
        benchmark::DoNotOptimize(fillet.Shape().TShape().get());
    }
}
BENCHMARK(BM_FilletKernel)->Unit(benchmark::kMillisecond);

// Our builder alone: the kernel's work plus the result checks.
void BM_FilletBuilder(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const TopoDS_Shape box = benchBox();
        state.ResumeTiming();
        // The last argument is the same 0 that the dispatch benchmark passes; keep the two equal
        // so that the ratios cover the same kind of fillet.
        benchmark::DoNotOptimize(velum::BuildFilletShape(box, kRadius, 0).TShape().get());
    }
}
BENCHMARK(BM_FilletBuilder)->Unit(benchmark::kMillisecond);

// The kernel builder, then its shape shown in the same viewer by hand.
template <class Build> void kernelAndDisplay(benchmark::State& state, Build build)
{
    // Called only for its effect: g_pSceneView is used on the next line, and with a filter this
    // may be the first benchmark to run.
    control();
    const Handle(AIS_InteractiveContext) context = g_pSceneView->Display().m_hContext;
    for (auto _ : state) {
        // The build runs inside the timed part, together with whatever the callable does to
        // prepare its input.
        Handle(AIS_Shape) shown = new AIS_Shape(build());
        // No viewer update here; the Display call below asks for one, so each iteration pays for a
        // single redraw.
        context->SetDisplayMode(shown, AIS_Shaded, false);
        context->Display(shown, true);
        state.PauseTiming();
        // Removal is not timed and leaves the scene as it was, so later iterations do not draw a
        // growing pile of shapes.
        context->Remove(shown, true);
        state.ResumeTiming();
    }
}

void BM_FilletKernelAndDisplay(benchmark::State& state)
{
    kernelAndDisplay(state, [] {
        // Made inside the callable, so the box is part of this time, unlike in BM_FilletKernel,
        // where the timer is paused for it.
        const TopoDS_Shape box = benchBox();
        BRepFilletAPI_MakeFillet fillet(box, ChFi3d_Rational);
        for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next())
            fillet.Add(kRadius, TopoDS::Edge(e.Current()));
        fillet.Build();
        return fillet.Shape();
    });
}
BENCHMARK(BM_FilletKernelAndDisplay)->Unit(benchmark::kMillisecond);

// A closed wire of one circular edge, centred on the z axis at height z and parallel to the xy
// plane.
TopoDS_Wire circle(double z, double r)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 0, z), gp::DZ()), r)).Edge())
        .Wire();
}

void BM_ThruSectionsDispatch(benchmark::State& state)
{
    Control& c = control();
    // ThruSections takes its sections from this list, not from its arguments. The library may call
    // this function several times while it settles the iteration count; without the clear, a
    // second call would loft through six circles instead of three.
    c.ctrl->SectionIdList.clear();
    for (double z : {0.0, 20.0, 35.0}) {
        // The exact comparison works because z comes from the same literal. The radii are 10, 6
        // and 10 at heights 0, 20 and 35, as in the kernel benchmarks' sections.
        const double r = z == 20.0 ? 6.0 : 10.0;
        c.ctrl->SectionIdList.push_back(c.call("Circle", {point(0, 0, z), Variant::r8(r), point(0, 0, 1)}).asI4());
    }
    for (auto _ : state) {
        // The flags match the kernel benchmarks' first two: a solid, and smooth rather than ruled
        // between sections.
        const int32_t loft = c.call("ThruSections", {Variant::boolean(true), Variant::boolean(false)}).asI4();
        state.PauseTiming();
        if (loft == 0)
            state.SkipWithError("ThruSections failed");
        // Only the loft goes; the circles must stay, since the next iteration uses their ids
        // again.
        g_pSceneView->DeleteEntityById(loft);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThruSectionsDispatch)->Unit(benchmark::kMillisecond);

void BM_ThruSectionsKernel(benchmark::State& state)
{
    const TopoDS_Wire sections[] = {circle(0, 10), circle(20, 6), circle(35, 10)};
    for (auto _ : state) {
        // A new builder each time, because AddWire accumulates sections. The last argument is the
        // approximation tolerance.
        BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False, 1.0e-6);
        for (const TopoDS_Wire& w : sections)
            loft.AddWire(w);
        loft.Build();
        benchmark::DoNotOptimize(loft.Shape().TShape().get());
    }
}
BENCHMARK(BM_ThruSectionsKernel)->Unit(benchmark::kMillisecond);

void BM_ThruSectionsBuilder(benchmark::State& state)
{
    const std::vector<TopoDS_Shape> sections{circle(0, 10), circle(20, 6), circle(35, 10)};
    for (auto _ : state)
        benchmark::DoNotOptimize(velum::BuildLoftShape(sections, true, false).TShape().get());
}
BENCHMARK(BM_ThruSectionsBuilder)->Unit(benchmark::kMillisecond);

void BM_ThruSectionsKernelAndDisplay(benchmark::State& state)
{
    const TopoDS_Wire sections[] = {circle(0, 10), circle(20, 6), circle(35, 10)};
    // Capturing by reference is enough, as kernelAndDisplay finishes with the callable before the
    // sections go out of scope. They are made outside the timing, so only the loft and its display
    // count.
    kernelAndDisplay(state, [&] {
        BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False, 1.0e-6);
        for (const TopoDS_Wire& w : sections)
            loft.AddWire(w);
        loft.Build();
        return loft.Shape();
    });
}
BENCHMARK(BM_ThruSectionsKernelAndDisplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Prints one line, or nothing if either benchmark did not run, since a missing name reads as
    // 0. For example, 5.5 ms against 5.0 ms prints 1.10. The names must match the registered
    // functions exactly.
    const auto ratio = [&](const char* ours, const char* anchor, const char* what) {
        const double a = reporter.perCall[ours], b = reporter.perCall[anchor];
        if (a > 0 && b > 0)
            std::printf("%-50s %.2f\n", what, a / b);
    };
    std::printf("time ratios (goal for dispatch / kernel builder: at most 1.10)\n");
    ratio("BM_Fillet3DSolidDispatch", "BM_FilletKernel", "Fillet3DSolid dispatch / kernel builder");
    ratio("BM_FilletBuilder", "BM_FilletKernel", "Fillet builder with checks / kernel builder");
    // Dispatch also displays its result, so this anchor includes a display as well; the ratio to
    // the builder alone charges that cost to the control.
    ratio("BM_Fillet3DSolidDispatch", "BM_FilletKernelAndDisplay", "Fillet3DSolid dispatch / kernel builder + display");
    ratio("BM_ThruSectionsDispatch", "BM_ThruSectionsKernel", "ThruSections dispatch / kernel builder");
    ratio("BM_ThruSectionsBuilder", "BM_ThruSectionsKernel", "Loft builder with checks / kernel builder");
    ratio("BM_ThruSectionsDispatch", "BM_ThruSectionsKernelAndDisplay",
        "ThruSections dispatch / kernel builder + display");
    return 0;
}
