#pragma once
// Checks a shape passes before kernel work takes it as an operand: the
// modelling algorithms dereference null or run past their arrays on
// degenerate curves (a circle of radius 0 or a denormal radius, an edge of
// no length) and on bodies their own checker rejects.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

namespace velum {

// True for an edge whose curve has no usable extent: a null or reversed
// parameter range, a circle or ellipse radius below the kernel's confusion
// (or not a normal number), or a box smaller than that. Edges the kernel
// marks degenerated (the poles of a sphere) are not degenerate curves.
bool IsDegenerateCurveEdge(const TopoDS_Edge& edge);

// True when some edge of the shape is a degenerate curve.
bool HasDegenerateCurve(const TopoDS_Shape& shape);

// Not null, no degenerate curve, and valid to the kernel's shape checker.
bool IsSoundOperand(const TopoDS_Shape& shape);

} // namespace velum
