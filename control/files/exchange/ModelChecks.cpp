#include "control/files/exchange/ModelChecks.h"

#include <Interface_CheckIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <XSControl_WorkSession.hxx>

namespace velum {

std::string LoadedModelProblem(XSControl_Reader& reader)
{
    const Handle(Interface_InterfaceModel) model = reader.Model();
    if (model.IsNull() || model->NbEntities() == 0)
        return "the file holds no entity";
    const Handle(XSControl_WorkSession) session = reader.WS();
    if (session.IsNull())
        return "no work session";
    // The checks recorded while reading (syntax, unresolved references), not a full semantic check.
    if (!session->ModelCheckList(Standard_False).IsEmpty(Standard_True))
        return "the file has errors";
    return std::string();
}

} // namespace velum
