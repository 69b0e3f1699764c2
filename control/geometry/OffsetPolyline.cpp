/*
 * Offsets a polyline within the plane given by a normal, and joins points into a polygon wire.
 * OffsetPolylinePoints moves along the segments with two offset lines in hand and places an inner
 * vertex where neighbouring lines meet. The ends come from the moved segments, or from a shared
 * corner when the input is closed. On the way it keeps the smallest distance from S to the offset
 * lines in sideDistance. Parallel neighbours give false, while failed kernel constructions throw.
 */
#include "control/geometry/OffsetPolyline.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <GC_MakeLine.hxx>
#include <GC_MakeSegment.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <StdFail_NotDone.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

#include <algorithm>

namespace {

struct OffsetLine {
    gp_Pnt a; // the segment's first end, moved
    gp_Pnt b; // its last end, moved
    // Unbounded, so that neighbouring lines meet even where the moved segments fall short of each
    // other or cross.
    Handle(Geom_Line) line;
};

// The two points must be apart, as a zero vector has no direction.
Handle(Geom_Line) lineThrough(const gp_Pnt& p, const gp_Pnt& towards)
{
    GC_MakeLine make(p, gp_Dir(gp_Vec(p, towards)));
    if (!make.IsDone())
        throw StdFail_NotDone("offset line");
    return make.Value();
}

// The kernel offsets along tangent x normal, so a positive d moves to the right of travel seen
// from the normal's tip. With n = +Z and d = 2, the segment (0,0,0)-(10,0,0) becomes
// (0,-2,0)-(10,-2,0).
OffsetLine movedSegment(const gp_Pnt& p1, const gp_Pnt& p2, double d, const gp_Dir& n)
{
    GC_MakeSegment segment(p1, p2);
    if (!segment.IsDone())
        throw StdFail_NotDone("offset segment");
    Handle(Geom_TrimmedCurve) curve = segment.Value();
    Handle(Geom_OffsetCurve) moved = new Geom_OffsetCurve(curve, d, n);
    OffsetLine r;
    r.a = moved->Value(moved->FirstParameter());
    r.b = moved->Value(moved->LastParameter());
    r.line = lineThrough(r.a, r.b);
    return r;
}

// The cross product with a unit direction has the length of the perpendicular part: an offset of
// (3,4,0) from a line along X gives 4. The nearest point may lie beyond the segment's ends.
double distanceToLine(const gp_Pnt& s, const Handle(Geom_Line) & line)
{
    const gp_Lin& l = line->Lin();
    return gp_Vec(l.Location(), s).Crossed(gp_Vec(l.Direction())).Magnitude();
}

// The point on `first` of the lines' first extremum; false for parallel lines.
// The kernel counts one extremum for parallel lines (their distance) but has
// no points for it, so the parallel flag is asked first.
bool corner(const Handle(Geom_Line) & first, const Handle(Geom_Line) & second, gp_Pnt& at)
{
    GeomAPI_ExtremaCurveCurve extrema(first, second);
    if (extrema.Extrema().IsParallel() || extrema.NbExtrema() < 1)
        return false;
    gp_Pnt onSecond;
    extrema.Points(1, at, onSecond);
    return true;
}

} // namespace

bool OffsetPolylinePoints(const TColgp_Array1OfPnt& P, TColgp_Array1OfPnt& Q, double d, const gp_Pnt& S,
    double& sideDistance, double nx, double ny, double nz)
{
    const int lo = P.Lower();
    const int n = P.Length();
    // P and Q are indexed with the same positions, so their bounds must agree.
    if (n < 2 || Q.Lower() != lo || Q.Length() != n)
        return false;
    const gp_Dir normal(nx, ny, nz);
    auto at = [lo](int i) { return lo + i - 1; }; // 1-based position to array index

    OffsetLine current = movedSegment(P(at(1)), P(at(2)), d, normal);
    Q(at(1)) = current.a;
    sideDistance = distanceToLine(S, current.line);
    if (n == 2) {
        Q(at(2)) = current.b;
        return true;
    }
    // Step i settles vertex i + 1, and the last step also sets the final point. With normal +Z and
    // d = 2, the points (0,0), (10,0), (10,10) give the lines y = -2 and x = 12, hence (0,-2),
    // (12,-2), (12,10).
    for (int i = 1; i <= n - 2; ++i) {
        const OffsetLine next = movedSegment(P(at(i + 1)), P(at(i + 2)), d, normal);
        sideDistance = std::min(sideDistance, distanceToLine(S, next.line));
        gp_Pnt c;
        // Three points in a straight line end here. Q is then filled only up to position i, so it
        // is of no use after false.
        if (!corner(current.line, next.line, c))
            return false;
        Q(at(i + 1)) = c;
        if (i == n - 2)
            Q(at(n)) = next.b;
        current = next;
    }
    // Closed input repeats its first point at the end, and the two moved ends generally differ.
    // For a square from (0,0) to (10,10), run counter-clockwise with d = 2, they are (0,-2) and
    // (-2,0); the corner (-2,-2) replaces both.
    if (P(at(1)).Distance(P(at(n))) <= 1e-7) {
        const Handle(Geom_Line) first = lineThrough(Q(at(2)), Q(at(1)));
        const Handle(Geom_Line) last = lineThrough(Q(at(n - 1)), Q(at(n)));
        sideDistance = std::min(sideDistance, std::min(distanceToLine(S, first), distanceToLine(S, last)));
        gp_Pnt c;
        // Parallel first and last lines are no failure here, unlike at an inner vertex: the moved
        // ends simply stay.
        if (corner(first, last, c)) {
            Q(at(1)) = c;
            Q(at(n)) = c;
        }
    }
    return true;
}

void PointsToPolygonWire(const TColgp_Array1OfPnt& points, TopoDS_Wire& wire, bool close)
{
    BRepBuilderAPI_MakePolygon polygon;
    // A point that coincides with the one before it adds no edge, so the wire may have fewer edges
    // than the array suggests.
    for (int i = points.Lower(); i <= points.Upper(); ++i)
        polygon.Add(points(i));
    if (close)
        polygon.Close();
    // Wire() throws StdFail_NotDone if no wire could be built, as with an empty array; the
    // caller's `wire` then keeps its old value.
    wire = polygon.Wire();
}
