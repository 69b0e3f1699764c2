#pragma once
// The archive's BREP members: a shape as the kernel's BREP text, in format
// version 1 without triangulation, which kernels older than this one read
// (this kernel's default, version 3 with triangles, they cannot). Numbers go
// through the classic C++ locale, never the process locale.
#include <TopoDS_Shape.hxx>

#include <string>

namespace velum {

// The shape's BREP text; false (text emptied) when the kernel fails. A null
// shape gives the text the kernel writes for one, which reads back as null.
bool BrepMemberText(const TopoDS_Shape& shape, std::string& text);

// The shape of a BREP text; a null shape for text that does not read as one
// whole (empty, truncated, not BREP): the first read that fails ends it.
// Kernel failures are caught.
TopoDS_Shape ShapeFromBrepMember(const std::string& text);

} // namespace velum
