// Prism, revolution, pipe, face and loft builders against closed forms.
#include "control/modelling/SweepShapes.h"
#include "tests/control/modelling/sweeps/ShapeSources.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <gtest/gtest.h>

#include <cmath>

using namespace shapetest;
using velum::BuildFaceShape;
using velum::BuildLoftShape;
using velum::BuildPipeShape;
using velum::BuildPrismShape;
using velum::BuildRevolShape;

namespace {

constexpr double kTol = 1e-6;

TEST(PrismShape, CircleGivesACylinderOfTheRightVolumeClosedWireASolidOpenWireAShell)
{
    const TopoDS_Shape disc = BuildFaceShape(circle(gp_Pnt(3, 4, 0), gp::DZ(), 10.0));
    const TopoDS_Shape cyl = BuildPrismShape(disc, gp_Vec(0, 0, 20));
    ASSERT_FALSE(cyl.IsNull());
    EXPECT_EQ(cyl.ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(cyl), M_PI * 100.0 * 20.0, kTol * 1e4);

    // A closed rectangle wire sweeps into a shell (a tube), its face into a solid.
    const TopoDS_Wire rect = rectangle(0, 0, 10, 5);
    const TopoDS_Shape tube = BuildPrismShape(rect, gp_Vec(0, 0, 50));
    ASSERT_FALSE(tube.IsNull());
    EXPECT_EQ(tube.ShapeType(), TopAbs_SHELL);
    EXPECT_NEAR(area(tube), 30.0 * 50.0, kTol);
    const TopoDS_Shape solid = BuildPrismShape(BuildFaceShape(rect), gp_Vec(0, 0, 50));
    EXPECT_EQ(solid.ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(solid), 50.0 * 50.0, kTol);

    const TopoDS_Shape open =
        BuildPrismShape(polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 5, 0)}, false), gp_Vec(0, 0, 2));
    EXPECT_EQ(open.ShapeType(), TopAbs_SHELL);
    EXPECT_NEAR(area(open), 15.0 * 2.0, kTol);

    // A vertex sweeps into an edge.
    const TopoDS_Shape edge = BuildPrismShape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 1, 1)).Shape(), gp_Vec(0, 0, 3));
    EXPECT_EQ(edge.ShapeType(), TopAbs_EDGE);
}

TEST(PrismShape, NegativeHeightLiesBelowAndZeroVectorIsRefused)
{
    const TopoDS_Shape below = BuildPrismShape(BuildFaceShape(rectangle(0, 0, 10, 5)), gp_Vec(0, 0, -50));
    ASSERT_FALSE(below.IsNull());
    const auto b = box(below);
    EXPECT_NEAR(b[2], -50.0, 1e-6);
    EXPECT_NEAR(b[5], 0.0, 1e-6);
    EXPECT_TRUE(BuildPrismShape(rectangle(0, 0, 10, 5), gp_Vec(0, 0, 0)).IsNull());
    EXPECT_TRUE(BuildPrismShape(TopoDS_Shape(), gp_Vec(0, 0, 1)).IsNull());
}

TEST(RevolShape, RectangleAboutAnAxisEdgeGivesACylinderOrATube)
{
    const TopoDS_Shape face = BuildFaceShape(rectangle(0, 0, 10, 5));
    // About the rectangle's own edge on the Y axis: a cylinder of radius 10, height 5.
    const TopoDS_Shape cyl = BuildRevolShape(face, line(gp_Pnt(0, 0, 0), gp_Pnt(0, 5, 0)));
    ASSERT_FALSE(cyl.IsNull());
    EXPECT_NEAR(volume(cyl), M_PI * 100.0 * 5.0, 1e-6);
    // About a parallel axis 4 away: a tube of radii 4 and 14.
    const TopoDS_Shape tube = BuildRevolShape(face, line(gp_Pnt(-4, 0, 0), gp_Pnt(-4, 1, 0)));
    ASSERT_FALSE(tube.IsNull());
    EXPECT_NEAR(volume(tube), M_PI * (14.0 * 14.0 - 4.0 * 4.0) * 5.0, 1e-6);
    // The axis runs from the edge's first point towards its last: reversed, the same solid.
    EXPECT_NEAR(volume(BuildRevolShape(face, line(gp_Pnt(0, 5, 0), gp_Pnt(0, 0, 0)))), M_PI * 500.0, 1e-6);
}

TEST(RevolShape, AxisIsTheFirstStraightEdgeOfTheWire)
{
    // An arc from (0, 0, 0) to (0, 10, 0) bulging to x = -5, then a straight
    // edge along x = 20: the straight edge is the axis.
    const Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(gp_Pnt(0, 0, 0), gp_Pnt(-5, 5, 0), gp_Pnt(0, 10, 0));
    BRepBuilderAPI_MakeWire w(BRepBuilderAPI_MakeEdge(arc).Edge());
    w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 10, 0), gp_Pnt(20, 10, 0)).Edge());
    const std::optional<gp_Ax1> axis = velum::RevolutionAxisOf(w.Wire());
    ASSERT_TRUE(axis);
    EXPECT_TRUE(axis->Location().IsEqual(gp_Pnt(0, 10, 0), 1e-9));
    EXPECT_TRUE(axis->Direction().IsEqual(gp::DX(), 1e-12));
}

TEST(RevolShape, WrongAxesAndAnAxisThroughTheProfileAreRefused)
{
    const TopoDS_Shape face = BuildFaceShape(rectangle(0, 0, 10, 5));
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(5.0).Shape();
    struct Case {
        const char* what;
        TopoDS_Shape profile, axis;
    } cases[] = {
        {"a circle has no straight edge", face, circle(gp_Pnt(0, 0, 0), gp::DZ(), 3.0)},
        {"a sphere is no wire", face, sphere},
        {"no axis", face, TopoDS_Shape()},
        {"no profile", TopoDS_Shape(), line(gp_Pnt(0, 0, 0), gp_Pnt(0, 1, 0))},
        {"an axis through the face", face, line(gp_Pnt(5, 0, 0), gp_Pnt(5, 1, 0))},
        {"an axis through the wire", rectangle(0, 0, 10, 5), line(gp_Pnt(5, 0, 0), gp_Pnt(5, 1, 0))},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(BuildRevolShape(c.profile, c.axis).IsNull()) << c.what;
}

TEST(PipeShape, CircleAlongALineIsACylinderStartingCentredOnThePath)
{
    // The circle lies away from the path; it is swept as if centred on the path's start.
    const TopoDS_Shape disc = BuildFaceShape(circle(gp_Pnt(100, 50, 0), gp::DZ(), 10.0));
    const TopoDS_Shape pipe = BuildPipeShape(line(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 30)), disc);
    ASSERT_FALSE(pipe.IsNull());
    EXPECT_EQ(pipe.ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volume(pipe), M_PI * 100.0 * 30.0, 1e-3);
    const auto b = box(pipe);
    EXPECT_NEAR(b[0], -10.0, 1e-3);
    EXPECT_NEAR(b[4], 10.0, 1e-3);
    EXPECT_NEAR(b[5], 30.0, 1e-6);
    // The circle itself (a wire) gives the tube's side.
    const TopoDS_Shape side = BuildPipeShape(line(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 30)), circle(gp_Pnt(), gp::DZ(), 10));
    EXPECT_NEAR(area(side), 2.0 * M_PI * 10.0 * 30.0, 1e-3);
}

TEST(PipeShape, CircleAlongAnArcIsATorusSegment)
{
    // A quarter circle of radius 50 about the origin in the XZ plane, starting at (50, 0, 0)
    // going up; the profile a disc of radius 5 perpendicular to it there.
    const Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(
        gp_Circ(gp_Ax2(gp_Pnt(0, 0, 0), gp::DY().Reversed(), gp::DX()), 50.0), 0.0, M_PI / 2.0, true);
    const TopoDS_Wire path = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(arc).Edge()).Wire();
    ASSERT_TRUE(velum::PathStartOf(path)->IsEqual(gp_Pnt(50, 0, 0), 1e-9));
    const TopoDS_Shape disc = BuildFaceShape(circle(gp_Pnt(0, 0, 0), gp::DZ(), 5.0));
    const TopoDS_Shape pipe = BuildPipeShape(path, disc);
    ASSERT_FALSE(pipe.IsNull());
    // Pappus: the disc's area times the length its centre travels.
    EXPECT_NEAR(volume(pipe), M_PI * 25.0 * (M_PI / 2.0 * 50.0), 1e-2);
}

TEST(PipeShape, APathThatIsNoWireIsRefused)
{
    const TopoDS_Shape disc = BuildFaceShape(circle(gp_Pnt(), gp::DZ(), 5.0));
    EXPECT_TRUE(BuildPipeShape(BRepBuilderAPI_MakeVertex(gp_Pnt()).Shape(), disc).IsNull());
    EXPECT_TRUE(BuildPipeShape(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), disc).IsNull());
    EXPECT_TRUE(BuildPipeShape(line(gp_Pnt(), gp_Pnt(0, 0, 1)), TopoDS_Shape()).IsNull());
}

TEST(FaceShape, ClosedPolylineGivesThePolygonsAreaAndTheClosedRuleRefusesOpenWires)
{
    const TopoDS_Wire l = polygon(
        {gp_Pnt(0, 0, 0), gp_Pnt(8, 0, 0), gp_Pnt(8, 2, 0), gp_Pnt(2, 2, 0), gp_Pnt(2, 6, 0), gp_Pnt(0, 6, 0)}, true);
    const TopoDS_Shape face = BuildFaceShape(l, true);
    ASSERT_FALSE(face.IsNull());
    EXPECT_EQ(face.ShapeType(), TopAbs_FACE);
    EXPECT_NEAR(area(face), 8.0 * 2.0 + 2.0 * 4.0, 1e-9);

    const TopoDS_Wire open = polygon({gp_Pnt(0, 0, 0), gp_Pnt(8, 0, 0), gp_Pnt(8, 2, 0)}, false);
    EXPECT_FALSE(velum::IsClosedWire(open));
    EXPECT_TRUE(BuildFaceShape(open, true).IsNull());
    EXPECT_TRUE(BuildFaceShape(BRepPrimAPI_MakeBox(1, 2, 3).Shape()).IsNull());
    EXPECT_TRUE(BuildFaceShape(TopoDS_Shape()).IsNull());
}

TEST(LoftShape, TwoCirclesGiveAFrustumSolidOrShellRuledOrSmooth)
{
    const TopoDS_Wire bottom = circle(gp_Pnt(0, 0, 0), gp::DZ(), 10.0);
    const TopoDS_Wire top = circle(gp_Pnt(0, 0, 20), gp::DZ(), 5.0);
    const double frustum = M_PI * 20.0 / 3.0 * (100.0 + 50.0 + 25.0);
    const double side = M_PI * (10.0 + 5.0) * std::sqrt(25.0 + 400.0);
    for (bool ruled : {true, false}) {
        const TopoDS_Shape solid = BuildLoftShape({bottom, top}, true, ruled);
        ASSERT_FALSE(solid.IsNull()) << ruled;
        EXPECT_EQ(solid.ShapeType(), TopAbs_SOLID);
        EXPECT_NEAR(volume(solid), frustum, frustum * 1e-6) << ruled;
        const TopoDS_Shape shell = BuildLoftShape({bottom, top}, false, ruled);
        ASSERT_FALSE(shell.IsNull()) << ruled;
        EXPECT_EQ(shell.ShapeType(), TopAbs_SHELL);
        EXPECT_NEAR(area(shell), side, side * 1e-6) << ruled;
    }
}

TEST(LoftShape, SectionsInOrderNonWiresSkippedAndTooFewRefused)
{
    // Two circles and an ellipse, in that order: a ruled shell through the three.
    const TopoDS_Wire c0 = circle(gp_Pnt(0, 0, 0), gp::DZ(), 10.0);
    const TopoDS_Wire c1 = circle(gp_Pnt(0, 0, 10), gp::DZ(), 6.0);
    const TopoDS_Wire e2 = ellipse(gp_Pnt(0, 0, 30), gp::DZ(), 12.0, 4.0);
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(1.0).Shape();
    const TopoDS_Shape shell = BuildLoftShape({c0, sphere, c1, TopoDS_Shape(), e2}, false, true);
    ASSERT_FALSE(shell.IsNull());
    EXPECT_EQ(shell.ShapeType(), TopAbs_SHELL);
    EXPECT_EQ(count(shell, TopAbs_FACE), 2); // one ruled band between consecutive sections
    const auto b = box(shell);
    EXPECT_NEAR(b[3], 12.0, 1e-6);
    EXPECT_NEAR(b[5], 30.0, 1e-6);

    EXPECT_TRUE(BuildLoftShape({}, true, false).IsNull());
    EXPECT_TRUE(BuildLoftShape({sphere}, true, false).IsNull());
    // One section: the kernel makes a solid without faces (ruled) or crashes (smooth).
    EXPECT_TRUE(BuildLoftShape({c0}, true, true).IsNull());
    EXPECT_TRUE(BuildLoftShape({c0}, false, false).IsNull());
}

} // namespace
