// Fillet3DSolid, Chamfer3DSolid, Draft3DSolid and Offset3DSolid through the
// control's dispatch table: in place with the same identifier, record and
// object, new type codes, closed-form volumes; failures change nothing.
#include "tests/control/modelling/sweeps/SweepFixture.h"

#include <cmath>

using namespace sweeptest;
using namespace shapetest;

namespace {

// Fillet, chamfer and draft answer with a boolean and edit the entity they are given; offset
// answers with a new identifier, or 0 when refused, so it goes through create. The 40 x 30 x 20
// box, volume 24000, is the base of the closed forms below.
struct Modify : SweepFixture {
    static constexpr double a = 40, b = 30, c = 20;
    int32_t box() { return create("Box", {P(0, 0, 0), R(a), R(b), R(c)}); }
    bool fillet(int32_t id, double r, int16_t j)
    {
        return callByName("Fillet3DSolid", {Variant::i4(id), R(r), I(j)}).asBool() != 0;
    }
    bool chamfer(int32_t id, double d) { return callByName("Chamfer3DSolid", {Variant::i4(id), R(d)}).asBool() != 0; }
    bool draft(int32_t id, double deg, const Variant& v)
    {
        return callByName("Draft3DSolid", {Variant::i4(id), R(deg), v}).asBool() != 0;
    }
    int32_t offset(int32_t id, double o, int16_t j) { return create("Offset3DSolid", {Variant::i4(id), R(o), I(j)}); }
};

TEST_F(Modify, FilletKeepsIdentifierRecordAndObjectAndRoundsEveryEdge)
{
    const int32_t id = box();
    ASSERT_EQ(callByName("SetEntColor", {Variant::i4(id), I(412)}).asBool(), vsys::VARIANT_TRUE);
    // The handle is taken before the fillet, so the later comparison shows that the same
    // presentation object was kept and not replaced by an equal one.
    const Handle(AIS_Shape) object = recordOf(id)->object;
    ASSERT_TRUE(fillet(id, 4.0, 0));
    EXPECT_EQ(entType(id), ENTITY_FILLET);
    EXPECT_EQ(recordOf(id)->object, object);
    EXPECT_EQ(recordOf(id)->color, 412);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);
    // The rounded box is a core of 32 x 22 x 12, a slab of thickness r on each of its six faces,
    // quarter cylinders that add up to one full cylinder per direction, and eight corner pieces
    // that make one sphere: about 22849.6.
    const double r = 4, A = a - 2 * r, B = b - 2 * r, C = c - 2 * r;
    EXPECT_NEAR(volume(shapeOf(id)),
        A * B * C + 2 * (A * B + B * C + A * C) * r + (A + B + C) * M_PI * r * r + 4.0 / 3.0 * M_PI * r * r * r, 1e-4);
    EXPECT_EQ(shapeOf(id).ShapeType(), TopAbs_SOLID);
}

TEST_F(Modify, FilletOfTheDemonstrationsExtrudedPolylineShellSucceeds)
{
    const int32_t rect = rectangle(192.5343, 48.094, 296.2968, 120.1185);
    const int32_t prism = create("Prism", {Variant::i4(rect), R(50.0), Z});
    ASSERT_EQ(shapeOf(prism).ShapeType(), TopAbs_SHELL);
    ASSERT_TRUE(fillet(prism, 3.0, 0));
    EXPECT_EQ(entType(prism), ENTITY_FILLET);
    EXPECT_EQ(shapeOf(prism).ShapeType(), TopAbs_SHELL);
}

TEST_F(Modify, FailedModificationsLeaveShapeTypeAndPresentationAsTheyWere)
{
    const int32_t id = box();
    const TopoDS_Shape before = shapeOf(id);
    const int32_t cyl = create("Cylinder", {P(100, 0, 0), R(5.0), R(10.0), Z});
    const TopoDS_Shape cylBefore = shapeOf(cyl);
    // Counts of records and objects cannot reveal a shape swapped in place, which is why the two
    // shapes were also kept above for the IsSame checks.
    const Unchanged nothing(*this);
    // Opposite rounded edges would need 2 x 15 = 30, more than the box's height of 20.
    EXPECT_FALSE(fillet(id, 15.0, 0)) << "radius too large";
    EXPECT_FALSE(fillet(id, 2.0, 3)) << "no such section shape";
    EXPECT_FALSE(fillet(id, 2.0, -1));
    EXPECT_FALSE(fillet(id + 1, 2.0, 0));
    EXPECT_FALSE(chamfer(id, 25.0));
    EXPECT_FALSE(chamfer(id + 1, 1.0));
    EXPECT_FALSE(draft(id, 5.0, P(0, 0, 0)));
    EXPECT_FALSE(draft(cyl, 5.0, Z)) << "a cylinder's side is not planar";
    EXPECT_FALSE(draft(id + 1, 5.0, Z));
    EXPECT_EQ(offset(id, -25.0, 0), 0) << "an empty offset";
    EXPECT_EQ(offset(id, 6.0, 7), 0) << "no such join";
    EXPECT_EQ(offset(id + 1, 6.0, 0), 0);
    nothing.check("failed modifications");
    EXPECT_TRUE(shapeOf(id).IsSame(before));
    EXPECT_TRUE(shapeOf(cyl).IsSame(cylBefore));
    EXPECT_EQ(entType(id), ENTITY_BOX);
    EXPECT_EQ(entType(cyl), ENTITY_CYLINDER);
    EXPECT_TRUE(ctrl->ImportedIdList.empty());
}

TEST_F(Modify, ChamferAndDraftChangeTheVolumeByTheirClosedForms)
{
    const int32_t chamfered = box();
    ASSERT_TRUE(chamfer(chamfered, 5.0));
    EXPECT_EQ(entType(chamfered), ENTITY_CHAMFER);
    const double d = 5;
    // Each edge loses a prism of cross-section d * d / 2, shortened by d at both ends, and each
    // corner cube of side d keeps only a sixth, a tetrahedron: 24000 - (3000 + 833.3) = 20166.7.
    EXPECT_NEAR(volume(shapeOf(chamfered)),
        a * b * c - (0.5 * d * d * 4 * (a + b + c - 6 * d) + 8 * 5.0 / 6.0 * d * d * d), 1e-6);

    const int32_t drafted = box();
    ASSERT_TRUE(draft(drafted, 5.0, Z));
    EXPECT_EQ(entType(drafted), ENTITY_DRAFT);
    const double t = std::tan(5.0 * M_PI / 180);
    // The sides lean inwards from z = 0, so the section at height z is (a - 2zt)(b - 2zt);
    // integrated from 0 to c this gives the three terms.
    EXPECT_NEAR(volume(shapeOf(drafted)), a * b * c - (a + b) * t * c * c + 4.0 / 3.0 * t * t * c * c * c, 1e-6);
    // Top and bottom stay parallel to z = 0 and the bottom stays put.
    EXPECT_NEAR(shapetest::box(shapeOf(drafted))[2], 0, 1e-7);
    EXPECT_NEAR(shapetest::box(shapeOf(drafted))[5], c, 1e-7);
}

TEST_F(Modify, OffsetIsANewEntityInTheImportedListAndTheSourceStays)
{
    const int32_t id = box();
    // The list is filled beforehand to show that the offset appends to it and keeps what was
    // there.
    ctrl->ImportedIdList = {7, 8};
    const int32_t grown = offset(id, 6.0, 0);
    ASSERT_NE(grown, 0);
    EXPECT_NE(grown, id);
    EXPECT_EQ(entType(grown), ENTITY_OFFSET_SOLID);
    EXPECT_EQ(entType(id), ENTITY_BOX);
    EXPECT_NEAR(volume(shapeOf(id)), a * b * c, 1e-9);
    const double o = 6;
    // Here the full box is the core and the rounding lies outside it, so the sides are not
    // shortened as for the fillet: about 66283.5.
    EXPECT_NEAR(volume(shapeOf(grown)),
        a * b * c + 2 * (a * b + b * c + a * c) * o + (a + b + c) * M_PI * o * o + 4.0 / 3.0 * M_PI * o * o * o, 1e-3);
    EXPECT_EQ(ctrl->ImportedIdList, (std::vector<int32_t>{7, 8, grown}));
    EXPECT_EQ(recordOf(grown)->color, view().Drawing().m_curLayer.color);
    EXPECT_EQ(recordOf(grown)->object->DisplayMode(), 1);
}

} // namespace
