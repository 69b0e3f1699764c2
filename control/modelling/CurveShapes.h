#pragma once
// The shapes of the point and curve entities: a vertex, or one wire made of a
// single edge (a closed polygon for Polygon). Each builder gives a null shape
// when an argument rule or the kernel refuses the curve; none throws.
//
// Frames are gp_Ax2 of a centre and a direction, with the X and Y axes the
// kernel derives; angles in degrees run counter-clockwise about the direction
// from the frame's X axis and are turned into radians as 1/180 then times
// 3.1415926535.
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

namespace velum {

// Degrees to radians for the curve methods.
double CurveDegreesToRadians(double degrees);

TopoDS_Shape BuildPointShape(const gp_Pnt& p);
TopoDS_Shape BuildLineShape(const gp_Pnt& p1, const gp_Pnt& p2);
// From startAngle to endAngle in the positive sense; a negative radius is refused.
TopoDS_Shape BuildArcShape(const gp_Ax2& frame, double radius, double startDegrees, double endDegrees);
TopoDS_Shape BuildArc3PShape(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3);
TopoDS_Shape BuildCircleShape(const gp_Ax2& frame, double radius);
TopoDS_Shape BuildCircle3PShape(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3);
// majorRadius lies along the frame's X axis and minorRadius along its Y axis,
// whichever is larger (the other case is built swapped and turned a quarter).
TopoDS_Shape BuildEllipseShape(const gp_Ax2& frame, double majorRadius, double minorRadius);
// Angles are parameters counted from the end of the major axis: the frame's X
// axis when majorRadius > minorRadius, its Y axis otherwise.
TopoDS_Shape BuildArcOfEllipseShape(
    const gp_Ax2& frame, double majorRadius, double minorRadius, double startDegrees, double endDegrees);

constexpr int kMinPolygonSides = 3;
constexpr int kMaxPolygonSides = 1024;
// A closed regular polygon of `sides` (3 to 1024) vertices on the circle of
// radius R about the frame's origin: R is `radius`, or for type 1 the radius
// whose polygon has `radius` as its inscribed radius. The first vertex lies on
// the frame's Y axis for an odd count; for an even count the first side
// crosses that axis parallel to the X axis.
TopoDS_Shape BuildPolygonShape(int sides, const gp_Ax2& frame, double radius, int type);

} // namespace velum
