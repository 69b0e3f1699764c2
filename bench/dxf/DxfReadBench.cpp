// Read speed of the DXF reader on one large real-world file: the ENTITIES
// sections of a few hundred librecad-data files joined into one.
#include "bench/dxf/LargeDxf.h"
#include "tests/control/dxf/DxfWalkDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using dxfbench::largeDxf;
using dxfbench::LargeDxf;

// The first largeDxf() call builds the joined file, which happens here before the timed loop, so
// its cost stays out of the result.
void BM_DxfWalkEntities(benchmark::State& state)
{
    const LargeDxf& f = largeDxf();
    // The path stays empty when the LargeDxf constructor returned before it had a file to write.
    if (f.path().empty()) {
        state.SkipWithError("librecad-data is not installed");
        return;
    }
    long entities = 0;
    for (auto _ : state) {
        const DxfWalkResult w = walkDxfFile(f.path().c_str());
        for (const auto& e : w.entities)
            entities += e.second;
        // Keeps the walk's result in use, so the optimizer can't drop work that only feeds the
        // checksum.
        benchmark::DoNotOptimize(w.lineChecksum);
    }
    state.SetBytesProcessed(state.iterations() * f.size());
    // The sum covers all iterations, so dividing gives the entities of one walk.
    state.counters["entities"] = benchmark::Counter(static_cast<double>(entities) / state.iterations());
    state.counters["MB"] = static_cast<double>(f.size()) / 1e6;
}
BENCHMARK(BM_DxfWalkEntities)->Unit(benchmark::kMillisecond);

void BM_DxfReadGroups(benchmark::State& state)
{
    const LargeDxf& f = largeDxf();
    if (f.path().empty()) {
        state.SkipWithError("librecad-data is not installed");
        return;
    }
    char value[CDxfGroupReader::kValueCapacity];
    for (auto _ : state) {
        // Each iteration needs its own reader, since the loop below runs the last one to its end;
        // opening and closing are therefore timed too.
        CDxfGroupReader* r = DxfOpen(f.path().c_str());
        int32_t code = 0;
        long groups = 0;
        while (!r->atEnd()) {
            DxfReadGroup(r, code, value);
            ++groups;
        }
        benchmark::DoNotOptimize(groups);
        DxfClose(r);
    }
    state.SetBytesProcessed(state.iterations() * f.size());
}
BENCHMARK(BM_DxfReadGroups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
