// How the DXF import's work grows with the file: a TABLES section of many empty
// tables, and one LWPOLYLINE of many vertices built into its wire, each at two
// sizes. Each size also times a plain read of the same file's groups, the
// anchor that grows with the file alone, and for the polyline the kernel
// making its edges with no wire; the program prints how much each timing
// grows from the small size to the large one.
#include "control/dxf/DxfReader.h"
#include "control/files/dxfimport/DxfEntityShapes.h"
#include "control/files/dxfimport/DxfImportModel.h"
#include "platform/files/TempFolder.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int kFewTables = 10'000, kManyTables = 40'000;
constexpr int kFewVertices = 10'000, kManyVertices = 100'000;

const vsys::TempFolder& folder()
{
    static vsys::TempFolder dir;
    return dir;
}

std::string writeFile(const std::string& name, const std::string& content)
{
    const std::string path = folder().path() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// n empty LAYER tables: each entry search finds nothing in its own table.
const std::string& tablesFile(int n)
{
    static std::map<int, std::string> paths;
    std::string& path = paths[n];
    if (path.empty()) {
        std::string s = "0\nSECTION\n2\nTABLES\n";
        for (int i = 0; i < n; ++i)
            s += "0\nTABLE\n2\nLAYER\n70\n0\n0\nENDTAB\n";
        s += "0\nENDSEC\n0\nEOF\n";
        path = writeFile("tables-" + std::to_string(n) + ".dxf", s);
    }
    return path;
}

// One open LWPOLYLINE of n vertices along a spiral, every eighth segment a bulge arc.
const std::string& polylineFile(int n)
{
    static std::map<int, std::string> paths;
    std::string& path = paths[n];
    if (path.empty()) {
        std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(n) + "\n70\n0\n";
        char buf[96];
        for (int i = 0; i < n; ++i) {
            const double a = i * 0.01, r = 10.0 + i * 0.001;
            std::snprintf(buf, sizeof buf, "10\n%.9f\n20\n%.9f\n", r * std::cos(a), r * std::sin(a));
            s += buf;
            if (i % 8 == 0)
                s += "42\n0.1\n";
        }
        s += "0\nENDSEC\n0\nEOF\n";
        path = writeFile("polyline-" + std::to_string(n) + ".dxf", s);
    }
    return path;
}

void readGroups(benchmark::State& state, const std::string& path)
{
    char value[CDxfGroupReader::kValueCapacity];
    for (auto _ : state) {
        CDxfGroupReader* r = DxfOpen(path.c_str());
        int32_t code = 0;
        long groups = 0;
        while (!r->atEnd()) {
            DxfReadGroup(r, code, value);
            ++groups;
        }
        benchmark::DoNotOptimize(groups);
        DxfClose(r);
    }
}

void BM_EmptyTablesImportRead(benchmark::State& state)
{
    const std::string& path = tablesFile(static_cast<int>(state.range(0)));
    DxfImportFile parsed;
    for (auto _ : state) {
        if (ReadDxfForImport(path, parsed) != DxfReadStatus::Ok)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(parsed.layers.size());
    }
}
BENCHMARK(BM_EmptyTablesImportRead)->Arg(kFewTables)->Arg(kManyTables)->Unit(benchmark::kMillisecond);

void BM_EmptyTablesGroups(benchmark::State& state) { readGroups(state, tablesFile(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_EmptyTablesGroups)->Arg(kFewTables)->Arg(kManyTables)->Unit(benchmark::kMillisecond);

void BM_PolylineReadAndBuild(benchmark::State& state)
{
    const std::string& path = polylineFile(static_cast<int>(state.range(0)));
    DxfImportFile parsed;
    for (auto _ : state) {
        if (ReadDxfForImport(path, parsed) != DxfReadStatus::Ok || parsed.entities.size() != 1) {
            state.SkipWithError("the file was not read");
            break;
        }
        const TopoDS_Wire wire = DxfPolylineWire(std::get<DxfImportPolyline>(parsed.entities[0].data));
        if (wire.IsNull())
            state.SkipWithError("no wire was built");
        benchmark::DoNotOptimize(wire.TShape().get());
    }
}
BENCHMARK(BM_PolylineReadAndBuild)->Arg(kFewVertices)->Arg(kManyVertices)->Unit(benchmark::kMillisecond);

// The same file read and its segments made as edges, with no wire.
void BM_PolylineReadAndEdges(benchmark::State& state)
{
    const std::string& path = polylineFile(static_cast<int>(state.range(0)));
    DxfImportFile parsed;
    for (auto _ : state) {
        if (ReadDxfForImport(path, parsed) != DxfReadStatus::Ok || parsed.entities.size() != 1) {
            state.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(DxfPolylineEdges(std::get<DxfImportPolyline>(parsed.entities[0].data)).size());
    }
}
BENCHMARK(BM_PolylineReadAndEdges)->Arg(kFewVertices)->Arg(kManyVertices)->Unit(benchmark::kMillisecond);

void BM_PolylineGroups(benchmark::State& state) { readGroups(state, polylineFile(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_PolylineGroups)->Arg(kFewVertices)->Arg(kManyVertices)->Unit(benchmark::kMillisecond);

void printGrowth(benchsupport::RatioReporter& reporter, const char* name, int few, int many)
{
    const double small = reporter.perCall[std::string(name) + "/" + std::to_string(few)];
    const double large = reporter.perCall[std::string(name) + "/" + std::to_string(many)];
    if (small > 0 && large > 0)
        std::printf("%-26s %7d -> %7d: time grows %.2fx (size %.1fx)\n", name, few, many, large / small,
            static_cast<double>(many) / few);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printGrowth(reporter, "BM_EmptyTablesImportRead", kFewTables, kManyTables);
    printGrowth(reporter, "BM_EmptyTablesGroups", kFewTables, kManyTables);
    printGrowth(reporter, "BM_PolylineReadAndBuild", kFewVertices, kManyVertices);
    printGrowth(reporter, "BM_PolylineReadAndEdges", kFewVertices, kManyVertices);
    printGrowth(reporter, "BM_PolylineGroups", kFewVertices, kManyVertices);
    return 0;
}
