// Automation methods that change the body of an entity: Fillet3DSolid,
// Chamfer3DSolid and Draft3DSolid in place (same identifier, record and
// presentable object; a new shape and type code), Offset3DSolid as a new
// entity whose identifier also joins the control's imported list.
#include "control/geometry/PointArgument.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/ModifiedShapes.h"
#include "control/modelling/SolidModification.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

using vsys::CallArgs;
using vsys::CallResult;

void bindSolidModificationMethods(MethodBinder& m, ControlSite& control)
{
    bindViewMethod(m, "Fillet3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const double radius = a.r8(1);
        const int jointype = a.i2(2);
        r.setBool(ModifyEntityInPlace(
            v, a.i4(0), ENTITY_FILLET, "Fillet3DSolid", [&](const TopoDS_Shape& s, const Message_ProgressRange& range) {
                return BuildFilletShape(s, radius, jointype, range);
            }));
    });
    bindViewMethod(m, "Chamfer3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const double distance = a.r8(1);
        r.setBool(ModifyEntityInPlace(v, a.i4(0), ENTITY_CHAMFER, "Chamfer3DSolid",
            [&](const TopoDS_Shape& s, const Message_ProgressRange& range) {
                return BuildChamferShape(s, distance, range);
            }));
    });
    bindViewMethod(m, "Draft3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const std::optional<gp_Dir> direction = ReadVector(a.variant(2));
        if (!direction)
            return;
        const double angle = a.r8(1);
        r.setBool(ModifyEntityInPlace(
            v, a.i4(0), ENTITY_DRAFT, "Draft3DSolid", [&](const TopoDS_Shape& s, const Message_ProgressRange& range) {
                return BuildDraftShape(s, angle, *direction, range);
            }));
    });
    bindViewMethod(m, "Offset3DSolid", [&control](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setI4(MakeOffsetSolidEntity(v, control, a.i4(0), a.r8(1), a.i2(2)));
    });
}

} // namespace velum
