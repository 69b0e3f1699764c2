/*
 * Replaces the body of an existing entity, or makes a new entity from an offset of one. Both paths
 * look the entity up, pack its shape and the numbers into a job and hand that to the guarded
 * build. The in-place path then swaps the shape and type code together and undoes both if the
 * display fails; the offset path registers the result as a new entity.
 */
#include "control/modelling/SolidModification.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/ModifiedShapes.h"
#include "control/scene/EntityLookup.h"

namespace velum {
namespace {

// Without a context there is nothing to show, and the change of shape still counts as a success.
void redisplay(CSceneView& v, const Handle(AIS_Shape) & object)
{
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->Redisplay(object, true);
}

TopoDS_Shape offsetSolid(const KernelJob& job, const Message_ProgressRange& range)
{
    // The layout must match what MakeOffsetSolidEntity packs: the offset at 0 and the join type at
    // 1. The join type travels as a double, which holds every int exactly, and is cast back below.
    if (!job.holds(1, 2))
        return {};
    return BuildOffsetSolidShape(job.shapes[0], job.numbers[0], static_cast<int>(job.numbers[1]), range);
}

const KernelOperation kOffsetSolid("Offset3DSolid", &offsetSolid);

} // namespace

bool ModifyEntityInPlace(
    CSceneView& v, int32_t id, int typeCode, const KernelOperation& operation, std::vector<double> numbers)
{
    Handle(AIS_Shape) object;
    int index = -1;
    if (!FindEntityWithIndex(id, v.Drawing().m_entities, object, index) || object.IsNull())
        return false;
    // This copy shares the old body and keeps it alive after SetShape, which the way back below
    // depends on.
    const TopoDS_Shape before = object->Shape();
    KernelJob job;
    job.shapes = {before};
    job.numbers = std::move(numbers);
    const TopoDS_Shape after = GuardedBuild(v, operation, std::move(job));
    // Nothing has been changed up to here, so a refused operation needs no undoing.
    if (after.IsNull())
        return false;
    const int typeBefore = static_cast<const CEntityArray&>(v.Drawing().m_entities)[index].type;
    // The object keeps its identity and look; its box is computed anew from the shape.
    if (KernelGuard(KernelCatch::AndStd, [&] {
            object->SetShape(after);
            v.Drawing().m_entities[index].type = typeCode;
            redisplay(v, object);
        }))
        return true;
    // The kernel could not show the new body: the entity goes back to what it was.
    object->SetShape(before);
    v.Drawing().m_entities[index].type = typeBefore;
    // Showing the old body again may fail as well; that result is ignored, since the call reports
    // false either way.
    KernelGuard(KernelCatch::KernelOnly, [&] { redisplay(v, object); });
    return false;
}

int32_t MakeOffsetSolidEntity(CSceneView& v, ControlSite& control, int32_t id, double offset, int jointype)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, v.Drawing().m_entities, object) || object.IsNull())
        return 0;
    const TopoDS_Shape source = object->Shape();
    KernelJob job;
    job.shapes = {source};
    job.numbers = {offset, static_cast<double>(jointype)};
    const TopoDS_Shape shape = GuardedBuild(v, kOffsetSolid, std::move(job));
    const int32_t made = CreateEntity(v, shape, EntityLook::Solid, ENTITY_OFFSET_SOLID);
    // An identifier of 0 means no entity was made, and it must not enter the imported list.
    if (made != 0)
        control.ImportedIdList.push_back(made);
    return made;
}

} // namespace velum
