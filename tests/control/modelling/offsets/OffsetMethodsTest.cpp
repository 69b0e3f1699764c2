// Offset through the dispatch table and OffsetPickedEntity as the mouse
// offset command calls it: the copy's geometry, type code, look and record;
// failures leave nothing; the picked copy takes the reserved identifier.
#include "tests/control/modelling/sweeps/SweepFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/legacy/LegacyColors.h"
#include "control/modelling/OffsetEntity.h"

#include <BRepTools_WireExplorer.hxx>
#include <Prs3d_LineAspect.hxx>

#include <cmath>

using namespace sweeptest;
using namespace shapetest;
namespace dispid = velum::dispid;
using velum::OffsetPickedEntity;

namespace {

// Drives both entries to the same feature. offset() goes through the dispatch method by name,
// while reserve() sets up the state OffsetPickedEntity expects; corners() and shownLineColor()
// read back the geometry and the displayed look that the assertions compare.
struct Offsets : SweepFixture {
    // The side stays a Variant rather than a point, so a test can also pass coordinates that are
    // not plain numbers.
    int32_t offset(double d, int32_t id, const Variant& side)
    {
        return create("Offset", {R(d), Variant::i4(id), side});
    }
    // The corners of a polygon wire in wire order, its last end included.
    std::vector<gp_Pnt> corners(int32_t id)
    {
        std::vector<gp_Pnt> out;
        const TopoDS_Shape s = shapeOf(id);
        // Anything but a wire yields an empty list, so a caller's size assertion fails cleanly;
        // TopoDS::Wire would throw on another shape type.
        if (s.IsNull() || s.ShapeType() != TopAbs_WIRE)
            return out;
        TopoDS_Edge last;
        // The explorer gives one vertex per edge, the one where that edge is entered, so the end
        // of the final edge has to be added afterwards. A single-edge line gives 1 + 1 = 2 points;
        // a closed wire repeats its first corner at the end.
        for (BRepTools_WireExplorer e(TopoDS::Wire(s)); e.More(); e.Next()) {
            out.push_back(BRep_Tool::Pnt(e.CurrentVertex()));
            last = e.Current();
        }
        if (!last.IsNull())
            out.push_back(BRep_Tool::Pnt(TopExp::LastVertex(last, true)));
        return out;
    }
    // What a command starter does: a new identifier held as the reservation.
    int32_t reserve()
    {
        // The new identifier has to be stored as the next one first, because Reserve is handed
        // whatever NextId() then returns.
        view().Drawing().SetNextId(view().Drawing().NewEntityId());
        view().Drawing().Reserve(view().Drawing().NextId());
        return view().Drawing().ReservedId();
    }
    // Reads the colour from the presentation's own attributes, not from the entity record; the two
    // can differ, as the picked copy shows.
    static Quantity_Color shownLineColor(const Handle(AIS_Shape) & o)
    {
        return o->Attributes()->WireAspect()->Aspect()->Color();
    }
};

TEST_F(Offsets, LineMovesByTheDistanceToTheNearerSideAndKeepsItsType)
{
    const int32_t l = line(0, 0, 0, 10, 0, 0);
    // The side point at y = 5 alone decides the direction, so 2 and -2 must both put the copy at y
    // = 2.
    for (double d : {2.0, -2.0}) {
        const int32_t o = offset(d, l, P(5, 5, 0));
        ASSERT_NE(o, 0) << d;
        EXPECT_EQ(entType(o), ENTITY_LINE);
        const std::vector<gp_Pnt> c = corners(o);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_LT(c[0].Distance(gp_Pnt(0, 2, 0)), 1e-7);
        EXPECT_LT(c[1].Distance(gp_Pnt(10, 2, 0)), 1e-7);
    }
    // The source is untouched.
    EXPECT_NEAR(length(shapeOf(l)), 10, 1e-12);
    EXPECT_LT(startOf(shapeOf(l)).Distance(gp_Pnt(0, 0, 0)), 1e-12);
}

TEST_F(Offsets, TwoPointLineFollowsTheWorkingPlaneOfTheFrontView)
{
    const int32_t l = line(0, 0, 0, 10, 0, 0);
    ASSERT_EQ(callByName("SetViewCondition", {I(5)}).vt(), vsys::VT_EMPTY);
    // The line runs along X and the side point has y = 0, so only its z of 9 tells the sides
    // apart. The copy must therefore rise to z = 1.5 and keep y = 0.
    const int32_t o = offset(1.5, l, P(5, 0, 9));
    ASSERT_NE(o, 0);
    const std::vector<gp_Pnt> c = corners(o);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].Z(), 1.5, 1e-7);
    EXPECT_NEAR(c[0].Y(), 0.0, 1e-7);
}

TEST_F(Offsets, CirclesArcsAndPolylinesWithBulges)
{
    // Centres far from the origin and off z = 0 show that the side is judged relative to the
    // circle. A point 40 from the centre lies outside and gives radius 10 + 3 = 13; a point 1 away
    // lies inside and gives 10 - 3 = 7.
    for (const gp_Pnt& centre : {gp_Pnt(0, 0, 0), gp_Pnt(1e4, 1e4, 0), gp_Pnt(-2e5, 3e5, 50)}) {
        const int32_t c = circle(centre.X(), centre.Y(), centre.Z(), 10);
        const int32_t out = offset(3, c, P(centre.X() + 40, centre.Y(), centre.Z()));
        ASSERT_NE(out, 0);
        EXPECT_EQ(entType(out), ENTITY_CIRCLE);
        EXPECT_NEAR(length(shapeOf(out)), 2 * M_PI * 13, 1e-6);
        const int32_t in = offset(3, c, P(centre.X() + 1, centre.Y(), centre.Z()));
        EXPECT_NEAR(length(shapeOf(in)), 2 * M_PI * 7, 1e-6);
    }
    const int32_t arc = create("Arc", {P(0, 0, 0), R(10.0), R(30.0), R(90.0), Z});
    const int32_t bigger = offset(2, arc, P(0, 50, 0));
    ASSERT_NE(bigger, 0);
    EXPECT_EQ(entType(bigger), ENTITY_ARC);
    // The sweep from 30 to 90 degrees is pi/3, and the side point 50 from the centre makes the
    // radius 10 + 2 = 12.
    EXPECT_NEAR(length(shapeOf(bigger)), 12 * M_PI / 3, 1e-6);

    for (auto [x, y, b] : {std::array<double, 3>{0, 0, 0}, {20, 0, 0.3}, {20, 10, 0}, {0, 10, -0.2}})
        ASSERT_EQ(call(dispid::AddOne2DVertex, {R(x), R(y), R(b)}), vsys::S_OK);
    const int32_t pl = create("PolyLine2D", {B(true)});
    ASSERT_EQ(call(dispid::Clear2DPtBuf), vsys::S_OK);
    const int32_t inner = offset(0.5, pl, P(10, 5, 0));
    ASSERT_NE(inner, 0);
    EXPECT_EQ(entType(inner), ENTITY_POLYLINE_2D);
    EXPECT_TRUE(shapeOf(inner).Closed());
    EXPECT_LT(length(shapeOf(inner)), length(shapeOf(pl)));
}

TEST_F(Offsets, EntitiesWithoutAnOffsetAndBadArgumentsLeaveNothing)
{
    const int32_t point = create("Point", {P(1, 2, 3)});
    const int32_t ball = create("Sphere", {P(0, 0, 0), R(5.0)});
    const int32_t spiral = create("Spiral3D", {P(0, 0, 0), I(3), R(5.0), R(1.0), R(2.0), I(12)});
    const int32_t collinear = [&] {
        // EXPECT is used here because ASSERT returns without a value, which a lambda returning an
        // identifier cannot do.
        for (auto [x, y, z] : {std::array<double, 3>{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}})
            EXPECT_EQ(call(dispid::AddOne3DVertex, {R(x), R(y), R(z)}), vsys::S_OK);
        const int32_t id = create("PolyLine3D", {B(false)});
        EXPECT_EQ(call(dispid::Clear3DPtBuf), vsys::S_OK);
        return id;
    }();
    const int32_t l = line(0, 0, 0, 10, 0, 0);
    // Both sources must exist, otherwise the zero results below would only show that an identifier
    // was not found.
    ASSERT_NE(spiral, 0);
    ASSERT_NE(collinear, 0);
    // Taken after the sources are created, so the comparison covers the refused calls alone.
    const Unchanged before(*this);
    for (int32_t id : {point, ball, spiral, collinear, 31313})
        EXPECT_EQ(offset(1, id, P(5, 5, 0)), 0) << id;
    // 1e999 is beyond the largest double, about 1.8e308, so this coordinate has no finite value.
    EXPECT_EQ(offset(1, l, Pv({R(0), Variant::str("1e999"), R(0)})), 0);
    EXPECT_EQ(offset(NAN, l, P(5, 5, 0)), 0);
    before.check("refused offsets");
}

TEST_F(Offsets, NoCurveOnTheAskedSideGivesNothingByEitherEntry)
{
    const int32_t c = circle(0, 0, 0, 10);
    const int32_t arc = create("Arc", {P(0, 0, 0), R(10.0), R(0.0), R(90.0), Z});
    const int32_t rect = rectangle(0, 0, 10, 5);
    const Unchanged before(*this);
    // Each distance uses up the shape on the asked side: 10 - 15 leaves radius -5, 10 - 10 leaves
    // 0, the arc's side point is about 1.41 from its centre and so inside, and the rectangle's
    // height would be 5 - 2 * 3 = -1.
    EXPECT_EQ(offset(15, c, P(1, 0, 0)), 0);
    EXPECT_EQ(offset(10, c, P(0, 0, 0)), 0);
    EXPECT_EQ(offset(15, arc, P(1, 1, 0)), 0);
    EXPECT_EQ(offset(3, rect, P(5, 2.5, 0)), 0);
    const int32_t reserved = reserve();
    EXPECT_EQ(OffsetPickedEntity(15.0, c, gp_Pnt(1, 0, 0)), 0);
    EXPECT_EQ(OffsetPickedEntity(3.0, rect, gp_Pnt(5, 2.5, 0)), 0);
    before.check("offsets that do not exist");
    EXPECT_FALSE(view().Drawing().m_entities.Contains(reserved));
}

TEST_F(Offsets, CopyTakesTheLayersLookAndIsNeverTextured)
{
    const int32_t l = line(0, 0, 0, 10, 0, 0);
    // The source gets a colour other than the layer's 412, so the assertions can tell which of the
    // two the copy took.
    ASSERT_EQ(callByName("SetEntColor", {Variant::i4(l), I(22)}).asBool(), vsys::VARIANT_TRUE);
    view().Drawing().m_entities[view().Drawing().m_entities.FindFirst(l)].textured = 1;
    view().Drawing().m_entities[view().Drawing().m_entities.FindFirst(l)].textureFile = "c:\\wood.bmp";
    // Made current only after the source exists, so the layer's look can reach the copy alone.
    useLookLayer(412, 2.5, 2);
    const int32_t o = offset(1, l, P(5, 5, 0));
    ASSERT_NE(o, 0);
    EXPECT_EQ(recordOf(o)->color, 412);
    EXPECT_EQ(recordOf(o)->lineType, 2);
    EXPECT_EQ(recordOf(o)->layer, "look");
    EXPECT_EQ(recordOf(o)->textured, 0);
    EXPECT_TRUE(shownLineColor(recordOf(o)->object).IsEqual(*velum::legacyColor(412)));
}

TEST_F(Offsets, PickedCopyTakesTheReservedIdentifierAndTheSourcesLook)
{
    const int32_t c = circle(0, 0, 0, 10);
    ASSERT_EQ(callByName("SetEntColor", {Variant::i4(c), I(22)}).asBool(), vsys::VARIANT_TRUE);
    useLookLayer(412, 2.5, 2);
    const int32_t reserved = reserve();
    // Host calls between the command's start and its last step draw identifiers of their own.
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(5.0)});
    const int32_t other = line(0, 0, 0, 1, 1, 0);
    EXPECT_NE(ball, reserved);
    EXPECT_NE(other, reserved);
    // The entities created since the reservation must not have shifted the identifier this copy
    // receives.
    EXPECT_EQ(OffsetPickedEntity(3.0, c, gp_Pnt(40, 0, 0)), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_CIRCLE);
    EXPECT_NEAR(length(shapeOf(reserved)), 2 * M_PI * 13, 1e-6);
    // Exactly one record may carry the identifier; a second would make lookups by it ambiguous.
    EXPECT_EQ(view().Drawing().m_entities.PositionsOf(reserved).size(), 1u);
    EXPECT_EQ(recordOf(reserved)->color, 412) << "the record takes the layer's";
    EXPECT_TRUE(shownLineColor(recordOf(reserved)->object).IsEqual(*velum::legacyColor(22)))
        << "the presentation shows the source's colour";
    EXPECT_EQ(view().Drawing().ReservedId(), 0) << "the reservation ends with the command";

    // A polyline too; a refused source gives 0 and leaves nothing.
    const int32_t rect = rectangle(0, 0, 10, 5);
    // The first copy used up its reservation, so a second command needs a new one.
    const int32_t again = reserve();
    // y = 8 is above the rectangle's top edge at 5, so this copy grows outwards.
    EXPECT_EQ(OffsetPickedEntity(1.0, rect, gp_Pnt(5, 8, 0)), again);
    EXPECT_EQ(entType(again), ENTITY_POLYLINE_2D);
    const int32_t third = reserve();
    const Unchanged before(*this);
    EXPECT_EQ(OffsetPickedEntity(1.0, ball, gp_Pnt(5, 8, 0)), 0);
    before.check("a sphere has no offset");
    // A refused offset must not leave a record under the reserved identifier.
    EXPECT_FALSE(view().Drawing().m_entities.Contains(third));
}

} // namespace
