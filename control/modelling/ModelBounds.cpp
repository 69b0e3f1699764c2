/*
 * Tests points and shapes against the coordinate limit; a shape is judged by two opposite corners
 * of its bounding box.
 */
#include "control/modelling/ModelBounds.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <cmath>

namespace velum {

bool WithinModelBounds(double x, double y, double z)
{
    for (double v : {x, y, z})
        if (!std::isfinite(v) || std::abs(v) > kMaxModelCoordinate)
            return false;
    return true;
}

bool WithinModelBounds(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return true;
    Bnd_Box box;
    BRepBndLib::Add(shape, box, false);
    if (box.IsVoid())
        return true;
    // An open box extends to infinity in some direction, so it is refused before its corners are
    // read.
    if (box.IsOpen())
        return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return WithinModelBounds(x0, y0, z0) && WithinModelBounds(x1, y1, z1);
}

} // namespace velum
