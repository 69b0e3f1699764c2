// The drawing on its own, with a stand-in for its window: registration,
// identifiers, the reservation and the carried look need no viewer.
#include "control/scene/SceneDrawing.h"
#include "control/legacy/LegacyColors.h"
#include "control/scene/PendingStyleOverride.h"
#include "platform/runtime/Random15.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Vertex.hxx>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The tests drive a real SceneDrawing over this stub, which counts the first-entity notices, can
// throw from inside one, and compares background names as text. Entities go in through Register,
// and the results are read back from the m_entities table and from the drawing's identifier and
// carried-texture state. The window and drawing are new for each test, but PendingStyleOverride is
// global and has to be cleared between tests.
struct StandInWindow : DrawingSite {
    int firstEntityCalls = 0;
    bool throwOnFirst = false;
    const char* background = "";
    void BeforeFirstEntity() override
    {
        ++firstEntityCalls;
        if (throwOnFirst)
            throw std::runtime_error("window gone");
    }
    bool BackgroundIs(const char* name) const override { return std::string(name) == background; }
};

Handle(AIS_Shape) vertex() { return new AIS_Shape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex()); }

class Drawing : public ::testing::Test {
protected:
    // The override outlives the fixture, so one left pending by a test that stopped early would
    // recolour an entity of the next test.
    void TearDown() override { PendingStyleOverride.Reset(); }
    StandInWindow window;
    // The drawing is built on a reference to the window, so it must stay declared after it:
    // members are constructed in this order and destroyed in reverse.
    SceneDrawing drawing{window};
};

} // namespace

TEST_F(Drawing, RegisterRecordsTheLayerLookUnderTheIdentifierAndLeavesNothingPending)
{
    drawing.m_curLayer.name = "walls";
    drawing.m_curLayer.color = 12;
    drawing.m_curLayer.lineType = 2;
    drawing.m_curLayer.width = 0.5;
    // A nonzero identifier is taken as given, so 41 comes back unchanged, while the 0 in the next
    // call asks for a drawn one.
    const int32_t given = drawing.Register(vertex(), ENTITY_LINE, 41);
    const int32_t drawn = drawing.Register(vertex(), ENTITY_BOX, 0);
    EXPECT_EQ(given, 41);
    EXPECT_NE(drawn, 0) << "0 draws a new identifier";
    EXPECT_NE(drawn, 41);
    // NextId still names the identifier just used, not the one that would follow it.
    EXPECT_EQ(drawing.NextId(), drawn);
    EXPECT_EQ(drawing.PendingType(), ENTITY_NONE);
    EXPECT_EQ(window.firstEntityCalls, 1) << "the window hears of the first entity only";
    ASSERT_EQ(drawing.m_entities.GetSize(), 2);
    const CENTITYRECORD& r = static_cast<const CEntityArray&>(drawing.m_entities)[0];
    EXPECT_EQ(r.identifier, 41);
    EXPECT_EQ(r.type, ENTITY_LINE);
    EXPECT_EQ(r.layer, "walls");
    EXPECT_EQ(r.color, 12);
    EXPECT_EQ(r.lineType, 2);
    EXPECT_DOUBLE_EQ(r.width, 0.5);
    EXPECT_EQ(static_cast<const CEntityArray&>(drawing.m_entities)[1].type, ENTITY_BOX);
}

TEST_F(Drawing, AFailedRegistrationLeavesNoPendingType)
{
    // The throw comes from BeforeFirstEntity, in the middle of Register. The pending type must be
    // cleared on that way out too, and no half-made record may stay in the table.
    window.throwOnFirst = true;
    EXPECT_THROW(drawing.Register(vertex(), ENTITY_SPHERE, 5), std::runtime_error);
    EXPECT_EQ(drawing.PendingType(), ENTITY_NONE);
    EXPECT_TRUE(drawing.m_entities.IsEmpty());
}

TEST_F(Drawing, TheCarriedTextureGoesOnlyWhereItIsKept)
{
    drawing.m_bCarryTexture = 1;
    drawing.m_strCarryTexture = "/tmp/brick.bmp";
    drawing.m_carryMapping = CTextureMapping{2, 3, 4, 5, 6, 7};
    RegisterOptions kept;
    kept.keepCarriedTexture = true;
    drawing.Register(vertex(), ENTITY_IMAGE, 1, kept);
    // The order matters: this call has default options and clears the carried texture, so the
    // keeping registration has to come first to find it.
    drawing.Register(vertex(), ENTITY_SPHERE, 2);
    const CEntityArray& table = drawing.m_entities;
    EXPECT_EQ(table[0].textured, 1);
    EXPECT_EQ(table[0].textureFile, "/tmp/brick.bmp");
    EXPECT_DOUBLE_EQ(table[0].mapping.originV, 7.0);
    EXPECT_EQ(table[1].textured, 0) << "a registration that does not keep it drops it";
    EXPECT_EQ(drawing.m_bCarryTexture, 0);
}

TEST_F(Drawing, PendingStyleAndPointStyleAndTransparency)
{
    drawing.m_pointStyle = CPointStyle{22, 7, 2.5};
    window.background = "black";
    PendingStyleOverride.pending = true;
    PendingStyleOverride.color = velum::kLegacyBlack;
    // This registration uses up the override, so the two points after it are coloured by the point
    // style or the layer alone.
    drawing.Register(vertex(), ENTITY_LINE, 1);
    RegisterOptions copy;
    // Both points are registered under the same point style; the transparency of 0.4 is what makes
    // the second take the layer's colour instead of 22.
    copy.transparency = 0.4;
    drawing.Register(vertex(), ENTITY_POINT, 2);
    drawing.Register(vertex(), ENTITY_POINT, 3, copy);
    const CEntityArray& table = drawing.m_entities;
    EXPECT_EQ(table[0].color, velum::kLegacyWhite) << "black on a black background turns white";
    EXPECT_FALSE(PendingStyleOverride.pending);
    EXPECT_EQ(table[1].color, 22);
    EXPECT_EQ(table[1].lineType, 7);
    EXPECT_EQ(table[2].color, drawing.m_curLayer.color) << "a transparent copy keeps the layer's look";
    EXPECT_DOUBLE_EQ(table[2].transparency, 0.4);
}

TEST_F(Drawing, TheReservationIsNeverHandedOutAndEndsWhenReleased)
{
    vsys::seedRandom(99);
    const int32_t wouldDraw = drawing.NewEntityId();
    drawing.Reserve(wouldDraw);
    // Reseeding with 99 replays the same sequence, so the first draw would be wouldDraw again and
    // NewEntityId has to pass over it.
    vsys::seedRandom(99);
    EXPECT_NE(drawing.NewEntityId(), wouldDraw);
    // Drawing another identifier does not move NextId off the reserved one.
    EXPECT_EQ(drawing.NextId(), wouldDraw);
    EXPECT_EQ(drawing.CommandEntityId(), wouldDraw);

    // An entity that took the identifier meanwhile (a drawing read in) is not shared.
    drawing.Register(vertex(), ENTITY_LINE, wouldDraw);
    EXPECT_EQ(drawing.CommandEntityId(), 0);
    drawing.ReleaseReservation();
    EXPECT_EQ(drawing.ReservedId(), 0);
    drawing.SetNextId(77);
    EXPECT_EQ(drawing.CommandEntityId(), 77) << "without a reservation the next identifier serves";
}

TEST_F(Drawing, LayersByNameOnce)
{
    CLAYERRECORD a;
    a.name = "a";
    a.color = 3;
    EXPECT_TRUE(drawing.AddLayerRecord(a));
    // The name is the key: a second record called "a" is refused, and the lookup is
    // case-sensitive, with -1 for no match.
    EXPECT_FALSE(drawing.AddLayerRecord(a));
    EXPECT_EQ(drawing.FindLayerIndex("a"), 0);
    EXPECT_EQ(drawing.FindLayerIndex("A"), -1);
    EXPECT_FALSE(drawing.SetCurrentLayerByName("b"));
    ASSERT_TRUE(drawing.SetCurrentLayerByName("a"));
    EXPECT_EQ(drawing.m_curLayer.color, 3);
}
