/*
 * Reads STEP files in a child process and writes them in the calling one. The read hands a fresh
 * reader to ReadAndTransfer with the presentation entities tolerated; the write transfers the
 * shapes into one model, then goes through a ReplacingFile.
 */
#include "control/files/exchange/StepExchange.h"

#include "control/files/exchange/IsolatedRead.h"
#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ModelChecks.h"
#include "control/files/exchange/ReplacingFile.h"
#include "platform/files/Paths.h"

#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <cstring>

namespace velum {
namespace {

// Presentation entities (styles, colours, layers, draughting): writers often
// leave a field of them unset, and the shape transfer never reads them.
bool isPresentationEntity(const Handle(Standard_Transient) & entity)
{
    // 11 is the length of the prefix, so the comparison ignores the rest of the type name.
    return !entity.IsNull() && std::strncmp(entity->DynamicType()->Name(), "StepVisual_", 11) == 0;
}

} // namespace

ShapeReadResult ReadStepFile(const std::string& path)
{
    if (!vsys::fileReadable(path))
        return ShapeReadResult::failure("not a readable file");
    // The reader is built inside the callback, so its model lives and dies in the child.
    return ReadInChildProcess([&] {
        STEPControl_Reader reader;
        return ReadAndTransfer(reader, path, "STEP", isPresentationEntity);
    });
}

IFSelect_ReturnStatus WriteStepFile(const std::string& path, const ShapeList& shapes)
{
    IFSelect_ReturnStatus status = IFSelect_RetFail;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            STEPControl_Writer writer;
            for (const TopoDS_Shape& s : shapes) {
                status = writer.Transfer(s, STEPControl_ManifoldSolidBrep);
                if (status != IFSelect_RetDone)
                    return;
            }
            // Created after the last transfer, so a refused shape never makes a temporary file. On
            // each return from here on, its destructor removes whatever was not committed.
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
    // An exception can leave status at RetDone from an earlier transfer, so ran has to be asked
    // first.
    return ran ? status : IFSelect_RetFail;
}

} // namespace velum
