/*
 * Builds vertices and wires from points, frames, radii and angles through the kernel's makers.
 * Each builder runs inside KernelGuardValue, tests its maker's status and returns a null shape
 * when a step fails. Curves pass through the wireOf overloads, which make one edge and then one
 * wire; the point and the polygon make their shapes directly. Nothing is kept between calls.
 */
#include "control/modelling/CurveShapes.h"

#include "control/kernel/KernelGuard.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <ElCLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GC_MakeCircle.hxx>
#include <GC_MakeEllipse.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <cmath>

namespace velum {
namespace {

// The values of pi and of a quarter turn these methods have always used.
constexpr double kPi = 3.1415926535;
// Exactly half of kPi, so a quarter turn here agrees with CurveDegreesToRadians(90).
constexpr double kQuarterTurn = 1.57079632675;

TopoDS_Shape wireOf(BRepBuilderAPI_MakeEdge&& edge)
{
    // Edge() raises an error on a maker that is not done, so the status is tested before the
    // result is taken.
    if (!edge.IsDone())
        return {};
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? TopoDS_Shape(wire.Wire()) : TopoDS_Shape();
}

TopoDS_Shape wireOf(const Handle(Geom_Curve) & curve)
{
    if (curve.IsNull())
        return {};
    return wireOf(BRepBuilderAPI_MakeEdge(curve));
}

} // namespace

// For 90 degrees: 90 / 180 = 0.5, then 0.5 * 3.1415926535 = 1.57079632675.
double CurveDegreesToRadians(double degrees) { return degrees * 0.005555555555555556 * kPi; }

TopoDS_Shape BuildPointShape(const gp_Pnt& p)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        BRepBuilderAPI_MakeVertex vertex(p);
        return vertex.IsDone() ? TopoDS_Shape(vertex.Vertex()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildLineShape(const gp_Pnt& p1, const gp_Pnt& p2)
{
    // Coincident points define no line, so the edge maker is not done and wireOf answers a null
    // shape.
    return KernelGuardValue(KernelCatch::AndMemory, [&] { return wireOf(BRepBuilderAPI_MakeEdge(p1, p2)); });
}

TopoDS_Shape BuildArcShape(const gp_Ax2& frame, double radius, double startDegrees, double endDegrees)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        if (radius < 0.0)
            return {};
        const gp_Circ circle(frame, radius);
        // The final true keeps the positive sense even when the end is the smaller angle: 270 to
        // 90 passes through 0 and covers half a turn.
        GC_MakeArcOfCircle arc(circle, CurveDegreesToRadians(startDegrees), CurveDegreesToRadians(endDegrees), true);
        return arc.IsDone() ? wireOf(arc.Value()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildArc3PShape(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // The arc starts at p1, passes through p2 and ends at p3; three distinct points on one
        // line give no circle and so a null shape.
        GC_MakeArcOfCircle arc(p1, p2, p3);
        return arc.IsDone() ? wireOf(arc.Value()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildCircleShape(const gp_Ax2& frame, double radius)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        if (radius < 0.0)
            return {};
        return wireOf(BRepBuilderAPI_MakeEdge(gp_Circ(frame, radius)));
    });
}

TopoDS_Shape BuildCircle3PShape(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        GC_MakeCircle circle(p1, p2, p3);
        return circle.IsDone() ? wireOf(circle.Value()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildEllipseShape(const gp_Ax2& frame, double majorRadius, double minorRadius)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // The kernel wants the larger radius first. Radii 2 and 5 are built as 5 and 2, with 5
        // along X, and the quarter turn below then brings 5 onto Y. Equal radii also count as
        // turned, which only moves the start point.
        const bool turned = !(majorRadius > minorRadius);
        GC_MakeEllipse ellipse(frame, turned ? minorRadius : majorRadius, turned ? majorRadius : minorRadius);
        // Negative radii are caught here, because GC_MakeEllipse reports them through its status.
        if (!ellipse.IsDone())
            return {};
        Handle(Geom_Curve) curve = Handle(Geom_Ellipse)(ellipse.Value());
        if (curve.IsNull())
            return {};
        if (turned)
            curve->Rotate(frame.Axis(), kQuarterTurn);
        return wireOf(curve);
    });
}

TopoDS_Shape BuildArcOfEllipseShape(
    const gp_Ax2& frame, double majorRadius, double minorRadius, double startDegrees, double endDegrees)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // A plain gp_Elips has no status to test, so negative radii are refused before it is
        // built.
        if (majorRadius < 0.0 || minorRadius < 0.0)
            return {};
        const bool turned = !(majorRadius > minorRadius);
        const gp_Elips ellipse(frame, turned ? minorRadius : majorRadius, turned ? majorRadius : minorRadius);
        // The trim comes before the turn, so angles count from the major axis. With radii 2 and 5,
        // 0 to 90 degrees runs from 5 on the Y axis to 2 on the negative X axis.
        GC_MakeArcOfEllipse arc(ellipse, CurveDegreesToRadians(startDegrees), CurveDegreesToRadians(endDegrees), true);
        if (!arc.IsDone())
            return {};
        Handle(Geom_Curve) curve = Handle(Geom_TrimmedCurve)(arc.Value());
        if (curve.IsNull())
            return {};
        if (turned)
            curve->Rotate(frame.Axis(), kQuarterTurn);
        return wireOf(curve);
    });
}

TopoDS_Shape BuildPolygonShape(int sides, const gp_Ax2& frame, double radius, int type)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        if (sides < kMinPolygonSides || sides > kMaxPolygonSides)
            return {};
        // For type 1 the divisor equals cos(pi / sides): 4 sides and radius 1 give about 1.4142.
        // The limit on sides keeps it at about 0.5 or more, so it never reaches zero.
        const double r = type == 1 ? radius / std::sin(kQuarterTurn - kPi / sides) : radius;
        // Written as a negated comparison so that a NaN radius is refused together with a negative
        // one.
        if (!(r >= 0.0))
            return {};
        const gp_Circ circle(frame, r);
        // Three sides start at 90 degrees; four start at 45, so the first side runs from 45 to
        // 135.
        double u = (sides % 2 == 1) ? kQuarterTurn : kQuarterTurn - kPi / sides;
        const double step = 6.283185307 / sides;
        BRepBuilderAPI_MakePolygon polygon;
        for (int k = 0; k < sides; ++k) {
            polygon.Add(ElCLib::Value(u, circle));
            u += step;
        }
        // The loop joins consecutive vertices only; this adds the side from the last one back to
        // the first.
        polygon.Close();
        return polygon.IsDone() ? TopoDS_Shape(polygon.Wire()) : TopoDS_Shape();
    });
}

} // namespace velum
