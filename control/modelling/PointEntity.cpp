/*
 * Turns three coordinates into a vertex and registers it as an entity under the reserved
 * identifier, then reserves the next one. Drawing and style stay untouched until the vertex
 * exists.
 */
#include "control/modelling/PointEntity.h"

#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/CurveShapes.h"
#include "control/scene/PendingStyleOverride.h"

namespace velum {

int32_t CreatePointEntity(CSceneView& view, double x, double y, double z)
{
    if (!AllFinite(x, y, z))
        return 0;
    const TopoDS_Shape vertex = BuildPointShape(gp_Pnt(x, y, z));
    if (vertex.IsNull())
        return 0;
    // The copy is taken before arming, so a refused registration hands back whatever override the
    // caller had, pending or not.
    const CPendingStyle before = PendingStyleOverride;
    PendingStyleOverride.pending = true;
    CreationOptions options;
    // Never an identifier that is no identifier, or one an entity has taken
    // since it was reserved.
    const int32_t reserved = view.Drawing().NextId();
    options.reservedId =
        (reserved != 0 && !view.Drawing().m_entities.Contains(reserved)) ? reserved : view.Drawing().NewEntityId();
    options.updateViewer = false;
    const int32_t id = CreateEntity(view, vertex, EntityLook::Prepared, ENTITY_POINT, options);
    if (id == 0) {
        PendingStyleOverride = before;
        return 0;
    }
    // Reached only with the point registered, so a failed call does not use up the reserved
    // identifier.
    view.Drawing().SetNextId(view.Drawing().NewEntityId());
    return id;
}

} // namespace velum
