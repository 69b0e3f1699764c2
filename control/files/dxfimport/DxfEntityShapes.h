#pragma once
// The wires the DXF import builds, in world coordinates. Points of CIRCLE, ARC
// and LWPOLYLINE are in the entity's object coordinate system (see DxfOcs.h);
// an ELLIPSE is given in world coordinates, with its start and end parameters
// making it an arc unless they span the whole ellipse. A null wire stands for
// nothing to build: coincident points, a non-finite number, an edge the kernel
// does not make. Kernel exceptions (a negative radius, a ratio above 1) reach
// the caller.
#include "control/files/dxfimport/DxfImportModel.h"

#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

TopoDS_Wire DxfLineWire(const CDXFLINE& line);
TopoDS_Wire DxfCircleWire(const CDXFCIRCLE& circle);
TopoDS_Wire DxfArcWire(const CDXFARC& arc);
TopoDS_Wire DxfEllipseWire(const CDXFELLIPSE& ellipse);
// Straight segments and bulge arcs between consecutive vertices in the plane
// z = elevation of the object system, closed back to the first vertex when asked.
TopoDS_Wire DxfPolylineWire(const DxfImportPolyline& polyline);
// Its segments as fresh edges, in order, in the object system's plane; the
// segments the kernel does not make (or shorter than its confusion) left out.
std::vector<TopoDS_Edge> DxfPolylineEdges(const DxfImportPolyline& polyline);

// True when the ellipse's parameters span it whole (or are equal).
bool DxfEllipseIsWhole(const CDXFELLIPSE& ellipse);

// Degrees as the import turns them into radians.
double DxfDegreesToRadians(double degrees);
