// Text and Text3D through the control's dispatch table, in a window with the
// real viewer: the font-list check, the solid and flat forms, placement and
// turn, the type codes, the look, and what a failure leaves (nothing, and the
// reserved identifier as it was).
#include "CreationFixture.h"
#include "TextShapeProbe.h"

#include "control/scene/CPromptBarDlg.h"
#include "control/text/TextMethods.h"
#include "control/text/TextOutlines.h"

#include <cmath>
#include <limits>

namespace {

using creationtest::P;
using creationtest::Pv;
using creationtest::R;
using vsys::Variant;

// Both helpers pack plain C++ values into the argument list of one dispatch call and hand back
// what create answers: the new entity's identifier, or 0 when nothing was made. The tests build on
// that 0, so a helper must not turn it into anything else.
struct TextMethods : creationtest::CreationFixture {
    int32_t text3D(const char* text, const char* font, Variant at, double high, double rotate, double thickness)
    {
        return create("Text3D", {Variant::str(text), Variant::str(font), at, R(high), R(rotate), R(thickness)});
    }
    int32_t text(const char* s, const char* font, Variant at, double high, double rotate)
    {
        return create("Text", {Variant::str(s), Variant::str(font), at, R(high), R(rotate)});
    }
};

TEST_F(TextMethods, Text3DTakesListedFacesOnlyLetterCaseIgnored)
{
    // The count is compared as a difference, so entities the fixture may already hold do not
    // matter.
    const int before = view().Drawing().m_entities.GetSize();
    EXPECT_NE(text3D("Ab", "arial", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_NE(text3D("Ab", "TIMES NEW ROMAN", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before + 2);
    // Installed, but not in the control's list.
    EXPECT_EQ(text3D("Ab", "DejaVu Sans", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_EQ(text3D("Ab", "Liberation Sans", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_EQ(text3D("Ab", "TeX Gyre Heros", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_EQ(text3D("Ab", "", P(0, 0, 0), 10, 0, 1), 0);
    // The name is compared whole apart from letter case: one trailing blank already makes it a
    // different, unlisted face.
    EXPECT_EQ(text3D("Ab", "Arial ", P(0, 0, 0), 10, 0, 1), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before + 2);
    // The list is also asked directly. "Simplex" has a curve step rule of its own in the outliner,
    // yet that does not make it a listed face.
    EXPECT_TRUE(velum::IsListedFontName("cajcd FNTA6"));
    EXPECT_FALSE(velum::IsListedFontName("Simplex"));
}

TEST_F(TextMethods, Text3DWithThicknessStandsOnTheBasePlaneAndReachesIt)
{
    const int32_t id = text3D("Velum", "Arial", P(100, 0, 0), 50, 0, 10);
    ASSERT_NE(id, 0);
    EXPECT_EQ(entType(id), ENTITY_TEXT_3D);
    const TopoDS_Shape s = shapeOf(id);
    // One solid per letter: the five glyphs are extruded separately and not fused.
    EXPECT_EQ(testsupport::visits(s, TopAbs_SOLID), 5);
    const testsupport::Box b = testsupport::box(s);
    // Height 50 halves the glyphs in x and y only. The thickness is not scaled, so the top lies at
    // 10 and not at 5.
    EXPECT_NEAR(b.z0, 0.0, 1e-7);
    EXPECT_NEAR(b.z1, 10.0, 1e-7);
    EXPECT_GE(b.x0, 100.0);
    // Half of the 100-unit cell: "Velum" is about 1.5 cells wide at 0.5.
    EXPECT_GT(b.x1 - b.x0, 100.0);
    EXPECT_LT(b.y1, 50.0);
    const CENTITYRECORD* r = recordOf(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->color, view().Drawing().m_curLayer.color);
    EXPECT_TRUE(context()->IsDisplayed(r->object));
    // Display mode 1 is Open CASCADE's shaded mode, so the solid is not left as a wireframe.
    EXPECT_EQ(r->object->DisplayMode(), 1);
}

TEST_F(TextMethods, Text3DWithoutThicknessGivesFlatFaces)
{
    // A negative thickness counts as none; it does not extrude downwards.
    for (double thickness : {0.0, -1.0}) {
        const int32_t id = text3D("O", "Arial", P(0, 0, 3), 100, 0, thickness);
        ASSERT_NE(id, 0);
        EXPECT_EQ(entType(id), ENTITY_TEXT_3D);
        const TopoDS_Shape s = shapeOf(id);
        EXPECT_EQ(testsupport::visits(s, TopAbs_SOLID), 0);
        // The size is asserted first because the next line indexes the list. An O is one face with
        // two wires, the outer one and the hole, so facesOf reports 2 - 1 = 1 hole.
        ASSERT_EQ(texttest::facesOf(s).size(), 1u);
        EXPECT_EQ(texttest::facesOf(s)[0].holes, 1);
        EXPECT_NEAR(testsupport::box(s).z1, 3.0, 1e-9);
    }
}

TEST_F(TextMethods, Text3DTurnsCounterClockwiseAboutTheBasePoint)
{
    const testsupport::Box a = testsupport::box(shapeOf(text3D("Hi", "Arial", P(10, 20, 0), 100, 0, 0)));
    const testsupport::Box b = testsupport::box(shapeOf(text3D("Hi", "Arial", P(10, 20, 0), 100, 90, 0)));
    // A quarter turn takes an offset (dx, dy) from the base point to (-dy, dx), so the flat text's
    // top edge becomes the left edge. With a flat top at y = 90, dy is 70 and the turned box
    // starts at x = 10 - 70 = -60.
    EXPECT_NEAR(b.x0, 10 - (a.y1 - 20), 1e-6);
    EXPECT_NEAR(b.y1, 20 + (a.x1 - 10), 1e-6);
}

TEST_F(TextMethods, Text3DRefusesWhatItCannotBuild)
{
    const int before = view().Drawing().m_entities.GetSize();
    // The displayed objects are counted as well as the records, since a call that failed halfway
    // could leave an object on the screen without a record.
    const int shown = displayed();
    EXPECT_EQ(text3D("", "Arial", P(0, 0, 0), 10, 0, 1), 0);
    // Blanks do give the outliner's compound, only an empty one, so this refusal is a separate
    // case from the empty text above.
    EXPECT_EQ(text3D("   ", "Arial", P(0, 0, 0), 10, 0, 1), 0);
    // Text3DShape throws for a zero height or one that is not a number; through the dispatch table
    // the caller still sees a plain 0.
    EXPECT_EQ(text3D("A", "Arial", P(0, 0, 0), 0, 0, 1), 0);
    EXPECT_EQ(text3D("A", "Arial", P(0, 0, 0), std::nan(""), 0, 1), 0);
    EXPECT_EQ(text3D("A", "Arial", P(0, 0, 0), 10, std::numeric_limits<double>::infinity(), 1), 0);
    // An array whose element cannot serve as a coordinate is refused, unlike the argument at the
    // end of this test that is no array at all.
    EXPECT_EQ(text3D("A", "Arial", Pv({Variant::date(1.0), R(0), R(0)}), 10, 0, 1), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before);
    EXPECT_EQ(displayed(), shown);
    // A point that is not an array stands at the origin.
    EXPECT_NE(text3D("A", "Arial", R(5), 10, 0, 1), 0);
}

TEST_F(TextMethods, TextIsTheTwoDimensionalEntityAndItsIdentifier)
{
    const int32_t id = text("Hello", "Courier New", P(10, 20, 0), 50, 90);
    ASSERT_NE(id, 0);
    // After a success the counter stands on the identifier just given, not on the one after it.
    EXPECT_EQ(view().Drawing().NextId(), id);
    EXPECT_EQ(entType(id), ENTITY_TEXT_2D);
    // The reference comes straight from the outliner with the same text, place, height and turn,
    // so the boxes agree only if the method passes its arguments on unchanged and in the right
    // order.
    std::optional<TopoDS_Compound> expected = TextWiresShape("Hello", "Courier New", 100, 20, 10, 20, 0, 50, 90);
    ASSERT_TRUE(expected);
    const testsupport::Box a = testsupport::box(shapeOf(id)), b = testsupport::box(*expected);
    EXPECT_NEAR(a.x0, b.x0, 1e-9);
    EXPECT_NEAR(a.y1, b.y1, 1e-9);
    // Text takes any face the mapper finds, listed or not.
    EXPECT_NE(text("Hello", "DejaVu Sans", P(0, 0, 0), 10, 0), 0);
}

TEST_F(TextMethods, TextInACubicFontShowsThePromptAndBuildsWhatItCan)
{
    ASSERT_NE(g_pPromptBar, nullptr);
    // The prompt is emptied first, so a message left by an earlier call cannot satisfy the check.
    g_pPromptBar->SetPrompt("");
    const int32_t id = text("TO", "TeX Gyre Heros", P(0, 0, 0), 100, 0);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Can't support the font");
    // The message is a warning, not a refusal: the call goes on and still returns an identifier.
    ASSERT_NE(id, 0);
    EXPECT_EQ(entType(id), ENTITY_TEXT_2D);
    // The T is all straight strokes: its wire is whole.
    std::optional<TopoDS_Compound> t = TextWiresShape("T", "TeX Gyre Heros", 100, 20, 0, 0, 0, 100, 0);
    ASSERT_TRUE(t);
    // Only a lower bound is possible: the T contributes its whole wire, while what remains of the
    // curved O is not fixed here.
    EXPECT_GE(testsupport::visits(shapeOf(id), TopAbs_WIRE), testsupport::visits(*t, TopAbs_WIRE));
}

TEST_F(TextMethods, FailedTextLeavesTheReservedIdentifier)
{
    // A distinctive value makes a change of the counter show up, whichever of the four failures
    // caused it.
    view().Drawing().SetNextId(31000);
    const int before = view().Drawing().m_entities.GetSize();
    EXPECT_EQ(text("", "Arial", P(0, 0, 0), 10, 0), 0);
    EXPECT_EQ(text("  ", "Arial", P(0, 0, 0), 10, 0), 0);
    EXPECT_EQ(text("A", "Arial", P(0, 0, 0), std::nan(""), 0), 0);
    // An error variant as the first coordinate fails the call in the same way as a bad text or
    // height.
    EXPECT_EQ(text("A", "Arial", Pv({Variant::error(0x80020004), R(0), R(0)}), 10, 0), 0);
    EXPECT_EQ(view().Drawing().NextId(), 31000);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before);
}

} // namespace
