// Offsets checked geometrically: both sides, several planes and positions,
// every failure. Sources are kernel-made wires shaped as the entities make them.
#include "control/modelling/OffsetCurves.h"
#include "control/scene/EntityRecord.h"
#include "tests/control/modelling/sweeps/ShapeSources.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using velum::BuildOffsetWire;
using velum::CollectWirePoints;

namespace {

// Builds small wires, passes them to BuildOffsetWire with a type code, a distance, a side point
// and a working-plane normal, and measures what comes back. Polygonal results are compared vertex
// by vertex through vertices() and expectPoints(); single-curve results are sampled and projected
// back onto their source by worstDistanceError(). The side point chooses between the two possible
// offsets, so most cases are worked out from its distance to both. CollectWirePoints is tested
// directly too, since the polyline cases depend on its point order and count. A null wire is the
// expected answer wherever no offset exists.
const gp_Dir kTop = gp::DZ();

using shapetest::polygon;
TopoDS_Wire single(const TopoDS_Edge& e) { return BRepBuilderAPI_MakeWire(e).Wire(); }
// One closed edge whose parameter is the angle from the frame's X direction, so a full circle
// arrives as a single curve and not as a polygon.
TopoDS_Wire circleWire(const gp_Ax2& frame, double r) { return single(BRepBuilderAPI_MakeEdge(gp_Circ(frame, r))); }
// A counter-clockwise arc about +Z from a0 to a1 degrees, as 2D polylines and Arc make them.
TopoDS_Edge arcEdge(const gp_Pnt& centre, double r, double a0, double a1)
{
    // The X axis is fixed to +X so that the curve parameters equal the angles given; 30 to 90
    // degrees becomes the range pi/6 to pi/2.
    const gp_Circ c(gp_Ax2(centre, gp::DZ(), gp::DX()), r);
    return BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(c, a0 * M_PI / 180, a1 * M_PI / 180, true).Value()).Edge();
}
// The counter-clockwise arc about +Z round `centre` from `from` to `to`.
TopoDS_Edge arcThrough(const gp_Pnt& centre, const gp_Pnt& from, const gp_Pnt& to)
{
    // The radius is taken from `from` alone, so `to` has to lie at the same distance from the
    // centre or the arc ends beside it.
    const double a0 = std::atan2(from.Y() - centre.Y(), from.X() - centre.X());
    double a1 = std::atan2(to.Y() - centre.Y(), to.X() - centre.X());
    // atan2 gives angles from -pi to pi, so an arc crossing the -X direction would seem to run
    // backwards. From 170 to -170 degrees the end becomes 190, an arc of 20 degrees.
    if (a1 < a0)
        a1 += 2 * M_PI;
    const gp_Circ c(gp_Ax2(centre, gp::DZ(), gp::DX()), centre.Distance(from));
    return BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(c, a0, a1, true).Value()).Edge();
}
TopoDS_Wire transformed(const TopoDS_Wire& w, const gp_Trsf& t)
{
    // The last argument asks for copied geometry, so the moved wire shares no curve with its
    // source.
    return TopoDS::Wire(BRepBuilderAPI_Transform(w, t, true).Shape());
}

// The wire's vertices in wire order (a closed wire repeats its first one at the end).
std::vector<gp_Pnt> vertices(const TopoDS_Wire& w)
{
    std::vector<gp_Pnt> out;
    // The explorer follows the connections between edges, and the current vertex is the one at
    // which the current edge is entered. An open wire of n edges therefore yields n points here
    // and still lacks its last one.
    for (BRepTools_WireExplorer e(w); e.More(); e.Next())
        out.push_back(BRep_Tool::Pnt(e.CurrentVertex()));
    // Depends on the wire's closed flag, not on coincident ends. A rectangle gives 4 + 1 = 5
    // points, an open wire of three edges 3 + 1 = 4, and a wire without edges an empty list.
    if (w.Closed() && !out.empty())
        out.push_back(out.front());
    else if (!out.empty()) {
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(w, v1, v2);
        out.push_back(BRep_Tool::Pnt(v2));
    }
    return out;
}

void expectPoints(const TopoDS_Wire& w, const std::vector<gp_Pnt>& expected, const char* what)
{
    ASSERT_FALSE(w.IsNull()) << what;
    const std::vector<gp_Pnt> got = vertices(w);
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].Distance(expected[i]), 1e-7)
            << what << " point " << i << ": " << got[i].X() << ", " << got[i].Y() << ", " << got[i].Z();
}

Handle(Geom_Curve) firstCurve(const TopoDS_Wire& w, double& f, double& l)
{
    // Looks at the first edge alone, which is enough for circles, arcs, ellipses and splines. With
    // no edge the handle is null and f and l stay unset, so callers must pass a wire that has one.
    TopExp_Explorer e(w, TopAbs_EDGE);
    return e.More() ? BRep_Tool::Curve(TopoDS::Edge(e.Current()), f, l) : Handle(Geom_Curve)();
}

// The largest deviation from `d` of the distance between the offset and its
// source, sampled at n points of the offset.
double worstDistanceError(const TopoDS_Wire& offset, const TopoDS_Wire& source, double d, int n = 50)
{
    double f, l, sf, sl;
    const Handle(Geom_Curve) o = firstCurve(offset, f, l);
    const Handle(Geom_Curve) s = firstCurve(source, sf, sl);
    double worst = 0.0;
    // Runs to n inclusive, so both ends of the offset are sampled. The projected distance has no
    // sign, so callers pass the positive distance even when the offset was asked for with a
    // negative one.
    for (int i = 0; i <= n; ++i) {
        GeomAPI_ProjectPointOnCurve p(o->Value(f + (l - f) * i / n), s, sf, sl);
        worst = std::max(worst, std::abs(p.LowerDistance() - d));
    }
    return worst;
}

// The sign of the turn at each interior point of a point sequence, about the normal.
std::vector<int> turns(const std::vector<gp_Pnt>& p, const gp_Dir& n)
{
    std::vector<int> out;
    // Written as i + 1 < size so that an empty list cannot wrap the unsigned arithmetic. A list of
    // k points gives k - 2 signs, and the corner where a closed wire starts is not among them.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        // The cross product of two successive segments, seen along the normal: (0,0), (10,0),
        // (10,5) about +Z gives 50, a left turn, so 1. Values within 1e-9 count as straight.
        const double c = gp_Vec(p[i - 1], p[i]).Crossed(gp_Vec(p[i], p[i + 1])).Dot(gp_Vec(n));
        out.push_back(c > 1e-9 ? 1 : (c < -1e-9 ? -1 : 0));
    }
    return out;
}

TEST(OffsetLine, NearerSideWinsWhateverTheSignAndTheMinusSideOnATie)
{
    const TopoDS_Wire l = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)}, false);
    const std::vector<gp_Pnt> above{gp_Pnt(0, 2, 0), gp_Pnt(10, 2, 0)}, below{gp_Pnt(0, -2, 0), gp_Pnt(10, -2, 0)};
    // The candidates are y = 2 and y = -2. The point at y = 5 is 3 from one and 7 from the other,
    // so the upper line wins for either sign of the distance.
    expectPoints(BuildOffsetWire(l, ENTITY_LINE, 2.0, gp_Pnt(5, 5, 0), kTop), above, "d 2");
    expectPoints(BuildOffsetWire(l, ENTITY_LINE, -2.0, gp_Pnt(5, 5, 0), kTop), above, "d -2");
    // On the line itself both candidates are 2 away, and now the sign of the distance decides.
    expectPoints(BuildOffsetWire(l, ENTITY_LINE, 2.0, gp_Pnt(5, 0, 0), kTop), above, "tie, d 2");
    expectPoints(BuildOffsetWire(l, ENTITY_LINE, -2.0, gp_Pnt(5, 0, 0), kTop), below, "tie, d -2");
}

TEST(OffsetLine, TwoPointsUseTheWorkingPlaneNormal)
{
    // In the front view's plane a line along X offset towards a point above it moves along Z.
    const TopoDS_Wire l = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)}, false);
    // Two points span no plane, so the normal passed in has to supply one. With it along -Y the
    // candidates are z = 1.5 and z = -1.5, and the point at z = 9 takes the upper.
    expectPoints(BuildOffsetWire(l, ENTITY_LINE, 1.5, gp_Pnt(5, 0, 9), gp::DY().Reversed()),
        {gp_Pnt(0, 0, 1.5), gp_Pnt(10, 0, 1.5)}, "front");
}

TEST(OffsetPolygon, ClosedRectangleOutwardsInwardsAndByTheUnboundedLines)
{
    const TopoDS_Wire r = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 5, 0), gp_Pnt(0, 5, 0)}, true);
    const std::vector<gp_Pnt> outer{
        gp_Pnt(-1, -1, 0), gp_Pnt(11, -1, 0), gp_Pnt(11, 6, 0), gp_Pnt(-1, 6, 0), gp_Pnt(-1, -1, 0)};
    const std::vector<gp_Pnt> inner{
        gp_Pnt(1, 1, 0), gp_Pnt(9, 1, 0), gp_Pnt(9, 4, 0), gp_Pnt(1, 4, 0), gp_Pnt(1, 1, 0)};
    // The point (5, 8) is 2 from the outer line y = 6 and 4 from the nearest inner lines. In the
    // next call (5, 2.5) is 1.5 from the inner lines y = 1 and y = 4 but 3.5 from the outer ones.
    expectPoints(BuildOffsetWire(r, ENTITY_POLYLINE_2D, 1.0, gp_Pnt(5, 8, 0), kTop), outer, "outside");
    expectPoints(BuildOffsetWire(r, ENTITY_RECTANGLE, 1.0, gp_Pnt(5, 2.5, 0), kTop), inner, "inside");
    // Beyond a side's end the inner line y = 1 passes 0.5 away, the nearest outer one 1.5.
    expectPoints(BuildOffsetWire(r, ENTITY_POLYLINE_2D, 1.0, gp_Pnt(20, 0.5, 0), kTop), inner, "beyond");
    EXPECT_TRUE(BuildOffsetWire(r, ENTITY_POLYLINE_2D, 1.0, gp_Pnt(5, 8, 0), kTop).Closed());
}

TEST(OffsetPolygon, SameResultInOtherPlanesAndPositions)
{
    const TopoDS_Wire r = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 5, 0), gp_Pnt(0, 5, 0)}, true);
    const std::vector<gp_Pnt> outer{
        gp_Pnt(-1, -1, 0), gp_Pnt(11, -1, 0), gp_Pnt(11, 6, 0), gp_Pnt(-1, 6, 0), gp_Pnt(-1, -1, 0)};
    // The first transformation stays the identity and serves as the plain case.
    std::vector<gp_Trsf> moves(4);
    moves[1].SetRotation(gp::OX(), M_PI / 2);                             // the XZ plane
    moves[2].SetRotation(gp_Ax1(gp_Pnt(3, -2, 7), gp_Dir(1, 2, 3)), 1.1); // an oblique plane
    // Moves the rectangle some 22,000 units away, where the absolute tolerance of 1e-7 in
    // expectPoints is much stricter relative to the coordinates.
    moves[3].SetTransformation(gp_Ax3(gp_Pnt(1e4, -2e4, 300), gp_Dir(0, 1, 1), gp_Dir(1, 0, 0)), gp_Ax3());
    for (size_t m = 0; m < moves.size(); ++m) {
        const gp_Trsf& t = moves[m];
        std::vector<gp_Pnt> expected;
        // The expected corners and the side point go through the same transformation as the
        // source, so the choice of side is the same in each position.
        for (const gp_Pnt& p : outer)
            expected.push_back(p.Transformed(t));
        // The working-plane normal must not matter: the polygon spans its own plane.
        expectPoints(BuildOffsetWire(transformed(r, t), ENTITY_POLYLINE_3D, 1.0, gp_Pnt(5, 8, 0).Transformed(t), kTop),
            expected, ("move " + std::to_string(m)).c_str());
    }
}

TEST(OffsetPolyline, BulgesKeepTheirVertexCountAndTurnDirectionOnBothSides)
{
    // A closed 2D polyline 20 x 10 whose bottom side bulges out (bulge 0.1, the
    // leading edge, its arc running with the wire) and whose top side is dented
    // in (bulge -0.1: its arc runs from (0,10) to (20,10), against the wire).
    BRepBuilderAPI_MakeWire w;
    // Bulge 0.1 on a chord of 20 makes the arc 1 high, so the radius is (10 * 10 + 1 * 1) / 2 =
    // 50.5 and the centre lies 49.5 above the chord. The lowest point is then at y = 49.5 - 50.5 =
    // -1.
    w.Add(arcThrough(gp_Pnt(10, 49.5, 0), gp_Pnt(0, 0, 0), gp_Pnt(20, 0, 0)));
    w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(20, 0, 0), gp_Pnt(20, 10, 0)).Edge());
    // The same radius about y = 59.5 puts the middle of the top side at y = 9, inside the straight
    // edge.
    w.Add(arcThrough(gp_Pnt(10, 59.5, 0), gp_Pnt(0, 10, 0), gp_Pnt(20, 10, 0)));
    w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 10, 0), gp_Pnt(0, 0, 0)).Edge());
    const TopoDS_Wire source = w.Wire();
    const std::vector<gp_Pnt> points = CollectWirePoints(source);
    // The leading arc is cut into 16 chords and gives 17 points. Each later edge leaves out its
    // start, which is already there: 1 for a straight side, 16 for the second arc, and 1 for the
    // closing side, 35 in all.
    ASSERT_EQ(points.size(), 17u + 1u + 16u + 1u);
    EXPECT_LT(points.front().Distance(gp_Pnt(0, 0, 0)), 1e-9);
    EXPECT_LT(points[16].Distance(gp_Pnt(20, 0, 0)), 1e-9);
    EXPECT_LT(points.back().Distance(points.front()), 1e-9);
    // Keeping the turn signs as well as the count shows that no chord of the bulge or the dent was
    // dropped or reversed.
    const std::vector<int> sourceTurns = turns(points, kTop);
    // Inside, the bottom's lowest point rises from y = -1 to -0.5; outside it sinks to -1.5.
    const struct {
        gp_Pnt side;
        double lowest;
    } cases[] = {{gp_Pnt(10, 5, 0), -0.5}, {gp_Pnt(10, -5, 0), -1.5}};
    for (const auto& c : cases) {
        // Both signs must give the same wire, because the side point is not at equal distance from
        // the two candidates.
        for (double d : {0.5, -0.5}) {
            const TopoDS_Wire o = BuildOffsetWire(source, ENTITY_POLYLINE_2D, d, c.side, kTop);
            ASSERT_FALSE(o.IsNull());
            const std::vector<gp_Pnt> got = vertices(o);
            EXPECT_EQ(got.size(), points.size());
            EXPECT_EQ(turns(got, kTop), sourceTurns);
            // Point 8 is the middle of the 16 chords, at x = 10. The tolerance is wider than
            // elsewhere because the corner between two offset chords lies slightly further out
            // than 0.5, here by about 0.00004.
            EXPECT_NEAR(got[8].Y(), c.lowest, 1e-3) << c.side.Y();
            EXPECT_TRUE(o.Closed());
        }
    }
}

TEST(OffsetPolyline, LeadingArcIsCollectedInWireOrderWhicheverWayItRuns)
{
    // Leading counter-clockwise arc from (10,0) to (0,10) (positive bulge), then a line down to (0,0).
    BRepBuilderAPI_MakeWire ccw;
    // The following line starts where this arc ends, at (0, 10), so arc and wire run the same way.
    ccw.Add(arcEdge(gp_Pnt(0, 0, 0), 10.0, 0, 90));
    ccw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 10, 0), gp_Pnt(0, 0, 0)).Edge());
    std::vector<gp_Pnt> p = CollectWirePoints(ccw.Wire());
    // 17 points of the arc plus the far end of the line.
    ASSERT_EQ(p.size(), 18u);
    EXPECT_LT(p.front().Distance(gp_Pnt(10, 0, 0)), 1e-9);
    EXPECT_LT(p[16].Distance(gp_Pnt(0, 10, 0)), 1e-9);
    EXPECT_LT(p.back().Distance(gp_Pnt(0, 0, 0)), 1e-9);
    // Leading arc that runs against the wire (negative bulge): from (0,10) round to (10,0).
    BRepBuilderAPI_MakeWire cw;
    // The same arc as above, but the next edge starts at (10, 0). The wire must therefore pass
    // through the arc backwards, and its points have to come out from (0, 10) to (10, 0).
    cw.Add(arcEdge(gp_Pnt(0, 0, 0), 10.0, 0, 90));
    cw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(10, 0, 0), gp_Pnt(0, 0, 0)).Edge());
    p = CollectWirePoints(cw.Wire());
    ASSERT_EQ(p.size(), 18u);
    EXPECT_LT(p.front().Distance(gp_Pnt(0, 10, 0)), 1e-9);
    EXPECT_LT(p.back().Distance(gp_Pnt(0, 0, 0)), 1e-9);
}

TEST(OffsetPolyline, ThreeDimensionalKeepsItsCountAndCollinearStartFails)
{
    const TopoDS_Wire p3 = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(20, 10, 10)}, false);
    const TopoDS_Wire o = BuildOffsetWire(p3, ENTITY_POLYLINE_3D, 1.0, gp_Pnt(5, 5, 0), kTop);
    ASSERT_FALSE(o.IsNull());
    EXPECT_EQ(vertices(o).size(), 4u);
    // The side point (5, 5) moves the first segment from y = 0 to y = 1 and the second from x = 10
    // to x = 9. They meet at (9, 1), while the free end just shifts sideways.
    EXPECT_LT(vertices(o)[0].Distance(gp_Pnt(0, 1, 0)), 1e-7);
    EXPECT_LT(vertices(o)[1].Distance(gp_Pnt(9, 1, 0)), 1e-7);
    // A last segment along the normal of the first three points has no sideways direction.
    EXPECT_TRUE(
        BuildOffsetWire(polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(10, 10, 10)}, false),
            ENTITY_POLYLINE_3D, 1.0, gp_Pnt(5, 5, 0), kTop)
            .IsNull());
    // The first three points lie on one line, so their cross product is zero and they give no
    // normal. The fourth point would span a plane with them, yet the result is still no wire.
    const TopoDS_Wire collinear =
        polygon({gp_Pnt(0, 0, 0), gp_Pnt(5, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 5, 0)}, false);
    EXPECT_TRUE(BuildOffsetWire(collinear, ENTITY_POLYLINE_3D, 1.0, gp_Pnt(5, 5, 0), kTop).IsNull());
}

TEST(OffsetCircle, RadiusChangesByTheDistanceAtEveryPositionAndPlane)
{
    const gp_Ax2 frames[] = {
        gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()),
        gp_Ax2(gp_Pnt(1e4, 1e4, 0), gp::DZ()), // far from the origin for its size
        gp_Ax2(gp_Pnt(-3e5, 2e5, 7e4), gp_Dir(1, -2, 0.5)),
        gp_Ax2(gp_Pnt(5, 5, 5), gp::DX()),
    };
    for (const gp_Ax2& f : frames) {
        const TopoDS_Wire c = circleWire(f, 10.0);
        const gp_Pnt centre = f.Location();
        // Taken along the frame's own X direction, so the point lies in the circle's plane for the
        // tilted frames as well.
        const gp_Pnt outside = centre.Translated(gp_Vec(f.XDirection()) * 30.0);
        for (double d : {3.0, -3.0}) {
            const TopoDS_Wire out = BuildOffsetWire(c, ENTITY_CIRCLE, d, outside, kTop);
            // The centre itself: no foot point on the circle, every point 7 away.
            const TopoDS_Wire in = BuildOffsetWire(c, ENTITY_CIRCLE, d, centre, kTop);
            // Two from the centre is 5 from the inner circle of radius 7 and 11 from the outer one
            // of radius 13, so the inner one is chosen.
            const TopoDS_Wire nearCentre =
                BuildOffsetWire(c, ENTITY_CIRCLE, d, centre.Translated(gp_Vec(f.YDirection()) * 2.0), kTop);
            ASSERT_FALSE(nearCentre.IsNull());
            EXPECT_LT(worstDistanceError(nearCentre, c, 3.0), 1e-6);
            ASSERT_FALSE(out.IsNull());
            ASSERT_FALSE(in.IsNull());
            EXPECT_LT(worstDistanceError(out, c, 3.0), 1e-6);
            EXPECT_LT(worstDistanceError(in, c, 3.0), 1e-6);
            // Radius 13 outside and 7 inside, about the same centre in the same plane.
            double fp, lp;
            const Handle(Geom_Curve) o = firstCurve(out, fp, lp);
            // Arbitrary angles around the circle. Being 13 from the centre is not enough by
            // itself; the second check, against the axis direction, shows that the point has not
            // left the plane.
            for (double t : {0.3, 2.0, 4.4}) {
                const gp_Pnt q = o->Value(t);
                EXPECT_NEAR(q.Distance(centre), 13.0, 1e-6);
                EXPECT_NEAR(gp_Vec(centre, q).Dot(gp_Vec(f.Direction())), 0.0, 1e-6);
            }
            EXPECT_NEAR(firstCurve(in, fp, lp)->Value(1.0).Distance(centre), 7.0, 1e-6);
            EXPECT_NEAR(firstCurve(nearCentre, fp, lp)->Value(1.0).Distance(centre), 7.0, 1e-6);
        }
    }
}

TEST(OffsetArc, KeepsTheSourceRangeAtTheLargerRadius)
{
    const TopoDS_Wire arc = single(arcEdge(gp_Pnt(0, 0, 0), 10.0, 30, 90));
    // The point (0, 50) lies outside, so the radius grows from 10 to 12 while the angles stay at
    // 30 and 90 degrees. The ends are about (10.392, 6) and (0, 12).
    const TopoDS_Wire o = BuildOffsetWire(arc, ENTITY_ARC, 2.0, gp_Pnt(0, 50, 0), kTop);
    ASSERT_FALSE(o.IsNull());
    const std::vector<gp_Pnt> ends = vertices(o);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_LT(ends[0].Distance(gp_Pnt(12 * std::cos(M_PI / 6), 12 * std::sin(M_PI / 6), 0)), 1e-7);
    EXPECT_LT(ends[1].Distance(gp_Pnt(0, 12, 0)), 1e-7);
    EXPECT_LT(worstDistanceError(o, arc, 2.0), 1e-7);
}

TEST(OffsetEllipse, WholeCurveAtTheDistanceAndTheArcTrimmed)
{
    // Centred far from the origin, so an offset worked out about the origin instead of the
    // ellipse's own centre would show.
    const TopoDS_Wire e = single(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(2e3, -7e3, 40), gp::DZ()), 20, 8)));
    const TopoDS_Wire o = BuildOffsetWire(e, ENTITY_ELLIPSE, 1.5, gp_Pnt(2e3, -7e3 + 100, 40), kTop);
    ASSERT_FALSE(o.IsNull());
    // Accepts either the closed flag or coincident end points.
    EXPECT_TRUE(o.Closed() || vertices(o).front().Distance(vertices(o).back()) < 1e-7);
    EXPECT_LT(worstDistanceError(o, e, 1.5, 80), 1e-6);

    const gp_Elips el(gp_Ax2(gp_Pnt(), gp::DZ()), 20, 8);
    const TopoDS_Wire arc = single(BRepBuilderAPI_MakeEdge(el, 0.2, 1.7));
    // The side point is the centre of the ellipse, so this is the inward offset.
    const TopoDS_Wire oa = BuildOffsetWire(arc, ENTITY_ELLIPTIC_ARC, 1.5, gp_Pnt(), kTop);
    ASSERT_FALSE(oa.IsNull());
    double f, l;
    firstCurve(oa, f, l);
    // An offset curve has the same parameters as the curve it comes from, so the trimmed piece
    // must keep the source's range of 0.2 to 1.7.
    EXPECT_NEAR(f, 0.2, 1e-12);
    EXPECT_NEAR(l, 1.7, 1e-12);
    EXPECT_LT(worstDistanceError(oa, arc, 1.5), 1e-6);
}

TEST(OffsetSpline, OpenAndClosedSplinesStayAtTheDistance)
{
    Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, 5);
    const gp_Pnt q[] = {gp_Pnt(0, 0, 0), gp_Pnt(10, 6, 0), gp_Pnt(20, 0, 0), gp_Pnt(30, 7, 0), gp_Pnt(40, 1, 0)};
    for (int i = 0; i < 5; ++i)
        pts->SetValue(i + 1, q[i]);
    // The false makes an open curve through the five points; the ring below passes true for a
    // periodic one.
    GeomAPI_Interpolate open(pts, false, 1e-9);
    open.Perform();
    const TopoDS_Wire s = single(BRepBuilderAPI_MakeEdge(open.Curve()));
    const TopoDS_Wire o = BuildOffsetWire(s, ENTITY_SPLINE, 0.8, gp_Pnt(20, -20, 0), kTop);
    ASSERT_FALSE(o.IsNull());
    EXPECT_LT(worstDistanceError(o, s, 0.8), 1e-5);

    // A closed (periodic) spline: its ends coincide exactly, so no chord normal exists.
    for (const gp_Vec& at : {gp_Vec(0, 0, 0), gp_Vec(5e3, -5e3, 0)}) {
        Handle(TColgp_HArray1OfPnt) ring = new TColgp_HArray1OfPnt(1, 6);
        // Six different points, 60 degrees apart. The first is not repeated, because the periodic
        // interpolation closes the curve itself.
        for (int i = 0; i < 6; ++i)
            ring->SetValue(i + 1, gp_Pnt(10 * std::cos(i * M_PI / 3), 6 * std::sin(i * M_PI / 3), 0).Translated(at));
        GeomAPI_Interpolate closed(ring, true, 1e-9);
        closed.Perform();
        const TopoDS_Wire c = single(BRepBuilderAPI_MakeEdge(closed.Curve()));
        // The side point is the middle of the ring, which asks for the inner curve. The second
        // position repeats this thousands of units from the origin.
        const TopoDS_Wire oc = BuildOffsetWire(c, ENTITY_SPLINE, 0.8, gp_Pnt(0, 0, 0).Translated(at), kTop);
        ASSERT_FALSE(oc.IsNull());
        EXPECT_LT(worstDistanceError(oc, c, 0.8), 1e-5);
    }
}

TEST(OffsetsThatDoNotExist, NothingWhereTheDistanceLeavesNoCurveOnTheSide)
{
    const TopoDS_Wire circle = circleWire(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()), 10.0);
    const TopoDS_Wire farCircle = circleWire(gp_Ax2(gp_Pnt(-3e5, 2e5, 7e4), gp_Dir(1, -2, 0.5)), 10.0);
    const TopoDS_Wire arc = single(arcEdge(gp_Pnt(0, 0, 0), 10.0, 0, 90));
    const TopoDS_Wire rectangle = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 5, 0), gp_Pnt(0, 5, 0)}, true);
    const TopoDS_Wire ellipse = single(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(), gp::DZ()), 20, 8)));
    // A 2D polyline 20 x 10 whose corner at (20, 0) is rounded by a quarter circle of radius 2,
    // sampled in 16 chords.
    BRepBuilderAPI_MakeWire bulged;
    bulged.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(18, 0, 0)).Edge());
    // Runs from -90 to 0 degrees about (18, 2), tangent to both neighbouring sides.
    bulged.Add(arcThrough(gp_Pnt(18, 2, 0), gp_Pnt(18, 0, 0), gp_Pnt(20, 2, 0)));
    bulged.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(20, 2, 0), gp_Pnt(20, 10, 0)).Edge());
    bulged.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(20, 10, 0), gp_Pnt(0, 10, 0)).Edge());
    bulged.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 10, 0), gp_Pnt(0, 0, 0)).Edge());
    const gp_Pnt farCentre(-3e5, 2e5, 7e4);
    // One call and its expected outcome. The working-plane normal is kTop for all rows, also for
    // the tilted circle, whose own plane is a different one.
    struct Case {
        const char* what;
        TopoDS_Wire source;
        int code;
        double d;
        gp_Pnt side;
        bool exists;
    };
    // Inward by 3 the sides of the 10 x 5 rectangle cross, y = 3 and y = 2 having changed places.
    // Their lines still meet in four points, so having corners does not prove an offset: y = 3 is
    // just 2 from the top side. At 2.5 the height is exactly zero. The open U is 4 wide, so 1.5
    // leaves a gap of 1 and 3 leaves none.
    const Case cases[] = {
        {"circle inward past its radius", circle, ENTITY_CIRCLE, 15.0, gp_Pnt(1, 0, 0), false},
        {"circle inward by its radius", circle, ENTITY_CIRCLE, 10.0, gp_Pnt(0, 0, 0), false},
        {"circle inward by -radius", circle, ENTITY_CIRCLE, -10.0, gp_Pnt(0.5, 0.5, 0), false},
        {"circle inward just short of its radius", circle, ENTITY_CIRCLE, 9.99, gp_Pnt(0, 0, 0), true},
        {"circle outward by 15", circle, ENTITY_CIRCLE, 15.0, gp_Pnt(40, 0, 0), true},
        {"far tilted circle inward by 12", farCircle, ENTITY_CIRCLE, 12.0, farCentre, false},
        {"arc inward past its radius", arc, ENTITY_ARC, 15.0, gp_Pnt(1, 1, 0), false},
        {"arc inward short of its radius", arc, ENTITY_ARC, 8.0, gp_Pnt(1, 1, 0), true},
        {"arc outward", arc, ENTITY_ARC, 15.0, gp_Pnt(30, 30, 0), true},
        {"rectangle inward by 3", rectangle, ENTITY_RECTANGLE, 3.0, gp_Pnt(5, 2.5, 0), false},
        {"rectangle inward by half its height", rectangle, ENTITY_RECTANGLE, 2.5, gp_Pnt(5, 2.5, 0), false},
        {"rectangle inward by 2", rectangle, ENTITY_RECTANGLE, 2.0, gp_Pnt(5, 2.5, 0), true},
        {"rectangle outward by 30", rectangle, ENTITY_RECTANGLE, 30.0, gp_Pnt(5, 40, 0), true},
        // Nothing inside the 20 x 8 ellipse lies more than 8 from it. Past its sharpest bend (radius
        // 8 * 8 / 20 = 3.2) the offset still exists, with loops at the ends of the major axis.
        {"ellipse inward past its half minor axis", ellipse, ENTITY_ELLIPSE, 9.0, gp_Pnt(0, 1, 0), false},
        {"ellipse inward by its half minor axis", ellipse, ENTITY_ELLIPSE, 8.0, gp_Pnt(0, 1, 0), false},
        {"ellipse inward past its sharpest bend", ellipse, ENTITY_ELLIPSE, 5.0, gp_Pnt(0, 1, 0), true},
        {"ellipse inward short of its sharpest bend", ellipse, ENTITY_ELLIPSE, 3.0, gp_Pnt(0, 1, 0), true},
        // Past the rounded corner's radius the corner loops, but the rest is at the full distance.
        {"rounded polyline inward past the arc's radius", bulged.Wire(), ENTITY_POLYLINE_2D, 3.0, gp_Pnt(10, 5, 0),
            true},
        {"rounded polyline inward past half its height", bulged.Wire(), ENTITY_POLYLINE_2D, 5.5, gp_Pnt(10, 5, 0),
            false},
        {"rectangle inward past its height", rectangle, ENTITY_RECTANGLE, 6.0, gp_Pnt(5, 2.5, 0), false},
        {"open U inward past half its width",
            polygon({gp_Pnt(0, 10, 0), gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0), gp_Pnt(4, 10, 0)}, false), ENTITY_POLYLINE_3D,
            3.0, gp_Pnt(2, 5, 0), false},
        {"open U inward short of it",
            polygon({gp_Pnt(0, 10, 0), gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0), gp_Pnt(4, 10, 0)}, false), ENTITY_POLYLINE_3D,
            1.5, gp_Pnt(2, 5, 0), true},
    };
    // EXPECT, so one wrong row does not hide the others; the label tells which it was.
    for (const Case& c : cases)
        EXPECT_EQ(BuildOffsetWire(c.source, c.code, c.d, c.side, kTop).IsNull(), !c.exists) << c.what;

    // The offsets that exist are the ones they were: radius 0.01 for the circle, the inner 6 x 1
    // rectangle.
    double f, l;
    const TopoDS_Wire small = BuildOffsetWire(circle, ENTITY_CIRCLE, 9.99, gp_Pnt(0, 0, 0), kTop);
    EXPECT_NEAR(firstCurve(small, f, l)->Value(1.0).Distance(gp_Pnt(0, 0, 0)), 0.01, 1e-9);
    expectPoints(BuildOffsetWire(rectangle, ENTITY_RECTANGLE, 2.0, gp_Pnt(5, 2.5, 0), kTop),
        {gp_Pnt(2, 2, 0), gp_Pnt(8, 2, 0), gp_Pnt(8, 3, 0), gp_Pnt(2, 3, 0), gp_Pnt(2, 2, 0)}, "inner 6 x 1");
}

TEST(OffsetFailures, CodesWithoutOffsetOtherShapesAndDegenerateInputGiveNoWire)
{
    const TopoDS_Wire l = polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)}, false);
    // The wire is the good line that ENTITY_LINE offsets in the tests above, so the type code
    // alone brings about the refusal.
    for (int code : std::initializer_list<int>{
             ENTITY_POINT, ENTITY_SPIRAL, ENTITY_POLYGON, ENTITY_TEXT_2D, ENTITY_BOX, ENTITY_FACE, 99, -1})
        EXPECT_TRUE(BuildOffsetWire(l, code, 1.0, gp_Pnt(5, 5, 0), kTop).IsNull()) << code;
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge();
    // The same segment as a bare edge: the type code fits, but the shape has to be a wire.
    EXPECT_TRUE(BuildOffsetWire(edge, ENTITY_LINE, 1.0, gp_Pnt(5, 5, 0), kTop).IsNull());
    EXPECT_TRUE(BuildOffsetWire(TopoDS_Wire(), ENTITY_CIRCLE, 1.0, gp_Pnt(5, 5, 0), kTop).IsNull());
    // NaN compares false with any number, so a test such as d < limit cannot be relied on to catch
    // it.
    EXPECT_TRUE(BuildOffsetWire(l, ENTITY_LINE, NAN, gp_Pnt(5, 5, 0), kTop).IsNull());
    // A line along the working-plane normal has no sideways direction.
    EXPECT_TRUE(
        BuildOffsetWire(polygon({gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 10)}, false), ENTITY_LINE, 1.0, gp_Pnt(5, 5, 0), kTop)
            .IsNull());
    // A wire with no edges on either path.
    TopoDS_Wire empty;
    // MakeWire gives the wire a body without edges, so unlike the default-constructed one above it
    // is not null and a null check lets it through.
    BRep_Builder().MakeWire(empty);
    // A circle goes through the single-curve path and a polyline through the collected points; the
    // first finds no curve here and the second no points.
    EXPECT_TRUE(BuildOffsetWire(empty, ENTITY_CIRCLE, 1.0, gp_Pnt(), kTop).IsNull());
    EXPECT_TRUE(BuildOffsetWire(empty, ENTITY_POLYLINE_2D, 1.0, gp_Pnt(), kTop).IsNull());
}

} // namespace
