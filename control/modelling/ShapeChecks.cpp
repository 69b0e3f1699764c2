/*
 * Tests a shape for faces and kernel validity, and unwraps a compound that holds a single shape.
 */
#include "control/modelling/ShapeChecks.h"

#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>

namespace velum {

bool HasFace(const TopoDS_Shape& shape) { return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_FACE).More(); }

bool IsSoundBody(const TopoDS_Shape& shape) { return HasFace(shape) && BRepCheck_Analyzer(shape).IsValid(); }

TopoDS_Shape KeepKindOf(const TopoDS_Shape& source, const TopoDS_Shape& result)
{
    if (source.IsNull() || result.IsNull() || source.ShapeType() == TopAbs_COMPOUND ||
        result.ShapeType() != TopAbs_COMPOUND)
        return result;
    // Only direct children count: an empty compound or one with several children comes back
    // unchanged, and a lone child is returned as it is.
    TopoDS_Iterator it(result);
    if (!it.More())
        return result;
    const TopoDS_Shape only = it.Value();
    it.Next();
    return it.More() ? result : only;
}

} // namespace velum
