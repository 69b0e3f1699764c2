#pragma once
// BREP text files: the kernel's own shape format. A file in the kernel's
// drawing-shell form (".rle", "DBRep_DrawableShape" first) reads the same way.
#include "control/files/exchange/ShapeList.h"

namespace velum {

// One shape, or an error for a file that is not a readable regular file or
// holds no shape the kernel can read.
ShapeReadResult ReadBrepFile(const std::string& path);

// ShapesAsOne of the shapes, in BREP format version 1 without triangulation
// (what every kernel version reads), through a file beside the target. False
// when the file could not be written or put in place.
bool WriteBrepFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
