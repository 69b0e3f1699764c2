/*
 * Reads and writes shapes as the roots of a storage container. Both directions do their kernel
 * work inside kernelCall and judge the outcome from its result together with a variable the lambda
 * sets: an error text for reading, a success flag for writing. Reading goes through a child
 * process, while writing fills a separate file that replaces the target only after everything
 * succeeded.
 */
#include "control/files/exchange/CsfdbExchange.h"

#include "control/files/exchange/IsolatedRead.h"
#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ReplacingFile.h"
#include "platform/files/Paths.h"

#include <FSD_File.hxx>
#include <ShapePersistent_TopoDS.hxx>
#include <StdObjMgt_TransientPersistentMap.hxx>
#include <StdStorage.hxx>
#include <StdStorage_Data.hxx>
#include <StdStorage_HSequenceOfRoots.hxx>
#include <StdStorage_Root.hxx>
#include <StdStorage_RootData.hxx>
#include <TCollection_AsciiString.hxx>

namespace velum {
namespace {

ShapeReadResult readCsfdb(const std::string& path)
{
    ShapeReadResult r;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            Handle(StdStorage_Data) data;
            const Storage_Error status = StdStorage::Read(TCollection_AsciiString(path.c_str()), data);
            // Returning from the lambda does not make the call itself fail, so the error text is
            // what carries this failure to the check after it.
            if (status != Storage_VSOk || data.IsNull() || data->RootData().IsNull()) {
                error = "not a readable storage file (status " + std::to_string(static_cast<int>(status)) + ")";
                return;
            }
            const Handle(StdStorage_HSequenceOfRoots) roots = data->RootData()->Roots();
            // No error is set here, so a container without a root list gives an empty result
            // rather than a failure.
            if (roots.IsNull())
                return;
            for (StdStorage_HSequenceOfRoots::Iterator it(*roots); it.More(); it.Next()) {
                const Handle(StdStorage_Root)& root = it.Value();
                if (root.IsNull())
                    continue;
                const Handle(ShapePersistent_TopoDS::HShape) stored =
                    Handle(ShapePersistent_TopoDS::HShape)::DownCast(root->Object());
                // The cast gives null for a root that holds something other than a shape; such
                // roots are passed over and the rest are still read.
                if (stored.IsNull())
                    continue;
                const TopoDS_Shape shape = stored->Import();
                if (!shape.IsNull())
                    r.shapes.push_back(shape);
            }
        },
        error);
    if (!ran || !error.empty())
        return ShapeReadResult::failure(error);
    return r;
}

} // namespace

ShapeReadResult ReadCsfdbFile(const std::string& path)
{
    // Tested first, so that no child is started for a file that cannot be read.
    if (!vsys::fileReadable(path))
        return ShapeReadResult::failure("not a readable file");
    // The storage reader throws, on a cut file, an exception that cannot pass
    // through its own frames: the process is ended. So it runs in a child.
    return ReadInChildProcess([&] { return readCsfdb(path); });
}

bool WriteCsfdbFile(const std::string& path, const ShapeList& shapes)
{
    ReplacingFile out(path);
    if (!out.ok())
        return false;
    bool written = false;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            Handle(StdStorage_Data) data = new StdStorage_Data;
            // One map serves all the shapes, so geometry that several of them share is translated
            // once and stays shared in the container.
            StdObjMgt_TransientPersistentMap map;
            int n = 0;
            for (const TopoDS_Shape& s : shapes) {
                if (s.IsNull())
                    continue;
                Handle(ShapePersistent_TopoDS::HShape) stored =
                    ShapePersistent_TopoDS::Translate(s, map, ShapePersistent_WithTriangle);
                // Counted after null shapes are skipped, so the names have no gaps: a shape, a
                // null and another shape give Shape_1 and Shape_2.
                const TCollection_AsciiString name = TCollection_AsciiString("Shape_") + (++n);
                data->RootData()->AddRoot(new StdStorage_Root(name, stored));
            }
            Handle(FSD_File) file = new FSD_File;
            if (file->Open(TCollection_AsciiString(out.path().c_str()), Storage_VSWrite) != Storage_VSOk)
                return;
            const Storage_Error status = StdStorage::Write(file, data);
            // Closed even when the write failed, and its status counts as well, since buffered
            // data may reach the disk only at this point.
            const Storage_Error closed = file->Close();
            written = status == Storage_VSOk && closed == Storage_VSOk;
        },
        error);
    // The order matters: commit() is reached only after a complete write, so a failed one does not
    // replace an existing target.
    return ran && written && out.commit();
}

} // namespace velum
