// Layers inside the view: line looks on rendered pixels, showing and hiding,
// and the layer methods where the entity table must be seen.
#include "EntityFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/LineStyle.h"
#include "control/scene/SceneGlobals.h"

#include <Prs3d_Drawer.hxx>

using enttest::ControlFixture;
using enttest::rgbOfLegacy;

namespace dispid = velum::dispid;

namespace {

constexpr int kRed = 412;   // legacy RED
constexpr int kBlue = 22;   // legacy BLUE1
constexpr int kGreen = 229; // legacy GREEN

struct Layers : ControlFixture {
    Handle(AIS_Shape) a, b, c;

    void showThreeLines()
    {
        a = edge(-50, 20, 50, 20);
        b = edge(-50, 0, 50, 0);
        c = edge(-50, -20, 50, -20);
        for (const auto& s : {a, b, c})
            context()->Display(s, false);
        view().Display().m_hView->FitAll(0.1, false);
        view().Display().m_hView->SetBackgroundColor(Quantity_NOC_BLACK);
    }
    CLAYERRECORD look(int color, int lineType = 0, double width = 3.0)
    {
        CLAYERRECORD r;
        r.name = "look";
        r.color = color;
        r.lineType = lineType;
        r.width = width;
        return r;
    }
    bool boolCall(int32_t id, std::vector<vsys::Variant> args)
    {
        vsys::Variant r;
        EXPECT_EQ(call(id, std::move(args), &r), vsys::S_OK);
        return r.asBool() != 0;
    }
    std::string curLayer()
    {
        vsys::Variant r;
        EXPECT_EQ(call(dispid::GetCurLayerName, {}, &r), vsys::S_OK);
        return enttest::str(r);
    }
};

// Reads from the drawer that objects without a style of their own fall back on. Comparing it
// before and after shows whether styling one object leaked into the others.
Quantity_Color defaultWireColor(const Handle(AIS_InteractiveContext) & ctx)
{
    return ctx->DefaultDrawer()->WireAspect()->Aspect()->Color();
}

} // namespace

TEST_F(Layers, LayerLineStyleRestylesOnlyItsOwnObject)
{
    showThreeLines();
    render();
    const gp_Pnt onA(0, 20, 0), onB(0, 0, 0), onC(0, -20, 0);
    // C's own colour, from its brightest pixel near the line.
    int cx = 0, cy = 0;
    view().Display().m_hView->Convert(onC.X(), onC.Y(), onC.Z(), cx, cy);
    enttest::Rgb cBefore{0, 0, 0};
    for (int y = cy - 3; y <= cy + 3; ++y) {
        const enttest::Rgb p = pixel(cx, y);
        if (p.r + p.g + p.b > cBefore.r + cBefore.g + cBefore.b)
            cBefore = p;
    }
    ASSERT_GT(cBefore.r + cBefore.g + cBefore.b, 60) << "line C is not drawn";
    ASSERT_FALSE(enttest::near(cBefore, rgbOfLegacy(kGreen), 30) || enttest::near(cBefore, rgbOfLegacy(kBlue), 30));
    const Quantity_Color defaultBefore = defaultWireColor(context());
    const Quantity_Color defaultLineBefore = context()->DefaultDrawer()->LineAspect()->Aspect()->Color();

    ASSERT_TRUE(ApplyLayerLineStyle(a, look(kGreen), context()));
    ASSERT_TRUE(ApplyLayerLineStyle(b, look(kBlue), context()));
    render();
    EXPECT_TRUE(shows(onA, rgbOfLegacy(kGreen)));
    EXPECT_TRUE(shows(onB, rgbOfLegacy(kBlue)));
    EXPECT_FALSE(shows(onA, rgbOfLegacy(kBlue)));
    EXPECT_TRUE(shows(onC, cBefore, 3, 10));
    EXPECT_FALSE(shows(onC, rgbOfLegacy(kGreen)));
    EXPECT_FALSE(shows(onC, rgbOfLegacy(kBlue)));
    EXPECT_TRUE(defaultWireColor(context()).IsEqual(defaultBefore));
    EXPECT_TRUE(context()->DefaultDrawer()->LineAspect()->Aspect()->Color().IsEqual(defaultLineBefore));

    // Values the kernel does not know change nothing.
    EXPECT_FALSE(ApplyLayerLineStyle(a, look(517), context()));
    EXPECT_FALSE(ApplyLayerLineStyle(a, look(kBlue, 5), context()));
    EXPECT_FALSE(ApplyLayerLineStyle(a, look(kBlue, 0, 0.0), context()));
    EXPECT_FALSE(ApplyLayerLineStyle(a, look(kBlue, 0, -1.0), context()));
    EXPECT_FALSE(ApplyLayerLineStyle(Handle(AIS_Shape)(), look(kBlue), context()));
    render();
    EXPECT_TRUE(shows(onA, rgbOfLegacy(kGreen)));
}

TEST_F(Layers, LayerLineStyleDrawsTheLineTypeAndWidth)
{
    showThreeLines();
    ASSERT_TRUE(ApplyLayerLineStyle(a, look(kGreen, 0, 5.0), context())); // solid, wide
    ASSERT_TRUE(ApplyLayerLineStyle(b, look(kGreen, 1, 1.0), context())); // dashed
    ASSERT_TRUE(ApplyLayerLineStyle(c, look(kGreen, 0, 1.0), context())); // solid, thin
    for (const Handle(Prs3d_LineAspect) & aspect : {b->Attributes()->WireAspect(), b->Attributes()->LineAspect()}) {
        EXPECT_EQ(aspect->Aspect()->Type(), Aspect_TOL_DASH);
        EXPECT_FLOAT_EQ(aspect->Aspect()->Width(), 1.0f);
    }
    EXPECT_FLOAT_EQ(a->Attributes()->WireAspect()->Aspect()->Width(), 5.0f);
    render();
    const enttest::Rgb green = rgbOfLegacy(kGreen);
    auto pixelOf = [&](const gp_Pnt& p) {
        int x = 0, y = 0;
        view().Display().m_hView->Convert(p.X(), p.Y(), p.Z(), x, y);
        return std::pair{x, y};
    };
    // Across each line: how many rows are green in the middle column.
    auto thickness = [&](const gp_Pnt& at) {
        const auto [x, y] = pixelOf(at);
        int rows = 0;
        for (int r = y - 8; r <= y + 8; ++r)
            rows += enttest::near(pixel(x, r), green, 40);
        return rows;
    };
    EXPECT_GE(thickness(gp_Pnt(0, 20, 0)), 4);
    EXPECT_LE(thickness(gp_Pnt(0, -20, 0)), 2);
    EXPECT_GE(thickness(gp_Pnt(0, -20, 0)), 1);
    // Along each line: the share of its columns that are green.
    auto lit = [&](double y) {
        const auto [x0, row] = pixelOf(gp_Pnt(-40, y, 0));
        const int x1 = pixelOf(gp_Pnt(40, y, 0)).first;
        int on = 0;
        for (int x = x0; x <= x1; ++x) {
            bool any = false;
            for (int r = row - 1; r <= row + 1; ++r)
                any = any || enttest::near(pixel(x, r), green, 40);
            on += any;
        }
        return double(on) / (x1 - x0 + 1);
    };
    EXPECT_GT(lit(-20), 0.95) << "solid";
    EXPECT_LT(lit(0), 0.85) << "dashed";
    EXPECT_GT(lit(0), 0.2) << "dashed";
}

TEST_F(Layers, SharedLineAspectIsCopiedNotShared)
{
    showThreeLines();
    // The way setters and transforms use the one shared aspect: configure, apply, repeat.
    g_hLineAspect->SetColor(*velum::legacyColor(kRed));
    // Were the handle stored instead of copied, A would turn green with the next change and both
    // lines blue with the last.
    g_hLineAspect->SetWidth(3.0);
    ASSERT_TRUE(ApplyLineAspect(a, g_hLineAspect, context()));
    g_hLineAspect->SetColor(*velum::legacyColor(kGreen));
    ASSERT_TRUE(ApplyLineAspect(b, g_hLineAspect, context()));
    // Changing the shared aspect afterwards touches no object either.
    g_hLineAspect->SetColor(*velum::legacyColor(kBlue));
    // Redisplaying rebuilds the presentations, so an object still tied to the shared aspect would
    // now pick up blue.
    context()->Redisplay(a, false);
    context()->Redisplay(b, false);
    render();
    EXPECT_TRUE(shows(gp_Pnt(0, 20, 0), rgbOfLegacy(kRed)));
    EXPECT_TRUE(shows(gp_Pnt(0, 0, 0), rgbOfLegacy(kGreen)));
    EXPECT_FALSE(shows(gp_Pnt(0, -20, 0), rgbOfLegacy(kBlue)));
    EXPECT_NE(a->Attributes()->WireAspect(), g_hLineAspect);
    EXPECT_FALSE(ApplyLineAspect(a, Handle(Prs3d_LineAspect)(), context()));
}

TEST_F(Layers, SetLayerOnErasesAndShowsTheLayersEntities)
{
    ASSERT_TRUE(boolCall(dispid::AddLayer,
        {vsys::Variant::str("L"), vsys::Variant::i2(10), vsys::Variant::r8(1.0), vsys::Variant::i2(0),
            vsys::Variant::boolean(true)}));
    Handle(AIS_Shape) on = sphere(1.0), off = sphere(2.0), orphan = sphere(3.0);
    add(off, ENTITY_SPHERE, 1);
    ASSERT_TRUE(boolCall(dispid::SetCurLayer, {vsys::Variant::str("0")}));
    add(on, ENTITY_SPHERE, 2);
    // An entity on a layer that has no record.
    add(orphan, ENTITY_SPHERE, 3);
    view().Drawing().m_entities[2].layer = "ghost";

    ASSERT_EQ(call(dispid::SetLayerOn, {vsys::Variant::str("L"), vsys::Variant::boolean(false)}), vsys::S_OK);
    EXPECT_FALSE(context()->IsDisplayed(off));
    EXPECT_EQ(context()->DisplayStatus(off), AIS_DS_Erased);
    EXPECT_TRUE(context()->IsDisplayed(on));
    EXPECT_FALSE(boolCall(dispid::GetLayerOn, {vsys::Variant::str("L")}));
    EXPECT_TRUE(boolCall(dispid::GetLayerOn, {vsys::Variant::str("0")}));

    ASSERT_EQ(call(dispid::SetLayerOn, {vsys::Variant::str("L"), vsys::Variant::i2(-1)}), vsys::S_OK);
    EXPECT_TRUE(context()->IsDisplayed(off));
    EXPECT_TRUE(boolCall(dispid::GetLayerOn, {vsys::Variant::str("L")}));

    ASSERT_EQ(call(dispid::SetLayerOn, {vsys::Variant::str("ghost"), vsys::Variant::boolean(false)}), vsys::S_OK);
    EXPECT_FALSE(context()->IsDisplayed(orphan));
    EXPECT_FALSE(boolCall(dispid::GetLayerOn, {vsys::Variant::str("ghost")}));
}

TEST_F(Layers, DeletingTheCurrentLayerFallsBackToLayerZero)
{
    ASSERT_TRUE(boolCall(dispid::AddLayer,
        {vsys::Variant::str("L2"), vsys::Variant::i2(kRed), vsys::Variant::r8(2.0), vsys::Variant::i2(1),
            vsys::Variant::boolean(true)}));
    EXPECT_EQ(curLayer(), "L2");
    ASSERT_TRUE(boolCall(dispid::DeleteLayer, {vsys::Variant::str("l2")}));
    EXPECT_EQ(view().Drawing().m_layers.GetSize(), 1);
    EXPECT_EQ(curLayer(), "0");
    add(sphere(1.0), ENTITY_SPHERE, 5);
    EXPECT_EQ(record(0).layer, "0");
    EXPECT_EQ(record(0).color, 260);
}

TEST_F(Layers, DeleteLayerRemovesTheNamedOneAndRefusesLayersInUse)
{
    for (const char* name : {"test", "TEST", "Used"}) {
        CLAYERRECORD r = look(kRed);
        r.name = name;
        ASSERT_TRUE(view().Drawing().AddLayerRecord(r));
    }
    add(sphere(1.0), ENTITY_SPHERE, 9);
    view().Drawing().m_entities[0].layer = "Used";

    // The exact match goes, not the first that differs only in case.
    ASSERT_TRUE(boolCall(dispid::DeleteLayer, {vsys::Variant::str("TEST")}));
    ASSERT_EQ(view().Drawing().m_layers.GetSize(), 3);
    EXPECT_TRUE(view().Drawing().LayerExists("test"));
    EXPECT_FALSE(view().Drawing().LayerExists("TEST"));
    // Any entity on the name, whatever its case, keeps the layer.
    EXPECT_FALSE(boolCall(dispid::DeleteLayer, {vsys::Variant::str("USED")}));
    EXPECT_TRUE(view().Drawing().LayerExists("Used"));
    // Without an exact match, the first match regardless of case.
    ASSERT_TRUE(boolCall(dispid::DeleteLayer, {vsys::Variant::str("Test")}));
    EXPECT_FALSE(view().Drawing().LayerExists("test"));
}

TEST_F(Layers, LayerLookChangesReachNewEntitiesOnly)
{
    add(sphere(1.0), ENTITY_SPHERE, 1);
    ASSERT_TRUE(boolCall(dispid::SetLayerColor, {vsys::Variant::str("0"), vsys::Variant::i2(kBlue)}));
    ASSERT_TRUE(boolCall(dispid::SetLayerLineType, {vsys::Variant::str("0"), vsys::Variant::i2(2)}));
    ASSERT_TRUE(boolCall(dispid::SetLayerLineWidth, {vsys::Variant::str("0"), vsys::Variant::r8(4.5)}));
    add(sphere(1.0), ENTITY_SPHERE, 2);
    EXPECT_EQ(record(0).color, 260);
    EXPECT_EQ(record(1).color, kBlue);
    EXPECT_EQ(record(1).lineType, 2);
    EXPECT_DOUBLE_EQ(record(1).width, 4.5);

    // Another layer's change leaves the current-layer copy alone.
    view().Drawing().AddLayerRecord(look(kRed));
    ASSERT_TRUE(boolCall(dispid::SetLayerColor, {vsys::Variant::str("look"), vsys::Variant::i2(kGreen)}));
    EXPECT_EQ(view().Drawing().m_curLayer.color, kBlue);
    EXPECT_EQ(view().Drawing().m_layers[1].color, kGreen);
}

TEST_F(Layers, SetEntLayerMovesTheRecordOnlyToAnExistingLayer)
{
    view().Drawing().AddLayerRecord(look(kRed));
    Handle(AIS_Shape) s = sphere(1.0);
    add(s, ENTITY_SPHERE, 77);
    view().Drawing().m_bCarryTexture = 1;
    EXPECT_FALSE(boolCall(dispid::SetEntLayer, {vsys::Variant::i4(77), vsys::Variant::str("missing")}));
    EXPECT_EQ(record(0).layer, "0");
    // The lookup loaded the carried texture of the untextured record.
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
    EXPECT_FALSE(boolCall(dispid::SetEntLayer, {vsys::Variant::i4(78), vsys::Variant::str("look")}));
    ASSERT_TRUE(boolCall(dispid::SetEntLayer, {vsys::Variant::i4(77), vsys::Variant::str("look")}));
    EXPECT_EQ(record(0).layer, "look");
    EXPECT_EQ(record(0).color, 260);
    EXPECT_TRUE(context()->IsDisplayed(s));
}

TEST_F(Layers, ALayerCountPastTheSixteenBitResultIsRefusedNotWrapped)
{
    CLAYERRECORD r = view().Drawing().m_layers[0];
    while (view().Drawing().m_layers.GetSize() < 32767) {
        r.name = "L" + std::to_string(view().Drawing().m_layers.GetSize());
        view().Drawing().m_layers.Add(r);
    }
    vsys::Variant n;
    ASSERT_EQ(call(dispid::GetLayerSize, {}, &n), vsys::S_OK);
    EXPECT_EQ(n.asI2(), 32767);
    r.name = "one more";
    view().Drawing().m_layers.Add(r);
    ASSERT_EQ(call(dispid::GetLayerSize, {}, &n), vsys::S_OK);
    EXPECT_EQ(n.asI2(), -1);
    // Names up to the last index the 16-bit argument reaches still answer.
    vsys::Variant name;
    ASSERT_EQ(call(dispid::GetLayerName, {vsys::Variant::i2(32767)}, &name), vsys::S_OK);
    EXPECT_EQ(name.asBstr().toUtf8(), "L32766");
}
