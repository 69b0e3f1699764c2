/*
 * Meshes shapes and writes their triangles as STL. MeshForExport stores the triangulation in the
 * shape itself, where the writer finds it afterwards, so meshing has to come first.
 */
#include "control/files/exchange/StlExchange.h"

#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ReplacingFile.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <StlAPI_Writer.hxx>

#include <algorithm>

namespace velum {

bool MeshForExport(const TopoDS_Shape& shape, std::string& error)
{
    return kernelCall(
        [&] {
            Bnd_Box box;
            BRepBndLib::Add(shape, box);
            // No extent means nothing to mesh, which counts as success; the writer decides what to
            // do with such a shape.
            if (box.IsVoid())
                return;
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            const double side = std::max({x1 - x0, y1 - y0, z1 - z0});
            // Written as a negation so that a NaN side is turned away along with zero.
            if (!(side > 0.0))
                return;
            // Standard_False makes the deflection an absolute length: a largest side of 200 gives
            // 0.2. The 0.5 is the angular limit in radians.
            BRepMesh_IncrementalMesh mesh(shape, side * 0.001, Standard_False, 0.5);
        },
        error);
}

bool WriteStlFile(const std::string& path, const ShapeList& shapes)
{
    const TopoDS_Shape shape = ShapesAsOne(shapes);
    std::string error;
    if (shape.IsNull() || !MeshForExport(shape, error))
        return false;
    ReplacingFile out(path);
    if (!out.ok())
        return false;
    bool written = false;
    return kernelCall([&] { written = StlAPI_Writer().Write(shape, out.path().c_str()); }, error) && written &&
        out.commit();
}

} // namespace velum
