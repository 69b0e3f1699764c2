#pragma once
// The object coordinate system of a DXF entity: the arbitrary-axis rule turns
// an extrusion direction into the entity's X and Y axes, and points of CIRCLE,
// ARC, TEXT and LWPOLYLINE are given in that system.
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

// The entity's frame about the origin: main direction the normal, X direction
// the arbitrary axis. A normal of (near) zero length is +Z.
gp_Ax2 DxfOcsFrame(double nx, double ny, double nz);

// Object coordinates to world coordinates for the normal.
gp_Trsf DxfOcsToWcs(double nx, double ny, double nz);
gp_Pnt DxfOcsPoint(double x, double y, double z, double nx, double ny, double nz);
