// The shapes of the creation methods against closed forms: lengths, end
// points, extents, areas and volumes, and the shapes the kernel refuses.
#include "ShapeTestSupport.h"

#include "control/geometry/PlanarGeometry.h"
#include "control/modelling/CurveShapes.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/PolylineShapes.h"
#include "control/modelling/SolidShapes.h"
#include "control/modelling/WorkBounds.h"

#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace velum;
using namespace shapetest;

namespace {

// Given only the normal, gp_Ax2 chooses the X direction itself. For +Z it is the world X axis,
// which the expected start and end points below rely on.
const gp_Ax2 kTop(gp_Pnt(0, 0, 0), gp::DZ());
constexpr double kPi = 3.1415926535; // the methods' own value of pi

// The tolerance applies to each coordinate, not to the distance. A tolerance of 0 asks for equal
// values.
void expectPoint(const gp_Pnt& p, double x, double y, double z, double tol = 1e-7)
{
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
    EXPECT_NEAR(p.Z(), z, tol);
}

// Walks the wire edge by edge in connection order and takes the vertex where each edge begins. A
// closed wire so gives one point per edge, while the far end of an open wire is left out. The
// shape must be a wire, or the cast throws.
std::vector<gp_Pnt> wireVertices(const TopoDS_Shape& s)
{
    std::vector<gp_Pnt> out;
    for (BRepTools_WireExplorer e(TopoDS::Wire(s)); e.More(); e.Next())
        out.push_back(BRep_Tool::Pnt(e.CurrentVertex()));
    return out;
}

// A record lists x, y and z, then the bulge, then the row and column of a surface grid. The
// polyline tests leave out the trailing fields they don't need.
CPOINTARRAY points(std::initializer_list<CPOINTRECORD> list)
{
    CPOINTARRAY a;
    for (const CPOINTRECORD& p : list)
        a.Add(p);
    return a;
}

} // namespace

TEST(CurveShapes, LinesArcsAndCirclesHaveTheirClosedFormLengths)
{
    // The offsets are 3, 4 and 12, so the length is the root of 9 + 16 + 144 = 169, which is 13.
    const TopoDS_Shape line = BuildLineShape(gp_Pnt(1, 2, 3), gp_Pnt(4, 6, 15));
    ASSERT_FALSE(line.IsNull());
    // Even a single curve comes wrapped in a wire, not as a bare edge.
    EXPECT_EQ(line.ShapeType(), TopAbs_WIRE);
    EXPECT_NEAR(length(line), 13.0, 1e-9);

    // A quarter arc from the frame's X axis to its Y axis.
    const TopoDS_Shape arc = BuildArcShape(kTop, 10, 0, 90);
    ASSERT_FALSE(arc.IsNull());
    EXPECT_EQ(arc.ShapeType(), TopAbs_WIRE);
    expectPoint(startOf(arc), 10, 0, 0);
    expectPoint(endOf(arc), 0, 10, 0, 1e-8);
    EXPECT_NEAR(length(arc), 10 * 90 * 0.005555555555555556 * kPi, 1e-9);
    // 30 to 300 degrees runs the long way, counter-clockwise.
    EXPECT_NEAR(length(BuildArcShape(kTop, 2, 30, 300)), 2 * 270 * kPi / 180, 1e-8);

    const TopoDS_Shape circle = BuildCircleShape(gp_Ax2(gp_Pnt(5, 5, 5), gp::DX()), 10);
    ASSERT_FALSE(circle.IsNull());
    EXPECT_NEAR(length(circle), 2 * M_PI * 10, 1e-9);
    // About the X axis the circle lies in the plane x = 5.
    const auto b = box(circle);
    // The box array holds the three minima in places 0 to 2 and the three maxima in places 3 to 5,
    // so equal values in 0 and 3 mean no extent along X.
    EXPECT_NEAR(b[0], 5, 1e-7);
    EXPECT_NEAR(b[3], 5, 1e-7);
    EXPECT_NEAR(b[4] - b[1], 20, 1e-6);

    // The middle point decides which way round the arc goes. Here it is a half turn over (0, 10,
    // 0), with length 10 pi; the same three points given to the circle builder yield the full 20
    // pi.
    const TopoDS_Shape through = BuildArc3PShape(gp_Pnt(10, 0, 0), gp_Pnt(0, 10, 0), gp_Pnt(-10, 0, 0));
    ASSERT_FALSE(through.IsNull());
    EXPECT_NEAR(length(through), M_PI * 10, 1e-9);
    expectPoint(startOf(through), 10, 0, 0);
    expectPoint(endOf(through), -10, 0, 0);
    const TopoDS_Shape circle3 = BuildCircle3PShape(gp_Pnt(10, 0, 0), gp_Pnt(0, 10, 0), gp_Pnt(-10, 0, 0));
    ASSERT_FALSE(circle3.IsNull());
    EXPECT_NEAR(length(circle3), 2 * M_PI * 10, 1e-9);
}

// A refusal shows as a null shape, not as an exception that reaches the caller. The cases cover a
// line without length, negative radii, and points that define no circle.
TEST(CurveShapes, RefusedCurvesGiveNoShape)
{
    EXPECT_TRUE(BuildLineShape(gp_Pnt(1, 1, 1), gp_Pnt(1, 1, 1)).IsNull());
    EXPECT_TRUE(BuildCircleShape(kTop, -1).IsNull());
    EXPECT_TRUE(BuildArcShape(kTop, -1, 0, 90).IsNull());
    // Three points on one line have no circle through them; in the next check two of the points
    // coincide, which leaves the circle undetermined.
    EXPECT_TRUE(BuildArc3PShape(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1), gp_Pnt(2, 2, 2)).IsNull());
    EXPECT_TRUE(BuildCircle3PShape(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2)).IsNull());
    EXPECT_TRUE(BuildEllipseShape(kTop, -30, 20).IsNull());
    EXPECT_TRUE(BuildEllipseShape(kTop, 30, -20).IsNull());
    EXPECT_TRUE(BuildArcOfEllipseShape(kTop, 30, -20, 0, 90).IsNull());
}

// The kernel's ellipse needs its major radius to be at least the minor one. A larger second radius
// therefore calls for a frame turned by a quarter, which must not change the extents but does move
// angle 0 for arcs.
TEST(CurveShapes, EllipseRadiiLieAlongTheFramesXAndYAxesWhicheverIsLarger)
{
    const auto wide = box(BuildEllipseShape(kTop, 30, 20));
    EXPECT_NEAR(wide[3] - wide[0], 60, 1e-6);
    EXPECT_NEAR(wide[4] - wide[1], 40, 1e-6);
    // With the radii swapped the extents swap too: 40 along X and 60 along Y.
    const auto tall = box(BuildEllipseShape(kTop, 20, 30));
    EXPECT_NEAR(tall[3] - tall[0], 40, 1e-6);
    EXPECT_NEAR(tall[4] - tall[1], 60, 1e-6);

    // A quarter from the end of the major axis to the end of the minor axis.
    const TopoDS_Shape arc = BuildArcOfEllipseShape(kTop, 30, 20, 0, 90);
    ASSERT_FALSE(arc.IsNull());
    expectPoint(startOf(arc), 30, 0, 0);
    expectPoint(endOf(arc), 0, 20, 0, 1e-8);
    // Turned: the major axis (30) lies along Y and angle 0 is there.
    const TopoDS_Shape turned = BuildArcOfEllipseShape(kTop, 20, 30, 0, 90);
    // Angles still run counter-clockwise, so a quarter turn from the Y axis ends on the negative X
    // axis, at the shorter radius of 20.
    ASSERT_FALSE(turned.IsNull());
    expectPoint(startOf(turned), 0, 30, 0, 1e-8);
    expectPoint(endOf(turned), -20, 0, 0, 1e-8);
    // Equal radii take the turned branch: angle 0 on the frame's Y axis.
    expectPoint(startOf(BuildArcOfEllipseShape(kTop, 25, 25, 0, 45)), 0, 25, 0, 1e-8);
    // With both radii 25 the ellipse is a circle, so its length has a closed form.
    EXPECT_NEAR(length(BuildEllipseShape(kTop, 25, 25)), 2 * M_PI * 25, 1e-6);
}

TEST(CurveShapes, PolygonVerticesLieOnTheirCircle)
{
    // A centre away from the origin would expose a builder that ignored the frame's location.
    const gp_Pnt c(10, -20, 5);
    const gp_Ax2 frame(c, gp::DZ());
    const TopoDS_Shape outer = BuildPolygonShape(5, frame, 50, 0);
    ASSERT_FALSE(outer.IsNull());
    EXPECT_TRUE(BRep_Tool::IsClosed(outer));
    const std::vector<gp_Pnt> v = wireVertices(outer);
    // Guards the access to v[0] below, where the expected Y of 30 is the centre's -20 plus the
    // radius 50.
    ASSERT_EQ(v.size(), 5u);
    for (const gp_Pnt& p : v)
        EXPECT_NEAR(p.Distance(c), 50, 1e-9);
    // Odd count: the first vertex on the frame's Y axis.
    expectPoint(v[0], 10, 30, 5, 1e-8);

    // Type 1: the circle of radius 50 touches the middle of every side.
    const TopoDS_Shape inner = BuildPolygonShape(5, frame, 50, 1);
    // The middle of a regular polygon's side is its nearest point to the centre, so a distance of
    // 50 there means that the circle lies inside. The sides are counted as well, because a wire
    // without edges would pass the loop unchecked.
    int sides = 0;
    for (TopExp_Explorer e(inner, TopAbs_EDGE); e.More(); e.Next(), ++sides)
        EXPECT_NEAR(middleOf(TopoDS::Edge(e.Current())).Distance(c), 50, 1e-7);
    EXPECT_EQ(sides, 5);

    // Even count: the first side crosses the Y axis parallel to X.
    const std::vector<gp_Pnt> sq = wireVertices(BuildPolygonShape(4, kTop, 10, 0));
    ASSERT_EQ(sq.size(), 4u);
    // The first two vertices share one height above the centre and mirror each other in X. For
    // four sides on a radius of 10 they lie at about 7.07 and -7.07.
    EXPECT_NEAR(sq[0].Y(), sq[1].Y(), 1e-9);
    EXPECT_GT(sq[0].Y(), 0);
    EXPECT_NEAR(sq[0].X(), -sq[1].X(), 1e-9);

    // The side count may run from 3 to 1024. The values 2 and 1025 are the nearest ones outside,
    // and the loop after this builds both ends of the range.
    for (int n : {2, 1025, 0, -3})
        EXPECT_TRUE(BuildPolygonShape(n, kTop, 10, 0).IsNull()) << n;
    for (int n : {3, 1024})
        EXPECT_EQ(count(BuildPolygonShape(n, kTop, 10, 0), TopAbs_EDGE), n) << n;
    EXPECT_TRUE(BuildPolygonShape(6, kTop, -10, 0).IsNull());
    EXPECT_TRUE(BuildPolygonShape(6, kTop, 0, 0).IsNull()) << "all vertices in one point";
}

TEST(PolylineShapes, StraightPolylinesOpenAndClosed)
{
    const CPOINTARRAY square = points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    const TopoDS_Shape closed = BuildPolyline2DShape(square, true);
    ASSERT_FALSE(closed.IsNull());
    // The closing flag adds the edge from the last point back to the first: four points give four
    // edges closed and three open.
    EXPECT_EQ(count(closed, TopAbs_EDGE), 4);
    EXPECT_TRUE(BRep_Tool::IsClosed(closed));
    const TopoDS_Shape open = BuildPolyline2DShape(square, false);
    EXPECT_EQ(count(open, TopAbs_EDGE), 3);
    EXPECT_NEAR(length(open), 30, 1e-9);

    // An empty segment is skipped, with or without a bulge, and the rest is built.
    const CPOINTARRAY repeated = points({{0, 0, 0}, {5, 0, 0}, {5, 0, 0, 0.5}, {5, 0, 0}, {5, 5, 0}});
    // Five points make four segments. The second and third have no length, although the third
    // carries a bulge of 0.5, so two edges of length 5 remain.
    const TopoDS_Shape skipped = BuildPolyline2DShape(repeated, false);
    ASSERT_FALSE(skipped.IsNull());
    EXPECT_EQ(count(skipped, TopAbs_EDGE), 2);
    EXPECT_NEAR(length(skipped), 10, 1e-9);

    // A single point gives no segment, even when the polyline is to be closed.
    EXPECT_TRUE(BuildPolyline2DShape(points({{1, 1, 0}}), true).IsNull());
    EXPECT_TRUE(BuildPolyline2DShape(CPOINTARRAY(), false).IsNull());

    const CPOINTARRAY space = points({{0, 0, 0}, {10, 0, 5}, {10, 10, 5}});
    EXPECT_EQ(count(BuildPolyline3DShape(space, false), TopAbs_EDGE), 2);
    EXPECT_EQ(count(BuildPolyline3DShape(space, true), TopAbs_EDGE), 3);
    EXPECT_TRUE(BuildPolyline3DShape(points({{1, 2, 3}}), false).IsNull());
    // Two equal points leave nothing once the empty segment is gone, so no wire can be made.
    EXPECT_TRUE(BuildPolyline3DShape(points({{1, 2, 3}, {1, 2, 3}}), false).IsNull());
}

// The sign of the bulge picks the side: positive puts the arc to the right of the direction of
// travel, negative to the left. The test checks this through the middle point of each arc.
TEST(PolylineShapes, BulgesTurnSegmentsIntoArcsOnTheirSide)
{
    // (0,0) -> (10,0) with bulge 0.144: counter-clockwise, bulging below the chord;
    // (10,0) -> (10,10) with -0.4756: clockwise, bulging left of the chord.
    const CPOINTARRAY v = points({{0, 0, 0, 0.144}, {10, 0, 0, -0.4756}, {10, 10, 0}});
    const TopoDS_Shape wire = BuildPolyline2DShape(v, false);
    ASSERT_FALSE(wire.IsNull());
    std::vector<TopoDS_Edge> edges;
    // The wire explorer returns the edges in connection order, so edges[0] is the first segment
    // and edges[1] the second.
    for (BRepTools_WireExplorer e(TopoDS::Wire(wire)); e.More(); e.Next())
        edges.push_back(e.Current());
    ASSERT_EQ(edges.size(), 2u);
    // The sagitta is the bulge times half the chord.
    expectPoint(middleOf(edges[0]), 5, -0.144 * 5, 0, 1e-9);
    // Both chords are 10 long. The first sagitta is 0.144 * 5 = 0.72, and the second is 0.4756 * 5
    // = 2.378, which puts this middle point at x = 7.622.
    expectPoint(middleOf(edges[1]), 10 - 0.4756 * 5, 5, 0, 1e-9);
    // A negative result means that the point lies to the right of the directed line, a positive
    // one to the left.
    EXPECT_LT(Orientation2D(0, 0, 10, 0, middleOf(edges[0]).X(), middleOf(edges[0]).Y()), 0);
    EXPECT_GT(Orientation2D(10, 0, 10, 10, middleOf(edges[1]).X(), middleOf(edges[1]).Y()), 0);
    // A bulge of 1 is a half circle.
    const TopoDS_Shape half = BuildPolyline2DShape(points({{0, 0, 0, 1.0}, {10, 0, 0}}), false);
    // With a bulge of 1 the sagitta is 5, equal to half the chord, so the radius is 5 and the
    // length 5 pi.
    EXPECT_NEAR(length(half), M_PI * 5, 1e-9);
}

// The builder works on the caller's buffer. Closing appends the first point there, so the caller
// sees one more point afterwards, and a second closed build must recognise that it is already
// present.
TEST(PolylineShapes, ClosedSplineAddsTheFirstPointToTheBufferOnce)
{
    CPOINTARRAY buffer = points({{0, 0, 0}, {10, 5, 0}, {20, 0, 3}, {30, 10, 0}});
    const TopoDS_Shape open = BuildBSplineShape(buffer, false);
    ASSERT_FALSE(open.IsNull());
    EXPECT_EQ(buffer.GetSize(), 4);
    // The end point is compared with the wider tolerance of 1e-3, since the curve is a fit through
    // the points.
    expectPoint(endOf(open), 30, 10, 0, 1e-3);

    const TopoDS_Shape closed = BuildBSplineShape(buffer, true);
    ASSERT_FALSE(closed.IsNull());
    // Must hold before buffer[4] is read. The appended point is then compared with tolerance 0, as
    // an exact copy of the first.
    ASSERT_EQ(buffer.GetSize(), 5);
    expectPoint(gp_Pnt(buffer[4].x, buffer[4].y, buffer[4].z), 0, 0, 0, 0);
    expectPoint(endOf(closed), 0, 0, 0, 1e-3);
    EXPECT_FALSE(BuildBSplineShape(buffer, true).IsNull());
    EXPECT_EQ(buffer.GetSize(), 5) << "already closed: nothing added";

    CPOINTARRAY two = points({{0, 0, 0}, {1, 1, 1}});
    // Two points are too few for a closed spline, and the refusal comes without the extra point
    // being left in the buffer.
    EXPECT_TRUE(BuildBSplineShape(two, true).IsNull());
    EXPECT_EQ(two.GetSize(), 2);
}

TEST(PolylineShapes, SpiralPointsLoopByLoop)
{
    CPOINTARRAY p;
    // Five loops of 36 points make 180. The start radius is 50 and grows by 5 per loop, so the
    // first point lies at 300 + 50 = 350 on the X axis.
    ASSERT_TRUE(SpiralPoints(300, 0, 0, 5, 50, 5, 2, 36, p));
    ASSERT_EQ(p.GetSize(), 180);
    expectPoint(gp_Pnt(p[0].x, p[0].y, p[0].z), 350, 0, 0, 1e-12);
    for (int loop = 0; loop < 5; ++loop) {
        // Each loop starts again at angle 0 and rises vg (div - 1) / 2.
        const CPOINTRECORD& first = p[loop * 36];
        const CPOINTRECORD& last = p[loop * 36 + 35];
        EXPECT_NEAR(first.y, 0.0, 1e-9) << loop;
        EXPECT_GT(first.x, 300) << loop;
        EXPECT_NEAR(last.z - first.z, 35, 1e-9) << loop;
        if (loop > 0) {
            // The height does not jump between loops: a loop begins at the Z where the one before
            // it ended, and the rise of 35 is counted within each loop.
            EXPECT_NEAR(first.z, p[loop * 36 - 1].z, 1e-12) << loop;
        }
    }
    const CPOINTRECORD& end = p[179];
    // The radius grows with the running index over all loops: 50 + 5 * 179 / 36 is about 74.86 at
    // the last point.
    EXPECT_NEAR(std::hypot(end.x - 300, end.y), 50 + 5.0 * 179 / 36, 1e-9);
    const TopoDS_Shape wire = BuildSpiralShape(p);
    ASSERT_FALSE(wire.IsNull());
    // 180 points are joined by 179 edges, one fewer than the points because the spiral stays open.
    EXPECT_EQ(count(wire, TopAbs_EDGE), 179);
    EXPECT_FALSE(BRep_Tool::IsClosed(wire));

    // Refused counts leave the points as they were.
    for (auto [loops, div] : {std::pair{5, 0}, {5, -3}, {0, 36}, {32767, 32767}}) {
        // The output still holds the 180 points from before, so an unchanged size shows that
        // nothing was cleared or added. The last pair would ask for more than a thousand million
        // points.
        EXPECT_FALSE(SpiralPoints(0, 0, 0, loops, 50, 5, 2, div, p)) << loops << " " << div;
        EXPECT_EQ(p.GetSize(), 180);
    }
    // A radius that grows past the double range refuses the spiral.
    EXPECT_FALSE(SpiralPoints(0, 0, 0, 3, 1e308, 1e308, 0, 1, p));
    // With one division per loop the second radius would already be 2e308, above the largest
    // double of about 1.8e308.
    EXPECT_EQ(p.GetSize(), 180);
}

// Compares each solid with its textbook volume. The sector cases scale the full volume by the
// share of the turn, written with the degree factor k.
TEST(SolidShapes, VolumesAndAreasOfThePrimitives)
{
    const gp_Ax2 up(gp_Pnt(1, 2, 3), gp::DZ());
    const double k = 0.017453292519444445; // the methods' degrees to radians
    struct Case {
        const char* what;
        TopoDS_Shape shape;
        double volume;
    };
    // All shapes are built while this array is initialised. For the quarter sphere the longitude
    // share is 1/4 and the latitude factor (1 + 1) / 2 = 1, giving about 1047.2. The wedge narrows
    // from 60 by 80 to 15 by 80 over a height of 50, so its volume is 50 / 6 * (4800 + 4 * 3000 +
    // 1200) = 150000.
    const Case cases[] = {
        {"box", BuildBoxShape(gp_Pnt(60, 70.1, 20.3), 20, 20, 20), 8000},
        {"box by corners", BuildBox2PShape(gp_Pnt(80, 90.1, 40.3), gp_Pnt(60, 70.1, 20.3)), 8000},
        {"box in a frame", BuildBoxDirectShape(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 1, 1)), 2, 3, 4), 24},
        {"sphere", BuildSphereShape(gp_Pnt(5, 5, 5), 20), 4.0 / 3 * M_PI * 8000},
        {"quarter sphere", BuildSphereAngleShape(gp_Pnt(0, 0, 0), 10, -90, 90, 90),
            4.0 / 3 * M_PI * 1000 * (90 * k / (2 * M_PI)) * (std::sin(90 * k) - std::sin(-90 * k)) / 2},
        {"cylinder", BuildCylinderShape(up, 5, 10), M_PI * 25 * 10},
        {"cylinder sector", BuildCylinderAngleShape(up, 5, 10, 30), 30 * k / 2 * 25 * 10},
        {"pointed cone", BuildConeShape(up, 6, 0, 9), M_PI * 36 * 9 / 3},
        {"cut cone", BuildConeShape(up, 6, 3, 9), M_PI * 9 / 3 * (36 + 18 + 9)},
        {"cone sector", BuildConeAngleShape(up, 6, 3, 9, 120), (120 * k / (2 * M_PI)) * M_PI * 9 / 3 * (36 + 18 + 9)},
        {"torus", BuildTorusShape(up, 20, 5), 2 * M_PI * M_PI * 20 * 25},
        {"torus sector", BuildTorusAngleShape(up, 20, 5, -180, 180, 60),
            (60 * k / (2 * M_PI)) * 2 * M_PI * M_PI * 20 * 25},
        {"wedge", BuildWedgeShape(gp_Ax2(gp_Pnt(100, 100, 0), gp::DZ()), 60, 50, 80, 25, -10, 40, 70), 150000},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.shape.IsNull()) << c.what;
        EXPECT_EQ(c.shape.ShapeType(), TopAbs_SOLID) << c.what;
        // The tolerance is relative, one part in a million, because the volumes range from 24 to
        // 150000.
        EXPECT_NEAR(volume(c.shape), c.volume, 1e-6 * c.volume) << c.what;
    }
    EXPECT_NEAR(area(BuildSphereShape(gp_Pnt(0, 0, 0), 20)), 4 * M_PI * 400, 1e-6 * 5026.5);
    EXPECT_NEAR(volume(BuildSphereShape(gp_Pnt(0, 0, 0), 20)), 33510.3, 0.1);
}

TEST(SolidShapes, BoundingBoxesFollowTheirFrames)
{
    // The same box is built from a corner with sizes, from two corners and in a frame, so all
    // three must give the same six limits.
    const auto a = box(BuildBoxShape(gp_Pnt(60, 70.1, 20.3), 20, 20, 20));
    const auto b = box(BuildBox2PShape(gp_Pnt(60, 70.1, 20.3), gp_Pnt(80, 90.1, 40.3)));
    const auto c = box(BuildBoxDirectShape(gp_Ax2(gp_Pnt(60, 70.1, 20.3), gp::DZ()), 20, 20, 20));
    const double expected[6] = {60, 70.1, 20.3, 80, 90.1, 40.3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(a[i], expected[i], 1e-6) << i;
        EXPECT_NEAR(b[i], expected[i], 1e-6) << i;
        EXPECT_NEAR(c[i], expected[i], 1e-6) << i;
    }
    // The wedge: 60 wide, 50 high, 80 deep; its top spans -10 to 70 along Z.
    const auto w = box(BuildWedgeShape(gp_Ax2(gp_Pnt(100, 100, 0), gp::DZ()), 60, 50, 80, 25, -10, 40, 70));
    // The base spans 0 to 80 along Z and the top -10 to 70, so the box takes its lower limit from
    // the top and its upper limit from the base.
    const double wedge[6] = {100, 100, -10, 160, 150, 80};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(w[i], wedge[i], 1e-6) << i;
    // A cylinder along X starts at its base centre.
    const auto cyl = box(BuildCylinderShape(gp_Ax2(gp_Pnt(0, 0, 0), gp::DX()), 2, 10));
    // The height of 10 runs along X from the base centre, and the diameter of 4 shows in Y.
    EXPECT_NEAR(cyl[0], 0, 1e-6);
    EXPECT_NEAR(cyl[3], 10, 1e-6);
    EXPECT_NEAR(cyl[4] - cyl[1], 4, 1e-6);
}

// A null shape is the sign of refusal here too. The cases are sizes of zero, negative values,
// corners that enclose no volume and angles that are reversed or too large.
TEST(SolidShapes, RefusedPrimitivesGiveNoShape)
{
    const gp_Ax2 up(gp_Pnt(0, 0, 0), gp::DZ());
    struct Case {
        const char* what;
        TopoDS_Shape shape;
    };
    // One zero radius still gives a pointed cone, as the volume test shows, but two leave no
    // solid. The flat box has distinct corners yet no height, and a sweep of 600 degrees exceeds
    // the full 360.
    const Case cases[] = {
        {"equal corners", BuildBox2PShape(gp_Pnt(1, 2, 3), gp_Pnt(1, 2, 3))},
        {"corners 1e-8 apart", BuildBox2PShape(gp_Pnt(1, 2, 3), gp_Pnt(1 + 1e-8, 2, 3))},
        {"flat box by corners", BuildBox2PShape(gp_Pnt(0, 0, 0), gp_Pnt(5, 5, 0))},
        {"zero extent", BuildBoxShape(gp_Pnt(0, 0, 0), 0, 1, 1)},
        {"zero radius sphere", BuildSphereShape(gp_Pnt(0, 0, 0), 0)},
        {"zero height cylinder", BuildCylinderShape(up, 1, 0)},
        {"zero radius cylinder", BuildCylinderShape(up, 0, 5)},
        {"cone without radii", BuildConeShape(up, 0, 0, 5)},
        {"zero height cone", BuildConeShape(up, 3, 1, 0)},
        {"torus without radii", BuildTorusShape(up, 0, 0)},
        {"torus without a tube", BuildTorusShape(up, 10, 0)},
        {"negative radius", BuildSphereShape(gp_Pnt(0, 0, 0), -1)},
        {"sphere latitudes reversed", BuildSphereAngleShape(gp_Pnt(0, 0, 0), 5, 45, -45, 90)},
        {"cylinder sweep past a full turn", BuildCylinderAngleShape(up, 5, 1, 600)},
        {"wedge without depth", BuildWedgeShape(up, 1, 1, 0, 0, 0, 1, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.shape.IsNull()) << c.what;
}

TEST(SolidShapes, SurfaceThroughAFullGrid)
{
    CPOINTARRAY grid;
    // Placed in any order: each point carries its cell.
    for (int c = 4; c >= 1; --c)
        for (int r = 1; r <= 3; ++r)
            grid.Add(CPOINTRECORD(r * 10.0, c * 10.0, std::sin(r + c), 0, r, c));
    // The twelve points fill 3 rows by 4 columns. They were added from column 4 backwards, so a
    // builder that went by their order instead of their cells would mix up the grid.
    const TopoDS_Shape face = BuildBSplineSurfaceShape(grid, 3, 4);
    ASSERT_FALSE(face.IsNull());
    EXPECT_EQ(face.ShapeType(), TopAbs_FACE);
    const auto b = box(face);
    EXPECT_NEAR(b[0], 10, 1e-6);
    EXPECT_NEAR(b[3], 30, 1e-6);
    EXPECT_NEAR(b[4], 40, 1e-6);

    // The count of 12 still fits 4 by 3, but the points of column 4 have no cell there, so
    // checking the count alone would not be enough.
    EXPECT_TRUE(BuildBSplineSurfaceShape(grid, 4, 3).IsNull()) << "cells outside the grid";
    CPOINTARRAY row;
    for (int c = 1; c <= 4; ++c)
        row.Add(CPOINTRECORD(c, 0, 0, 0, 1, c));
    // A single row spans no surface, and neither does an empty grid of 0 by 0.
    EXPECT_TRUE(BuildBSplineSurfaceShape(row, 1, 4).IsNull());
    EXPECT_TRUE(BuildBSplineSurfaceShape(CPOINTARRAY(), 0, 0).IsNull());
    // Removes the point added last, row 3 and column 1. One empty cell is enough for a refusal.
    grid.RemoveAt(11);
    EXPECT_TRUE(BuildBSplineSurfaceShape(grid, 3, 4).IsNull());
}

// Neighbours that coincide along a row or a column are refused, as is a grid that lies on one
// line; a coinciding diagonal pair is accepted. The table fixes both sides of that border.
TEST(SolidShapes, SurfaceGridsTheMesherCannotFinishAreRefused)
{
    using Point = std::function<gp_Pnt(int, int)>;
    // A quarter sphere of radius 10 sampled on 4 latitudes and 5 longitudes.
    auto cap = [](int r, int c) {
        // Rows step through the latitude by 30 degrees from the pole and columns through the
        // longitude by 45. Row 1 has latitude 0, so its five points all fall on (0, 0, 10).
        const double lat = (r - 1) * M_PI / 6, lon = (c - 1) * M_PI / 4;
        return gp_Pnt(10 * std::sin(lat) * std::cos(lon), 10 * std::sin(lat) * std::sin(lon), 10 * std::cos(lat));
    };
    // The function in each case gives the point for a row and column counted from 1, and the flag
    // says whether a face is expected. Spacing of 1e-9 is refused while 1e-6 is still built. In
    // the one-line case no direct neighbours coincide, so it needs a check of its own.
    const struct {
        const char* what;
        int rows, columns;
        Point at;
        bool made;
    } cases[] = {
        {"a sound grid", 3, 4, [](int r, int c) { return gp_Pnt(r * 10.0, c * 10.0, (r * c) % 3); }, true},
        {"every point the same", 3, 4, [](int, int) { return gp_Pnt(1, 2, 3); }, false},
        {"all within 1e-9", 3, 4, [](int r, int c) { return gp_Pnt(1 + 1e-9 * r, 2 + 1e-9 * c, 3); }, false},
        {"a cap whose first row is its pole", 4, 5, cap, false},
        {"a first column that is one point", 3, 4,
            [](int r, int c) { return c == 1 ? gp_Pnt(0, 0, 0) : gp_Pnt(r * 10.0, c * 10.0, 0); }, false},
        {"two neighbours in a row coincide", 3, 4,
            [](int r, int c) { return r == 1 && c == 2 ? gp_Pnt(10, 10, 1) : gp_Pnt(r * 10.0, c * 10.0, (r * c) % 3); },
            false},
        {"two rows coincide", 3, 4, [](int r, int c) { return gp_Pnt(r == 2 ? 10.0 : r * 10.0, c * 10.0, 0); }, false},
        {"every point on one line", 3, 4, [](int r, int c) { return gp_Pnt(r * 10.0 + c * 10.0, 0, 0); }, false},
        // Diagonal neighbours may meet: the fit and the mesher take it.
        {"a diagonal pair coincides", 3, 4,
            [](int r, int c) { return r == 2 && c == 2 ? gp_Pnt(10, 10, 1) : gp_Pnt(r * 10.0, c * 10.0, (r * c) % 3); },
            true},
        {"a first row just apart", 3, 4, [](int r, int c) { return gp_Pnt(r * 10.0, r == 1 ? 1e-6 * c : c * 10.0, 0); },
            true},
    };
    for (const auto& c : cases) {
        CPOINTARRAY grid;
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col <= c.columns; ++col) {
                const gp_Pnt p = c.at(r, col);
                grid.Add(CPOINTRECORD(p.X(), p.Y(), p.Z(), 0, r, col));
            }
        // The flag is negated because the builder reports a refusal by a null shape.
        EXPECT_EQ(BuildBSplineSurfaceShape(grid, c.rows, c.columns).IsNull(), !c.made) << c.what;
    }
}

TEST(ModelBounds, ShapesFarPastTheDrawingAreRefusedBeforeTheKernelWorksOnThem)
{
    // The spline fit and the solid checker ran for minutes on these.
    CPOINTARRAY far = points({{0, 0, 0}, {1e300, 1, 0}, {2, 2, 0}, {3, -1e200, 4}});
    EXPECT_TRUE(BuildBSplineShape(far, false).IsNull());
    gp_Ax2 out(gp_Pnt(1.7976931348623157e308, -1, 10), gp_Dir(0, 0, 1));
    // Both the frame's origin and the height are far out of range here. The refusal has to come
    // from comparing the numbers, before a solid is attempted.
    EXPECT_TRUE(BuildCylinderAngleShape(out, 1, 1e300, M_PI).IsNull());
    // The bound of 1e10 itself is still allowed, in both directions; a value slightly above it is
    // not, nor is NaN.
    EXPECT_TRUE(WithinModelBounds(1e10, -1e10, 0));
    EXPECT_FALSE(WithinModelBounds(1.0000001e10, 0, 0));
    EXPECT_FALSE(WithinModelBounds(0, std::nan(""), 0));
}

// Each of these ran for minutes or never returned in the kernel's fit,
// checker or display mesher; now each is refused at once.
TEST(WorkBounds, ValuesThatAskTooMuchOfTheKernelAreRefused)
{
    const gp_Ax2 up(gp_Pnt(0, 0, 0), gp::DZ());
    CPOINTARRAY spiral;
    for (int i = 0; i < 12000; ++i)
        spiral.Add(CPOINTRECORD(10 * std::cos(i * 0.1), 10 * std::sin(i * 0.1), i * 0.01));
    // A flat grid with neighbours one unit apart, two rows by 1,001 columns. Nothing but its
    // length gives a reason to refuse it.
    CPOINTARRAY wide;
    for (int c = 1; c <= 1001; ++c)
        for (int r = 1; r <= 2; ++r)
            wide.Add(CPOINTRECORD(r, c, 0, 0, r, c));
    struct Case {
        const char* what;
        TopoDS_Shape shape;
    };
    // These values are finite and mostly have the right sign and order, so checks for zero or
    // negative sizes would let them through. What rules them out is their magnitude or their
    // ratio: the cone sector is 2e4 / 2 = 10,000 times as high as wide, and the horn torus has
    // radii that differ by only about 5e-7.
    const Case cases[] = {
        {"spline through 12,000 points", BuildBSplineShape(spiral, false)},
        {"surface 1,001 points long", BuildBSplineSurfaceShape(wide, 2, 1001)},
        {"cylinder of height 5e-324", BuildCylinderShape(up, 90, 4.9406564584124654e-324)},
        {"cylinder sweep of 1e100 degrees", BuildCylinderAngleShape(up, 720, 5, 1e100)},
        {"sphere latitude of -1e39 degrees", BuildSphereAngleShape(gp_Pnt(0, 0, 0), 0.5, -1e39, 8.6, 0.5)},
        {"torus tube from 1e67 degrees", BuildTorusAngleShape(up, 2, 0.1, 1e67, 0.1, 90)},
        {"cone 100,000 times as high as wide", BuildConeShape(up, 1, 0, 1e5)},
        {"cone sector 10,000 times as high as wide", BuildConeAngleShape(up, 0, 2, 2e4, 90)},
        {"box 1e-9 deep", BuildBoxShape(gp_Pnt(0, 0, 0), 1, 1, 1e-9)},
        {"horn torus of 3.2e9", BuildTorusShape(up, 3239331005, 3239331004.9999995)},
        {"torus sector with a tube of 1e6", BuildTorusAngleShape(up, 10, 1e6, 0, 360, 90)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.shape.IsNull()) << c.what;
}

// The counterpart of the refusals above: a bound made stricter by mistake would fail here.
TEST(WorkBounds, ValuesAtTheBoundsAreStillBuilt)
{
    const gp_Ax2 up(gp_Pnt(0, 0, 0), gp::DZ());
    CPOINTARRAY helix;
    // Takes the point count from the builder's own constant, so the helix stays exactly at the
    // limit if that changes.
    for (int i = 0; i < kMaxFitPoints; ++i)
        helix.Add(CPOINTRECORD(10 * std::cos(i * 0.1), 10 * std::sin(i * 0.1), i * 0.01));
    struct Case {
        const char* what;
        TopoDS_Shape shape;
    };
    // The cone reaches 2000 / 2 = 1,000 times its larger radius. The torus tube starts beyond a
    // full turn but covers only 30 degrees, so the span counts and not the start angle alone.
    const Case cases[] = {
        {"spline through 2,000 points", BuildBSplineShape(helix, false)},
        {"cone 1,000 times as high as its larger radius", BuildConeShape(up, 0, 2, 2000)},
        {"cylinder sweep of a whole turn", BuildCylinderAngleShape(up, 5, 1, 360)},
        {"sphere from pole to pole", BuildSphereAngleShape(gp_Pnt(0, 0, 0), 5, -90, 90, 360)},
        {"torus tube from 370 to 400 degrees", BuildTorusAngleShape(up, 10, 2, 370, 400, 360)},
        {"box 1e-6 deep", BuildBoxShape(gp_Pnt(0, 0, 0), 1, 1, 1e-6)},
        {"torus of ring 1e8 and tube 1e5", BuildTorusShape(up, 1e8, 1e5)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.shape.IsNull()) << c.what;
    // The size is judged by its magnitude, so a tiny negative value counts as too small. Zero does
    // not count here, although solids with a zero size are refused as well.
    EXPECT_TRUE(TooSmallSize(-1e-8));
    EXPECT_FALSE(TooSmallSize(0));
    // Without any radius a cone of height 1 has no finite ratio, and it counts as too slender.
    EXPECT_TRUE(ConeTooSlender(0, 0, 1));
    // NaN fails ordinary comparisons, so the sweep check has to treat it as too large for it to be
    // refused.
    EXPECT_TRUE(SweepTooLarge(std::nan("")));
}
