#include "control/files/exchange/IgesExchange.h"

#include "control/files/exchange/IsolatedRead.h"
#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ModelChecks.h"
#include "control/files/exchange/ReplacingFile.h"
#include "platform/files/Paths.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>

namespace velum {

namespace {

ShapeReadResult readIges(const std::string& path)
{
    IGESControl_Reader reader;
    return ReadAndTransfer(reader, path, "IGES");
}

} // namespace

ShapeReadResult ReadIgesFile(const std::string& path)
{
    if (!vsys::fileReadable(path))
        return ShapeReadResult::failure("not a readable file");
    return ReadInChildProcess([&] { return readIges(path); });
}

bool WriteIgesFile(const std::string& path, const ShapeList& shapes)
{
    bool written = false;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            IGESControl_Controller::Init();
            IGESControl_Writer writer;
            // Leaving here keeps `written` false, and no temporary file has been made yet, so a
            // refused shape leaves the folder untouched.
            for (const TopoDS_Shape& s : shapes)
                if (!writer.AddShape(s))
                    return;
            writer.ComputeModel();
            ReplacingFile out(path);
            // The order of the && chain matters: commit() renames only after Write reported
            // success. On a failure the destructor of `out` removes the temporary file.
            written = out.ok() && writer.Write(out.path().c_str()) && out.commit();
        },
        error);
    return ran && written;
}

} // namespace velum
