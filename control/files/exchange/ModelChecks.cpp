/*
 * Loads a file with the given reader, judges the loaded model and transfers its roots after that
 * check passes, all inside one kernelCall. A refusal and a thrown kernel failure share one error
 * string, so the end of the read looks at both the call's result and the text.
 */
#include "control/files/exchange/ModelChecks.h"

#include "control/files/exchange/KernelCall.h"

#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>

namespace velum {

std::string LoadedModelProblem(XSControl_Reader& reader, ToleratedEntity tolerated)
{
    const Handle(Interface_InterfaceModel) model = reader.Model();
    if (model.IsNull() || model->NbEntities() == 0)
        return "the file holds no entity";
    // The checks recorded while reading (syntax, unresolved references), not a
    // semantic check of the model: that one builds the entity graph again and
    // costs a tenth of the whole import.
    const Handle(Interface_Check)& global = model->GlobalCheck(Standard_True);
    if (!global.IsNull() && global->HasFailed())
        return "the file has errors";
    for (int i = 1; i <= model->NbEntities(); ++i) {
        // Tolerance is tested before the error and check tests, so it excuses a tolerated entity
        // from both.
        if (tolerated && tolerated(model->Value(i)))
            continue;
        if (model->IsErrorEntity(i))
            return "the file has an entity that could not be read";
        if (!model->IsReportEntity(i))
            continue;
        const Handle(Interface_Check)& check = model->Check(i, Standard_True);
        if (!check.IsNull() && check->HasFailed())
            return "the file has errors";
    }
    return std::string();
}

ShapeReadResult ReadAndTransfer(
    XSControl_Reader& reader, const std::string& path, const char* format, ToleratedEntity tolerated)
{
    ShapeReadResult r;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            const IFSelect_ReturnStatus status = reader.ReadFile(path.c_str());
            if (status != IFSelect_RetDone) {
                error = std::string("the ") + format + " reader refused the file (status " +
                    std::to_string(static_cast<int>(status)) + ")";
                return;
            }
            error = LoadedModelProblem(reader, tolerated);
            if (!error.empty())
                return;
            // Must stay after the check above: a reference that did not resolve would crash the
            // transfer, and kernelCall catches exceptions, not crashes.
            reader.TransferRoots();
            for (int i = 1; i <= reader.NbShapes(); ++i) {
                const TopoDS_Shape shape = reader.Shape(i);
                // Skipping a null shape keeps the rule of ShapeReadResult; a shape's place in the
                // list can then be lower than its number in the reader.
                if (!shape.IsNull())
                    r.shapes.push_back(shape);
            }
        },
        error);
    // A refusal returns normally from the step, so ran alone does not mean success. Shapes
    // gathered before a late exception are dropped with r.
    if (!ran || !error.empty())
        return ShapeReadResult::failure(error);
    return r;
}

} // namespace velum
