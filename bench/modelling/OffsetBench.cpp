// Offset of a closed 1,000-vertex 2D polyline with bulges through the
// control's dispatch table, side by side with the kernel's planar offset of
// the same wire (BRepOffsetAPI_MakeOffset) called directly; prints the ratio.
// Needs an X display; run it as
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/modelling/bench_offset
#include "bench/support/BenchControl.h"
#include "bench/support/RatioReporter.h"
#include "tests/support/QtApp.h"

#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/automation/SafeArray.h"

#include <BRepOffsetAPI_MakeOffset.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <benchmark/benchmark.h>

#include <QWidget>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vsys::Variant;

// An even count, so arcs and straight segments still alternate across the closing segment: vertex
// 999 carries a bulge and vertex 0 does not.
constexpr int kVertices = 1000;
constexpr double kDistance = 2.0;

struct Control : benchsupport::BenchControl {
    int32_t polyline = 0;
    Control()
    {
        // Vertices round a circle of radius 1000, every other segment a slight outward arc.
        for (int i = 0; i < kVertices; ++i) {
            // The angle grows counter-clockwise from the x axis: i = 250 gives pi / 2, the vertex
            // (0, 1000). Neighbours are about 6.28 apart.
            const double t = 2 * M_PI * i / kVertices;
            call("AddOne2DVertex",
                {Variant::r8(1000 * std::cos(t)), Variant::r8(1000 * std::sin(t)), Variant::r8(i % 2 ? 0.05 : 0.0)});
        }
        // PolyLine2D is given no points, so the vertices must all have been added before it.
        polyline = call("PolyLine2D", {Variant::boolean(true)}).asI4();
    }
    TopoDS_Wire wire()
    {
        // FindFirst gives a position in the entity array, not an id; a negative one means the
        // polyline is not there and yields a null wire. The cast accepts only a shape that is
        // itself a wire.
        const int i = g_pSceneView->Drawing().m_entities.FindFirst(polyline);
        return i < 0
            ? TopoDS_Wire()
            : TopoDS::Wire(static_cast<const CEntityArray&>(g_pSceneView->Drawing().m_entities)[i].object->Shape());
    }
};

Control& control()
{
    // Built on the first call, when a benchmark runs, and then shared. Both benchmarks reach it
    // before their loops, so its creation is not timed.
    static Control c;
    return c;
}

using benchsupport::point;

void BM_OffsetDispatch(benchmark::State& state)
{
    Control& c = control();
    // The circle's centre marks the inner side; the direct kernel call asks for the same side with
    // a negative distance.
    const Variant inside = point(0, 0, 0);
    for (auto _ : state) {
        const int32_t copy = c.call("Offset", {Variant::r8(kDistance), Variant::i4(c.polyline), inside}).asI4();
        // Deleting the copy is not timed, and it keeps the scene the same size for the next
        // iteration.
        state.PauseTiming();
        if (copy == 0)
            state.SkipWithError("Offset failed");
        g_pSceneView->DeleteEntityById(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OffsetDispatch)->Unit(benchmark::kMillisecond);

void BM_OffsetKernelPlanar(benchmark::State& state)
{
    // Taken from the control's own entity, so both benchmarks offset the same geometry.
    const TopoDS_Wire wire = control().wire();
    for (auto _ : state) {
        // Made anew in each iteration, so taking in the wire is timed too. The intersection join
        // extends neighbouring segments until they meet instead of rounding the corners.
        BRepOffsetAPI_MakeOffset offset(wire, GeomAbs_Intersection);
        offset.Perform(-kDistance);
        if (!offset.IsDone())
            state.SkipWithError("the kernel's offset failed");
        benchmark::DoNotOptimize(offset.Shape().TShape().get());
    }
}
BENCHMARK(BM_OffsetKernelPlanar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The keys must equal the registered function names. A benchmark filtered out on the command
    // line reads as 0, and then no ratio is printed. Both use milliseconds, so the units cancel.
    const double ours = reporter.perCall["BM_OffsetDispatch"], kernel = reporter.perCall["BM_OffsetKernelPlanar"];
    if (ours > 0 && kernel > 0)
        std::printf("Offset dispatch / kernel planar offset time ratio: %.2f\n", ours / kernel);
    return 0;
}
