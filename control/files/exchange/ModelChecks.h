#pragma once
// What the STEP and IGES readers ask of a loaded file before any shape is
// transferred: the transfer dereferences whatever the file refers to, and the
// kernel crashes (no exception) on a reference that did not resolve or an
// entity that did not load. So a file with any failure recorded while it was
// read, or with no entity at all, is refused; a reader may name entities
// whose failures are only warnings (shape transfers never reach them).
#include "control/files/exchange/ShapeList.h"

#include <XSControl_Reader.hxx>

#include <string>

namespace velum {

// True for an entity whose failed checks do not refuse the file.
using ToleratedEntity = bool (*)(const Handle(Standard_Transient) & entity);

// Empty when the loaded model may be transferred; else why not.
std::string LoadedModelProblem(XSControl_Reader& reader, ToleratedEntity tolerated = nullptr);

// The file read by the reader, checked as above, and every root transferred:
// the non-null shapes in order, or the failure (`format` names the reader in it).
ShapeReadResult ReadAndTransfer(
    XSControl_Reader& reader, const std::string& path, const char* format, ToleratedEntity tolerated = nullptr);

} // namespace velum
