#pragma once
// CSFDB files: the kernel's legacy shape storage, read and written through its
// standard storage (the container the legacy persistence used). A file may
// hold several shapes, each a root of the container.
#include "control/files/exchange/ShapeList.h"

namespace velum {

// The shapes of every root that holds a shape, in the container's order; an
// error for a file that is not a readable regular file or not such a container.
// The read runs in a child process (IsolatedRead.h).
ShapeReadResult ReadCsfdbFile(const std::string& path);

// One root per shape ("Shape_1", "Shape_2", ...), with triangulation, through
// a file beside the target. False when the file could not be written or put in place.
bool WriteCsfdbFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
