// Editing through the dispatch interface against the kernel doing the same work directly:
// - Union of two 200-face solids, against BRepAlgoAPI_Fuse of the same two shapes, and against
//   the fuse with its result shown directly (the method also meshes and shows the new solid);
// - Copy of 1,000 entities, against transforming their shapes and showing each copy with the
//   same look in the same context.
// Prints the two time ratios (goal: at most 1.10). Needs an X display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/modelling/bench_editing
#include "bench/support/BenchControl.h"
#include "bench/support/RatioReporter.h"

#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneWindows.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// One control in a window for the whole run.
struct Scene : benchsupport::BenchControl {
    int32_t unionId = idOf("Union"), copyId = idOf("Copy");

    static Scene& get()
    {
        static Scene s;
        return s;
    }
    CSceneView* view() const { return g_pSceneView; }

    // Shown shaded in the layer's colour and registered, as the solid creators leave it.
    int32_t add(const TopoDS_Shape& shape)
    {
        CSceneView& v = *view();
        Handle(AIS_Shape) s = new AIS_Shape(shape);
        v.Display().m_hContext->SetColor(s, *velum::legacyColor(v.Drawing().m_curLayer.color), false);
        v.Display().m_hContext->SetMaterial(s, Graphic3d_MaterialAspect(*velum::legacyMaterial(19)), false);
        v.Display().m_hContext->SetDisplayMode(s, 1, false);
        v.Display().m_hContext->Display(s, false);
        return v.Drawing().Register(s, ENTITY_PRISM, 0);
    }
    void clear() { view()->DeleteAll(); }
};

using benchsupport::point;

// A prism over a regular 198-gon: 198 sides and two caps.
TopoDS_Shape prism200(double cx, double cy, double cz, double turn)
{
    BRepBuilderAPI_MakePolygon polygon;
    const int n = 198;
    for (int i = 0; i < n; ++i) {
        // The angle grows by 2 pi / 198, about 1.8 degrees, per corner on a circle of radius 50.
        // The turn shifts all the corners together.
        const double a = turn + 2 * M_PI * i / n;
        polygon.Add(gp_Pnt(cx + 50 * std::cos(a), cy + 50 * std::sin(a), cz));
    }
    // Adds the edge from the last corner back to the first. Without it there would be 197 edges
    // and an open outline, which cannot bound the face.
    polygon.Close();
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, 40)).Shape();
}

// Built on first use and kept, so every iteration and both sides of the comparison work on the
// same shape.
const TopoDS_Shape& operandA()
{
    static const TopoDS_Shape s = prism200(0, 0, 0, 0);
    return s;
}
const TopoDS_Shape& operandB()
{
    // Moved by (30, 10, 15) and turned by half a corner step, so that its side faces do not line
    // up with those of A. The axes are about 32 apart with radii of 50, and the heights 0 to 40
    // and 15 to 55 overlap, so the solids truly cut into each other.
    static const TopoDS_Shape s = prism200(30, 10, 15, M_PI / 198);
    return s;
}

// Times only the Union call. The operands are added afresh in each iteration, with the timer
// paused, because the clear at its end removes them.
void BM_UnionThroughDispatch(benchmark::State& state)
{
    Scene& scene = Scene::get();
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t a = scene.add(operandA());
        const int32_t b = scene.add(operandB());
        state.ResumeTiming();
        const int32_t r = scene.call(scene.unionId, {vsys::Variant::i4(a), vsys::Variant::i4(b)}).asI4();
        state.PauseTiming();
        if (r == 0)
            state.SkipWithError("Union failed");
        scene.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnionThroughDispatch)->Unit(benchmark::kMillisecond);

void BM_KernelFuse(benchmark::State& state)
{
    // The returned scene is not used. The call makes sure that the control exists before the loop
    // starts, even when a filter runs this benchmark alone.
    Scene::get();
    for (auto _ : state) {
        BRepAlgoAPI_Fuse fuse(operandA(), operandB());
        if (!fuse.IsDone())
            state.SkipWithError("fuse failed");
        // Keeps the result in use, so the compiler cannot drop the work that leads to it.
        benchmark::DoNotOptimize(fuse.Shape());
    }
}
BENCHMARK(BM_KernelFuse)->Unit(benchmark::kMillisecond);

// The fuse and what showing its result costs (meshing, presentation, selection, one redraw),
// done directly: the share of the method's time that is not the kernel's fuse.
void BM_KernelFuseAndShow(benchmark::State& state)
{
    Scene& scene = Scene::get();
    const Handle(AIS_InteractiveContext) context = scene.view()->Display().m_hContext;
    const Quantity_Color color = *velum::legacyColor(scene.view()->Drawing().m_curLayer.color);
    const Graphic3d_MaterialAspect material(*velum::legacyMaterial(19));
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t a = scene.add(operandA());
        const int32_t b = scene.add(operandB());
        state.ResumeTiming();
        BRepAlgoAPI_Fuse fuse(operandA(), operandB());
        Handle(AIS_Shape) shown = new AIS_Shape(fuse.Shape());
        context->SetColor(shown, color, false);
        context->SetMaterial(shown, material, false);
        context->SetDisplayMode(shown, 1, false);
        context->Display(shown, false);
        scene.view()->DeleteEntityById(a, false);
        scene.view()->DeleteEntityById(b, false);
        context->UpdateCurrentViewer();
        state.PauseTiming();
        context->Remove(shown, false);
        scene.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KernelFuseAndShow)->Unit(benchmark::kMillisecond);

constexpr int kCopies = 1000;

std::vector<TopoDS_Shape> smallBoxes()
{
    std::vector<TopoDS_Shape> boxes;
    // Forty boxes to a row, 3 apart and 2 wide, which leaves gaps of 1. The last one, i = 999,
    // stands at (117, 72).
    for (int i = 0; i < kCopies; ++i)
        boxes.push_back(BRepPrimAPI_MakeBox(gp_Pnt((i % 40) * 3.0, (i / 40) * 3.0, 0), 2, 2, 2).Shape());
    return boxes;
}

void BM_Copy1000ThroughDispatch(benchmark::State& state)
{
    Scene& scene = Scene::get();
    const std::vector<TopoDS_Shape> boxes = smallBoxes();
    const vsys::Variant from = point(0, 0, 0), to = point(0, 0, 10);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t> ids;
        for (const TopoDS_Shape& b : boxes)
            ids.push_back(scene.add(b));
        scene.view()->Display().m_hView->Redraw();
        state.ResumeTiming();
        for (int32_t id : ids)
            if (scene.call(scene.copyId, {vsys::Variant::i4(id), from, to}).asI4() == 0)
                state.SkipWithError("Copy failed");
        state.PauseTiming();
        scene.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy1000ThroughDispatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same copies made directly: transformed shape, new presentation with the source's look,
// displayed with a viewer update each.
void BM_DirectTransforms1000(benchmark::State& state)
{
    Scene& scene = Scene::get();
    const std::vector<TopoDS_Shape> boxes = smallBoxes();
    gp_Trsf t;
    t.SetTranslation(gp_Vec(0, 0, 10));
    const Handle(AIS_InteractiveContext) context = scene.view()->Display().m_hContext;
    const Quantity_Color color = *velum::legacyColor(scene.view()->Drawing().m_curLayer.color);
    const Graphic3d_MaterialAspect material(*velum::legacyMaterial(19));
    for (auto _ : state) {
        state.PauseTiming();
        for (const TopoDS_Shape& b : boxes)
            scene.add(b);
        scene.view()->Display().m_hView->Redraw();
        std::vector<Handle(AIS_Shape)> made;
        state.ResumeTiming();
        for (const TopoDS_Shape& b : boxes) {
            BRepBuilderAPI_Transform moved(b, t, false);
            Handle(AIS_Shape) copy = new AIS_Shape(moved.Shape());
            context->SetDisplayMode(copy, 1, false);
            context->SetMaterial(copy, material, false);
            context->SetColor(copy, color, false);
            context->Display(copy, true);
            made.push_back(copy);
        }
        state.PauseTiming();
        for (const Handle(AIS_Shape) & m : made)
            context->Remove(m, false);
        scene.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirectTransforms1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of the arguments before the benchmarks are run.
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* anchor) {
        // Both figures must be positive before a ratio is printed, which also rules out a division
        // by zero. A time of 110 against 100 prints 1.100.
        const double a = reporter.perCall[ours], b = reporter.perCall[anchor];
        if (a > 0 && b > 0)
            std::printf("%s / %s time ratio: %.3f (goal: at most 1.10)\n", ours, anchor, a / b);
    };
    // The same Union time is set against two anchors: the bare fuse, and the fuse with the result
    // shown and the operands removed.
    ratio("BM_UnionThroughDispatch", "BM_KernelFuse");
    ratio("BM_UnionThroughDispatch", "BM_KernelFuseAndShow");
    ratio("BM_Copy1000ThroughDispatch/iterations:3", "BM_DirectTransforms1000/iterations:3");
    benchmark::Shutdown();
    return 0;
}
