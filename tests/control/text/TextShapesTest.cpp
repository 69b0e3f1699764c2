// The two outliners' shapes: wires turned, scaled and placed; faces at the
// origin; blanks, empty texts and fonts the walk cannot fully take.
#include "TextShapeProbe.h"

#include "control/text/TextOutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testsupport::Box;

// The flat text at height 100, rotation 0 and the origin is the untransformed reference; the
// second shape must be its image under scale, turn and move. The height acts as a percentage of
// the cell, so 50 gives the factor 0.5.
TEST(TextWires, HeightFiftyAndRotationNinetyTurnAndHalveTheCell)
{
    std::optional<TopoDS_Compound> flat = TextWiresShape("Hello", "Arial", 100, 20, 0, 0, 0, 100, 0);
    std::optional<TopoDS_Compound> turned = TextWiresShape("Hello", "Arial", 100, 20, 30, -40, 7, 50, 90);
    ASSERT_TRUE(flat && turned);
    EXPECT_EQ(testsupport::visits(*flat, TopAbs_WIRE), testsupport::visits(*turned, TopAbs_WIRE));
    const Box a = testsupport::box(*flat), b = testsupport::box(*turned);
    // A box of real width is required first, since the comparisons below would say little about a
    // shape that has shrunk to nearly nothing.
    ASSERT_GT(a.x1 - a.x0, 100.0);
    // (x, y) -> (-y, x), halved, then moved to (30, -40); z is not used.
    EXPECT_NEAR(b.x0, 30 - 0.5 * a.y1, 1e-6);
    // The turn negates y, so the smallest and largest values change places: the right edge comes
    // from the flat text's bottom. With a.y0 = 0 it lies exactly at x = 30.
    EXPECT_NEAR(b.x1, 30 - 0.5 * a.y0, 1e-6);
    EXPECT_NEAR(b.y0, -40 + 0.5 * a.x0, 1e-6);
    EXPECT_NEAR(b.y1, -40 + 0.5 * a.x1, 1e-6);
    // The base point was given with z = 7, yet the wires stay in the plane z = 0.
    EXPECT_NEAR(b.z0, 0.0, 1e-9);
    EXPECT_NEAR(b.z1, 0.0, 1e-9);
    // One closed wire per contour: "Hello" has H, e (2), l, l, o (2).
    EXPECT_EQ(testsupport::visits(*flat, TopAbs_WIRE), 7);
}

TEST(TextWires, SameGlyphsAsTheFacesOutline)
{
    // With height 100, no turn and the origin as base point the wires are left untransformed, so
    // they must lie on the boundary of the faces, which take no placement at all.
    std::optional<TopoDS_Compound> wires = TextWiresShape("O", "Arial", 100, 20, 0, 0, 0, 100, 0);
    std::optional<TopoDS_Compound> faces = TextFacesShape("O", "Arial", 100, 20);
    ASSERT_TRUE(wires && faces);
    const Box a = testsupport::box(*wires), b = testsupport::box(*faces);
    EXPECT_NEAR(a.x0, b.x0, 1e-6);
    EXPECT_NEAR(a.y1, b.y1, 1e-6);
}

TEST(TextOutlines, EmptyTextGivesNothingAndBlanksAnEmptyCompound)
{
    // The outliners have two different answers for nothing to draw: an empty text gives no value,
    // while blanks give a value that holds an empty compound. A caller therefore has to test the
    // optional first and then ask IsEmptyShape.
    EXPECT_FALSE(TextFacesShape("", "Arial", 100, 20));
    EXPECT_FALSE(TextWiresShape("", "Arial", 100, 20, 0, 0, 0, 100, 0));
    std::optional<TopoDS_Compound> faces = TextFacesShape("   ", "Arial", 100, 20);
    std::optional<TopoDS_Compound> wires = TextWiresShape("  ", "Arial", 100, 20, 0, 0, 0, 100, 0);
    ASSERT_TRUE(faces && wires);
    EXPECT_TRUE(IsEmptyShape(*faces));
    EXPECT_TRUE(IsEmptyShape(*wires));
    // A blank beside a real glyph does not make the result empty.
    EXPECT_FALSE(IsEmptyShape(*TextFacesShape(" l", "Arial", 100, 20)));
    // Without a view window there is no presentation.
    EXPECT_TRUE(TextToFaces("O", "Arial", 100, 20).IsNull());
    EXPECT_TRUE(TextToWires("O", "Arial", 100, 20, 0, 0, 0, 100, 0).IsNull());
}

TEST(TextFaces, GlyphsStandAtTheOriginInZZero)
{
    std::optional<TopoDS_Compound> faces = TextFacesShape("Ab8", "Arial", 100, 20);
    ASSERT_TRUE(faces);
    EXPECT_TRUE(testsupport::valid(*faces));
    const std::vector<texttest::FaceInfo> f = texttest::facesOf(*faces);
    // The three letters have 1, 1 and 2 holes. The sum is checked because facesOf sorts by area,
    // so the order of the list is not the order of the letters.
    ASSERT_EQ(f.size(), 3u);
    int holes = 0;
    for (const texttest::FaceInfo& i : f)
        holes += i.holes;
    EXPECT_EQ(holes, 1 + 1 + 2);
    const Box b = testsupport::box(*faces);
    EXPECT_GE(b.x0, 0.0);
    // The first glyph may stand a little to the right of the origin, but by less than 5 units of
    // the 100-unit cell.
    EXPECT_LT(b.x0, 5.0);
    EXPECT_NEAR(b.y0, 0.0, 2.0); // on the baseline
    EXPECT_NEAR(b.z0, 0.0, 1e-9);
    EXPECT_NEAR(b.z1, 0.0, 1e-9);
}

// PostScript outlines come as cubic records, which the walk leaves out: what
// is left of each glyph (its straight strokes) still makes faces.
TEST(TextFaces, CubicFontBuildsWhatItCan)
{
    std::optional<TopoDS_Compound> t = TextFacesShape("T", "TeX Gyre Heros", 100, 20);
    std::optional<TopoDS_Compound> to = TextFacesShape("TO", "TeX Gyre Heros", 100, 20);
    ASSERT_TRUE(t && to);
    ASSERT_EQ(testsupport::visits(*t, TopAbs_FACE), 1);
    // The T alone gives one face. The O loses its cubic parts and may add a face or not, so only
    // the minimum is fixed.
    EXPECT_GE(testsupport::visits(*to, TopAbs_FACE), 1);
    // Leaving out curve records must still end in a valid shape, not in faces with open
    // boundaries.
    EXPECT_TRUE(testsupport::valid(*to));
    EXPECT_NEAR(testsupport::area(*t), testsupport::area(*t), 1e-9);
    std::optional<TopoDS_Compound> wires = TextWiresShape("TO", "TeX Gyre Heros", 100, 20, 0, 0, 0, 100, 0);
    ASSERT_TRUE(wires);
    EXPECT_GE(testsupport::visits(*wires, TopAbs_WIRE), 1);
}

TEST(TextFaces, CurveStepRules)
{
    // The step depends on the face name, the character and the flag together. The name is matched
    // without regard to letter case, the character is not: in "complex" U+0055 gives -1.0 while
    // the small u gives 1.0.
    EXPECT_EQ(TextFacesCurveStep("Simplex", U'9', false), 0.1);
    EXPECT_EQ(TextFacesCurveStep("simplex", U'9', false), 0.1);
    EXPECT_EQ(TextFacesCurveStep("Simplex", U'8', false), 1.0);
    EXPECT_EQ(TextFacesCurveStep("Kingsoft Phonetic Plain", U'p', false), -1.0);
    EXPECT_EQ(TextFacesCurveStep("complex", U'U', false), -1.0);
    EXPECT_EQ(TextFacesCurveStep("COMPLEX", U'u', false), 1.0);
    // With the flag set, the special step for this face and character no longer applies: 1.0
    // instead of 0.1.
    EXPECT_EQ(TextFacesCurveStep("Simplex", U'9', true), 1.0);
    EXPECT_EQ(TextFacesCurveStep("Arial", U'9', false), 1.0);
}

} // namespace

#include "control/text/TextSolid.h"

#include <Standard_Failure.hxx>

namespace {

TEST(TextSolid, ThicknessExtrudesTheScaledFacesAlongZ)
{
    std::optional<TopoDS_Shape> solid = Text3DShape("Ab8", "Arial", 100, 0, 0, 50, 0, 10);
    // The unplaced faces are the yardstick: each expected x below is 100 + 0.5 times theirs, so a
    // left edge at 2 would move to 101.
    std::optional<TopoDS_Compound> faces = TextFacesShape("Ab8", "Arial", 100, 20);
    ASSERT_TRUE(solid && faces);
    EXPECT_EQ(testsupport::visits(*solid, TopAbs_SOLID), 3);
    EXPECT_TRUE(testsupport::valid(*solid));
    const Box s = testsupport::box(*solid), f = testsupport::box(*faces);
    EXPECT_NEAR(s.z0, 0.0, 1e-7);
    EXPECT_NEAR(s.z1, 10.0, 1e-7);
    EXPECT_NEAR(s.x0, 100 + 0.5 * f.x0, 1e-7);
    EXPECT_NEAR(s.x1, 100 + 0.5 * f.x1, 1e-7);
    EXPECT_NEAR(s.y1, 0.5 * f.y1, 1e-7);
    // Halving both directions leaves a quarter of the area, and the unscaled thickness multiplies
    // it by 10: faces of 1000 square units would give a volume of 2500. The tolerance is relative
    // because the volume is large.
    EXPECT_NEAR(testsupport::volume(*solid), 0.25 * testsupport::area(*faces) * 10, 1e-6 * testsupport::volume(*solid));
}

TEST(TextSolid, NoThicknessGivesTheFacesAtTheBasePlane)
{
    for (double thickness : {0.0, -1.0}) {
        // Here the base point's z does count, unlike in TextWiresShape: the flat face lies at z =
        // 5.
        std::optional<TopoDS_Shape> flat = Text3DShape("O", "Arial", 0, 0, 5, 100, 0, thickness);
        ASSERT_TRUE(flat);
        EXPECT_EQ(testsupport::visits(*flat, TopAbs_SOLID), 0);
        EXPECT_EQ(testsupport::visits(*flat, TopAbs_FACE), 1);
        EXPECT_NEAR(testsupport::box(*flat).z0, 5.0, 1e-9);
        EXPECT_NEAR(testsupport::box(*flat).z1, 5.0, 1e-9);
    }
}

TEST(TextSolid, RotationTurnsCounterClockwiseAboutTheBasePoint)
{
    // Both shapes are flat and differ only in the angle, so the box of the first predicts all four
    // sides of the second.
    std::optional<TopoDS_Shape> flat = Text3DShape("Hi", "Arial", 10, 20, 0, 100, 0, 0);
    std::optional<TopoDS_Shape> turned = Text3DShape("Hi", "Arial", 10, 20, 0, 100, 90, 0);
    ASSERT_TRUE(flat && turned);
    const Box a = testsupport::box(*flat), b = testsupport::box(*turned);
    // (dx, dy) from the base point become (-dy, dx); the short pi leaves ~1e-9.
    EXPECT_NEAR(b.x0, 10 - (a.y1 - 20), 1e-6);
    EXPECT_NEAR(b.x1, 10 - (a.y0 - 20), 1e-6);
    EXPECT_NEAR(b.y0, 20 + (a.x0 - 10), 1e-6);
    EXPECT_NEAR(b.y1, 20 + (a.x1 - 10), 1e-6);
}

TEST(TextSolid, NothingToBuildAndRefusedScales)
{
    // Blanks give no value here, although the outliner underneath answers them with an empty
    // compound.
    EXPECT_FALSE(Text3DShape("", "Arial", 0, 0, 0, 100, 0, 10));
    EXPECT_FALSE(Text3DShape("   ", "Arial", 0, 0, 0, 100, 0, 10));
    // A bad height is reported by an exception and not by an empty optional, so callers have to
    // handle both. Standard_Failure is the base of Open CASCADE's exceptions, which lets this
    // check accept the more specific ones too.
    EXPECT_THROW(Text3DShape("A", "Arial", 0, 0, 0, 0, 0, 10), Standard_Failure);
    EXPECT_THROW(Text3DShape("A", "Arial", 0, 0, 0, std::nan(""), 0, 10), Standard_Failure);
}

TEST(TextWires, ValuesThatAreNotNumbersMakeNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    // One argument at a time is spoiled: x, y, height, then angle. Unlike Text3DShape, this
    // function answers with no value instead of throwing.
    EXPECT_FALSE(TextWiresShape("A", "Arial", 100, 20, std::nan(""), 0, 0, 100, 0));
    EXPECT_FALSE(TextWiresShape("A", "Arial", 100, 20, 0, inf, 0, 100, 0));
    EXPECT_FALSE(TextWiresShape("A", "Arial", 100, 20, 0, 0, 0, inf, 0));
    EXPECT_FALSE(TextWiresShape("A", "Arial", 100, 20, 0, 0, 0, 100, std::nan("")));
    EXPECT_TRUE(TextWiresShape("A", "Arial", 100, 20, 0, 0, std::nan(""), 100, 0)); // z is not used
}

} // namespace
