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
    ShapeReadResult r;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            STEPControl_Reader reader;
            const IFSelect_ReturnStatus status = reader.ReadFile(path.c_str());
            if (status != IFSelect_RetDone) {
                error = "the STEP reader refused the file (status " + std::to_string(static_cast<int>(status)) + ")";
                return;
            }
            error = LoadedModelProblem(reader);
            if (!error.empty())
                return;
            reader.TransferRoots();
            for (int i = 1; i <= reader.NbShapes(); ++i) {
                const TopoDS_Shape shape = reader.Shape(i);
                if (!shape.IsNull())
                    r.shapes.push_back(shape);
            }
        },
        error);
    if (!ran || !error.empty())
        return ShapeReadResult::failure(error);
    return r;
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
    return ran ? status : IFSelect_RetFail;
}

} // namespace velum
