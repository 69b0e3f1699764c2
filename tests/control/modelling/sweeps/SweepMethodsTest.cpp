// Prism, Revol, Pipe, EntToFace, AddSectionID and ThruSections through the
// control's dispatch table: closed forms of the results, type codes, the
// sources kept, and every failure leaving nothing behind.
#include "control/contract/DispatchIds.h"
#include "tests/control/modelling/sweeps/SweepFixture.h"

#include <cmath>

using namespace sweeptest;
using namespace shapetest;
namespace dispid = velum::dispid;

namespace {

using Sweeps = SweepFixture;
Variant I4(int32_t v) { return Variant::i4(v); }

TEST_F(Sweeps, PrismOfACircleFaceIsACylinderOfAClosedWireAShellBelowForNegativeHeight)
{
    const int32_t c = circle(3, 4, 0, 10);
    const int32_t disc = face(c);
    ASSERT_NE(disc, 0);
    EXPECT_EQ(entType(disc), ENTITY_FACE);
    // The vector has length 2 but the height stays 20, so only its direction counts; multiplied
    // in, the volume would be twice the 2000 pi checked below.
    const int32_t cyl = create("Prism", {I4(disc), R(20.0), P(0, 0, 2)});
    ASSERT_NE(cyl, 0);
    EXPECT_EQ(entType(cyl), ENTITY_PRISM);
    EXPECT_EQ(shapeOf(cyl).ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(shapeOf(cyl)), M_PI * 100 * 20, 1e-6);
    // The circle itself sweeps into the cylinder's side.
    const int32_t side = create("Prism", {I4(c), R(20.0), Z});
    EXPECT_EQ(shapeOf(side).ShapeType(), TopAbs_SHELL);
    EXPECT_NEAR(area(shapeOf(side)), 2 * M_PI * 10 * 20, 1e-6);

    // A closed rectangle polyline is a wire: its prism is a shell; its face's prism a solid.
    const int32_t rect = rectangle(0, 0, 10, 5);
    const int32_t tube = create("Prism", {I4(rect), R(50.0), Z});
    EXPECT_EQ(shapeOf(tube).ShapeType(), TopAbs_SHELL);
    // The face helper keeps the wire by default, so rect is still there for the record check
    // further down. A negative height sweeps against the direction, giving z from -50 to 0 with a
    // positive volume of 10 * 5 * 50.
    const int32_t solid = create("Prism", {I4(face(rect)), R(-50.0), Z});
    EXPECT_EQ(shapeOf(solid).ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(shapeOf(solid)), 2500, 1e-6);
    EXPECT_NEAR(box(shapeOf(solid))[2], -50, 1e-6);
    EXPECT_NEAR(box(shapeOf(solid))[5], 0, 1e-6);
    // An open polyline's prism is a shell too.
    const int32_t open = polyline({{0, 0}, {10, 0}, {10, 5}}, false);
    EXPECT_EQ(shapeOf(create("Prism", {I4(open), R(2.0), Z})).ShapeType(), TopAbs_SHELL);
    // The sources stay, and results are shaded in the layer's colour, untextured.
    EXPECT_NE(recordOf(rect), nullptr);
    EXPECT_EQ(recordOf(cyl)->color, view().Drawing().m_curLayer.color);
    EXPECT_EQ(recordOf(cyl)->textured, 0);
    EXPECT_EQ(recordOf(cyl)->object->DisplayMode(), 1);
}

TEST_F(Sweeps, PrismRefusesAZeroVectorAnUnknownEntityAndAnUnreadableVector)
{
    const int32_t rect = rectangle(0, 0, 10, 5);
    const Unchanged before(*this);
    EXPECT_EQ(create("Prism", {I4(rect), R(50.0), P(0, 0, 0)}), 0);
    EXPECT_EQ(create("Prism", {I4(rect), R(0.0), Z}), 0);
    EXPECT_EQ(create("Prism", {I4(rect + 1), R(50.0), Z}), 0);
    EXPECT_EQ(create("Prism", {I4(rect), R(NAN), Z}), 0);
    // The text 1e999 is beyond the range of a double, so the third component has no finite value
    // to read.
    EXPECT_EQ(create("Prism", {I4(rect), R(50.0), Pv({Variant::r8(0), Variant::r8(0), Variant::str("1e999")})}), 0);
    before.check("failed prisms");
}

TEST_F(Sweeps, RevolOfARectangleAboutALineIsACylinderOrATube)
{
    const int32_t profile = face(rectangle(0, 0, 10, 5));
    const int32_t onEdge = line(0, 0, 0, 0, 5, 0);
    const int32_t cyl = create("Revol", {I4(profile), I4(onEdge)});
    ASSERT_NE(cyl, 0);
    EXPECT_EQ(entType(cyl), ENTITY_REVOL);
    EXPECT_NEAR(volume(shapeOf(cyl)), M_PI * 100 * 5, 1e-6);
    // The axis lies 4 to the left of the profile, so x from 0 to 10 becomes radii from 4 to 14,
    // and 14 * 14 - 4 * 4 = 180 times the height of 5 gives 900 pi.
    const int32_t tube = create("Revol", {I4(profile), I4(line(-4, 0, 0, -4, 9, 0))});
    EXPECT_NEAR(volume(shapeOf(tube)), M_PI * (196 - 16) * 5, 1e-6);
    // A polyline whose first segment is a bulge arc: the second, straight segment is the axis.
    ASSERT_EQ(call(dispid::AddOne2DVertex, {R(-20), R(0), R(0.5)}), vsys::S_OK);
    ASSERT_EQ(call(dispid::AddOne2DVertex, {R(-20), R(5), R(0)}), vsys::S_OK);
    ASSERT_EQ(call(dispid::AddOne2DVertex, {R(-30), R(5), R(0)}), vsys::S_OK);
    const int32_t bent = create("PolyLine2D", {B(false)});
    ASSERT_EQ(call(dispid::Clear2DPtBuf), vsys::S_OK);
    const int32_t about = create("Revol", {I4(profile), I4(bent)});
    ASSERT_NE(about, 0);
    // About y = 5: the rectangle spans 0 to 5 below the axis, a cylinder of radius 5 and length 10.
    EXPECT_NEAR(volume(shapeOf(about)), M_PI * 25 * 10, 1e-6);
}

TEST_F(Sweeps, RevolRefusesCirclesSolidsMissingEntitiesAndAnAxisThroughTheProfile)
{
    const int32_t profile = face(rectangle(0, 0, 10, 5));
    const int32_t ring = circle(0, 0, 0, 3);
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(4.0)});
    // The line x = 5 cuts the rectangle in half, so both halves would sweep through the same
    // space.
    const int32_t through = line(5, -10, 0, 5, 10, 0);
    const Unchanged before(*this);
    EXPECT_EQ(create("Revol", {I4(profile), I4(ring)}), 0);
    EXPECT_EQ(create("Revol", {I4(profile), I4(ball)}), 0);
    EXPECT_EQ(create("Revol", {I4(profile), I4(through)}), 0);
    EXPECT_EQ(create("Revol", {I4(profile), I4(987654)}), 0);
    EXPECT_EQ(create("Revol", {I4(987654), I4(through)}), 0);
    before.check("failed revolutions");
}

TEST_F(Sweeps, PipeSweepsTheProfileCentredOnThePathStartAlongALineOrAnArc)
{
    const int32_t disc = face(circle(100, 50, 0, 10));
    const int32_t path = line(0, 0, 0, 0, 0, 30);
    const int32_t pipe = create("Pipe", {I4(path), I4(disc)});
    ASSERT_NE(pipe, 0);
    EXPECT_EQ(entType(pipe), ENTITY_PIPE);
    EXPECT_NEAR(volume(shapeOf(pipe)), M_PI * 100 * 30, 1e-3);
    // The box result holds the lower corner in 0 to 2 and the upper one in 3 to 5, so these two
    // checks are the extent in x.
    const auto b = box(shapeOf(pipe));
    EXPECT_NEAR(b[0], -10, 1e-3);
    EXPECT_NEAR(b[3], 10, 1e-3);
    // The profile entity itself has not moved.
    EXPECT_NEAR(box(shapeOf(disc))[0], 90, 1e-6);

    // A quarter arc of radius 50 in the XZ plane: a torus segment, by Pappus.
    const int32_t arc = create("Arc", {P(0, 0, 0), R(50.0), R(0.0), R(90.0), P(0, -1, 0)});
    ASSERT_NE(arc, 0);
    // The disc faces along the arc where the arc starts (wherever the kernel's frame puts that).
    const BRepAdaptor_Curve along = firstCurve(shapeOf(arc));
    gp_Pnt start;
    gp_Vec tangent;
    // D1 yields the point and the derivative at the arc's first parameter. The derivative becomes
    // the disc's normal, since the Pappus volume needs a profile that stands square to the path.
    along.D1(along.FirstParameter(), start, tangent);
    const int32_t small = face(circle(0, 0, 0, 5, P(tangent.X(), tangent.Y(), tangent.Z())));
    const int32_t bend = create("Pipe", {I4(arc), I4(small)});
    ASSERT_NE(bend, 0);
    // The area 25 pi times the centre's travel of 25 pi is about 6168.5.
    EXPECT_NEAR(volume(shapeOf(bend)), M_PI * 25 * (M_PI / 2 * 50), 0.05);
}

TEST_F(Sweeps, PipeRefusesAPointOrSolidAsItsPathAndMissingEntities)
{
    const int32_t disc = face(circle(0, 0, 0, 5));
    const int32_t point = create("Point", {P(1, 2, 3)});
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(4.0)});
    const int32_t path = line(0, 0, 0, 0, 0, 30);
    const Unchanged before(*this);
    EXPECT_EQ(create("Pipe", {I4(point), I4(disc)}), 0);
    EXPECT_EQ(create("Pipe", {I4(ball), I4(disc)}), 0);
    EXPECT_EQ(create("Pipe", {I4(path), I4(424242)}), 0);
    EXPECT_EQ(create("Pipe", {I4(424242), I4(disc)}), 0);
    before.check("failed pipes");
}

TEST_F(Sweeps, EntToFaceHasThePolygonsAreaAndDeletesTheWireOnlyWhenAsked)
{
    const int32_t l = polyline({{0, 0}, {8, 0}, {8, 2}, {2, 2}, {2, 6}, {0, 6}}, true);
    const int32_t kept = face(l, false);
    ASSERT_NE(kept, 0);
    // The L splits into 8 x 2 and 2 x 4, so 16 + 8 = 24.
    EXPECT_NEAR(area(shapeOf(kept)), 24, 1e-9);
    EXPECT_NE(recordOf(l), nullptr);
    // The same wire is used again, which works only because the first call left it in place.
    const int32_t gone = face(l, true);
    ASSERT_NE(gone, 0);
    EXPECT_EQ(shapeOf(gone).ShapeType(), TopAbs_FACE);
    EXPECT_EQ(recordOf(l), nullptr) << "isDel removes the wire entity";

    const int32_t ball = create("Sphere", {P(50, 0, 0), R(4.0)});
    const Unchanged before(*this);
    // Deletion is asked for in both calls, so an entity removed before its face is known to exist
    // would show up in the checks below.
    EXPECT_EQ(face(ball, true), 0);
    EXPECT_EQ(face(13579, true), 0);
    before.check("failed faces");
    EXPECT_NE(recordOf(ball), nullptr) << "a refused face deletes nothing";
}

TEST_F(Sweeps, ThruSectionsLoftsTheListedWiresAndLeavesTheListAsItWas)
{
    const Unchanged empty(*this);
    EXPECT_EQ(create("ThruSections", {B(true), B(false)}), 0);
    empty.check("empty list");

    const int32_t bottom = circle(0, 0, 0, 10);
    const int32_t top = circle(0, 0, 20, 5);
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(4.0)});
    const int32_t vanished = line(0, 0, 0, 1, 1, 1);
    ASSERT_EQ(callByName("Delete", {I4(vanished)}).asBool(), vsys::VARIANT_TRUE);
    // The sphere and the deleted line sit between the two circles: AddSectionID accepts them, and
    // the loft has to step over them.
    for (int32_t id : {bottom, ball, vanished, top})
        ASSERT_EQ(call(dispid::AddSectionID, {I4(id)}), vsys::S_OK);
    EXPECT_EQ(ctrl->SectionIdList, (std::vector<int32_t>{bottom, ball, vanished, top}));

    // The frustum volume is pi * h / 3 * (R * R + R * r + r * r) with R = 10, r = 5 and h = 20,
    // about 3665.2. The side is pi * (R + r) times the slant length, about 971.5.
    const double frustum = M_PI * 20 / 3 * (100 + 50 + 25);
    const double side = M_PI * 15 * std::sqrt(25.0 + 400.0);
    // Between just two circles the ruled and the smooth loft are the same cone, so one closed form
    // serves both.
    for (bool ruled : {true, false}) {
        const int32_t solid = create("ThruSections", {B(true), B(ruled)});
        ASSERT_NE(solid, 0);
        EXPECT_EQ(entType(solid), ENTITY_LOFT);
        EXPECT_NEAR(volume(shapeOf(solid)), frustum, frustum * 1e-6);
        const int32_t shell = create("ThruSections", {B(false), B(ruled)});
        ASSERT_NE(shell, 0);
        EXPECT_EQ(shapeOf(shell).ShapeType(), TopAbs_SHELL);
        EXPECT_NEAR(area(shapeOf(shell)), side, side * 1e-6);
    }
    // Four lofts later the list still holds its four entries, the unusable ones too, so lofting
    // neither empties nor prunes it.
    EXPECT_EQ(ctrl->SectionIdList.size(), 4u);
}

TEST_F(Sweeps, ThruSectionsThroughOneWireIsRefused)
{
    ASSERT_EQ(call(dispid::AddSectionID, {I4(circle(0, 0, 0, 10))}), vsys::S_OK);
    const Unchanged before(*this);
    // The circle is a usable wire, so the refusal comes from the number of sections and not from
    // their kind.
    EXPECT_EQ(create("ThruSections", {B(false), B(false)}), 0);
    EXPECT_EQ(create("ThruSections", {B(true), B(true)}), 0);
    before.check("one section");
}

} // namespace
