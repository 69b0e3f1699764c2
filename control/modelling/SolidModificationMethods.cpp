// Automation methods that change the body of an entity: Fillet3DSolid,
// Chamfer3DSolid and Draft3DSolid in place (same identifier, record and
// presentable object; a new shape and type code), Offset3DSolid as a new
// entity whose identifier also joins the control's imported list.
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/ModifiedShapes.h"
#include "control/modelling/PointArgument.h"
#include "control/modelling/SolidModification.h"
#include "control/scene/ControlSite.h"
#include "control/scene/EntityLookup.h"

#include <Standard_Failure.hxx>

#include <exception>

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

void redisplay(CSceneView& v, const Handle(AIS_Shape)& object)
{
    if (!v.m_hContext.IsNull())
        v.m_hContext->Redisplay(object, true);
}

} // namespace

bool ModifyEntityInPlace(CSceneView& v, int32_t id, int typeCode,
    const std::function<TopoDS_Shape(const TopoDS_Shape&)>& build)
{
    Handle(AIS_Shape) object;
    int index = -1;
    if (!FindEntityWithIndex(id, v.m_entities, object, index) || object.IsNull())
        return false;
    const TopoDS_Shape before = object->Shape();
    const TopoDS_Shape after = build(before);
    if (after.IsNull())
        return false;
    const int typeBefore = static_cast<const CEntityArray&>(v.m_entities)[index].type;
    try {
        // The object keeps its identity and look; its box is computed anew from the shape.
        object->SetShape(after);
        v.m_entities[index].type = typeCode;
        redisplay(v, object);
        return true;
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    }
    // The kernel could not show the new body: the entity goes back to what it was.
    object->SetShape(before);
    v.m_entities[index].type = typeBefore;
    try {
        redisplay(v, object);
    } catch (const Standard_Failure&) {
    }
    return false;
}

int32_t MakeOffsetSolidEntity(CSceneView& v, ControlSite& control, int32_t id, double offset, int jointype)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, v.m_entities, object) || object.IsNull())
        return 0;
    const TopoDS_Shape shape = BuildOffsetSolidShape(object->Shape(), offset, jointype);
    const int32_t made = CreateEntity(v, shape, EntityLook::Solid, ENTITY_OFFSET_SOLID);
    if (made != 0)
        control.ImportedIdList.push_back(made);
    return made;
}

void bindSolidModificationMethods(MethodBinder& m, ControlSite& control)
{
    bindViewMethod(m, "Fillet3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const double radius = a.r8(1);
        const int jointype = a.i2(2);
        r.setBool(ModifyEntityInPlace(v, a.i4(0), ENTITY_FILLET,
            [&](const TopoDS_Shape& s) { return BuildFilletShape(s, radius, jointype); }));
    });
    bindViewMethod(m, "Chamfer3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const double distance = a.r8(1);
        r.setBool(ModifyEntityInPlace(
            v, a.i4(0), ENTITY_CHAMFER, [&](const TopoDS_Shape& s) { return BuildChamferShape(s, distance); }));
    });
    bindViewMethod(m, "Draft3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const std::optional<gp_Dir> direction = ReadVector(a.variant(2));
        if (!direction)
            return;
        const double angle = a.r8(1);
        r.setBool(ModifyEntityInPlace(v, a.i4(0), ENTITY_DRAFT,
            [&](const TopoDS_Shape& s) { return BuildDraftShape(s, angle, *direction); }));
    });
    bindViewMethod(m, "Offset3DSolid", [&control](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setI4(MakeOffsetSolidEntity(v, control, a.i4(0), a.r8(1), a.i2(2)));
    });
}

} // namespace velum
