// The exchange writers: round trips through every format that is read back,
// what a file beside the target means for failures, and outside readers of
// the formats that are only written (STL, VRML).
#include "tests/control/files/exchange/ExchangeTestSupport.h"

#include "control/files/exchange/BrepExchange.h"
#include "control/files/exchange/CsfdbExchange.h"
#include "control/files/exchange/IgesExchange.h"
#include "control/files/exchange/ReplacingFile.h"
#include "control/files/exchange/StepExchange.h"
#include "control/files/exchange/StlExchange.h"
#include "control/files/exchange/VrmlExchange.h"
#include "platform/files/Paths.h"
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <gp_Ax2.hxx>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <clocale>
#include <dirent.h>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velum;
using namespace exchangetest;

namespace {

// Sends solids through the exchange writers and checks what comes out by measuring, listing and
// parsing it. A table of formats pairs each writer with its reader, so the round-trip tests loop
// over it and compare volumes and bounds within tolerances instead of comparing topology. The
// other tests look at what surrounds a write: the status returned, the files left in the folder,
// the permissions, the text itself and what Coin makes of it. Each test works in a temporary
// folder of its own, while the locale test also switches the locale of the whole process for part
// of its run.
struct Solid {
    const char* name;
    TopoDS_Shape shape;
};

// None of the three sits at the origin, so a lost placement or a swapped axis shows in the bounds
// even though the volume stays right. The order matters to callers: index 0 is the box and index 2
// the torus.
std::vector<Solid> threeSolids()
{
    return {
        {"box", BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 10, 20, 30).Shape()},
        {"cylinder", BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-5, 0, 0), gp_Dir(0, 1, 0)), 4, 12).Shape()},
        {"torus", BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 40), gp_Dir(0, 0, 1)), 9, 2).Shape()},
    };
}

// The writer is a std::function because one entry needs a lambda to adapt its result; the readers
// share one signature, so a plain function pointer is enough.
struct Format {
    const char* name;
    const char* extension;
    std::function<bool(const std::string&, const ShapeList&)> write;
    ShapeReadResult (*read)(const std::string&);
    bool oneShapePerSolid; // each shape written comes back as a shape of its own
};

// Built on the first call and shared afterwards. WriteStepFile returns a status and not a bool, so
// its lambda counts IFSelect_RetDone alone as success; a void result would count as a failed
// write.
const std::vector<Format>& roundTripFormats()
{
    static const std::vector<Format> formats = {
        {"BREP", "brep", WriteBrepFile, ReadBrepFile, false},
        {"CSFDB", "csfdb", WriteCsfdbFile, ReadCsfdbFile, true},
        {"STEP", "stp",
            [](const std::string& p, const ShapeList& s) { return WriteStepFile(p, s) == IFSelect_RetDone; },
            ReadStepFile, true},
        {"IGES", "igs", WriteIgesFile, ReadIgesFile, true},
    };
    return formats;
}

// The volume is compared relative to the wanted one and the bounds absolutely: the 10 x 20 x 30
// box has volume 6000, so 6 may be lost, but each bound must agree to 0.001. The second argument
// sets the tolerance and must have a positive volume.
void expectSameMeasures(const TopoDS_Shape& got, const TopoDS_Shape& want)
{
    const double v = testsupport::volume(want);
    EXPECT_NEAR(testsupport::volume(got), v, 1e-3 * v);
    const testsupport::Box a = testsupport::box(got), b = testsupport::box(want);
    for (auto [p, q] : {std::pair{a.x0, b.x0}, {a.y0, b.y0}, {a.z0, b.z0}, {a.x1, b.x1}, {a.y1, b.y1}, {a.z1, b.z1}})
        EXPECT_NEAR(p, q, 1e-3);
}

// Names come in the order readdir gives, which is unspecified, so a caller expecting more than one
// must sort. Names with a leading dot are kept, which lets a leftover temporary file show up. A
// folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// A folder no file can be made in, even by root (which ignores permission bits).
std::string unwritableFolder(const vsys::TempFolder& t)
{
    if (geteuid() == 0)
        return "/proc/self";
    const std::string d = t.file("readonly");
    // Mode 0555 leaves reading and searching allowed, so paths through the folder resolve and only
    // making an entry in it is refused.
    mkdir(d.c_str(), 0555);
    return d;
}

} // namespace

// Every pair of format and solid gets a file of its own, such as torus.igs. The count of shapes is
// asserted before front() is called, since front() on an empty list is undefined.
TEST(ExchangeWrite, BoxCylinderAndTorusComeBackWithTheirVolumesAndBounds)
{
    vsys::TempFolder t;
    for (const Format& f : roundTripFormats()) {
        SCOPED_TRACE(f.name);
        for (const Solid& s : threeSolids()) {
            SCOPED_TRACE(s.name);
            const std::string path = t.file(std::string(s.name) + "." + f.extension);
            ASSERT_TRUE(f.write(path, {s.shape}));
            const ShapeReadResult r = f.read(path);
            ASSERT_TRUE(r.ok()) << r.error;
            ASSERT_EQ(r.shapes.size(), 1u);
            expectSameMeasures(r.shapes.front(), s.shape);
        }
    }
}

// The volumes lie far apart (box 6000, cylinder about 603, torus about 711), so two shapes that
// changed places would fail the comparison by index.
TEST(ExchangeWrite, SeveralShapesKeepTheirOrder)
{
    vsys::TempFolder t;
    const std::vector<Solid> solids = threeSolids();
    ShapeList list;
    for (const Solid& s : solids)
        list.push_back(s.shape);
    for (const Format& f : roundTripFormats()) {
        SCOPED_TRACE(f.name);
        const std::string path = t.file(std::string("three.") + f.extension);
        ASSERT_TRUE(f.write(path, list));
        const ShapeReadResult r = f.read(path);
        ASSERT_TRUE(r.ok()) << r.error;
        if (f.oneShapePerSolid) {
            // Three roots: three shapes, in the order written.
            ASSERT_EQ(r.shapes.size(), 3u);
            for (size_t i = 0; i < 3; ++i)
                expectSameMeasures(r.shapes[i], solids[i].shape);
        } else {
            // BREP holds one shape per file, so the three come back as a single compound and only
            // their sum, about 7314, can be compared.
            ASSERT_EQ(r.shapes.size(), 1u);
            EXPECT_NEAR(testsupport::volume(r.shapes.front()),
                testsupport::volume(list[0]) + testsupport::volume(list[1]) + testsupport::volume(list[2]), 0.1);
        }
    }
}

// The number of shapes decides the kind of the root: exactly one is written as it is, while none
// or several are wrapped. An empty list therefore still gives a readable file, holding a compound
// without solids.
TEST(ExchangeWrite, BrepWritesOneShapeItselfAndOtherwiseACompound)
{
    vsys::TempFolder t;
    const std::vector<Solid> solids = threeSolids();
    struct Case {
        ShapeList shapes;
        TopAbs_ShapeEnum kind;
        int solids;
    } cases[] = {
        {{solids[0].shape}, TopAbs_SOLID, 1},
        {{solids[0].shape, solids[2].shape}, TopAbs_COMPOUND, 2},
        {{}, TopAbs_COMPOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapes.size());
        // The path is the same for every case, so each write after the first also replaces an
        // existing file.
        const std::string path = t.file("x.brep");
        ASSERT_TRUE(WriteBrepFile(path, c.shapes));
        // Read by the kernel's own reader, and as a version 1 file.
        TopoDS_Shape back;
        ASSERT_TRUE(BRepTools::Read(back, path.c_str(), BRep_Builder()));
        EXPECT_EQ(back.ShapeType(), c.kind);
        EXPECT_EQ(testsupport::visits(back, TopAbs_SOLID), c.solids);
        EXPECT_NE(testsupport::readFile(path).find("CASCADE Topology V1"), std::string::npos);
    }
}

// The three outcomes are kept apart: an empty list is void, a shape that cannot be transferred or
// a target that cannot be made is a failure, and only a written file is done.
TEST(ExchangeWrite, StepStatusForWhatCannotBeWritten)
{
    vsys::TempFolder t;
    // The last argument closes the polygon into a triangle outline, but without a face it still
    // bounds no volume.
    const TopoDS_Shape wire =
        BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), Standard_True).Shape();
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    EXPECT_EQ(WriteStepFile(t.file("empty.stp"), {}), IFSelect_RetVoid);
    // A wire is no manifold solid: the transfer fails and nothing is written,
    // not even the box before it.
    EXPECT_EQ(WriteStepFile(t.file("wire.stp"), {box, wire}), IFSelect_RetFail);
    EXPECT_EQ(WriteStepFile(unwritableFolder(t) + "/box.stp", {box}), IFSelect_RetFail);
    EXPECT_EQ(WriteStepFile(t.file("box.stp"), {box}), IFSelect_RetDone);
    EXPECT_EQ(filesIn(t.path()), std::vector<std::string>{"box.stp"});
}

// The old content is plain text that no writer would produce, so comparing it whole shows that the
// target was neither emptied nor partly overwritten.
TEST(ExchangeWrite, AFailedWriteLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    vsys::TempFolder t;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    const TopoDS_Shape wire = BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape();
    const std::string old = "the file that was there\n";
    testsupport::writeFile(t.file("keep.stp"), old);
    EXPECT_EQ(WriteStepFile(t.file("keep.stp"), {wire}), IFSelect_RetFail);
    EXPECT_EQ(testsupport::readFile(t.file("keep.stp")), old);
    // STL of a wire has no triangles to write.
    testsupport::writeFile(t.file("keep.stl"), old);
    EXPECT_FALSE(WriteStlFile(t.file("keep.stl"), {wire}));
    EXPECT_EQ(testsupport::readFile(t.file("keep.stl")), old);

    // A target that is a folder: every writer fails and the folder stays.
    ASSERT_EQ(mkdir(t.file("dir.brep").c_str(), 0755), 0);
    for (const char* name : {"dir.brep"}) {
        EXPECT_FALSE(WriteBrepFile(t.file(name), {box}));
        struct stat st { };
        // The type is looked up again after the failed write, because the path would still exist
        // if a regular file had taken the folder's place.
        ASSERT_EQ(stat(t.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
    const std::string ro = unwritableFolder(t);
    EXPECT_FALSE(WriteBrepFile(ro + "/x.brep", {box}));
    EXPECT_FALSE(WriteCsfdbFile(ro + "/x.csfdb", {box}));
    EXPECT_FALSE(WriteIgesFile(ro + "/x.igs", {box}));
    EXPECT_FALSE(WriteStlFile(ro + "/x.stl", {box}));
    EXPECT_FALSE(WriteVrmlFile(ro + "/x.wrl", {box}));
    // The parent folder does not exist and the writer must not create it; if it did, the listing
    // below would hold an extra "missing".
    EXPECT_FALSE(WriteBrepFile(t.file("missing/x.brep"), {box}));

    // Both lists are sorted before they are compared. Any temporary file left by one of the failed
    // writes would be one name too many here.
    std::vector<std::string> left = filesIn(t.path());
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = {"dir.brep", "keep.stl", "keep.stp"};
    // Root is given a folder under /proc and adds nothing here; any other user has made "readonly"
    // inside this folder.
    if (geteuid() != 0)
        want.push_back("readonly");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

TEST(ExchangeWrite, ReplacingFileKeepsPermissionsOfTheFileItReplaces)
{
    vsys::TempFolder t;
    const std::string target = t.file("perm.brep");
    testsupport::writeFile(target, "old");
    // chmod is not narrowed by the umask, so the mode to be kept is exactly 0640.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    {
        // The inner block ends the object's life before the final checks, so the listing at the
        // end also covers what its destructor leaves behind.
        ReplacingFile out(target);
        ASSERT_TRUE(out.ok());
        // The temporary name is a dot, the target's name and a hyphen, 1 + 9 + 1 = 11 characters,
        // then a varying part and the extension again.
        EXPECT_EQ(vsys::fileNamePart(out.path()).substr(0, 11), ".perm.brep-");
        EXPECT_EQ(out.path().substr(out.path().size() - 5), ".brep");
        testsupport::writeFile(out.path(), "new");
        // Until commit() the new bytes exist only under the temporary path, and a reader of the
        // target still gets the old ones.
        EXPECT_EQ(testsupport::readFile(target), "old");
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(testsupport::readFile(target), "new");
    struct stat st { };
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(filesIn(t.path()), std::vector<std::string>{"perm.brep"});
}

// A box has six faces of two triangles each, which makes 12 facets and 36 vertices, as STL repeats
// shared corners for each facet.
TEST(ExchangeWrite, StlOfABoxHasItsTwelveFacetsOnItsBounds)
{
    vsys::TempFolder t;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 10, 20, 30).Shape();
    ASSERT_TRUE(WriteStlFile(t.file("box.stl"), {box}));
    std::istringstream in(testsupport::readFile(t.file("box.stl")));
    std::string word;
    int facets = 0, vertices = 0, outside = 0;
    bool solid = false, endsolid = false;
    // Whole words are compared, so "endfacet" and "endsolid" are not mistaken for "facet" and
    // "solid". Words without a branch, such as "normal" and its numbers, are passed over.
    while (in >> word) {
        if (word == "solid")
            solid = true;
        else if (word == "endsolid")
            endsolid = true;
        else if (word == "facet")
            ++facets;
        else if (word == "vertex") {
            double x, y, z;
            ASSERT_TRUE(in >> x >> y >> z);
            ++vertices;
            // Adds 1 for a vertex beyond 1..11, 2..22 or 3..33, the box's corner plus its sizes,
            // with a small slack for rounding.
            outside += x < 1 - 1e-6 || x > 11 + 1e-6 || y < 2 - 1e-6 || y > 22 + 1e-6 || z < 3 - 1e-6 || z > 33 + 1e-6;
        }
    }
    EXPECT_TRUE(solid);
    EXPECT_TRUE(endsolid);
    EXPECT_EQ(facets, 12);
    EXPECT_EQ(vertices, 36);
    EXPECT_EQ(outside, 0);
    // Several shapes go into one file.
    ASSERT_TRUE(WriteStlFile(t.file("two.stl"), {box, BRepPrimAPI_MakeBox(gp_Pnt(50, 0, 0), 1, 1, 1).Shape()}));
    const std::string two = testsupport::readFile(t.file("two.stl"));
    size_t n = 0;
    for (size_t at = two.find("facet normal"); at != std::string::npos; at = two.find("facet normal", at + 1))
        ++n;
    EXPECT_EQ(n, 24u);
}

TEST(ExchangeWrite, VrmlParsesWithAnOutsideReader)
{
    vsys::TempFolder t;
    const std::vector<Solid> solids = threeSolids();
    ShapeList list;
    for (const Solid& s : solids)
        list.push_back(s.shape);
    const std::string path = t.file("three.vrml");
    ASSERT_TRUE(WriteVrmlFile(path, list));
    // rfind from position 0 can match only at the very start, so 0 means that the file begins with
    // this header.
    EXPECT_EQ(testsupport::readFile(path).rfind("#VRML V1.0 ascii", 0), 0u);

    // Coin, an Open Inventor and VRML library, reads it whole.
    SoDB::init();
    SoInput in;
    ASSERT_TRUE(in.openFile(path.c_str()));
    SoSeparator* root = SoDB::readAll(&in);
    ASSERT_NE(root, nullptr);
    // A node read by Coin starts with no references, and an action that refs and unrefs it would
    // delete it. This reference keeps the scene alive until the unref at the end.
    root->ref();
    SoSearchAction faces;
    faces.setType(SoIndexedFaceSet::getClassTypeId());
    faces.setInterest(SoSearchAction::ALL);
    faces.apply(root);
    EXPECT_GE(faces.getPaths().getLength(), 1);
    // Every point of the mesh lies within the shapes' bounds.
    SoSearchAction coords;
    coords.setType(SoCoordinate3::getClassTypeId());
    // The default interest stops at the first match; ALL collects a path to every coordinate node.
    coords.setInterest(SoSearchAction::ALL);
    coords.apply(root);
    const testsupport::Box b = testsupport::box(ShapesAsOne(list));
    int points = 0;
    for (int i = 0; i < coords.getPaths().getLength(); ++i) {
        // The tail of a found path is the node that matched, and the search was for this type,
        // which makes the cast valid.
        auto* c = static_cast<SoCoordinate3*>(coords.getPaths()[i]->getTail());
        for (int k = 0; k < c->point.getNum(); ++k, ++points) {
            const SbVec3f& p = c->point[k];
            EXPECT_TRUE(p[0] >= b.x0 - 1e-3 && p[0] <= b.x1 + 1e-3 && p[1] >= b.y0 - 1e-3 && p[1] <= b.y1 + 1e-3 &&
                p[2] >= b.z0 - 1e-3 && p[2] <= b.z1 + 1e-3)
                << p[0] << " " << p[1] << " " << p[2];
        }
    }
    // Without any points the loop above would check nothing and pass, so a minimum count is
    // required.
    EXPECT_GT(points, 100);
    root->unref();
}

TEST(ExchangeWrite, FilesWrittenAndReadUnderACommaLocaleAreTheSame)
{
    // Hosts run with the user's locale (Qt sets it from the environment).
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    vsys::TempFolder t;
    const TopoDS_Shape torus = threeSolids()[2].shape;
    // Round trips alone could hide a locale fault, since a writer and reader that both use commas
    // would agree with each other. The byte comparison further down covers that for STL, VRML and
    // BREP.
    for (const Format& f : roundTripFormats()) {
        SCOPED_TRACE(f.name);
        const std::string path = t.file(std::string("torus.") + f.extension);
        ASSERT_TRUE(f.write(path, {torus}));
        const ShapeReadResult r = f.read(path);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.shapes.size(), 1u);
        expectSameMeasures(r.shapes.front(), torus);
    }
    ASSERT_TRUE(WriteStlFile(t.file("comma.stl"), {torus}));
    ASSERT_TRUE(WriteVrmlFile(t.file("comma.vrml"), {torus}));
    ASSERT_TRUE(WriteBrepFile(t.file("comma.brep"), {torus}));
    std::setlocale(LC_ALL, before.c_str());
    // The same bytes as under the C locale (the STEP and IGES headers hold the
    // time of writing; their round trips above show their numbers read back).
    ASSERT_TRUE(WriteStlFile(t.file("c.stl"), {torus}));
    ASSERT_TRUE(WriteVrmlFile(t.file("c.vrml"), {torus}));
    ASSERT_TRUE(WriteBrepFile(t.file("c.brep"), {torus}));
    for (const char* ext : {"stl", "vrml", "brep"}) {
        const std::string comma = testsupport::readFile(t.file(std::string("comma.") + ext));
        // Two empty texts would compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(comma.empty()) << ext;
        EXPECT_TRUE(comma == testsupport::readFile(t.file(std::string("c.") + ext))) << ext;
    }
}

TEST(ExchangeWrite, BrepFilesOfEveryKernelVersionRead)
{
    // Files other programs write with the kernel's defaults hold version 3
    // and triangulations; versions 1 and 2 are older kernels' files.
    vsys::TempFolder t;
    const TopoDS_Shape torus = threeSolids()[2].shape;
    std::string error;
    // Writing with triangles stores only a triangulation the shape already has, so the torus is
    // meshed first. The mesh is kept in the faces it shares with its copies, which is why a const
    // shape can receive it.
    ASSERT_TRUE(MeshForExport(torus, error));
    for (TopTools_FormatVersion version :
        {TopTools_FormatVersion_VERSION_1, TopTools_FormatVersion_VERSION_2, TopTools_FormatVersion_VERSION_3}) {
        for (bool triangles : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " triangles " << triangles);
            const std::string path = t.file("v.brep");
            // The flag is passed twice, once for the triangles and once for their normals. Three
            // versions with and without them make six files, each replacing the last.
            ASSERT_TRUE(BRepTools::Write(torus, path.c_str(), triangles, triangles, version));
            const ShapeReadResult r = ReadBrepFile(path);
            ASSERT_TRUE(r.ok()) << r.error;
            ASSERT_EQ(r.shapes.size(), 1u);
            expectSameMeasures(r.shapes.front(), torus);
        }
    }
}
