#pragma once
// The offset copy of a curve entity's wire: beside it at a distance, in its
// plane, on the side nearer to a side point. Kernel geometry only, shared by
// the Offset method and the mouse offset command.
//
// Segment entities (lines, rectangles, 2D and 3D polylines, whose arcs are
// sampled) take the vertex path: their points moved segment by segment and
// joined at the corners, as a polygon wire. Single curves (arcs, ellipses,
// elliptic arcs, circles, splines) take the curve path: the kernel's offset
// curve of the wire's first edge, arcs trimmed to the source's range. Both
// sides are built; the nearer one wins, the -d one on a tie.
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace velum {

enum class OffsetPath { None, Vertex, Curve };

// The path of an entity type code; None for every code that has no offset.
OffsetPath OffsetPathOf(int typeCode);

// The ordered points of a wire's straight and circular edges (an arc sampled
// at 17 points from the end that touches the list); other edges add nothing.
// Each edge is compared with the last point of the list: a point within 1e-7
// of it is not added again, so a closed wire's list ends on its first point.
// The first edge is turned round when the list's first point, not its last,
// is the one the next edge touches.
std::vector<gp_Pnt> CollectWirePoints(const TopoDS_Wire& wire);

// The normal the curve path offsets a curve in: a circle's or an ellipse's
// axis; for other curves the normal of the chords from its start to its middle
// and end, or, when those do not span a plane (a closed or straight-looking
// curve), the normal of the plane the curve lies in. Empty for a curve in no
// plane.
bool CurvePlaneNormal(const TopoDS_Wire& wire, gp_Dir& normal);

// The offset wire of the source shape with the entity type code at distance d
// towards the side point. The vertex path uses workPlaneNormal when the first
// three points span no plane. A null wire when the code has no offset, the
// shape is not a wire, or the offset cannot be made (parallel consecutive
// segments, a coinciding pair of points, a segment along the normal, fewer
// than two points, a curve in no plane); never throws.
TopoDS_Wire BuildOffsetWire(
    const TopoDS_Shape& source, int typeCode, double d, const gp_Pnt& side, const gp_Dir& workPlaneNormal);

} // namespace velum
