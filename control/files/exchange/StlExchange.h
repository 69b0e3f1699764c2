#pragma once
// STL files (ASCII) of the shapes' triangulation. Writers of triangle formats
// share the meshing step: shapes without a fine enough triangulation get one.
#include "control/files/exchange/ShapeList.h"

namespace velum {

// The shape meshed with a deflection of 0.001 of its largest bounding-box
// side (an empty shape is left as it is). False on a kernel failure.
bool MeshForExport(const TopoDS_Shape& shape, std::string& error);

// The mesh of every shape as one ASCII STL solid, through a file beside the
// target. False when there are no triangles to write or the file cannot be
// written or put in place.
bool WriteStlFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
