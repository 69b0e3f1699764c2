#pragma once
// The shapes of the sweeps, faces and lofts, shared by the automation methods
// and the mouse commands' finishers. Each builder gives a null shape when the
// sources are of the wrong kind or the kernel refuses (a builder that is not
// done, an empty result); none throws. The sources are never changed.
#include <Bnd_Box.hxx>
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <optional>
#include <vector>

namespace velum {

bool IsWireShape(const TopoDS_Shape& shape);
// The wire's own closed flag (as its topology records it); false for a non-wire.
bool IsClosedWire(const TopoDS_Shape& shape);

// A linear sweep of any shape: a vertex gives an edge, an edge or wire a face
// or shell, a face a solid. A zero vector is refused.
TopoDS_Shape BuildPrismShape(const TopoDS_Shape& profile, const gp_Vec& extrusion);

// The axis a wire gives a revolution: its first edge in explorer order whose
// curve is a straight line, from the curve's point at the first parameter
// towards its point at the last (the edge's orientation is not considered).
// Empty for a non-wire, a wire without a straight edge, or a zero-length one.
std::optional<gp_Ax1> RevolutionAxisOf(const TopoDS_Shape& axisWire);
// A full turn of the profile about the axis of the wire. A profile the axis
// runs through is refused by the kernel.
TopoDS_Shape BuildRevolShape(const TopoDS_Shape& profile, const TopoDS_Shape& axisWire);

// The start of a path: its first edge in explorer order at its curve's first
// parameter. Empty for a non-wire or a wire without a curve edge.
std::optional<gp_Pnt> PathStartOf(const TopoDS_Shape& pathWire);
// The centre of a bounding box; the origin for a void one.
gp_Pnt BoxCentreOf(const Bnd_Box& box);
// The centre of the box of the shape's geometry (not of its triangulation), as
// a presentation computes it for its shape.
gp_Pnt ProfileCentreOf(const TopoDS_Shape& profile);
// The profile moved so that `centre` (its box centre, by default as
// ProfileCentreOf finds it) lies on the start of the path, swept along the
// path wire. The profile itself is not moved.
TopoDS_Shape BuildPipeShape(
    const TopoDS_Shape& pathWire, const TopoDS_Shape& profile, const std::optional<gp_Pnt>& centre = std::nullopt);

// The face bounded by a wire, on the surface the kernel finds for it (a plane
// for a planar wire); with requireClosed an open wire is refused.
TopoDS_Shape BuildFaceShape(const TopoDS_Shape& wire, bool requireClosed = false);

// The loft through the wires in order (anything else is skipped): closed into a
// solid or a shell, with ruled or smooth faces between consecutive sections,
// precision 1e-6. Fewer than two wires are refused, and so is a result
// without faces.
TopoDS_Shape BuildLoftShape(const std::vector<TopoDS_Shape>& sections, bool solid, bool ruled,
    const Message_ProgressRange& range = Message_ProgressRange());

} // namespace velum
