// Saving and opening the native archive in a control with its real viewer:
// every entity family and layer round trip, what outside tools read in what
// we write, the layer merge, the texture look-up and the looks by shape kind.
#include "ArchiveFixture.h"

#include "control/files/archive/VlxBrep.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/scene/SceneGlobals.h"
#include "platform/files/Paths.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <Prs3d_Drawer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <sys/stat.h>
#include <unistd.h>

using archtest::Fixture;
using archtest::Stored;
using testsupport::shellQuote;

namespace {

// MakeCompound has to come before the first Add, which needs a compound to add to. The last
// argument of each polygon closes it, so the result holds two triangular wires and no face.
TopoDS_Shape textLikeCompound()
{
    // Two closed outlines, as a 2D text entity holds its glyphs.
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    b.Add(c, BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0), gp_Pnt(4, 6, 0), Standard_True).Shape());
    b.Add(c, BRepBuilderAPI_MakePolygon(gp_Pnt(6, 0, 0), gp_Pnt(9, 0, 0), gp_Pnt(9, 6, 0), Standard_True).Shape());
    return c;
}

struct ArchiveRoundTrip : Fixture {
    std::string texture; // a real image, in a folder of its own
    std::string picture;

    // The images are copied into tex, a folder below the one the archives are saved in. A test can
    // then delete or move them, and the look-up beside the archive finds nothing unless a test
    // puts a file there.
    void SetUp() override
    {
        Fixture::SetUp();
        ASSERT_EQ(mkdir(folder.file("tex").c_str(), 0700), 0);
        texture = folder.file("tex/nut.bmp");
        picture = folder.file("tex/Graph.PNG");
        testsupport::writeFile(texture, testsupport::readFile(archtest::kImages + "nut.bmp"));
        testsupport::writeFile(picture, testsupport::readFile(archtest::kImages + "Graph.PNG"));
    }

    // A drawing with every entity family on three layers.
    void drawEverything()
    {
        CLAYERRECORD walls;
        walls.name = "walls";
        walls.lineType = 1;
        walls.color = 20;
        walls.width = 0.5;
        // Copied from walls and then given its own name, line type, colour and width; any further
        // field of the record stays as it is in walls.
        CLAYERRECORD glass = walls;
        glass.name = "glass";
        glass.lineType = 0;
        glass.color = 229;
        glass.width = 0.1;
        ASSERT_TRUE(view().Drawing().AddLayerRecord(walls));
        ASSERT_TRUE(view().Drawing().AddLayerRecord(glass));

        // The order is relied on by the tests, which use the indexes directly: 0 point, 1 line, 2
        // circle, 3 polyline, 4 text outlines, 5 box, 6 transparent sphere, 7 textured sphere, 8
        // image. Add a new family at the end, or correct those indexes.
        addShape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape(), ENTITY_POINT, 412, 3, 2.0);
        addShape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(30, 10, 0)).Shape(), ENTITY_LINE, 22, 2, 3.0);
        addShape(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(5, 5, 0), gp_Dir(0, 0, 1)), 12)).Shape(), ENTITY_CIRCLE,
            260, 0, 0.1);
        addShape(BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 5)).Shape(),
            ENTITY_POLYLINE_3D, 20, 1, 0.5);
        // last() gives access to the record just added, so each such line has to follow its own
        // addShape or addTextured directly.
        last().layer = "walls";
        addShape(textLikeCompound(), ENTITY_TEXT_2D, 516, 0, 1.0);
        addShape(BRepPrimAPI_MakeBox(gp_Pnt(-10, -10, 0), 20, 20, 15).Shape(), ENTITY_BOX, 20);
        last().layer = "walls";
        last().spareText = "spare note";
        addShape(BRepPrimAPI_MakeSphere(gp_Pnt(40, 0, 0), 8).Shape(), ENTITY_SPHERE, 229, 0, 0.1, 0.6);
        last().layer = "glass";
        addTextured(BRepPrimAPI_MakeSphere(gp_Pnt(-40, 0, 0), 10).Shape(), ENTITY_SPHERE, texture,
            CTextureMapping{2.0, 0.5, 3.0, 1.0, 0.25, 0.0});
        addTextured(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 30, 0), gp_Dir(0, 0, 1)), 0, 16, 0, 9).Shape(),
            ENTITY_IMAGE, picture, CTextureMapping{1, 1, 1, 1, 0, 0});
        last().layer = "glass";
    }
};

} // namespace

TEST_F(ArchiveRoundTrip, EveryEntityFamilyAndLayerComesBackAsSaved)
{
    drawEverything();
    const std::vector<Stored> before = records();
    // The shapes are kept here because the open replaces the entities, and the saved geometry is
    // needed afterwards to compare with.
    std::vector<TopoDS_Shape> shapes;
    for (int i = 0; i < table().GetSize(); ++i)
        shapes.push_back(record(i).object->Shape());
    const std::string path = folder.file("drawing.vlx");
    ASSERT_TRUE(save(path));

    // An existing layer keeps its present look; a missing one comes back as stored.
    view().Drawing().m_layers[view().Drawing().FindLayerIndex("walls")].color = 99;
    // One layer is changed and one removed, so the load meets both cases of the merge: walls is
    // there and keeps colour 99 over the stored 20, while glass is missing and is added again at
    // the end with its stored 229.
    view().Drawing().m_layers.RemoveAt(view().Drawing().FindLayerIndex("glass"));
    addShape(BRepPrimAPI_MakeBox(1, 1, 1).Shape(), ENTITY_BOX, 10); // replaced by the load
    ASSERT_TRUE(open(path));

    EXPECT_EQ(records(), before);
    ASSERT_EQ(table().GetSize(), static_cast<int>(shapes.size()));
    for (int i = 0; i < table().GetSize(); ++i) {
        const TopoDS_Shape s = record(i).object->Shape();
        EXPECT_EQ(s.ShapeType(), shapes[i].ShapeType()) << i;
        // The tolerance grows with the size: about 6e-6 for the box of volume 6000, and 1e-9 for
        // an edge or wire, whose volume is 0. A fixed 1e-9 would be too strict for the big values,
        // and a purely relative one would leave no room at zero.
        EXPECT_NEAR(volume(s), volume(shapes[i]), 1e-9 * (1 + volume(shapes[i]))) << i;
        EXPECT_NEAR(length(s), length(shapes[i]), 1e-9 * (1 + length(shapes[i]))) << i;
        const auto a = box(s), b = box(shapes[i]);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(a[static_cast<size_t>(k)], b[static_cast<size_t>(k)], 1e-9) << i << " box " << k;
        EXPECT_TRUE(context()->IsDisplayed(record(i).object)) << i;
        // Holds for the textured sphere and the image as well: after a load this field is 0 for
        // them too, so it cannot be used to tell whether an entity has a texture.
        EXPECT_EQ(record(i).textured, 0) << i;
    }

    ASSERT_EQ(view().Drawing().m_layers.GetSize(), 3);
    EXPECT_EQ(view().Drawing().m_layers[0].name, "0");
    EXPECT_EQ(view().Drawing().m_layers[1].name, "walls");
    EXPECT_EQ(view().Drawing().m_layers[1].color, 99);
    EXPECT_EQ(view().Drawing().m_layers[2].name, "glass");
    EXPECT_EQ(view().Drawing().m_layers[2].color, 229);
    EXPECT_EQ(view().Drawing().m_layers[2].lineType, 0);
    EXPECT_DOUBLE_EQ(view().Drawing().m_layers[2].width, 0.1);
    EXPECT_EQ(view().Drawing().m_layers[2].hidden, 0);
}

TEST_F(ArchiveRoundTrip, EachShapeKindGetsItsLook)
{
    drawEverything();
    const std::string path = folder.file("looks.vlx");
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));

    // Point: its own marker aspect; the shared point aspect keeps the last point's values.
    Handle(Prs3d_PointAspect) point = record(0).object->Attributes()->PointAspect();
    EXPECT_EQ(point->Aspect()->Type(), *velum::legacyMarker(3));
    EXPECT_EQ(point->Aspect()->Color(), *velum::legacyColor(412));
    EXPECT_FLOAT_EQ(point->Aspect()->Scale(), 2.0f);
    // The shared aspect is global and takes the values of each point loaded. There is one point in
    // this drawing, so those must be its marker 3.
    EXPECT_EQ(g_hPointAspect->Aspect()->Type(), *velum::legacyMarker(3));

    // Line: its own line and wire aspects.
    Handle(Prs3d_LineAspect) wire = record(1).object->Attributes()->WireAspect();
    EXPECT_EQ(wire->Aspect()->Type(), Aspect_TOL_DOT);
    EXPECT_FLOAT_EQ(wire->Aspect()->Width(), 3.0f);
    EXPECT_EQ(wire->Aspect()->Color(), *velum::legacyColor(22));

    // Compound, box and sphere: shaded, coloured, transparent only when set.
    for (int i : {4, 5, 6}) {
        const Handle(AIS_Shape)& o = record(i).object;
        EXPECT_EQ(o->DisplayMode(), AIS_Shaded) << i;
        Quantity_Color c;
        o->Color(c);
        EXPECT_EQ(c, *velum::legacyColor(record(i).color)) << i;
    }
    EXPECT_FALSE(record(5).object->IsTransparent());
    EXPECT_NEAR(record(6).object->Transparency(), 0.6, 1e-6);

    // Textured sphere and image: textured presentations in the textured mode.
    for (int i : {7, 8}) {
        // DownCast gives null when the object is a plain shape, so this also checks that the load
        // created the textured class.
        Handle(AIS_TexturedShape) t = Handle(AIS_TexturedShape)::DownCast(record(i).object);
        ASSERT_FALSE(t.IsNull()) << i;
        EXPECT_EQ(t->DisplayMode(), 3) << i;
    }
    Handle(AIS_TexturedShape) sphere = Handle(AIS_TexturedShape)::DownCast(record(7).object);
    // Ties the order of the mapping values to the kernel's terms: of {2.0, 0.5, 3.0, 1.0, 0.25,
    // 0.0} the first is the U scale, the third the U repeat and the fifth the U origin.
    EXPECT_DOUBLE_EQ(sphere->TextureScaleU(), 2.0);
    EXPECT_DOUBLE_EQ(sphere->URepeat(), 3.0);
    EXPECT_DOUBLE_EQ(sphere->TextureUOrigin(), 0.25);
    // The drawing keeps one textured object, the one loaded last, which is the image at index 8
    // and not the sphere at 7.
    EXPECT_EQ(view().Drawing().m_hTexturedObject, record(8).object);
}

// Reading our archive with our own reader would hide a mistake made the same way on both sides.
// Here unzip, Python and a separate kernel program each read it, down to member order, packing
// method, field count and line ends.
TEST_F(ArchiveRoundTrip, OutsideToolsReadWhatWeWrite)
{
    drawEverything();
    const std::string path = folder.file("outside.vlx");
    ASSERT_TRUE(save(path));

    int status = 0;
    testsupport::runCommand("unzip -tq " + shellQuote(path) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 0) << "unzip -t";

    // Members in table order, then the lists; deflated, no comments, no folders.
    std::string expected = "comment=0\n";
    for (int i = 0; i < table().GetSize(); ++i)
        expected += std::to_string(record(i).identifier) + ".brep|8|0\n";
    expected += "solidid.lst|8|0\nlayer.lst|8|0\n";
    EXPECT_EQ(python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print("comment=%d" % len(z.comment))
    for i in z.infolist():
        print("%s|%d|%d" % (i.filename, i.compress_type, len(i.comment)))
)",
                  shellQuote(path), status),
        expected);

    // Python's own split of the entity list: the records, field by field.
    const std::string fields = python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    data = z.read("solidid.lst").decode("utf-8")
    assert data.endswith("\r\n")
    for line in data.split("\r\n")[:-1]:
        f = line.split("?")
        assert len(f) == 15, line
        print("|".join([str(int(f[0])), f[1], str(int(f[2])), f[3], f[4], str(int(f[5])), str(int(f[6]))]
                       + ["%g" % float(x) for x in f[7:]]))
    print(z.read("layer.lst").decode("utf-8").replace("\r\n", "/"))
)",
        shellQuote(path), status);
    // Builds from the records the same text that Python printed from the list. Both sides write
    // numbers with %g, so 1.000000 in the file and 1.0 in memory both read 1, and the check is
    // about values and not about digits.
    std::ostringstream mine;
    for (const Stored& s : records()) {
        mine << s.id << "|" << s.layer << "|" << s.type << "|" << s.texture << "|" << s.spare << "|" << s.color << "|"
             << s.lineType;
        char buf[64];
        for (double v : {s.width, s.transparency, s.mapping[0], s.mapping[1], s.mapping[2], s.mapping[3], s.mapping[4],
                 s.mapping[5]}) {
            std::snprintf(buf, sizeof buf, "|%g", v);
            mine << buf;
        }
        mine << "\n";
    }
    // The layer list is compared literally, digits included. Python has turned each line end into
    // "/", and the last line break comes from its print.
    mine << "0?0?260?0.100000/walls?1?20?0.500000/glass?0?229?0.100000/\n";
    EXPECT_EQ(fields, mine.str());

    // Every BREP member, taken out by Python, reads with the kernel's file reader elsewhere.
    const std::string member = folder.file("member.brep");
    for (int i = 0; i < table().GetSize(); ++i) {
        python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    open(sys.argv[3], "wb").write(z.read(sys.argv[2]))
)",
            shellQuote(path) + " " + std::to_string(record(i).identifier) + ".brep " + shellQuote(member), status);
        ASSERT_EQ(status, 0);
        // The probe runs as a process of its own and prints the shape type as a number before the
        // first space. This has to match the type of the shape in the drawing, so a member that
        // reads as another kind of shape fails too.
        const std::string out = testsupport::runCommand(std::string(BREP_PROBE) + " " + member, status);
        EXPECT_EQ(status, 0) << i << ": " << out;
        EXPECT_EQ(out.substr(0, out.find(' ')), std::to_string(static_cast<int>(record(i).object->Shape().ShapeType())))
            << i;
    }
    std::remove(member.c_str());
}

// An archive without entities is still a good one: both lists are there, the entity list with no
// bytes at all. Opening it must succeed and clear the drawing, unlike an archive that lacks the
// list, which is refused.
TEST_F(ArchiveRoundTrip, AnEmptyDrawingSavesEmptyListsAndLoadingItEmptiesTheDrawing)
{
    CLAYERRECORD extra;
    extra.name = "extra";
    extra.color = 1;
    ASSERT_TRUE(view().Drawing().AddLayerRecord(extra));
    const std::string path = folder.file("empty.vlx");
    ASSERT_TRUE(save(path));
    int status = 0;
    EXPECT_EQ(python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(z.namelist(), repr(z.read("solidid.lst")))
)",
                  shellQuote(path), status),
        "['solidid.lst', 'layer.lst'] b''\n");

    // Layer and table are both made to differ from the archive first, so that the empty table and
    // the layer "extra" found afterwards must come from the load.
    view().Drawing().m_layers.RemoveAt(view().Drawing().FindLayerIndex("extra"));
    addShape(BRepPrimAPI_MakeBox(1, 1, 1).Shape(), ENTITY_BOX, 10);
    ASSERT_TRUE(open(path));
    EXPECT_EQ(table().GetSize(), 0);
    EXPECT_GE(view().Drawing().FindLayerIndex("extra"), 0);
}

TEST_F(ArchiveRoundTrip, TexturesAreLookedForBesideTheArchiveThenTheProgramThenWhereTheyWere)
{
    // A name of this test's own: the copy beside the program is seen by every
    // test of this program that runs at the same time.
    const std::string own = folder.file("tex/lookup-order.bmp");
    testsupport::writeFile(own, testsupport::readFile(texture));
    texture = own;
    addTextured(BRepPrimAPI_MakeSphere(10).Shape(), ENTITY_SPHERE, texture, CTextureMapping{});
    const std::string path = folder.file("tex.vlx");
    ASSERT_TRUE(save(path));
    const std::string beside = folder.file("lookup-order.bmp");
    const std::string program = vsys::hostProgramFolder() + "lookup-order.bmp";
    // The test writes this file and later deletes it, so it stops here if one is already there.
    ASSERT_NE(access(program.c_str(), F_OK), 0) << "left over: " << program;
    const std::string image = testsupport::readFile(texture);

    // Opens the same archive anew each time, so just the files around it decide the result. The
    // record's path names the candidate that was found. With a count other than one it returns "?"
    // before record(0) is reached.
    auto textureAfterOpen = [&]() -> std::string {
        EXPECT_TRUE(open(path));
        EXPECT_EQ(table().GetSize(), 1);
        if (table().GetSize() != 1)
            return "?";
        const bool textured = !Handle(AIS_TexturedShape)::DownCast(record(0).object).IsNull();
        return (textured ? "textured " : "plain ") + record(0).textureFile;
    };

    // All three copies exist at first and are then removed in the order of the search, so each
    // open shows the next place taking over.
    testsupport::writeFile(beside, image);
    testsupport::writeFile(program, image);
    EXPECT_EQ(textureAfterOpen(), "textured " + beside);
    std::remove(beside.c_str());
    EXPECT_EQ(textureAfterOpen(), "textured " + program);
    std::remove(program.c_str());
    EXPECT_EQ(textureAfterOpen(), "textured " + texture);

    // Found nowhere: plain, with the stored path kept.
    std::remove(texture.c_str());
    EXPECT_EQ(textureAfterOpen(), "plain " + texture);

    // Candidates that are not regular files are passed over, never opened.
    ASSERT_EQ(mkfifo(beside.c_str(), 0600), 0);
    testsupport::writeFile(texture, image);
    alarm(30);
    // The copy beside the program is gone by now, so the search must pass the FIFO and go on to
    // the stored path. A reader that opened the FIFO would wait for a writer until the alarm ended
    // the test.
    EXPECT_EQ(textureAfterOpen(), "textured " + texture);
    alarm(0);
    std::remove(beside.c_str());
}

TEST_F(ArchiveRoundTrip, ATextureFieldOfTwoCharactersOrFewerNeverTextures)
{
    // An image named "ab" lies beside the archive: the entity stays plain all the same.
    const std::string path = folder.file("short.vlx");
    addShape(BRepPrimAPI_MakeSphere(10).Shape(), ENTITY_SPHERE, 20);
    // Set on the record of a plain shape, so that the save writes the two characters as the
    // entity's texture field. The file of that name is a real image, which leaves the length of
    // the field as the reason for not using it.
    last().textureFile = "ab";
    ASSERT_TRUE(save(path));
    testsupport::writeFile(folder.file("ab"), testsupport::readFile(archtest::kImages + "nut.bmp"));
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 1);
    EXPECT_TRUE(Handle(AIS_TexturedShape)::DownCast(record(0).object).IsNull());
    EXPECT_EQ(record(0).textureFile, "ab");
    std::remove(folder.file("ab").c_str());
}

TEST_F(ArchiveRoundTrip, TransparencyIsShownOnlyWhenSet)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(5, 5, 5).Shape();
    // Four entities from one shape, with indexes 0 to 3 in this order. They cover not set, set to
    // opaque, fully transparent and a value between. Both -1 and 0 look opaque, but the records
    // must still tell them apart.
    for (double t : {-1.0, 0.0, 1.0, 0.25})
        addShape(box, ENTITY_BOX, 20, 0, 1.0, t);
    const std::string path = folder.file("alpha.vlx");
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 4);
    // -1 (never set) must not reach the kernel, which would take it as opaque or refuse it.
    EXPECT_FALSE(record(0).object->IsTransparent());
    EXPECT_DOUBLE_EQ(record(0).transparency, -1.0);
    EXPECT_FALSE(record(1).object->IsTransparent());
    EXPECT_DOUBLE_EQ(record(1).transparency, 0.0);
    EXPECT_NEAR(record(2).object->Transparency(), 1.0, 1e-6);
    EXPECT_NEAR(record(3).object->Transparency(), 0.25, 1e-6);
}

// Members are named after identifiers, so both shapes would claim 4711.brep. The box must still
// come back with volume 8 and the sphere with 36 pi, about 113.1; a mix-up in either direction
// shows in type or volume.
TEST_F(ArchiveRoundTrip, EntitiesSharingAnIdentifierKeepTheirOwnShapes)
{
    addShape(BRepPrimAPI_MakeBox(2, 2, 2).Shape(), ENTITY_BOX, 20, 0, 1.0, -1.0, 4711);
    addShape(BRepPrimAPI_MakeSphere(3).Shape(), ENTITY_SPHERE, 22, 0, 1.0, -1.0, 4711);
    const std::string path = folder.file("twins.vlx");
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 2);
    EXPECT_EQ(record(0).type, ENTITY_BOX);
    EXPECT_NEAR(volume(record(0).object->Shape()), 8.0, 1e-9);
    EXPECT_EQ(record(1).type, ENTITY_SPHERE);
    EXPECT_NEAR(volume(record(1).object->Shape()), 4.0 / 3.0 * M_PI * 27.0, 1e-6);
}

TEST_F(ArchiveRoundTrip, NamesHoldingTheSeparatorStillLoadOnTheirLayer)
{
    CLAYERRECORD odd;
    // Written unchanged, this name would split the entity's line into 16 fields instead of 15. The
    // separator is replaced by an underscore in both lists alike, which is why the entity and its
    // layer still meet under "a_b".
    odd.name = "a?b";
    odd.color = 1;
    ASSERT_TRUE(view().Drawing().AddLayerRecord(odd));
    addShape(BRepPrimAPI_MakeBox(2, 2, 2).Shape(), ENTITY_BOX, 20);
    last().layer = "a?b";
    last().spareText = "line\r\nbreak";
    const std::string path = folder.file("odd.vlx");
    ASSERT_TRUE(save(path));
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 1);
    EXPECT_EQ(record(0).layer, "a_b");
    // Carriage return and line feed are replaced one by one, hence two underscores; either of them
    // left in place could end the list line early.
    EXPECT_EQ(record(0).spareText, "line__break");
    EXPECT_GE(view().Drawing().FindLayerIndex("a_b"), 0);
}

// Under a German locale the C functions write and read 0,75. The sphere's radius of 2.5 and centre
// at 0.5 put fractions into the BREP text as well, so both the list and the shape are tested.
TEST_F(ArchiveRoundTrip, NumbersAreWrittenWithAPointUnderACommaLocale)
{
    addShape(BRepPrimAPI_MakeSphere(gp_Pnt(0.5, 0, 0), 2.5).Shape(), ENTITY_SPHERE, 20, 0, 0.75, 0.5);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string path = folder.file("komma.vlx");
    const bool saved = save(path);
    const bool opened = open(path);
    // The locale belongs to the whole process, so it is set back before the first ASSERT that
    // could leave the test.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(saved);
    ASSERT_TRUE(opened);
    int status = 0;
    const std::string list = python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(z.read("solidid.lst").decode().split("?")[7:9])
)",
        shellQuote(path), status);
    EXPECT_EQ(list, "['0.750000', '0.500000']\n");
    ASSERT_EQ(table().GetSize(), 1);
    EXPECT_DOUBLE_EQ(record(0).width, 0.75);
    EXPECT_NEAR(volume(record(0).object->Shape()), 4.0 / 3.0 * M_PI * 2.5 * 2.5 * 2.5, 1e-9);
}

// Other packers may choose other methods, header fields and flags. The four copies, two by Python
// and two by zip, must give the same records as the drawing that was saved.
TEST_F(ArchiveRoundTrip, ArchivesRepackedByOutsideToolsOpenTheSame)
{
    drawEverything();
    const std::vector<Stored> before = records();
    const std::string path = folder.file("ours.vlx");
    ASSERT_TRUE(save(path));
    int status = 0;
    // Python repacks member by member, stored and deflated.
    const std::string repack = R"(import sys, zipfile
method = zipfile.ZIP_STORED if sys.argv[3] == "stored" else zipfile.ZIP_DEFLATED
with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2], "w", method) as dst:
    for name in src.namelist():
        dst.writestr(name, src.read(name))
)";
    std::vector<std::string> repacked;
    for (const char* kind : {"stored", "deflated"}) {
        const std::string out = folder.file(std::string("python-") + kind + ".vlx");
        python(repack, shellQuote(path) + " " + shellQuote(out) + " " + kind, status);
        ASSERT_EQ(status, 0);
        repacked.push_back(out);
    }
    // Info-ZIP's zip packs the members unzip took out, in the same order.
    ASSERT_EQ(mkdir(folder.file("x").c_str(), 0700), 0);
    testsupport::runCommand("cd " + shellQuote(folder.file("x")) + " && unzip -q " + shellQuote(path), status);
    ASSERT_EQ(status, 0);
    // The names come from the archive's own directory and not from a listing of the folder, which
    // would sort them differently. They hold no spaces, so joined by spaces they can go straight
    // into the zip command, once the line break that print adds is cut off below.
    const std::string names = python(
        "import sys, zipfile\nprint(' '.join(zipfile.ZipFile(sys.argv[1]).namelist()))\n", shellQuote(path), status);
    // Level -0 stores the members and -9 deflates them, so zip covers the same two methods as the
    // Python copies.
    for (const char* level : {"-0", "-9"}) {
        const std::string out = folder.file(std::string("zip") + level + ".vlx");
        testsupport::runCommand("cd " + shellQuote(folder.file("x")) + " && zip -q " + level + " " + shellQuote(out) +
                " " + names.substr(0, names.size() - 1),
            status);
        ASSERT_EQ(status, 0);
        repacked.push_back(out);
    }
    for (const std::string& other : repacked) {
        // Cleared before each open, so that equal records cannot be left over from the archive
        // opened before.
        deleteAll();
        ASSERT_TRUE(open(other)) << other;
        EXPECT_EQ(records(), before) << other;
    }
    testsupport::runCommand("rm -rf " + shellQuote(folder.file("x")), status);
}
