// Registration of new entities into the view's table: identifiers, looks,
// the one-shot style, the carried texture and the first-entity resize.
#include "EntityFixture.h"

#include "control/interaction/CToolBarDlg.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/PendingStyleOverride.h"
#include "platform/runtime/Random15.h"

#include <QEvent>
#include <QObject>
#include <QResizeEvent>

using enttest::ControlFixture;

namespace {

// Records the new size of each resize event its watched object receives, in order of arrival. The
// filter must be installed only once the layout has settled, or earlier resizes would be counted
// too.
struct ResizeLog : QObject {
    std::vector<QSize> sizes;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            sizes.push_back(static_cast<QResizeEvent*>(e)->size());
        // Returning false passes the event on, so the view still handles the resize being logged.
        return false;
    }
};

using Registration = ControlFixture;

} // namespace

TEST_F(Registration, NewEntityIdSkipsTakenIdentifiersAndZero)
{
    // The draw the generator will make for this seed.
    const uint32_t seed = 777;
    const int drawn = vsys::Random15(seed).next();
    add(sphere(1.0), ENTITY_SPHERE, drawn);
    add(sphere(2.0), ENTITY_SPHERE, drawn + 1);
    vsys::seedRandom(seed);
    EXPECT_EQ(view().Drawing().NewEntityId(), drawn + 2);

    // A seed whose first draw is 0 never hands out 0.
    uint32_t zeroSeed = 0;
    while (vsys::Random15(zeroSeed).next() != 0)
        ++zeroSeed;
    vsys::seedRandom(zeroSeed);
    EXPECT_EQ(view().Drawing().NewEntityId(), 1);
}

TEST_F(Registration, RecordTakesTheCurrentLayerAndResetsThePendingValues)
{
    view().Drawing().m_curLayer.name = "walls";
    view().Drawing().m_curLayer.color = 412;
    view().Drawing().m_curLayer.lineType = 2;
    view().Drawing().m_curLayer.width = 3.5;
    // A lookup of a textured entity left a file in the carried texture.
    view().Drawing().m_strCarryTexture = "stale.bmp";
    view().Drawing().m_carryMapping.scaleU = 4.0;
    Handle(AIS_Shape) s = edge(0, 0, 10, 0);
    const int32_t id = add(s, ENTITY_LINE, 321);

    ASSERT_EQ(view().Drawing().m_entities.GetSize(), 1);
    const CENTITYRECORD& r = record(0);
    EXPECT_EQ(r.object, s);
    EXPECT_EQ(r.identifier, id);
    EXPECT_EQ(r.type, ENTITY_LINE);
    EXPECT_EQ(r.registered, 1);
    EXPECT_EQ(r.layer, "walls");
    EXPECT_EQ(r.color, 412);
    EXPECT_EQ(r.lineType, 2);
    EXPECT_DOUBLE_EQ(r.width, 3.5);
    EXPECT_DOUBLE_EQ(r.transparency, -1.0);
    EXPECT_EQ(r.textured, 0);
    EXPECT_EQ(r.textureFile, "");
    EXPECT_DOUBLE_EQ(r.mapping.scaleU, 1.0);
    EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE);
    EXPECT_DOUBLE_EQ(view().Drawing().m_carryMapping.scaleU, 1.0);
    EXPECT_EQ(view().Drawing().m_strCarryTexture, "stale.bmp");
    // Registration does not change the look or the display.
    EXPECT_TRUE(context()->IsDisplayed(s));
}

TEST_F(Registration, CarriedTextureGoesIntoTheRecordAndLookupsLoadItBack)
{
    view().Drawing().m_bCarryTexture = 1;
    view().Drawing().m_strCarryTexture = "/tmp/brick.bmp";
    view().Drawing().m_carryMapping = CTextureMapping{2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    Handle(AIS_Shape) textured = sphere(1.0);
    RegisterOptions carried;
    carried.keepCarriedTexture = true;
    view().Drawing().Register(textured, ENTITY_IMAGE, 50, carried);
    add(sphere(2.0), ENTITY_SPHERE, 51);

    const CENTITYRECORD& t = record(0);
    EXPECT_EQ(t.textured, 1);
    EXPECT_EQ(t.textureFile, "/tmp/brick.bmp");
    EXPECT_DOUBLE_EQ(t.mapping.scaleV, 3.0);
    EXPECT_DOUBLE_EQ(t.mapping.originV, 7.0);
    EXPECT_DOUBLE_EQ(view().Drawing().m_carryMapping.originV, 1.0);
    // The flag and file stay for the next creator to clear.
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);

    Handle(AIS_Shape) found;
    int type = -5, index = -5;
    view().Drawing().m_strCarryTexture = "";
    ASSERT_TRUE(FindEntityWithType(50, view().Drawing().m_entities, found, type));
    EXPECT_EQ(found, textured);
    EXPECT_EQ(type, ENTITY_IMAGE);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 1);
    EXPECT_EQ(view().Drawing().m_strCarryTexture, "/tmp/brick.bmp");

    // An untextured record clears the flag and leaves the file.
    ASSERT_TRUE(FindEntityWithIndex(51, view().Drawing().m_entities, found, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
    EXPECT_EQ(view().Drawing().m_strCarryTexture, "/tmp/brick.bmp");

    // A missing identifier changes nothing, outputs included.
    view().Drawing().m_bCarryTexture = 1;
    Handle(AIS_Shape) untouched = found;
    EXPECT_FALSE(FindEntity(99, view().Drawing().m_entities, found));
    EXPECT_EQ(FindEntityIndex(99, view().Drawing().m_entities, found), -1);
    EXPECT_FALSE(FindEntityWithIndex(99, view().Drawing().m_entities, found, index));
    EXPECT_EQ(found, untouched);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 1);
    EXPECT_EQ(FindEntityIndex(51, view().Drawing().m_entities, found), 1);
}

// One row of the table: the view's background, the colour asked for by the override and the colour
// the record should end up with.
struct OverrideCase {
    const char* what;
    Quantity_NameOfColor background;
    int overrideColor;
    int recorded;
};

TEST_F(Registration, StyleOverrideSwapsBlackAndWhiteOnTheirOwnBackground)
{
    const OverrideCase cases[] = {
        {"black on black becomes white", Quantity_NOC_BLACK, 0, 516},
        {"white on white becomes black", Quantity_NOC_WHITE, 516, 0},
        {"white on black stays", Quantity_NOC_BLACK, 516, 516},
        {"black on white stays", Quantity_NOC_WHITE, 0, 0},
        {"another colour on black stays", Quantity_NOC_BLACK, 12, 12},
        {"black on grey stays", Quantity_NOC_GRAY30, 0, 0},
        {"white on grey stays", Quantity_NOC_GRAY30, 516, 516},
    };
    int32_t id = 100;
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.what);
        view().Display().m_hView->SetBackgroundColor(Quantity_Color(c.background));
        PendingStyleOverride.pending = true;
        PendingStyleOverride.color = c.overrideColor;
        PendingStyleOverride.lineType = 3;
        PendingStyleOverride.width = 2.25;
        add(edge(0, 0, 1, 1), ENTITY_TEXT_2D, ++id);
        const CENTITYRECORD& r = record(view().Drawing().m_entities.GetSize() - 1);
        EXPECT_EQ(r.color, c.recorded);
        EXPECT_EQ(r.lineType, 3);
        EXPECT_DOUBLE_EQ(r.width, 2.25);
        // One shot: back to its load values.
        EXPECT_FALSE(PendingStyleOverride.pending);
        EXPECT_EQ(PendingStyleOverride.color, 516);
        EXPECT_EQ(PendingStyleOverride.lineType, 0);
        EXPECT_DOUBLE_EQ(PendingStyleOverride.width, 0.1);
    }
    // Without an override the layer's look holds again.
    add(edge(0, 0, 1, 1), ENTITY_LINE, ++id);
    EXPECT_EQ(record(view().Drawing().m_entities.GetSize() - 1).color, 260);
}

TEST_F(Registration, PointEntitiesTakeThePointStyleOverLayerAndOverride)
{
    view().Drawing().m_pointStyle = CPointStyle{22, 7, 2.5};
    PendingStyleOverride.pending = true;
    PendingStyleOverride.color = 12;
    add(edge(0, 0, 0, 0.001), ENTITY_POINT, 7);
    const CENTITYRECORD& r = record(0);
    EXPECT_EQ(r.color, 22);
    EXPECT_EQ(r.lineType, 7);
    EXPECT_DOUBLE_EQ(r.width, 2.5);
    EXPECT_FALSE(PendingStyleOverride.pending);

    // The transparent registration of copies keeps the layer's look for points.
    RegisterOptions copy;
    copy.transparency = 0.6;
    view().Drawing().Register(edge(0, 0, 0, 0.001), ENTITY_POINT, 8, copy);
    const CENTITYRECORD& c = record(1);
    EXPECT_EQ(c.color, 260);
    EXPECT_DOUBLE_EQ(c.width, 0.1);
    EXPECT_DOUBLE_EQ(c.transparency, 0.6);
    EXPECT_EQ(c.type, ENTITY_POINT);
}

TEST_F(Registration, FirstEntityResizesTheViewTwiceWithoutRefitAndKeepsTheLayout)
{
    for (bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar ? "toolbar shown" : "no toolbar");
        view().DeleteAll();
        ctrl->SetDisplayToolBar(toolbar);
        testsupport::settle();
        const QRect layout = view().geometry();
        EXPECT_EQ(layout, toolbar ? QRect(0, 96, 640, 365) : QRect(0, 0, 640, 479));
        view().Display().m_hView->SetScale(3.0);
        const double scale = view().Display().m_hView->Scale();

        ResizeLog log;
        view().widget()->installEventFilter(&log);
        add(sphere(5.0), ENTITY_SPHERE, 1);
        add(sphere(6.0), ENTITY_SPHERE, 2);
        view().widget()->removeEventFilter(&log);

        // Full control size, then back to the layout; the second entity resizes nothing.
        EXPECT_EQ(log.sizes, (std::vector<QSize>{QSize(640, 480), layout.size()}));
        EXPECT_EQ(view().geometry(), layout);
        EXPECT_DOUBLE_EQ(view().Display().m_hView->Scale(), scale);
        EXPECT_EQ(view().m_bFitOnResize, 1);
        if (toolbar) {
            ASSERT_NE(g_pToolBarDlg, nullptr);
            EXPECT_EQ(g_pToolBarDlg->geometry(), QRect(0, 0, 640, 96));
        }
    }
}

TEST_F(Registration, RegistrationWithoutAControlWindowOnlyRecords)
{
    // A view that was never created: no control size to read, nothing placed.
    ControlSite* saved = g_pControlSite;
    g_pControlSite = nullptr;
    const QRect before = view().geometry();
    add(sphere(1.0), ENTITY_SPHERE, 3);
    g_pControlSite = saved;
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);
    EXPECT_EQ(view().geometry(), before);
}
