#pragma once
// What the STEP and IGES readers ask of a loaded file before any shape is
// transferred: the transfer dereferences whatever the file refers to, and the
// kernel crashes (no exception) on a reference that did not resolve or an
// entity that did not load. So a file with any failure recorded while it was
// read, or with no entity at all, is refused.
#include <XSControl_Reader.hxx>

#include <string>

namespace velum {

// Empty when the loaded model may be transferred; else why not.
std::string LoadedModelProblem(XSControl_Reader& reader);

} // namespace velum
