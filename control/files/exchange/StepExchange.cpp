/*
 * Reads STEP files into shapes and writes shapes as STEP, reporting the outcome of a write as a
 * kernel status. Reading takes place in the calling process. Writing transfers the whole list
 * before it makes a temporary file, so a refused shape leaves nothing on disk.
 */
#include "control/files/exchange/StepExchange.h"

#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ModelChecks.h"
#include "control/files/exchange/ReplacingFile.h"
#include "platform/files/Paths.h"

#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

namespace velum {

ShapeReadResult ReadStepFile(const std::string& path)
{
    if (!vsys::fileReadable(path))
        return ShapeReadResult::failure("not a readable file");
    STEPControl_Reader reader;
    return ReadAndTransfer(reader, path, "STEP");
}

IFSelect_ReturnStatus WriteStepFile(const std::string& path, const ShapeList& shapes)
{
    IFSelect_ReturnStatus status = IFSelect_RetFail;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            STEPControl_Writer writer;
            for (const TopoDS_Shape& s : shapes) {
                // `status` lives outside the step, so the early return hands the caller the status
                // that stopped the loop.
                status = writer.Transfer(s, STEPControl_ManifoldSolidBrep);
                if (status != IFSelect_RetDone)
                    return;
            }
            ReplacingFile out(path);
            if (!out.ok()) {
                status = IFSelect_RetFail;
                return;
            }
            status = writer.Write(out.path().c_str());
            if (status == IFSelect_RetDone && !out.commit())
                status = IFSelect_RetFail;
        },
        error);
    // An exception can leave RetDone behind from an earlier transfer, so `status` counts only when
    // the step ran to its end.
    return ran ? status : IFSelect_RetFail;
}

} // namespace velum
