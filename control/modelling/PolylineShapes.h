#pragma once
// The wires of the buffer entities: 2D polylines with bulge arcs, 3D
// polylines, B-spline curves through the 3D buffer, and the spiral. Each gives
// a null shape when its rule or the kernel refuses; none throws.
#include "control/geometry/PointRecord.h"

#include <TopoDS_Shape.hxx>

namespace velum {

// Segments in the plane z = 0 from each vertex to the next, shaped by the
// bulge of the vertex they start at (|bulge| < 1e-7 straight, else an arc);
// closing adds the segment from the last vertex back to the first. A segment
// the kernel cannot make (coincident ends) is left out.
TopoDS_Shape BuildPolyline2DShape(const CPOINTARRAY& vertices, bool close);

// A polygon through every point in order, closed on request.
TopoDS_Shape BuildPolyline3DShape(const CPOINTARRAY& points, bool close);

// The B-spline curve fitted through the points (degree 3 to 8, C2, within
// 0.001 of every point). Closing appends a copy of the first point to the
// array itself when the last lies more than 1e-6 from it; the copy stays,
// also when the fit then fails. Fewer than three points: null.
TopoDS_Shape BuildBSplineShape(CPOINTARRAY& points, bool close);

// The spiral's points, `loops` times `div` of them; false for a count
// outside 1 to kMaxSpiralPoints or a point that is not finite (`points` is
// then left as it was). Each loop starts again at angle 0 and height step 0;
// the radius and the height carry on from loop to loop.
constexpr long long kMaxSpiralPoints = 200000;
bool SpiralPoints(
    double cx, double cy, double cz, int loops, double startRadius, double hg, double vg, int div, CPOINTARRAY& points);
// The open polygon through the spiral's points.
TopoDS_Shape BuildSpiralShape(const CPOINTARRAY& points);

} // namespace velum
