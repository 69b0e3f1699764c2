#pragma once
// The offset of a point sequence to one side, in a plane given by its normal,
// and the polygon wire through a point sequence. Kernel geometry only; no view
// state. Kernel failures (a zero normal, coincident consecutive points, a
// segment along the normal) reach the caller.
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

// Moves every segment of P (indices 1..n) by d along T x N and joins
// consecutive moved segments at the intersection of their lines, a closed
// sequence (|P(1) - P(n)| <= 1e-7) at its closing corner too, writing Q in
// place (same bounds as P). sideDistance is the smallest distance from S to the
// unbounded offset lines. False when two consecutive offset lines are parallel
// (Q written up to the failing corner), and for fewer than two points or a Q
// of other bounds (nothing written).
bool OffsetPolylinePoints(const TColgp_Array1OfPnt& P, TColgp_Array1OfPnt& Q, double d, const gp_Pnt& S,
    double& sideDistance, double nx, double ny, double nz);

// The polygon wire through the points in index order, closed when asked. Fewer
// than two distinct points make no wire: the kernel's not-done failure.
void PointsToPolygonWire(const TColgp_Array1OfPnt& points, TopoDS_Wire& wire, bool close);
