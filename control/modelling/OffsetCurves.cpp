/*
 * Turns a curve entity's wire into a parallel wire on the side of a given point. BuildOffsetWire
 * picks the path from the type code and runs it under the kernel guard. The vertex path flattens
 * the wire to points with CollectWirePoints, shifts them both ways and joins the chosen set into a
 * polygon; the curve path wraps the first edge's curve in a kernel offset curve both ways. Either
 * path compares the two candidates' distances from the side point, then checks that the chosen one
 * is a true offset before making a wire.
 */
#include "control/modelling/OffsetCurves.h"

#include "control/modelling/OffsetExistence.h"

#include "control/geometry/OffsetPolyline.h"
#include "control/kernel/KernelGuard.h"
#include "control/scene/EntityRecord.h"

#include <BRepBuilderAPI_FindPlane.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>

#include <algorithm>
#include <cmath>

namespace velum {
namespace {

constexpr double kSame = 1e-7;

bool near(const gp_Pnt& a, const gp_Pnt& b) { return a.Distance(b) <= kSame; }

// The distance of the side point from an offset curve, as the side choice measures it.
double sideDistance(const Handle(Geom_Curve) & o, const gp_Pnt& s)
{
    // The range is the curve's own, not the edge's, so an arc whose edge lies on a full circle is
    // measured as that whole circle. A circle of radius 5 offset inwards by 5 has all its points
    // at the centre: start and middle coincide, and the projection is skipped for a plain point
    // distance.
    const double f = o->FirstParameter(), l = o->LastParameter();
    const gp_Pnt a = o->Value(f), b = o->Value((f + l) / 2.0);
    if (a.Distance(b) > kSame) {
        GeomAPI_ProjectPointOnCurve projection(s, o);
        // No foot point at all: the point is the centre of a circle, as far
        // from every point of it as from the sampled one.
        if (projection.NbPoints() > 0)
            return projection.LowerDistance();
    }
    return s.Distance(b);
}

TopoDS_Wire wireOfCurve(const Handle(Geom_Curve) & curve)
{
    BRepBuilderAPI_MakeEdge edge(curve);
    if (!edge.IsDone())
        return {};
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

gp_Dir vertexNormal(const std::vector<gp_Pnt>& p, const gp_Dir& workPlaneNormal)
{
    // The first three points alone set the normal: (0,0,0), (1,0,0), (1,1,0) give +Z, and the
    // opposite turn gives -Z.
    if (p.size() < 3)
        return workPlaneNormal;
    const gp_Vec n = gp_Vec(p[0], p[1]).Crossed(gp_Vec(p[0], p[2]));
    const double len = n.Magnitude();
    // Repeated or collinear points give a zero cross product, which cannot be normalised.
    // gp::Resolution() is close to the smallest double, so points that are only nearly collinear
    // still set the normal.
    if (len <= gp::Resolution())
        return workPlaneNormal;
    const gp_Vec u = n / len;
    if (std::abs(u.X()) < 1e-8 && std::abs(u.Y()) < 1e-8 && std::abs(u.Z()) < 1e-8)
        return workPlaneNormal;
    return gp_Dir(u);
}

TopoDS_Wire vertexOffset(const TopoDS_Wire& source, double d, const gp_Pnt& side, const gp_Dir& workPlaneNormal)
{
    const std::vector<gp_Pnt> points = CollectWirePoints(source);
    if (points.size() < 2)
        return {};
    const int n = static_cast<int>(points.size());
    TColgp_Array1OfPnt p(1, n), plus(1, n), minus(1, n);
    for (int i = 1; i <= n; ++i)
        p(i) = points[static_cast<size_t>(i - 1)];
    const gp_Dir normal = vertexNormal(points, workPlaneNormal);
    double dPlus = 0.0, dMinus = 0.0;
    // Both sides have to succeed, even the one that would lose, because the choice needs both
    // distances.
    if (!OffsetPolylinePoints(p, plus, d, side, dPlus, normal.X(), normal.Y(), normal.Z()) ||
        !OffsetPolylinePoints(p, minus, -d, side, dMinus, normal.X(), normal.Y(), normal.Z()))
        return {};
    const TColgp_Array1OfPnt& chosen = dPlus < dMinus ? plus : minus;
    // The check uses only the absolute value of d, so it need not be told which side was chosen.
    if (!VertexOffsetExists(p, chosen, d, normal))
        return {};
    TopoDS_Wire wire;
    PointsToPolygonWire(chosen, wire, false);
    return wire;
}

TopoDS_Wire curveOffset(const TopoDS_Wire& source, int typeCode, double d, const gp_Pnt& side)
{
    TopExp_Explorer e(source, TopAbs_EDGE);
    if (!e.More())
        return {};
    double first = 0.0, last = 0.0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
    gp_Dir normal;
    if (curve.IsNull() || !CurvePlaneNormal(source, normal))
        return {};
    // A positive offset moves along tangent x normal, which is outwards for a circle about its own
    // axis. With radius 5 and d = 2, plus has radius 7 and minus radius 3; a side point in the
    // plane, 4 from the centre, is 3 and 1 away from them, so minus wins.
    const Handle(Geom_Curve) plus = new Geom_OffsetCurve(curve, d, normal);
    const double dPlus = sideDistance(plus, side);
    const Handle(Geom_Curve) minus = new Geom_OffsetCurve(curve, -d, normal);
    const double dMinus = sideDistance(minus, side);
    Handle(Geom_Curve) chosen = dPlus < dMinus ? plus : minus;
    // An offset curve keeps the parameters of its basis curve, so the source edge's first and last
    // are valid on the chosen curve, here and in the trim below.
    if (!CurveOffsetExists(curve, chosen, first, last, d, normal))
        return {};
    if (typeCode == ENTITY_ARC || typeCode == ENTITY_ELLIPTIC_ARC)
        chosen = new Geom_TrimmedCurve(chosen, first, last, Standard_True);
    return wireOfCurve(chosen);
}

} // namespace

OffsetPath OffsetPathOf(int typeCode)
{
    switch (typeCode) {
    case ENTITY_LINE:
    case ENTITY_RECTANGLE:
    case ENTITY_POLYLINE_2D:
    case ENTITY_POLYLINE_3D: return OffsetPath::Vertex;
    case ENTITY_ARC:
    case ENTITY_ELLIPTIC_ARC:
    case ENTITY_ELLIPSE:
    case ENTITY_CIRCLE:
    case ENTITY_SPLINE: return OffsetPath::Curve;
    default: return OffsetPath::None;
    }
}

std::vector<gp_Pnt> CollectWirePoints(const TopoDS_Wire& wire)
{
    std::vector<gp_Pnt> list;
    size_t leading = 0; // points of the first edge while it may still be turned round
    for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) {
        double first = 0.0, last = 0.0;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
        if (c.IsNull())
            continue;
        const bool line = c->IsKind(STANDARD_TYPE(Geom_Line));
        const bool circle = c->IsKind(STANDARD_TYPE(Geom_Circle));
        if (!line && !circle)
            continue;
        // These ends follow the curve's parameters and ignore the edge's orientation, so the
        // direction of travel has to be found by comparing points.
        const gp_Pnt ps = c->Value(first), pe = c->Value(last);
        const double h = (last - first) * 0.0625;
        if (list.empty()) {
            if (line) {
                list.push_back(ps);
                list.push_back(pe);
            } else {
                // A first arc goes in from its last parameter to its first. The next edge may turn
                // it round; a wire of one arc keeps this order.
                for (int k = 0; k <= 16; ++k)
                    list.push_back(c->Value(last - k * h));
            }
            leading = list.size();
            continue;
        }
        // For edges (1,0)-(0,0) and (1,0)-(1,1) the front of the list touches the second edge and
        // the back does not, so the list becomes (0,0), (1,0) and then takes (1,1).
        if (leading && leading == list.size()) {
            const bool backTouches = near(list.back(), ps) || near(list.back(), pe);
            const bool frontTouches = near(list.front(), ps) || near(list.front(), pe);
            if (!backTouches && frontTouches)
                std::reverse(list.begin(), list.end());
        }
        leading = 0;
        // A copy, not a reference: the push_back calls below may move the list's storage, and the
        // tests must keep comparing with the point where this edge joins.
        const gp_Pnt lp = list.back();
        if (line) {
            // The two tests serve both directions: when pe is the touching end, ps is added and pe
            // skipped. When neither end touches, both are added and the gap becomes a segment of
            // its own.
            if (!near(lp, ps))
                list.push_back(ps);
            if (!near(lp, pe))
                list.push_back(pe);
        } else {
            const bool backward = near(lp, pe);
            for (int k = 0; k <= 16; ++k) {
                const gp_Pnt q = c->Value(backward ? last - k * h : first + k * h);
                if (!near(lp, q))
                    list.push_back(q);
            }
        }
    }
    return list;
}

bool CurvePlaneNormal(const TopoDS_Wire& wire, gp_Dir& normal)
{
    TopExp_Explorer e(wire, TopAbs_EDGE);
    if (!e.More())
        return false;
    double first = 0.0, last = 0.0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
    if (curve.IsNull())
        return false;
    Handle(Geom_Curve) basis = curve;
    // A trimmed circle is not itself a Geom_Conic, so the conic test needs the curve beneath the
    // trim.
    if (const Handle(Geom_TrimmedCurve) t = Handle(Geom_TrimmedCurve)::DownCast(curve); !t.IsNull())
        basis = t->BasisCurve();
    if (const Handle(Geom_Conic) conic = Handle(Geom_Conic)::DownCast(basis); !conic.IsNull()) {
        normal = conic->Axis().Direction();
        return true;
    }
    const gp_Pnt p1 = curve->Value(first), p2 = curve->Value((first + last) / 2.0), p3 = curve->Value(last);
    const gp_Vec a(p1, p2), b(p1, p3);
    const gp_Vec n = a.Crossed(b);
    // The first test is relative, so chords within about 1e-9 radians of parallel fail it at any
    // scale. A closed curve starts and ends on one point, which makes b zero and sends it on to
    // the plane search.
    if (n.Magnitude() > 1e-9 * a.Magnitude() * b.Magnitude() && n.Magnitude() > gp::Resolution()) {
        normal = gp_Dir(n);
        return true;
    }
    BRepBuilderAPI_FindPlane plane(e.Current(), 1e-7);
    if (!plane.Found() || plane.Plane().IsNull())
        return false;
    normal = plane.Plane()->Pln().Axis().Direction();
    return true;
}

TopoDS_Wire BuildOffsetWire(
    const TopoDS_Shape& source, int typeCode, double d, const gp_Pnt& side, const gp_Dir& workPlaneNormal)
{
    const OffsetPath path = OffsetPathOf(typeCode);
    // ShapeType() raises on a null shape, so the IsNull() test has to stand before it; both run
    // outside the guard.
    if (path == OffsetPath::None || source.IsNull() || source.ShapeType() != TopAbs_WIRE || !std::isfinite(d))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        const TopoDS_Wire& wire = TopoDS::Wire(source);
        return path == OffsetPath::Vertex ? vertexOffset(wire, d, side, workPlaneNormal)
                                          : curveOffset(wire, typeCode, d, side);
    });
}

} // namespace velum
