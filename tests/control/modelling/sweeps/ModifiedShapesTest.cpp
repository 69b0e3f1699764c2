// Fillet, chamfer, draft and offset of kernel-made boxes and prisms against closed forms.
#include "control/modelling/ModifiedShapes.h"
#include "control/modelling/SweepShapes.h"
#include "tests/control/modelling/sweeps/ShapeSources.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gtest/gtest.h>

#include <cmath>

using namespace shapetest;
using velum::BuildChamferShape;
using velum::BuildDraftShape;
using velum::BuildFilletShape;
using velum::BuildOffsetSolidShape;

namespace {

constexpr double a = 40, b = 30, c = 20;
TopoDS_Shape makeBox() { return BRepPrimAPI_MakeBox(a, b, c).Shape(); }

TEST(FilletShape, BoxLosesWhatARoundedBoxClosedFormGives)
{
    for (double r : {2.0, 4.0}) {
        const TopoDS_Shape s = BuildFilletShape(makeBox(), r, 0);
        ASSERT_FALSE(s.IsNull()) << r;
        EXPECT_EQ(s.ShapeType(), TopAbs_SOLID) << "a filleted solid stays a solid";
        // The inner box grown by a ball of radius r.
        const double A = a - 2 * r, B = b - 2 * r, C = c - 2 * r;
        const double expect =
            A * B * C + 2 * (A * B + B * C + A * C) * r + (A + B + C) * M_PI * r * r + 4.0 / 3.0 * M_PI * r * r * r;
        EXPECT_NEAR(volume(s), expect, 1e-4) << r;
    }
}

TEST(FilletShape, ShellOfAnExtrudedClosedPolylineStaysAShell)
{
    // The demonstration's sequence: a closed rectangle, extruded 50 up, filleted with radius 3.
    const TopoDS_Shape tube = velum::BuildPrismShape(rectangle(192.5343, 48.094, 296.2968, 120.1185), gp_Vec(0, 0, 50));
    ASSERT_EQ(tube.ShapeType(), TopAbs_SHELL);
    const TopoDS_Shape s = BuildFilletShape(tube, 3.0, 0);
    ASSERT_FALSE(s.IsNull());
    EXPECT_EQ(s.ShapeType(), TopAbs_SHELL);
    // Four corners rounded: each loses two flats of 3 and gains a quarter circle of radius 3.
    const double w = 296.2968 - 192.5343, h = 120.1185 - 48.094;
    EXPECT_NEAR(area(s), (2 * (w + h) - 4 * (6.0 - M_PI * 1.5)) * 50.0, 1e-3);
}

TEST(FilletShape, SectionShapesAreTheKernelsThreeAndOthersAreRefused)
{
    for (int j : {0, 1, 2})
        EXPECT_FALSE(BuildFilletShape(makeBox(), 2.0, j).IsNull()) << j;
    for (int j : {-1, 3, 7, 32767})
        EXPECT_TRUE(BuildFilletShape(makeBox(), 2.0, j).IsNull()) << j;
}

TEST(FilletShape, RadiusTooLargeOrNotANumberIsRefused)
{
    EXPECT_TRUE(BuildFilletShape(makeBox(), 15.0, 0).IsNull());
    EXPECT_TRUE(BuildFilletShape(makeBox(), std::nan(""), 0).IsNull());
    EXPECT_TRUE(BuildFilletShape(TopoDS_Shape(), 1.0, 0).IsNull());
}

TEST(ChamferShape, BoxLosesItsEdgePrismsAndCornerPieces)
{
    for (double d : {2.0, 3.0}) {
        const TopoDS_Shape s = BuildChamferShape(makeBox(), d);
        ASSERT_FALSE(s.IsNull()) << d;
        EXPECT_EQ(s.ShapeType(), TopAbs_SOLID);
        // 12 triangular prisms d^2/2 along each edge between the corner cubes, and
        // of each corner cube d^3 all but the tetrahedron d^3/6 that stays.
        const double removed = 0.5 * d * d * 4 * (a + b + c - 6 * d) + 8 * (5.0 / 6.0) * d * d * d;
        EXPECT_NEAR(volume(s), a * b * c - removed, 1e-6) << d;
        EXPECT_EQ(count(s, TopAbs_FACE), 6 + 12 + 8);
    }
    EXPECT_TRUE(BuildChamferShape(makeBox(), 25.0).IsNull());
}

TEST(DraftShape, BoxSidesTiltAboutZeroAndTheVolumeFollowsTheSign)
{
    for (double deg : {3.0, 5.0, -5.0}) {
        const TopoDS_Shape s = BuildDraftShape(makeBox(), deg, gp::DZ());
        ASSERT_FALSE(s.IsNull()) << deg;
        EXPECT_EQ(s.ShapeType(), TopAbs_SOLID);
        // A positive angle narrows the box upwards from the neutral plane z = 0.
        const double t = std::tan(deg * M_PI / 180.0);
        const double expect = a * b * c - (a + b) * t * c * c + 4.0 / 3.0 * t * t * c * c * c;
        EXPECT_NEAR(volume(s), expect, 1e-6) << deg;
        // The bottom stays where it was.
        const auto bb = box(s);
        EXPECT_NEAR(bb[2], 0.0, 1e-7);
        EXPECT_NEAR(bb[5], c, 1e-7);
    }
}

TEST(DraftShape, NonPlanarFacesAreRefused)
{
    const TopoDS_Shape cyl = BRepPrimAPI_MakeCylinder(5.0, 10.0).Shape();
    EXPECT_TRUE(BuildDraftShape(cyl, 5.0, gp::DZ()).IsNull());
    EXPECT_TRUE(BuildDraftShape(makeBox(), std::nan(""), gp::DZ()).IsNull());
}

TEST(OffsetSolidShape, BoxGrowsByABallOrByItsFacesPlanes)
{
    const double o = 6.0;
    const TopoDS_Shape arc = BuildOffsetSolidShape(makeBox(), o, 0);
    ASSERT_FALSE(arc.IsNull());
    EXPECT_EQ(arc.ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(arc),
        a * b * c + 2 * (a * b + b * c + a * c) * o + (a + b + c) * M_PI * o * o + 4.0 / 3.0 * M_PI * o * o * o, 1e-4);
    const TopoDS_Shape sharp = BuildOffsetSolidShape(makeBox(), o, 2);
    ASSERT_FALSE(sharp.IsNull());
    EXPECT_NEAR(volume(sharp), (a + 2 * o) * (b + 2 * o) * (c + 2 * o), 1e-6);
    // Inwards by less than half the smallest side.
    const TopoDS_Shape in = BuildOffsetSolidShape(makeBox(), -3.0, 2);
    ASSERT_FALSE(in.IsNull());
    EXPECT_NEAR(volume(in), (a - 6) * (b - 6) * (c - 6), 1e-6);
}

TEST(OffsetSolidShape, EmptyResultsAndUnknownJoinsAreRefused)
{
    // The kernel reports this one done, with nothing in it.
    EXPECT_TRUE(BuildOffsetSolidShape(makeBox(), -25.0, 0).IsNull());
    for (int j : {-1, 3, 100})
        EXPECT_TRUE(BuildOffsetSolidShape(makeBox(), 6.0, j).IsNull()) << j;
    EXPECT_TRUE(BuildOffsetSolidShape(makeBox(), INFINITY, 0).IsNull());
}

} // namespace
