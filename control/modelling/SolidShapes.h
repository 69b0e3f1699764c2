#pragma once
// The solid primitives and the B-spline surface face. Each builder gives a
// null shape when an argument rule or the kernel refuses (a zero extent,
// radius or height, angle limits outside the kernel's ranges: every solid the
// kernel's checker finds unsound); none throws.
// Angles are in degrees, turned into radians with 3.1415926535 / 180.
#include "control/geometry/PointRecord.h"

#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

namespace velum {

double SolidDegreesToRadians(double degrees);

// Extents along the global axes from the corner.
TopoDS_Shape BuildBoxShape(const gp_Pnt& corner, double dx, double dy, double dz);
// Opposite corners; corners at most 1e-7 apart are refused.
TopoDS_Shape BuildBox2PShape(const gp_Pnt& p1, const gp_Pnt& p2);
// Extents along the frame's axes.
TopoDS_Shape BuildBoxDirectShape(const gp_Ax2& frame, double dx, double dy, double dz);
TopoDS_Shape BuildSphereShape(const gp_Pnt& centre, double radius);
// angle1 and angle2 the latitude limits, angle3 the longitude sweep.
TopoDS_Shape BuildSphereAngleShape(const gp_Pnt& centre, double radius, double angle1, double angle2, double angle3);
TopoDS_Shape BuildCylinderShape(const gp_Ax2& frame, double radius, double height);
TopoDS_Shape BuildCylinderAngleShape(const gp_Ax2& frame, double radius, double height, double angle);
TopoDS_Shape BuildConeShape(const gp_Ax2& frame, double r1, double r2, double height);
TopoDS_Shape BuildConeAngleShape(const gp_Ax2& frame, double r1, double r2, double height, double angle);
TopoDS_Shape BuildTorusShape(const gp_Ax2& frame, double r1, double r2);
// angle1 and angle2 limit the tube's cross-section circle, angle the sweep about the axis.
TopoDS_Shape BuildTorusAngleShape(
    const gp_Ax2& frame, double r1, double r2, double angle1, double angle2, double angle);
// Base 0..dx along X and 0..dz along Z at Y = 0; top at Y = dy from xmin to
// xmax and zmin to zmax.
TopoDS_Shape BuildWedgeShape(
    const gp_Ax2& frame, double dx, double dy, double dz, double xmin, double zmin, double xmax, double zmax);

// The face of the B-spline surface fitted through a rows x columns grid
// (degree 3 to 8, C2, tolerance 1e-6); every point goes to its (row, column)
// cell. Null when the points do not fill the grid, the kernel refuses it, or
// its face could not be meshed for display (SurfaceGridChecks.h).
TopoDS_Shape BuildBSplineSurfaceShape(const CPOINTARRAY& points, int rows, int columns);

} // namespace velum
