#pragma once
// Boolean operations on two entities, and the operand preparation the interactive union,
// subtraction and intersection share.
//
// A boolean accepts operands whose shapes are compounds, solids, shells, faces or generic shapes;
// a compound operand takes part as the union of its solids. On success the result becomes a new
// shaded entity (current layer colour, untextured; type 71 union, 73 subtraction, 72
// intersection) and the operands are deleted, first then second, except that both are kept when
// a compound operand holds anything outside its solids (faces, shells, wires, edges or
// vertices), which the result does not account for. On failure (the same identifier
// twice, an identifier no entity has, a refused kind, a compound without solids, an operation
// the kernel does not complete, an empty subtraction or intersection) the result is 0 and
// nothing changes.
#include "control/scene/CSceneView.h"

#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <optional>

namespace velum {

// The union of every solid in the shape, in the explorer's order; a null shape when it holds no
// solid. A fusion the kernel does not complete raises Standard_Failure.
TopoDS_Shape FuseAllSolids(const TopoDS_Shape& shape);

// Whether the shape holds anything that is not part of one of its solids.
bool HasPartsOutsideSolids(const TopoDS_Shape& shape);

// Volume and area both at most this make a subtraction or intersection empty.
constexpr double kEmptyBooleanMeasure = 1e-8;

enum class BooleanOp { Fuse, Cut, Common };

// Why a boolean gave 0.
enum class BooleanRefusal {
    None,
    SameOperand,  // both identifiers equal
    NoEntity,     // an identifier no entity has
    OperandKind,  // a refused kind, or a compound without solids
    NotDone,      // the kernel did not complete the operation
    Empty,        // an empty subtraction or intersection
    Registration, // the result could not be shown or registered
};

// The boolean of the two entities as above; the result registers under
// reservedId when given (a mouse command's), else under a new identifier.
// Kernel failures raised by the operands' preparation reach the caller.
int32_t RunBoolean(CSceneView& view, BooleanOp op, int32_t ent1, int32_t ent2,
    const std::optional<int32_t>& reservedId = std::nullopt, BooleanRefusal* why = nullptr);

int32_t Union(CSceneView& view, int32_t ent1, int32_t ent2);
// ent1 minus ent2.
int32_t Subtract(CSceneView& view, int32_t ent1, int32_t ent2);
int32_t Intersect(CSceneView& view, int32_t ent1, int32_t ent2);

} // namespace velum
