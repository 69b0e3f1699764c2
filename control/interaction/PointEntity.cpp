/*
 * Checks three coordinates, builds a kernel vertex from them and wraps it as the view's current
 * object for registration and display. Both refusals come before the first change to the view, so
 * a failed call leaves it untouched.
 */
#include "control/interaction/PointEntity.h"

#include "control/scene/EntityRecord.h"
#include "control/scene/PendingStyleOverride.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Vertex.hxx>

#include <cmath>

namespace velum {

bool CreatePointEntity(CSceneView& view, double x, double y, double z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return false;
    BRepBuilderAPI_MakeVertex vertex(gp_Pnt(x, y, z));
    if (!vertex.IsDone())
        return false;
    view.m_hCurObject = new AIS_Shape(vertex.Vertex());
    PendingStyleOverride.pending = true;
    view.m_nPendingType = ENTITY_POINT;
    view.RegisterEntity(view.m_hCurObject);
    // Without a context the entity is still registered, only not displayed.
    if (!view.m_hContext.IsNull())
        view.m_hContext->Display(view.m_hCurObject, false);
    view.m_nNextId = view.NewEntityId();
    return true;
}

} // namespace velum
