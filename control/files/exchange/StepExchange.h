#pragma once
// STEP files (ISO 10303-21) through the kernel's STEP reader and writer.
#include "control/files/exchange/ShapeList.h"

#include <IFSelect_ReturnStatus.hxx>

namespace velum {

// One shape per transferred root, in the file's order; an error for a file that
// is not a readable regular file or that the reader refuses. Failed checks of
// presentation entities alone do not refuse a file. The read runs in a child
// process (IsolatedRead.h): a transfer that crashes ends only the child.
ShapeReadResult ReadStepFile(const std::string& path);

// Every shape transferred as a manifold solid (model type 1), then the file
// written beside the target and put in its place. The status:
// - IFSelect_RetDone: the file is in place;
// - the first status of a transfer that did not succeed (nothing is written,
//   so no file leaves a shape out);
// - the writer's status (IFSelect_RetVoid when there was nothing to write);
// - IFSelect_RetFail when the file could not be made or put in place, or on a
//   kernel failure.
IFSelect_ReturnStatus WriteStepFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
