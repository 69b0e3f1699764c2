// The 2D text entity in a control with its viewer: registration as type 12
// in the layer's look, shown and recorded alike, the outline placed as asked, and nothing made for
// an empty or blank text, which also leaves the reserved identifier alone.
#include "TextShapeProbe.h"
#include "tests/support/ControlInWindow.h"

#include "control/legacy/LegacyColors.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/PendingStyleOverride.h"
#include "control/text/TextEntity.h"
#include "control/text/TextLength.h"
#include "control/text/TextOutlines.h"
#include "control/text/TextSolid.h"

#include <Prs3d_LineAspect.hxx>

namespace {

struct TextEntity : testsupport::ControlInWindow {
    // Returns nullptr for an unknown identifier. The pointer leads into the drawing's own table,
    // so look the entity up again after adding others.
    const CENTITYRECORD* find(int32_t id)
    {
        const CEntityArray& t = view().Drawing().m_entities;
        const int at = t.FindFirst(id);
        return at >= 0 ? &t[at] : nullptr;
    }
};

TEST_F(TextEntity, OutlineIsRegisteredAsType12InTheLayersLookShownAndRecorded)
{
    // A layer whose look differs from the one-shot style's (white, solid, 0.1).
    view().Drawing().m_curLayer.color = 407;
    view().Drawing().m_curLayer.lineType = 2;
    view().Drawing().m_curLayer.width = 3.0;
    const int before = view().Drawing().m_entities.GetSize();
    const int32_t id = Create2DTextEntity("Hello", "Arial", 10, 20, 5, 50, 90, true);
    ASSERT_NE(id, 0);
    EXPECT_EQ(view().Drawing().NextId(), id);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before + 1);
    const CENTITYRECORD* r = find(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, ENTITY_TEXT_2D);
    EXPECT_EQ(r->color, 407);
    EXPECT_EQ(r->lineType, 2);
    EXPECT_DOUBLE_EQ(r->width, 3.0);
    // The look is checked a second time on the displayed object: colour 407, line type 2 as dots
    // and width 3. A record that is right while the drawn text is not would fail here.
    const Handle(Prs3d_LineAspect) shown = r->object->Attributes()->WireAspect();
    ASSERT_FALSE(shown.IsNull());
    EXPECT_TRUE(shown->Aspect()->Color().IsEqual(*velum::legacyColor(407)));
    EXPECT_EQ(shown->Aspect()->Type(), Aspect_TOL_DOT);
    EXPECT_DOUBLE_EQ(shown->Aspect()->Width(), 3.0);
    EXPECT_FALSE(r->textured);
    // Making the text leaves no style override armed and no entity type pending, either of which
    // could affect the next entity.
    EXPECT_FALSE(PendingStyleOverride.pending);
    EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE);
    ASSERT_FALSE(r->object.IsNull());
    EXPECT_TRUE(view().Display().m_hContext->IsDisplayed(r->object));

    std::optional<TopoDS_Compound> expected = TextWiresShape("Hello", "Arial", 100, 20, 10, 20, 5, 50, 90);
    ASSERT_TRUE(expected);
    const testsupport::Box a = testsupport::box(r->object->Shape()), b = testsupport::box(*expected);
    EXPECT_NEAR(a.x0, b.x0, 1e-9);
    EXPECT_NEAR(a.x1, b.x1, 1e-9);
    EXPECT_NEAR(a.y0, b.y0, 1e-9);
    EXPECT_NEAR(a.y1, b.y1, 1e-9);
    // The base point was given z = 5, but the outline itself stays in the plane z = 0.
    EXPECT_NEAR(a.z1, 0.0, 1e-9);
    // H and the two l's have one wire each, e and o two each because of their holes: 3 + 4 = 7.
    EXPECT_EQ(testsupport::visits(r->object->Shape(), TopAbs_WIRE), 7);
}

TEST_F(TextEntity, NothingForAnEmptyOrBlankTextAndTheReservedIdStays)
{
    // An arbitrary number set beforehand, so that an identifier used up by a refused text would
    // show.
    view().Drawing().SetNextId(4242);
    const int before = view().Drawing().m_entities.GetSize();
    // The last entry is the first byte of a two-byte UTF-8 letter without its second, so it holds
    // no complete character.
    for (const char* text : {"", " ", "   ", "\xC3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Create2DTextEntity(text, "Arial", 0, 0, 0, 10, 0, true), 0);
        EXPECT_EQ(view().Drawing().m_entities.GetSize(), before);
        EXPECT_EQ(view().Drawing().NextId(), 4242);
        EXPECT_FALSE(PendingStyleOverride.pending);
    }
    // A height of 0 collapses every glyph to the insertion point: no wire.
    EXPECT_EQ(Create2DTextEntity("A", "Arial", 3, 3, 0, 0, 0, true), 0);
    EXPECT_EQ(view().Drawing().NextId(), 4242);
}

TEST_F(TextEntity, CubicFontShowsThePromptAndStillBuildsWhatItCan)
{
    ASSERT_NE(g_pPromptBar, nullptr);
    // Cleared first, so that the message found afterwards can only come from this call.
    g_pPromptBar->SetPrompt("");
    const int32_t id = Create2DTextEntity("TO", "TeX Gyre Heros", 0, 0, 0, 100, 0, true);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Can't support the font");
    ASSERT_NE(id, 0);
    const CENTITYRECORD* r = find(id);
    ASSERT_NE(r, nullptr);
    // The curves of O bring up the prompt, but the text is still made from what could be built, at
    // least one wire.
    EXPECT_GE(testsupport::visits(r->object->Shape(), TopAbs_WIRE), 1);

    g_pPromptBar->SetPrompt("");
    // T is drawn with straight lines, so the same font raises no prompt.
    EXPECT_NE(Create2DTextEntity("T", "TeX Gyre Heros", 0, 0, 0, 100, 0, true), 0);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "");
}

TEST_F(TextEntity, AStyleArmedForAnotherEntityIsNeitherTakenNorLost)
{
    // The override is shared by the whole program. Here it is armed as if for some other entity:
    // the text must take the layer's look and leave the override armed with its values.
    PendingStyleOverride.pending = true;
    PendingStyleOverride.color = 407;
    PendingStyleOverride.lineType = 2;
    PendingStyleOverride.width = 3.0;
    const int32_t id = Create2DTextEntity("x", "Arial", 0, 0, 0, 10, 0, false);
    ASSERT_NE(id, 0);
    const CENTITYRECORD* r = find(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->color, view().Drawing().m_curLayer.color);
    EXPECT_EQ(r->lineType, view().Drawing().m_curLayer.lineType);
    EXPECT_DOUBLE_EQ(r->width, view().Drawing().m_curLayer.width);
    EXPECT_TRUE(PendingStyleOverride.pending);
    EXPECT_EQ(PendingStyleOverride.color, 407);
    // Disarmed by hand, because the global outlives this test and would style an entity of a later
    // one.
    PendingStyleOverride.Reset();
}

TEST_F(TextEntity, TextsPastTheirLengthAreRefusedAndTheReservedIdStays)
{
    view().Drawing().SetNextId(4242);
    const int before = view().Drawing().m_entities.GetSize();
    // 70,000 characters took the glyph walk longer than 30 s.
    EXPECT_EQ(Create2DTextEntity(std::string(70000, 'x'), "Arial", 0, 0, 0, 10, 0, true), 0);
    // One character past the limit is the shortest text that has to be refused.
    EXPECT_EQ(Create2DTextEntity(std::string(kMaxTextCharacters + 1, 'x'), "Arial", 0, 0, 0, 10, 0, true), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), before);
    EXPECT_EQ(view().Drawing().NextId(), 4242);
    // A 3D text of 2,000 characters took 40 s. Characters are counted, not
    // bytes: 200 two-byte letters (400 bytes) are within the 256.
    EXPECT_FALSE(Text3DShape(std::string(2000, 'x'), "Arial", 0, 0, 0, 10, 0, 5));
    EXPECT_FALSE(Text3DShape(std::string(kMaxText3DCharacters + 1, 'x'), "Arial", 0, 0, 0, 10, 0, 5));
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";
    // Each letter is two bytes in UTF-8, so a count of bytes would give 400 and the text would be
    // refused below.
    EXPECT_EQ(TextCharacterCount(accents), 200u);
    EXPECT_TRUE(Text3DShape(accents, "Arial", 0, 0, 0, 10, 0, 5));
}

} // namespace
