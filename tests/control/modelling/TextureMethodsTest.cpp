// SetEntTexture: which shapes take a texture, what the record keeps, what the saved view shows,
// and how the record's texture travels with lookups.
#include "ModellingFixture.h"

#include "control/modelling/TransformMethods.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

using modtest::Fixture;

namespace {

// Runs SetEntTexture through the method dispatch and reads the outcome from the entity record, the
// displayed presentation and the pixels of a saved view. The helper sends the file followed by six
// mapping numbers, with defaults of scale 1, repeat 1 and origin 0. The later tests also watch the
// drawing's carry fields: a loading lookup writes them and the next registration may pick them up,
// so the order of lookup, copy and create calls matters there.
struct Textures : Fixture {
    bool texture(int32_t id, const std::string& file, double su = 1, double sv = 1, double ru = 1, double rv = 1,
        double ou = 0, double ov = 0)
    {
        return yes("SetEntTexture", {I4(id), S(file), R8(su), R8(sv), R8(ru), R8(rv), R8(ou), R8(ov)});
    }
};

// Colour strength is the gap between the largest and smallest channel. A grey (128, 128, 128)
// gives 0, while (200, 120, 100) gives 100 and counts.
bool saturated(const modtest::Rgb& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60; }

} // namespace

TEST_F(Textures, ASphereTakesTheImageAndKeepsItsRecordedLook)
{
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 100);
    ASSERT_TRUE(yes("SetEntColor", {I4(s), I2(412)}));
    ASSERT_TRUE(yes("SetTransparency", {I4(s), R8(0.25)}));
    // Keeps a handle on the untextured presentation, because the record holds a different object
    // after texturing and the old one must still be checked as no longer displayed.
    const Handle(AIS_Shape) plain = objectOf(s);

    ASSERT_TRUE(texture(s, modtest::kImages + "nut.bmp", 2, 3, 4, 5, 0.25, 0.5));
    const CENTITYRECORD& r = recordOf(s);
    Handle(AIS_TexturedShape) t = Handle(AIS_TexturedShape)::DownCast(r.object);
    ASSERT_FALSE(t.IsNull());
    EXPECT_FALSE(context()->IsDisplayed(plain));
    EXPECT_TRUE(context()->IsDisplayed(t));
    EXPECT_EQ(t->DisplayMode(), 3);
    Quantity_Color shown;
    t->Color(shown);
    // The presentation is white while the record still holds 412, so GetEntColor below has to
    // answer from the record and not from what is shown.
    EXPECT_EQ(velum::legacyColorIndexOf(shown), velum::kLegacyWhite);
    EXPECT_EQ(r.textured, 1);
    EXPECT_EQ(r.textureFile, modtest::kImages + "nut.bmp");
    EXPECT_DOUBLE_EQ(r.mapping.scaleU, 2);
    EXPECT_DOUBLE_EQ(r.mapping.scaleV, 3);
    EXPECT_DOUBLE_EQ(r.mapping.repeatU, 4);
    EXPECT_DOUBLE_EQ(r.mapping.repeatV, 5);
    EXPECT_DOUBLE_EQ(r.mapping.originU, 0.25);
    EXPECT_DOUBLE_EQ(r.mapping.originV, 0.5);
    // The record keeps the colour and transparency it had.
    EXPECT_EQ(i2("GetEntColor", {I4(s)}), 412);
    EXPECT_DOUBLE_EQ(r8("GetTransparency", {I4(s)}), 0.25);
    EXPECT_EQ(r.type, ENTITY_SPHERE);
}

TEST_F(Textures, TheSavedViewHoldsTheTexturesColours)
{
    for (const char* file : {"nut.bmp", "Graph.PNG"}) {
        SCOPED_TRACE(file);
        // Clears the sphere of the previous round, whose textured pixels would otherwise spoil the
        // baseline count.
        method("DeleteAll");
        const int32_t s = addSphere(gp_Pnt(0, 0, 0), 100);
        ASSERT_TRUE(yes("SetEntColor", {I4(s), I2(velum::kLegacyWhite)}));
        view().Display().m_hView->FitAll(0.01, false);
        const int before = countPixels(*saveView("before.png"), saturated);
        EXPECT_LT(before, 50);
        ASSERT_TRUE(texture(s, modtest::kImages + file));
        // Refitted before the second shot too, so that both counts are taken with the sphere
        // filling the view in the same way.
        view().Display().m_hView->FitAll(0.01, false);
        EXPECT_GT(countPixels(*saveView(std::string(file) + ".png"), saturated), 5000);
    }
}

TEST_F(Textures, OnlyShadedKindsAndReadableImagesAreTaken)
{
    const Handle(AIS_Shape) wire =
        new AIS_Shape(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(9, 0, 0))).Wire());
    const int32_t w = add(wire, ENTITY_POLYLINE_3D);
    const int32_t e = add(new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(9, 0, 0)).Edge()), ENTITY_LINE);
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
    const Handle(AIS_Shape) sphere = objectOf(s);
    // The same image is accepted for a sphere elsewhere, so these two refusals come from the shape
    // kind and not from the file.
    EXPECT_FALSE(texture(w, modtest::kImages + "nut.bmp"));
    EXPECT_FALSE(texture(e, modtest::kImages + "nut.bmp"));
    EXPECT_EQ(objectOf(w), wire);
    EXPECT_EQ(recordOf(w).textured, 0);

    const std::string fifo = folder.file("pipe.bmp");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. The
    // loader has to turn it down without waiting, which the time limit below also covers.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& bad :
        {fifo, folder.file("missing.png"), folder.path(), std::string(""), std::string("/dev/null"), std::string("3")})
        EXPECT_FALSE(texture(s, bad)) << bad;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Compared by handle: after the refusals the record must still point at the very same object,
    // not at an equal replacement.
    EXPECT_EQ(objectOf(s), sphere);
    EXPECT_TRUE(context()->IsDisplayed(sphere));
    EXPECT_EQ(recordOf(s).textured, 0);
    EXPECT_EQ(recordOf(s).textureFile, "");
}

TEST_F(Textures, TheRecordsTextureTravelsWithLookupsCopiesAndMirrorsOnly)
{
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
    const int32_t plain = addBox(30, 0, 0, 5, 5, 5);
    ASSERT_TRUE(texture(s, modtest::kImages + "hatch_1.png", 1, 1, 2, 2, 0, 0));

    // A lookup of the textured entity loads its flag and file into the view.
    ASSERT_EQ(i2("GetEntColor", {I4(s)}), recordOf(s).color); // not a loading lookup
    EXPECT_GT(r8("GetEntVolume", {I4(s)}), 0.0);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 1);
    EXPECT_EQ(view().Drawing().m_strCarryTexture, modtest::kImages + "hatch_1.png");
    // A lookup of a plain one clears the flag and leaves the file.
    EXPECT_GT(r8("GetEntVolume", {I4(plain)}), 0.0);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
    // The file name outlives the flag, so it means something only while m_bCarryTexture is 1. The
    // plain copy below ends with an empty textureFile although this name was still there.
    EXPECT_EQ(view().Drawing().m_strCarryTexture, modtest::kImages + "hatch_1.png");

    const int32_t c = velum::Copy(view(), s, gp_Pnt(0, 0, 0), gp_Pnt(0, 30, 0));
    ASSERT_NE(c, 0);
    EXPECT_EQ(recordOf(c).textured, 1);
    EXPECT_EQ(recordOf(c).textureFile, modtest::kImages + "hatch_1.png");
    EXPECT_DOUBLE_EQ(recordOf(c).mapping.repeatU, 2);

    // A copy of the plain box right after is plain, with the mapping values at 1.0.
    EXPECT_GT(r8("GetEntVolume", {I4(s)}), 0.0);
    // The lookup just before left the flag at 1 for the sphere. Copy has to replace that with the
    // state of its own source, or the box would come out textured.
    const int32_t pc = velum::Copy(view(), plain, gp_Pnt(0, 0, 0), gp_Pnt(0, 30, 0));
    ASSERT_NE(pc, 0);
    EXPECT_EQ(recordOf(pc).textured, 0);
    EXPECT_EQ(recordOf(pc).textureFile, "");
    EXPECT_DOUBLE_EQ(recordOf(pc).mapping.repeatU, 1.0);
    EXPECT_FALSE(objectOf(pc)->IsKind(STANDARD_TYPE(AIS_TexturedShape)));

    // A creator clears the flag before it registers: its entity is plain after a textured lookup.
    EXPECT_GT(r8("GetEntVolume", {I4(s)}), 0.0);
    const int32_t made = addSphere(gp_Pnt(0, -40, 0), 3);
    EXPECT_EQ(recordOf(made).textured, 0);
    EXPECT_EQ(recordOf(made).textureFile, "");
}

TEST_F(Textures, AHostPathWithADriveLetterIsFoundAndKeptAsGiven)
{
    ASSERT_EQ(mkdir(folder.file("maps").c_str(), 0700), 0);
    {
        std::ifstream in(modtest::kImages + "nut.bmp", std::ios::binary);
        // The unnamed output stream is destroyed at the end of this statement, which flushes and
        // closes the file before it is used as a texture.
        std::ofstream(folder.file("maps/nut.bmp"), std::ios::binary) << in.rdbuf();
    }
    // Maps drive T to the test folder, so "t:\maps\nut.bmp" leads to maps/nut.bmp inside it. The
    // variable must stay set until after the copy, which opens the file again.
    setenv("VELUM_DRIVE_T", folder.path().c_str(), 1);
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
    EXPECT_TRUE(texture(s, "t:\\maps\\nut.bmp"));
    // The record stores the path as the caller spelled it, not the resolved one, so a later reload
    // depends on the drive mapping still being in place.
    EXPECT_EQ(recordOf(s).textureFile, "t:\\maps\\nut.bmp");
    // A copy finds the file again through the same path.
    EXPECT_NE(velum::Copy(view(), s, gp_Pnt(0, 0, 0), gp_Pnt(0, 30, 0)), 0);
    unsetenv("VELUM_DRIVE_T");
}
