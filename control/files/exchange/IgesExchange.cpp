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
    ShapeReadResult r;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            IGESControl_Reader reader;
            const IFSelect_ReturnStatus status = reader.ReadFile(path.c_str());
            if (status != IFSelect_RetDone) {
                error = "the IGES reader refused the file (status " + std::to_string(static_cast<int>(status)) + ")";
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
            for (const TopoDS_Shape& s : shapes)
                if (!writer.AddShape(s))
                    return;
            writer.ComputeModel();
            ReplacingFile out(path);
            written = out.ok() && writer.Write(out.path().c_str()) && out.commit();
        },
        error);
    return ran && written;
}

} // namespace velum
