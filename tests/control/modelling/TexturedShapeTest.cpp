// Texture images, textured presentations and the look by shape kind, without a view.
#include "control/modelling/TexturedShape.h"

#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/legacy/LegacyMaterials.h"
#include "platform/files/TempFolder.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>
#include <Prs3d_PointAspect.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velum;

namespace {

// Checks image loading, the building of textured presentations and the look chosen by shape kind
// on bare AIS objects with a null interactive context, so no viewer is needed. LoadTextureImage
// comes first, then MakeTexturedShape, which needs a loadable image, then ApplyLookByShapeKind,
// which sets shaded, line or point attributes. A refusal shows as a null handle or as false. The
// input images come from the Open CASCADE data folder, which has to be installed at this path.
const std::string kImages = "/usr/share/opencascade/data/images/";

TopoDS_Shape sphere() { return BRepPrimAPI_MakeSphere(10.0).Shape(); }
// Returned as a general shape, so a caller that needs the edge type casts it back with
// TopoDS::Edge.
TopoDS_Shape edge() { return BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge(); }

} // namespace

TEST(TextureImage, RealBmpAndPngFilesDecode)
{
    struct Case {
        const char* file;
        size_t width, height;
    } cases[] = {{"nut.bmp", 240, 186}, {"hatch_1.png", 520, 520}, {"Graph.PNG", 881, 782}};
    for (const Case& c : cases) {
        Handle(Image_PixMap) image = LoadTextureImage(kImages + c.file);
        ASSERT_FALSE(image.IsNull()) << c.file;
        EXPECT_EQ(image->SizeX(), c.width) << c.file;
        EXPECT_EQ(image->SizeY(), c.height) << c.file;
    }
}

TEST(TextureImage, HostPathFormsReachTheFile)
{
    vsys::TempFolder drive;
    ASSERT_TRUE(drive.ok());
    ASSERT_EQ(mkdir(drive.file("tex").c_str(), 0700), 0);
    std::ifstream in(kImages + "nut.bmp", std::ios::binary);
    std::ofstream(drive.file("tex/nut.bmp"), std::ios::binary) << in.rdbuf();
    // One variable with a capital letter serves both "q:" and "Q:" below, so the case of the drive
    // letter must not matter.
    setenv("VELUM_DRIVE_Q", drive.path().c_str(), 1);
    EXPECT_FALSE(LoadTextureImage("q:\\tex\\nut.bmp").IsNull());
    EXPECT_FALSE(LoadTextureImage("Q:/tex/nut.bmp").IsNull());
    // No drive letter here: a native folder path followed by backslashes must also reach the file.
    EXPECT_FALSE(LoadTextureImage(drive.path() + "\\tex\\nut.bmp").IsNull());
    unsetenv("VELUM_DRIVE_Q");
}

TEST(TextureImage, AnythingButAReadableImageFileIsRefusedWithoutBlocking)
{
    vsys::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string fifo = folder.file("pipe.bmp");
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would never return.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = folder.file("notes.png");
    std::ofstream(text) << "not an image\n";
    const std::string empty = folder.file("empty.bmp");
    std::ofstream(empty).close();
    const std::string truncated = folder.file("cut.bmp");
    {
        std::ifstream in(kImages + "nut.bmp", std::ios::binary);
        // Forty bytes keep the BMP signature but cannot hold 240 by 186 pixels, so a loader that
        // looks at the signature alone would accept this file.
        std::string head(40, '\0');
        in.read(&head[0], 40);
        std::ofstream(truncated, std::ios::binary) << head;
    }

    const auto start = std::chrono::steady_clock::now();
    // The list mixes files with wrong content, a directory, a missing file, an empty path and
    // /dev/zero. The last one never reaches an end of file, so reading it to the end would not
    // finish.
    for (const std::string& path : {fifo, text, empty, truncated, folder.path(), folder.file("missing.bmp"),
             std::string(), std::string("/dev/zero")})
        EXPECT_TRUE(LoadTextureImage(path).IsNull()) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(TextureImage, AFileThatCannotBeReadIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    vsys::TempFolder folder;
    const std::string locked = folder.file("locked.bmp");
    std::ifstream in(kImages + "nut.bmp", std::ios::binary);
    std::ofstream(locked, std::ios::binary) << in.rdbuf();
    // Permissions are dropped after the copy is written and closed, so the file has valid content
    // and the refusal can come only from the failed read.
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    EXPECT_TRUE(LoadTextureImage(locked).IsNull());
}

TEST(MakeTexturedShape, TexturedWhitePresentationInTextureModeWithTheSixValuesInOrder)
{
    // The six numbers all differ, so any two swapped on the way to the presentation would show up
    // in the checks below.
    Handle(AIS_TexturedShape) t = MakeTexturedShape(sphere(), kImages + "nut.bmp", 2.0, 3.0, 4.0, 5.0, 0.25, 0.5);
    ASSERT_FALSE(t.IsNull());
    EXPECT_EQ(t->Shape().ShapeType(), TopAbs_SOLID);
    EXPECT_EQ(t->DisplayMode(), 3);
    ASSERT_TRUE(t->HasColor());
    Quantity_Color c;
    t->Color(c);
    EXPECT_EQ(legacyColorIndexOf(c), kLegacyWhite);
    EXPECT_TRUE(t->TextureMapState());
    // Scale, repeat and origin each have a switch apart from their values. Stored numbers have no
    // effect on the drawing while their switch is off, so both are checked.
    EXPECT_TRUE(t->TextureScale());
    EXPECT_TRUE(t->TextureRepeat());
    EXPECT_TRUE(t->TextureOrigin());
    EXPECT_DOUBLE_EQ(t->TextureScaleU(), 2.0);
    EXPECT_DOUBLE_EQ(t->TextureScaleV(), 3.0);
    EXPECT_DOUBLE_EQ(t->URepeat(), 4.0);
    EXPECT_DOUBLE_EQ(t->VRepeat(), 5.0);
    EXPECT_DOUBLE_EQ(t->TextureUOrigin(), 0.25);
    EXPECT_DOUBLE_EQ(t->TextureVOrigin(), 0.5);
    ASSERT_FALSE(t->TexturePixMap().IsNull());
    EXPECT_EQ(t->TexturePixMap()->SizeX(), 240u);

    CTextureMapping m;
    // Changes the first and the last of the six values and leaves the others at their defaults,
    // which is enough to see that the struct overload passes its fields on. A negative origin is
    // valid.
    m.scaleU = 7.0;
    m.originV = -1.0;
    Handle(AIS_TexturedShape) u = MakeTexturedShape(sphere(), kImages + "hatch_1.png", m);
    ASSERT_FALSE(u.IsNull());
    EXPECT_DOUBLE_EQ(u->TextureScaleU(), 7.0);
    EXPECT_DOUBLE_EQ(u->TextureVOrigin(), -1.0);
}

TEST(MakeTexturedShape, NoShapeNoImageOrAValueThatIsNotANumberGivesNothing)
{
    EXPECT_TRUE(MakeTexturedShape(TopoDS_Shape(), kImages + "nut.bmp", 1, 1, 1, 1, 1, 1).IsNull());
    EXPECT_TRUE(MakeTexturedShape(sphere(), kImages + "no-such.bmp", 1, 1, 1, 1, 1, 1).IsNull());
    EXPECT_TRUE(MakeTexturedShape(sphere(), "", 1, 1, 1, 1, 1, 1).IsNull());
    // NaN sits in the first number and infinity in the last one of the next line, so the check for
    // finite values has to span the whole argument list.
    EXPECT_TRUE(MakeTexturedShape(sphere(), kImages + "nut.bmp", NAN, 1, 1, 1, 1, 1).IsNull());
    EXPECT_TRUE(MakeTexturedShape(sphere(), kImages + "nut.bmp", 1, 1, 1, 1, 1, INFINITY).IsNull());
}

TEST(LookByShapeKind, ShadedKindsAreTheFiveTheOthersAreDrawnWithLines)
{
    const struct {
        TopAbs_ShapeEnum kind;
        bool shaded;
    } table[] = {{TopAbs_COMPOUND, true}, {TopAbs_COMPSOLID, false}, {TopAbs_SOLID, true}, {TopAbs_SHELL, true},
        {TopAbs_FACE, true}, {TopAbs_WIRE, false}, {TopAbs_EDGE, false}, {TopAbs_VERTEX, false}, {TopAbs_SHAPE, true}};
    for (const auto& row : table)
        EXPECT_EQ(TakesShadedLook(row.kind), row.shaded) << row.kind;
}

TEST(LookByShapeKind, ShadedLookTakesModeMaterialColourAndAGivenTransparency)
{
    Handle(AIS_Shape) s = new AIS_Shape(sphere());
    CEntityLook look;
    look.color = 412;
    look.transparency = 0.6;
    // With a null context the look is written to the object's own attributes, which is where the
    // checks below read it.
    ASSERT_TRUE(ApplyLookByShapeKind(s, look, Handle(AIS_InteractiveContext)(), false));
    EXPECT_EQ(s->DisplayMode(), 1);
    Quantity_Color c;
    s->Color(c);
    EXPECT_EQ(legacyColorIndexOf(c), 412);
    EXPECT_EQ(s->Material(), *legacyMaterial(kLegacyDefaultMaterial));
    EXPECT_NEAR(s->Transparency(), 0.6, 1e-6);

    // No transparency in the look: the object keeps its own.
    look.transparency = -1.0;
    look.color = 22;
    ASSERT_TRUE(ApplyLookByShapeKind(s, look, Handle(AIS_InteractiveContext)(), false));
    EXPECT_NEAR(s->Transparency(), 0.6, 1e-6);
    // Line type and width do not enter a shaded look.
    look.lineType = 99;
    look.width = -3;
    EXPECT_TRUE(ApplyLookByShapeKind(s, look, Handle(AIS_InteractiveContext)(), false));
}

TEST(LookByShapeKind, LineLookGivesTheObjectAspectsOfItsOwn)
{
    Handle(AIS_Shape) a = new AIS_Shape(BRepBuilderAPI_MakeWire(TopoDS::Edge(edge())).Wire());
    Handle(AIS_Shape) b = new AIS_Shape(edge());
    CEntityLook look;
    look.color = 412;
    look.lineType = 2;
    look.width = 5.0;
    ASSERT_TRUE(ApplyLookByShapeKind(a, look, Handle(AIS_InteractiveContext)(), false));
    // All three values differ from the first look. If both objects held the same aspect, the wire
    // would now read 22, dashed and 2.0.
    look.color = 22;
    look.lineType = 1;
    look.width = 2.0;
    ASSERT_TRUE(ApplyLookByShapeKind(b, look, Handle(AIS_InteractiveContext)(), false));

    // The first object kept its look when the shared aspect was set again for the second.
    const Handle(Prs3d_LineAspect) wa = a->Attributes()->WireAspect();
    ASSERT_FALSE(wa.IsNull());
    EXPECT_EQ(legacyColorIndexOf(wa->Aspect()->Color()), 412);
    EXPECT_EQ(wa->Aspect()->Type(), Aspect_TOL_DOT);
    EXPECT_FLOAT_EQ(wa->Aspect()->Width(), 5.0f);
    const Handle(Prs3d_LineAspect) wb = b->Attributes()->WireAspect();
    EXPECT_EQ(legacyColorIndexOf(wb->Aspect()->Color()), 22);
    EXPECT_EQ(wb->Aspect()->Type(), Aspect_TOL_DASH);
}

TEST(LookByShapeKind, PointEntityVertexTakesItsMarker)
{
    Handle(AIS_Shape) p = new AIS_Shape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex());
    CEntityLook look;
    // This flag turns lineType into a marker number and width into a marker scale, as the checks
    // on the point aspect show.
    look.point = true;
    look.color = 412;
    look.lineType = 4; // legacy cross
    look.width = 2.5;
    ASSERT_TRUE(ApplyLookByShapeKind(p, look, Handle(AIS_InteractiveContext)(), false));
    const Handle(Prs3d_PointAspect) pa = p->Attributes()->PointAspect();
    ASSERT_FALSE(pa.IsNull());
    EXPECT_EQ(pa->Aspect()->Type(), *legacyMarker(4));
    EXPECT_FLOAT_EQ(pa->Aspect()->Scale(), 2.5f);
    EXPECT_EQ(legacyColorIndexOf(pa->Aspect()->Color()), 412);
    // Markers beyond the line types are fine for a point; not for a line.
    look.lineType = 12;
    EXPECT_TRUE(ApplyLookByShapeKind(p, look, Handle(AIS_InteractiveContext)(), false));
    look.point = false;
    // Shape and values are the same as in the accepted call above, so the flag and not the vertex
    // kind decides which range of numbers is valid.
    EXPECT_FALSE(ApplyLookByShapeKind(p, look, Handle(AIS_InteractiveContext)(), false));
}

TEST(LookByShapeKind, ValuesTheKernelDoesNotDrawChangeNothing)
{
    Handle(AIS_Shape) s = new AIS_Shape(sphere());
    Handle(AIS_Shape) e = new AIS_Shape(edge());
    CEntityLook good;
    good.color = 412;
    good.lineType = 0;
    good.width = 1.0;
    // Puts a known look on both objects first, so that the end of the test can tell whether a
    // refused call changed something.
    ASSERT_TRUE(ApplyLookByShapeKind(s, good, Handle(AIS_InteractiveContext)(), false));
    ASSERT_TRUE(ApplyLookByShapeKind(e, good, Handle(AIS_InteractiveContext)(), false));

    CEntityLook bad = good;
    bad.color = 517;
    EXPECT_FALSE(ApplyLookByShapeKind(s, bad, Handle(AIS_InteractiveContext)(), false));
    EXPECT_FALSE(ApplyLookByShapeKind(e, bad, Handle(AIS_InteractiveContext)(), false));
    // One value below the range and two above it. 13 is refused just like 5, so numbers past the
    // line types do not wrap round.
    for (int lineType : {-1, 5, 13}) {
        bad = good;
        bad.lineType = lineType;
        EXPECT_FALSE(ApplyLookByShapeKind(e, bad, Handle(AIS_InteractiveContext)(), false)) << lineType;
    }
    // A line width has to be finite and greater than zero. NaN needs care, because a test such as
    // width <= 0 is false for it.
    for (double width : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        bad = good;
        bad.width = width;
        EXPECT_FALSE(ApplyLookByShapeKind(e, bad, Handle(AIS_InteractiveContext)(), false)) << width;
    }
    // The first look is still in place, so the values must be checked before the first attribute
    // is set.
    Quantity_Color c;
    s->Color(c);
    EXPECT_EQ(legacyColorIndexOf(c), 412);
    EXPECT_EQ(e->Attributes()->WireAspect()->Aspect()->Type(), Aspect_TOL_SOLID);

    // A null handle and an object with a null shape both give false and must not be dereferenced.
    EXPECT_FALSE(ApplyLookByShapeKind(Handle(AIS_Shape)(), good, Handle(AIS_InteractiveContext)(), false));
    EXPECT_FALSE(ApplyLookByShapeKind(new AIS_Shape(TopoDS_Shape()), good, Handle(AIS_InteractiveContext)(), false));
}

TEST(LookByShapeKind, ACompoundOfCurvesIsStillShadedByKind)
{
    // The kind decides, not what the compound holds.
    BRep_Builder b;
    TopoDS_Compound c;
    // The compound has to be initialised before Add, since a default TopoDS_Compound has no
    // underlying shape to add to.
    b.MakeCompound(c);
    b.Add(c, edge());
    Handle(AIS_Shape) s = new AIS_Shape(c);
    CEntityLook look;
    look.color = 412;
    ASSERT_TRUE(ApplyLookByShapeKind(s, look, Handle(AIS_InteractiveContext)(), false));
    EXPECT_EQ(s->DisplayMode(), 1);
}
