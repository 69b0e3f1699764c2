// The native archive at 1,000 and 10,000 entities against its anchor: the
// same shapes written with BRepTools and deflated with zlib (level 8) into one
// file, and read back the same way. Prints our time over the anchor's for
// saving and for reading the archive whole (the parse step of OpenVlx), and
// the time of a whole OpenVlx into a view with its viewer. Run it with a
// display (the first argument is the number of rounds, 5 by default; "files"
// after it leaves out the OpenVlx into a view):
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/files/bench_archive [rounds [files]]
#include "tests/support/QtApp.h"

#include "control/files/archive/VlxArchive.h"
#include "control/files/archive/VlxArchiveReader.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneWindows.h"
#include "control/shell/CVelumCtrl.h"
#include "platform/files/TempFolder.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_FormatVersion.hxx>
#include <zlib.h>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

vsys::TempFolder& work()
{
    static vsys::TempFolder folder("velumbench");
    return folder;
}

// Spheres, boxes and lines in turn, each in a place of its own.
std::vector<TopoDS_Shape> makeShapes(size_t n)
{
    std::vector<TopoDS_Shape> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i % 100) * 30.0, y = static_cast<double>(i / 100) * 30.0;
        switch (i % 3) {
        case 0: out.push_back(BRepPrimAPI_MakeSphere(gp_Pnt(x, y, 0), 10).Shape()); break;
        case 1: out.push_back(BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0), 10, 12, 14).Shape()); break;
        default: out.push_back(BRepBuilderAPI_MakeEdge(gp_Pnt(x, y, 0), gp_Pnt(x + 20, y + 5, 3)).Shape()); break;
        }
    }
    return out;
}

const std::vector<TopoDS_Shape>& shapes(size_t n)
{
    static std::map<size_t, std::vector<TopoDS_Shape>> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, makeShapes(n)).first;
    return it->second;
}

// A view without a window holding the shapes as entities (saving reads only the tables).
std::unique_ptr<CSceneView> viewOf(size_t n)
{
    testsupport::qtApp();
    auto view = std::make_unique<CSceneView>();
    int32_t id = 1;
    for (const TopoDS_Shape& s : shapes(n)) {
        CENTITYRECORD r;
        r.object = new AIS_Shape(s);
        r.identifier = id++;
        r.layer = "0";
        r.type = s.ShapeType() == TopAbs_EDGE ? ENTITY_LINE : ENTITY_SPHERE;
        r.color = 260;
        r.width = 0.1;
        view->Drawing().m_entities.Add(r);
    }
    CLAYERRECORD zero;
    zero.name = "0";
    view->Drawing().m_layers.Add(zero);
    return view;
}

std::string archivePath(size_t n) { return work().file("bench" + std::to_string(n) + ".vlx"); }
std::string anchorPath(size_t n) { return work().file("anchor" + std::to_string(n) + ".bin"); }

// Each shape's BREP text deflated on its own and appended to one file, with its sizes.
bool writeAnchor(size_t n)
{
    std::vector<Bytef> packed;
    FILE* f = std::fopen(anchorPath(n).c_str(), "wb");
    if (!f)
        return false;
    for (const TopoDS_Shape& s : shapes(n)) {
        std::ostringstream out;
        BRepTools::Write(s, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_1);
        const std::string text = out.str();
        z_stream z{};
        deflateInit2(&z, 8, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        packed.resize(deflateBound(&z, text.size()));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        deflate(&z, Z_FINISH);
        const uint32_t sizes[2] = {static_cast<uint32_t>(text.size()), static_cast<uint32_t>(z.total_out)};
        deflateEnd(&z);
        std::fwrite(sizes, sizeof sizes, 1, f);
        std::fwrite(packed.data(), 1, sizes[1], f);
    }
    return std::fclose(f) == 0;
}

// One run of each path; true when it did what it should.
bool saveVlx(const CSceneView& view, size_t n) { return SaveVlxArchive(view, archivePath(n)); }

bool readVlx(size_t n)
{
    VlxArchiveContent content;
    return ReadVlxArchive(archivePath(n), content) && content.entities.size() == n;
}

bool readAnchor(size_t n)
{
    std::vector<Bytef> packed;
    std::string text;
    FILE* f = std::fopen(anchorPath(n).c_str(), "rb");
    if (!f)
        return false;
    std::vector<TopoDS_Shape> read;
    uint32_t sizes[2];
    while (std::fread(sizes, sizeof sizes, 1, f) == 1) {
        packed.resize(sizes[1]);
        if (std::fread(packed.data(), 1, sizes[1], f) != sizes[1])
            break;
        text.resize(sizes[0]);
        z_stream z{};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = packed.data();
        z.avail_in = sizes[1];
        z.next_out = reinterpret_cast<Bytef*>(text.data());
        z.avail_out = sizes[0];
        inflate(&z, Z_FINISH);
        inflateEnd(&z);
        std::istringstream in(text);
        TopoDS_Shape s;
        BRep_Builder b;
        BRepTools::Read(s, in, b);
        read.push_back(s);
    }
    std::fclose(f);
    return read.size() == n;
}

double millis(const std::function<bool()>& run)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (!run())
        std::fprintf(stderr, "a run failed\n");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Our path and its anchor in turn, several rounds, so that a busy machine
// weighs on both alike; the medians and their ratio.
void compare(
    const char* what, size_t n, int rounds, const std::function<bool()>& ours, const std::function<bool()>& anchor)
{
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(millis(ours));
        b.push_back(millis(anchor));
    }
    std::printf("%-6s %6zu entities: ours %8.1f ms, anchor %8.1f ms, ratio %.2f (goal: at most 1.2)\n", what, n,
        median(a), median(b), median(a) / median(b));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    testsupport::qtApp();
    for (size_t n : {size_t(1000), size_t(10000)}) {
        std::unique_ptr<CSceneView> view = viewOf(n);
        compare(
            "save", n, rounds, [&] { return saveVlx(*view, n); }, [&] { return writeAnchor(n); });
        compare(
            "read", n, rounds, [&] { return readVlx(n); }, [&] { return readAnchor(n); });
    }

    if (argc > 2 && std::string(argv[2]) == "files")
        return 0;
    // A whole OpenVlx into a control with its viewer: parse, presentations, display, fit.
    QWidget frame;
    frame.resize(800, 600);
    frame.show();
    CVelumCtrl* ctrl = new CVelumCtrl;
    if (ctrl->activate(&frame, 0, 0, 800, 600) != vsys::S_OK || !g_pSceneView ||
        g_pSceneView->Display().m_hView.IsNull()) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        ctrl->release();
        return 1;
    }
    testsupport::settle();
    for (size_t n : {size_t(1000), size_t(10000)}) {
        std::vector<double> t;
        for (int r = 0; r < std::min(rounds, 3); ++r)
            t.push_back(millis([&] { return OpenVlxArchive(*g_pSceneView, archivePath(n)); }));
        std::printf("OpenVlx with display %6zu entities: %8.1f ms\n", n, median(t));
    }
    ctrl->release();
    return 0;
}
