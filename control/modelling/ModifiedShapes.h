#pragma once
// The shapes of the solid modifications: fillet and chamfer of every edge,
// draft of the faces along a direction, offset shell. Each builder gives a
// null shape when an argument is refused, the kernel cannot build the result,
// or the result it reports done is empty or unsound; none throws. A result
// keeps its source's kind (a filleted solid is a solid, a filleted shell a
// shell). The source is never changed.
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

namespace velum {

// Fillet section shapes (ChFi3d_FilletShape) and offset joins (GeomAbs_JoinType): 0 to 2.
bool IsFilletSectionShape(int jointype);
bool IsOffsetJoinType(int jointype);

// Every edge with the radius, added each time the explorer meets it.
TopoDS_Shape BuildFilletShape(const TopoDS_Shape& shape, double radius, int jointype,
    const Message_ProgressRange& range = Message_ProgressRange());
// Every distinct edge with the distance on both sides, measured from the first
// face that holds it; an edge on no face refuses the chamfer.
TopoDS_Shape BuildChamferShape(
    const TopoDS_Shape& shape, double distance, const Message_ProgressRange& range = Message_ProgressRange());
// Faces whose plane normal is perpendicular to the direction (within 1e-12
// radians) take the draft angle (degrees, full-precision pi) about the neutral
// plane z = 0; a shape with a face that is not planar is refused.
TopoDS_Shape BuildDraftShape(const TopoDS_Shape& shape, double angleDegrees, const gp_Dir& direction,
    const Message_ProgressRange& range = Message_ProgressRange());
// The offset shell at the distance: skin mode, tolerance 1e-6, no
// intersection or self-intersection handling, the join type.
TopoDS_Shape BuildOffsetSolidShape(const TopoDS_Shape& shape, double offset, int jointype,
    const Message_ProgressRange& range = Message_ProgressRange());

} // namespace velum
