// Cost of one registration (Register under a new identifier) and of one
// lookup by identifier at 1,000 and 50,000 entities. The table needs no
// window: the view here is never created, so nothing is displayed and the
// first-entity resize has no control to read. The view class still wants the
// host's application object, so run it with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/entities/bench_entities
#include "tests/support/QtApp.h"

#include "control/scene/CSceneView.h"
#include "control/scene/EntityLookup.h"
#include "control/shell/ControlGlobals.h"
#include "platform/runtime/Random15.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::vector<Handle(AIS_Shape)> makeObjects(size_t n)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
    std::vector<Handle(AIS_Shape)> objects;
    objects.reserve(n);
    for (size_t i = 0; i < n; ++i)
        objects.push_back(new AIS_Shape(box));
    return objects;
}

void registerAll(CSceneView& view, const std::vector<Handle(AIS_Shape)>& objects)
{
    for (const Handle(AIS_Shape) & o : objects) {
        view.Drawing().Register(o, ENTITY_BOX, 0);
    }
}

void BM_Register(benchmark::State& state)
{
    testsupport::qtApp();
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<Handle(AIS_Shape)> objects = makeObjects(n);
    vsys::seedRandom(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<CSceneView>();
        g_pSceneView = view.get();
        state.ResumeTiming();
        registerAll(*view, objects);
        state.PauseTiming();
        benchmark::DoNotOptimize(view->Drawing().m_entities.GetSize());
        g_pSceneView = nullptr;
        view.reset();
        state.ResumeTiming();
    }
    state.counters["per_registration"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Register)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Identifiers to look up, in a random order drawn before timing: `draws` picks
// among `pool` records chosen at random from the table (all records when the
// pool is at least the table).
std::vector<int32_t> randomIds(const CEntityArray& table, size_t pool, size_t draws)
{
    vsys::Random15 rng(3);
    auto next = [&](size_t below) {
        return static_cast<size_t>(((static_cast<uint32_t>(rng.next()) << 15) | rng.next()) % below);
    };
    const size_t n = static_cast<size_t>(table.GetSize());
    std::vector<int> positions;
    for (size_t i = 0; i < std::min(pool, n); ++i)
        positions.push_back(static_cast<int>(pool >= n ? i : next(n)));
    std::vector<int32_t> ids;
    for (size_t i = 0; i < draws; ++i)
        ids.push_back(table[positions[next(positions.size())]].identifier);
    return ids;
}

void lookupAtRandom(benchmark::State& state, size_t pool)
{
    testsupport::qtApp();
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<Handle(AIS_Shape)> objects = makeObjects(n);
    vsys::seedRandom(2);
    auto view = std::make_unique<CSceneView>();
    g_pSceneView = view.get();
    registerAll(*view, objects);
    const CEntityArray& table = view->Drawing().m_entities;
    const std::vector<int32_t> ids = randomIds(table, pool, 4096);
    size_t k = 0;
    Handle(AIS_Shape) found;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindEntity(ids[k], table, found));
        k = (k + 1) & 4095;
    }
    state.counters["per_lookup"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    g_pSceneView = nullptr;
}

// The table's own cost at scale: the same number (1,000) of entities in use
// at both sizes, so only the size of the table differs.
void BM_LookupAtRandom(benchmark::State& state) { lookupAtRandom(state, 1000); }
BENCHMARK(BM_LookupAtRandom)->Arg(1000)->Arg(50000);

// Any of the table's entities: at 50,000 the objects no longer fit the
// processor's caches, and handing out an object's handle touches it.
void BM_LookupAnyEntityAtRandom(benchmark::State& state) { lookupAtRandom(state, SIZE_MAX); }
BENCHMARK(BM_LookupAnyEntityAtRandom)->Arg(1000)->Arg(50000);

// The index alone: the position of the first record, no record or object touched.
void BM_FindFirstAtRandom(benchmark::State& state)
{
    testsupport::qtApp();
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<Handle(AIS_Shape)> objects = makeObjects(n);
    vsys::seedRandom(2);
    auto view = std::make_unique<CSceneView>();
    registerAll(*view, objects);
    const CEntityArray& table = view->Drawing().m_entities;
    const std::vector<int32_t> ids = randomIds(table, SIZE_MAX, 4096);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.FindFirst(ids[k]));
        k = (k + 1) & 4095;
    }
}
BENCHMARK(BM_FindFirstAtRandom)->Arg(1000)->Arg(50000);

// For scale: the scan from the first record that the table replaces.
void BM_LinearScanAtRandom(benchmark::State& state)
{
    testsupport::qtApp();
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<Handle(AIS_Shape)> objects = makeObjects(n);
    vsys::seedRandom(2);
    auto view = std::make_unique<CSceneView>();
    registerAll(*view, objects);
    const CEntityArray& table = view->Drawing().m_entities;
    const std::vector<int32_t> ids = randomIds(table, SIZE_MAX, 4096);
    size_t k = 0;
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < table.GetSize() && found < 0; ++i)
            if (table[i].identifier == ids[k])
                found = i;
        benchmark::DoNotOptimize(found);
        k = (k + 1) & 4095;
    }
}
BENCHMARK(BM_LinearScanAtRandom)->Arg(1000)->Arg(50000);

} // namespace

BENCHMARK_MAIN();
