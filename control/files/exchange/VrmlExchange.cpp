/*
 * Writes the shapes as one meshed VRML model, sharing the meshing step with the STL export.
 */
#include "control/files/exchange/VrmlExchange.h"

#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ReplacingFile.h"
#include "control/files/exchange/StlExchange.h"

#include <VrmlAPI_Writer.hxx>

namespace velum {

bool WriteVrmlFile(const std::string& path, const ShapeList& shapes)
{
    const TopoDS_Shape shape = ShapesAsOne(shapes);
    std::string error;
    if (shape.IsNull() || !MeshForExport(shape, error))
        return false;
    ReplacingFile out(path);
    if (!out.ok())
        return false;
    bool written = false;
    // The last argument selects VRML 1.0. commit() stands at the end of the chain, so an exception
    // or a refused write leaves the target as it was.
    return kernelCall([&] { written = VrmlAPI_Writer().Write(shape, out.path().c_str(), 1); }, error) && written &&
        out.commit();
}

} // namespace velum
