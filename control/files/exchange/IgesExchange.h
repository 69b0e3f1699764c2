#pragma once
// IGES files through the kernel's IGES reader and writer.
#include "control/files/exchange/ShapeList.h"

namespace velum {

// One shape per transferred root, in the file's order; an error for a file that
// is not a readable regular file, that the reader refuses, or on which the
// kernel's reader crashes (it reads in a child process, ReadInChildProcess).
ShapeReadResult ReadIgesFile(const std::string& path);

// Every shape added to one IGES model (the writer's default unit and face
// mode), written beside the target and put in its place. False, nothing
// written, when a shape cannot be added or the file cannot be written.
bool WriteIgesFile(const std::string& path, const ShapeList& shapes);

} // namespace velum
