#pragma once
// How far from the origin a shape of the drawing may reach. The kernel's
// display meshing of shapes far past this (a curve of radius 1e272, a cylinder
// 1e300 high) runs for minutes or never returns, and the view's camera cannot
// frame them; no drawing of this control's kind comes near it.
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace velum {

constexpr double kMaxModelCoordinate = 1e10;

// True when every point of the shape's bounding box lies within
// kMaxModelCoordinate of the origin on each axis (an empty shape does).
bool WithinModelBounds(const TopoDS_Shape& shape);
// The same for one point.
bool WithinModelBounds(double x, double y, double z);
inline bool WithinModelBounds(const gp_Pnt& p) { return WithinModelBounds(p.X(), p.Y(), p.Z()); }

} // namespace velum
