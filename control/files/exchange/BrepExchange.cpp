/*
 * Reads a BREP text file into a list of one shape, and writes a list of shapes as one. Kernel work
 * in both directions runs inside kernelCall, and a call that did not run through becomes a failure
 * result or false.
 */
#include "control/files/exchange/BrepExchange.h"

#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ReplacingFile.h"
#include "platform/files/Paths.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Message_ProgressRange.hxx>
#include <TopTools_FormatVersion.hxx>

#include <fstream>
#include <locale>

namespace velum {

ShapeReadResult ReadBrepFile(const std::string& path)
{
    if (!vsys::fileReadable(path))
        return ShapeReadResult::failure("not a readable file");
    TopoDS_Shape shape;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            std::ifstream in(path);
            // Leaves the shape null, which the check after the call reports as a failure.
            if (!in)
                return;
            // Numbers in the file use '.' as the decimal point, whatever the global locale says.
            in.imbue(std::locale::classic());
            // The kernel's text reader loops for ever on some truncated files: a
            // failed stream leaves its loop counters as they were. A read that
            // fails throws instead, and ends the reading.
            in.exceptions(std::ios::failbit | std::ios::badbit);
            BRepTools::Read(shape, in, BRep_Builder());
        },
        error);
    if (!ran)
        return ShapeReadResult::failure(error);
    if (shape.IsNull())
        return ShapeReadResult::failure("no shape in the file");
    ShapeReadResult r;
    r.shapes.push_back(shape);
    return r;
}

bool WriteBrepFile(const std::string& path, const ShapeList& shapes)
{
    ReplacingFile out(path);
    if (!out.ok())
        return false;
    bool written = false;
    std::string error;
    const TopoDS_Shape shape = ShapesAsOne(shapes);
    if (shape.IsNull())
        return false;
    if (!kernelCall(
            [&] {
                // The kernel writes to the ReplacingFile's own path, not to the target.
                written = BRepTools::Write(shape, out.path().c_str(), Standard_False, Standard_False,
                    TopTools_FormatVersion_VERSION_1, Message_ProgressRange());
            },
            error))
        return false;
    // The target is replaced only after a successful write; otherwise commit is not reached.
    return written && out.commit();
}

} // namespace velum
