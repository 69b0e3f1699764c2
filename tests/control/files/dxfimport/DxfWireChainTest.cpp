// The polyline wire grown through the chain is the wire the kernel's builder
// makes of the same edges, down to shared vertices, their points and
// tolerances, edge orientations and the closed flag: on every polyline of
// librecad-data and on hand-made ones that close, nearly close or touch
// themselves.
#include "tests/control/dxf/DxfRawCount.h"

#include "control/files/dxfimport/DxfEntityShapes.h"
#include "control/files/dxfimport/DxfWireChain.h"

#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Every fact of the wire that the builder decides, as text: edges in order
// with orientation and range, each vertex by first appearance with its
// orientation, point and tolerance (exactly, in hexadecimal).
std::string describe(const TopoDS_Wire& w)
{
    std::ostringstream os;
    os << std::hexfloat << "closed " << w.Closed() << "\n";
    std::map<const void*, int> seen;
    for (TopoDS_Iterator e(w); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Value());
        double f = 0, l = 0;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(edge, f, l);
        os << "edge " << edge.Orientation() << " " << (c.IsNull() ? "-" : c->DynamicType()->Name()) << " " << f << " "
           << l << " tol " << BRep_Tool::Tolerance(edge) << "\n";
        for (TopoDS_Iterator v(edge); v.More(); v.Next()) {
            const TopoDS_Vertex& vertex = TopoDS::Vertex(v.Value());
            const auto at = seen.emplace(vertex.TShape().get(), static_cast<int>(seen.size())).first->second;
            const gp_Pnt p = BRep_Tool::Pnt(vertex);
            os << "  v" << at << " " << vertex.Orientation() << " " << p.X() << " " << p.Y() << " " << p.Z() << " tol "
               << BRep_Tool::Tolerance(vertex) << " param " << BRep_Tool::Parameter(vertex, edge) << "\n";
        }
    }
    return os.str();
}

std::string byKernel(const DxfImportPolyline& p)
{
    BRepBuilderAPI_MakeWire wire;
    for (const TopoDS_Edge& e : DxfPolylineEdges(p))
        wire.Add(e);
    return wire.IsDone() ? describe(wire.Wire()) : "not done";
}

// The chain's wire, or "refused" when it handed the polyline back.
std::string byChain(const DxfImportPolyline& p)
{
    DxfWireChain chain;
    for (const TopoDS_Edge& e : DxfPolylineEdges(p))
        if (!chain.add(e))
            return "refused";
    return chain.isEmpty() ? "not done" : describe(chain.wire());
}

CDXFVERTEX v(double x, double y, double bulge)
{
    CDXFVERTEX r;
    r.x = x;
    r.y = y;
    r.bulge = bulge;
    return r;
}

DxfImportPolyline polyline(std::vector<CDXFVERTEX> v, bool closed)
{
    DxfImportPolyline p;
    p.vertices = std::move(v);
    p.closed = closed;
    return p;
}

} // namespace

TEST(DxfWireChain, HandMadePolylinesGiveTheKernelsWire)
{
    const double e = 3e-8; // within the vertices' tolerance
    struct Case {
        const char* name;
        DxfImportPolyline p;
        bool chained; // false: the chain hands it back to the kernel's builder
    } cases[] = {
        {"open square", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(0, 10, 0)}, false), true},
        {"closed square", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(0, 10, 0)}, true), true},
        {"open, last on first", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(0, 0, 0)}, false), true},
        {"closed, last on first", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(0, 0, 0)}, true), true},
        {"open, last near first", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(e, e, 0)}, false), true},
        {"bulges, closed", polyline({v(0, 0, 0.5), v(10, 0, -0.3), v(10, 10, 1), v(0, 10, 0.2)}, true), true},
        {"a segment too short to make", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 1e-9, 0), v(10, 10, 0)}, false), true},
        {"passes through its start", polyline({v(0, 0, 0), v(10, 0, 0), v(10, 10, 0), v(0, 0, 0), v(-10, 0, 0)}, false),
            false},
        {"figure eight",
            polyline({v(0, 0, 0), v(10, 10, 0), v(10, 0, 0), v(0, 10, 0), v(0, 0, 0), v(5, 5, 0), v(0, 10, 0)}, false),
            false},
        {"back and forth", polyline({v(0, 0, 0), v(10, 0, 0), v(0, 0, 0), v(10, 0, 0)}, false), false},
        {"one vertex", polyline({v(1, 1, 0)}, true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string chain = byChain(c.p);
        EXPECT_EQ(chain != "refused", c.chained);
        if (chain != "refused") {
            EXPECT_EQ(chain, byKernel(c.p));
        }
        EXPECT_EQ(DxfPolylineWire(c.p).IsNull(), byKernel(c.p) == "not done");
    }
}

TEST(DxfWireChain, EveryLibrecadPolylineGivesTheKernelsWire)
{
    const std::vector<std::string> files = librecadDxfFiles();
    if (files.empty())
        GTEST_SKIP() << "librecad-data is not installed (apt-get install librecad-data)";
    int compared = 0;
    for (const std::string& path : files) {
        DxfImportFile model;
        if (ReadDxfForImport(path, model) != DxfReadStatus::Ok)
            continue;
        for (const DxfImportEntity& entity : model.entities)
            if (const auto* p = std::get_if<DxfImportPolyline>(&entity.data)) {
                SCOPED_TRACE(path);
                EXPECT_EQ(byChain(*p), byKernel(*p));
                ++compared;
            }
    }
    EXPECT_GT(compared, 200);
}
