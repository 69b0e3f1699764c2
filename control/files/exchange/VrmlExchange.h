#pragma once
// VRML files of the shapes: VRML 1.0 with the shaded mesh and the edges, as
// the kernel's VRML writer gives them.
#include "control/files/exchange/ShapeList.h"

namespace velum {

// ShapesAsOne of the shapes, meshed (MeshForExport) and written through a file
// beside the target. False when the file cannot be written or put in place.
bool WriteVrmlFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
