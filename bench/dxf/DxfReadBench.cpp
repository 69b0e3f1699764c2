// Read speed of the DXF reader on one large real-world file: the ENTITIES
// sections of a few hundred librecad-data files joined into one.
#include "tests/control/files/dxf/DxfRawCount.h"
#include "tests/control/files/dxf/DxfWalkDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The group lines between 2/ENTITIES and its 0/ENDSEC, line ends as in the file.
std::string entitiesBody(const std::string& text)
{
    const std::vector<std::string> lines = dxfRawLines(text);
    std::string out;
    bool inside = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        if (!inside) {
            if (code == 0 && lines[i + 1] == "SECTION" && i + 3 < lines.size() && lines[i + 3] == "ENTITIES") {
                inside = true;
                i += 2;
            }
            continue;
        }
        if (code == 0 && lines[i + 1] == "ENDSEC")
            break;
        out += lines[i] + "\r\n" + lines[i + 1] + "\r\n";
    }
    return out;
}

class LargeDxf {
public:
    LargeDxf()
    {
        const std::vector<std::string> files = librecadDxfFiles();
        if (files.empty())
            return;
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velum-dxf-bench-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            return;
        dir_ = buf.data();
        path_ = dir_ + "/large.dxf";
        // The 300 largest entity sections of the package, about 11 MB.
        std::vector<std::string> bodies;
        for (const std::string& file : files)
            bodies.push_back(entitiesBody(dxfReadFileBytes(file)));
        std::sort(bodies.begin(), bodies.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        bodies.resize(std::min<size_t>(bodies.size(), 300));
        std::ofstream out(path_, std::ios::binary);
        out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
        for (const std::string& body : bodies)
            out << body;
        out << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
        out.close();
        size_ = static_cast<int64_t>(dxfReadFileBytes(path_).size());
    }
    ~LargeDxf()
    {
        if (!path_.empty())
            std::remove(path_.c_str());
        if (!dir_.empty())
            rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }
    int64_t size() const { return size_; }

private:
    std::string dir_;
    std::string path_;
    int64_t size_ = 0;
};

const LargeDxf& largeDxf()
{
    static LargeDxf file;
    return file;
}

void BM_DxfWalkEntities(benchmark::State& state)
{
    const LargeDxf& f = largeDxf();
    if (f.path().empty()) {
        state.SkipWithError("librecad-data is not installed");
        return;
    }
    long entities = 0;
    for (auto _ : state) {
        const DxfWalkResult w = walkDxfFile(f.path().c_str());
        for (const auto& e : w.entities)
            entities += e.second;
        benchmark::DoNotOptimize(w.lineChecksum);
    }
    state.SetBytesProcessed(state.iterations() * f.size());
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
