// BREP members: shapes written as format version 1 text without triangles,
// read back to the same shapes, by us and by the kernel's file reader in a
// process of its own.
#include "control/files/archive/VlxBrep.h"

#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ShapeMeasures.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

using namespace velum;

namespace {

// A null shape keeps these defaults. Real shape types count up from 0, so -1 can't match one, and
// a shape that fails to read back shows up as a type mismatch in expectSame.
struct Measures {
    int type = -1, faces = 0, edges = 0, vertices = 0;
    double volume = 0, area = 0, length = 0;
    double box[6] = {0, 0, 0, 0, 0, 0};
};

Measures measure(const TopoDS_Shape& s)
{
    Measures m;
    if (s.IsNull())
        return m;
    m.type = static_cast<int>(s.ShapeType());
    m.faces = testsupport::count(s, TopAbs_FACE);
    m.edges = testsupport::count(s, TopAbs_EDGE);
    m.vertices = testsupport::count(s, TopAbs_VERTEX);
    m.volume = testsupport::volume(s);
    m.area = testsupport::area(s);
    m.length = testsupport::length(s);
    Bnd_Box b;
    BRepBndLib::Add(s, b, Standard_False); // geometry, not a mesh the shape may carry
    // Bnd_Box::Get throws on a void box, so a shape without geometry keeps the six zeros.
    if (!b.IsVoid())
        b.Get(m.box[0], m.box[1], m.box[2], m.box[3], m.box[4], m.box[5]);
    return m;
}

// Compares two measurements rather than the shapes themselves. Type and counts must match exactly;
// the reals may differ slightly. The label names the failing shape, as the callers run this in
// loops.
void expectSame(const Measures& a, const Measures& b, const std::string& what)
{
    EXPECT_EQ(a.type, b.type) << what;
    EXPECT_EQ(a.faces, b.faces) << what;
    EXPECT_EQ(a.edges, b.edges) << what;
    EXPECT_EQ(a.vertices, b.vertices) << what;
    // The tolerance is absolute near zero and relative for large values. The 10 x 20 x 30.5 box
    // has volume 6100 and may differ by about 6.1e-6, while an edge with volume 0 may differ by
    // 1e-9.
    EXPECT_NEAR(a.volume, b.volume, 1e-9 * (1 + std::abs(a.volume))) << what;
    EXPECT_NEAR(a.area, b.area, 1e-9 * (1 + std::abs(a.area))) << what;
    EXPECT_NEAR(a.length, b.length, 1e-9 * (1 + std::abs(a.length))) << what;
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a.box[i], b.box[i], 1e-9 * (1 + std::abs(a.box[i]))) << what << " box " << i;
}

// Supplies both the round trip and the separate-process test, from solids down to a lone vertex,
// so a shape added here is covered by both.
std::vector<std::pair<std::string, TopoDS_Shape>> builtShapes()
{
    std::vector<std::pair<std::string, TopoDS_Shape>> out;
    out.emplace_back("box", BRepPrimAPI_MakeBox(gp_Pnt(-5, 2, 0.1), 10, 20, 30.5).Shape());
    out.emplace_back("sphere", BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 20).Shape());
    out.emplace_back("torus", BRepPrimAPI_MakeTorus(50, 7.25).Shape());
    out.emplace_back("fused",
        BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(10, 10, 10).Shape(), BRepPrimAPI_MakeSphere(gp_Pnt(10, 10, 10), 4).Shape())
            .Shape());
    // Coordinates from 1e-3 to 1e6 in one edge put numbers of very different size through the
    // text.
    out.emplace_back("edge", BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1e-3, 7, 1e6)).Shape());
    out.emplace_back("circle", BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(3, 4, 5), gp_Dir(0, 1, 1)), 50)).Shape());
    out.emplace_back("vertex", BRepBuilderAPI_MakeVertex(gp_Pnt(0.1, -0.2, 1e-7)).Shape());
    BRepBuilderAPI_MakeWire w(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge(),
        BRepBuilderAPI_MakeEdge(gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0)).Edge());
    out.emplace_back("wire", w.Shape());
    TopoDS_Compound c;
    BRep_Builder b;
    // MakeCompound gives c its underlying shape, so it has to run before the first Add.
    b.MakeCompound(c);
    b.Add(c, w.Shape());
    b.Add(c, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 5), gp_Pnt(1, 1, 5)).Shape());
    out.emplace_back("wire compound", c);
    return out;
}

const char* kOcctData = "/usr/share/opencascade/data/occ/";

} // namespace

// A text that can't be read gives a null shape, which measures as type -1 and so fails the
// comparison with the shape that was written.
TEST(VlxBrep, BuiltShapesComeBackTheSame)
{
    for (const auto& [name, shape] : builtShapes()) {
        std::string text;
        ASSERT_TRUE(BrepMemberText(shape, text)) << name;
        // rfind with position 0 matches only at the very start, so the text has to begin with the
        // line break and then the version line.
        EXPECT_EQ(text.rfind("\nCASCADE Topology V1, (c) Matra-Datavision", 0), 0u) << name;
        expectSame(measure(shape), measure(ShapeFromBrepMember(text)), name);
    }
}

TEST(VlxBrep, RealBrepFilesComeBackTheSame)
{
    for (const char* file : {"solid.brep", "bottle.brep", "face.brep", "edge.brep", "shell1.brep", "wing.brep",
             "Room.brep", "mal_vis.brep", "Pump_Nut.brep"}) {
        TopoDS_Shape original;
        BRep_Builder b;
        // The data files are required: if one is missing the test fails here and names the
        // package, rather than skipping.
        ASSERT_TRUE(BRepTools::Read(original, (std::string(kOcctData) + file).c_str(), b)) << file << " (occt-misc)";
        std::string text;
        ASSERT_TRUE(BrepMemberText(original, text)) << file;
        expectSame(measure(original), measure(ShapeFromBrepMember(text)), file);
    }
}

TEST(VlxBrep, TrianglesAreNeverWritten)
{
    TopoDS_Shape s = BRepPrimAPI_MakeSphere(20).Shape();
    // The mesher stores its triangles in the faces of s itself, so s carries them into both
    // writers below even though the mesh object is not used again.
    BRepMesh_IncrementalMesh mesh(s, 0.1);
    ASSERT_TRUE(mesh.IsDone());
    std::string text;
    ASSERT_TRUE(BrepMemberText(s, text));
    // The section header must still be there with a count of 0; the line breaks on both sides keep
    // a count such as 10 from matching.
    EXPECT_NE(text.find("\nTriangulations 0\n"), std::string::npos);
    // The kernel's default writes them, with a version line older kernels do not know.
    std::ostringstream dflt;
    BRepTools::Write(s, dflt);
    EXPECT_NE(dflt.str().find("CASCADE Topology V3"), std::string::npos);
    EXPECT_GT(dflt.str().size(), text.size() * 2);
}

// BrepProbe shares no state with this process, so only what is in the file can make its
// measurements agree with ours.
TEST(VlxBrep, TheKernelsFileReaderInAnotherProcessReadsMembers)
{
    vsys::TempFolder t("brep");
    for (const auto& [name, shape] : builtShapes()) {
        std::string text;
        ASSERT_TRUE(BrepMemberText(shape, text));
        const std::string file = t.file("member.brep");
        testsupport::writeFile(file, text);
        int status = 0;
        const std::string out = testsupport::runCommand(std::string(BREP_PROBE) + " " + file, status);
        // The probe exits with 1 after printing "unreadable", or with 2 on a wrong argument count,
        // so its output goes into the message.
        ASSERT_EQ(status, 0) << name << ": " << out;
        const Measures m = measure(shape);
        char expected[256];
        // This format has to stay the same as the probe's printf, line break included, because the
        // strings are compared whole. For the box it gives "2 6 12 8 6100.000000 2230.000000": a
        // solid, 6 faces, 12 edges, 8 vertices, then volume and area.
        std::snprintf(expected, sizeof expected, "%d %d %d %d %.6f %.6f\n", m.type, m.faces, m.edges, m.vertices,
            m.volume, m.area);
        EXPECT_EQ(out, expected) << name;
    }
}

TEST(VlxBrep, NumbersIgnoreACommaLocale)
{
    TopoDS_Shape s = BRepPrimAPI_MakeSphere(gp_Pnt(0.5, 1.25, -3.5), 20.125).Shape();
    std::string plain;
    // Written before the locale changes, this is the reference for the text written under the
    // comma locale.
    ASSERT_TRUE(BrepMemberText(s, plain));
    // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::string comma;
    const bool written = BrepMemberText(s, comma);
    const Measures back = measure(ShapeFromBrepMember(plain));
    // The locale belongs to the whole process and a failed ASSERT leaves the test at once, so it
    // is restored before the first check. The results are held in variables until then.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(written);
    EXPECT_EQ(comma, plain);
    expectSame(measure(s), back, "read under the comma locale");
}

TEST(VlxBrep, TextThatIsNotBrepGivesANullShape)
{
    std::string good;
    ASSERT_TRUE(BrepMemberText(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), good));
    std::vector<std::string> bad = {
        "", "garbage", "CASCADE Topology V1, (c) Matra-Datavision\n", std::string(100, '\0')};
    // Cuts at a quarter, at half and 40 bytes before the end give texts that start well and break
    // off, the last one close to complete.
    for (size_t cut : {good.size() / 4, good.size() / 2, good.size() - 40})
        bad.push_back(good.substr(0, cut));
    for (const std::string& text : bad)
        EXPECT_TRUE(ShapeFromBrepMember(text).IsNull()) << text.substr(0, 60);

    // Writing a null shape succeeds and reads back as null, so a null result alone does not tell a
    // stored null shape from a text that could not be read.
    std::string nullText;
    ASSERT_TRUE(BrepMemberText(TopoDS_Shape(), nullText));
    EXPECT_TRUE(ShapeFromBrepMember(nullText).IsNull());
}
