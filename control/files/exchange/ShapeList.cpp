/*
 * Joins a list of shapes into one for writers that take a single shape.
 */
#include "control/files/exchange/ShapeList.h"

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

namespace velum {

TopoDS_Shape ShapesAsOne(const ShapeList& shapes)
{
    // A single null entry comes back as null, so callers still have to test the result.
    if (shapes.size() == 1)
        return shapes.front();
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& s : shapes)
        if (!s.IsNull())
            builder.Add(compound, s);
    return compound;
}

} // namespace velum
