// Automation methods that change the body of an entity: Fillet3DSolid,
// Chamfer3DSolid and Draft3DSolid in place (same identifier, record and
// presentable object; a new shape and type code), Offset3DSolid as a new
// entity whose identifier also joins the control's imported list.
#include "control/geometry/PointArgument.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/ModifiedShapes.h"
#include "control/modelling/SolidModification.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {
namespace {

// Operations are plain functions without captures, so everything they need travels in the job. The
// numbers sit in the order in which the binding below lists them.
TopoDS_Shape fillet(const KernelJob& job, const Message_ProgressRange& range)
{
    if (!job.holds(1, 2))
        return {};
    return BuildFilletShape(job.shapes[0], job.numbers[0], static_cast<int>(job.numbers[1]), range);
}

TopoDS_Shape chamfer(const KernelJob& job, const Message_ProgressRange& range)
{
    // One shape and one number, the value passed as the method's second argument.
    return job.holds(1, 1) ? BuildChamferShape(job.shapes[0], job.numbers[0], range) : TopoDS_Shape();
}

TopoDS_Shape draft(const KernelJob& job, const Message_ProgressRange& range)
{
    if (!job.holds(1, 4))
        return {};
    // The first number is the draft value; the direction's three components start at index 1.
    return BuildDraftShape(job.shapes[0], job.numbers[0], gp_Dir(NumbersAt(job, 1)), range);
}

const KernelOperation kFillet("Fillet3DSolid", &fillet);
const KernelOperation kChamfer("Chamfer3DSolid", &chamfer);
const KernelOperation kDraft("Draft3DSolid", &draft);

} // namespace

using vsys::CallArgs;
using vsys::CallResult;

// control is captured by reference for Offset3DSolid, so it must outlive the bound methods.
void bindSolidModificationMethods(MethodBinder& m, ControlSite& control)
{
    bindViewMethod(m, "Fillet3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        // The cast to double is needed: a braced list does not accept an implicit conversion from
        // an integer variable.
        r.setBool(ModifyEntityInPlace(v, a.i4(0), ENTITY_FILLET, kFillet, {a.r8(1), static_cast<double>(a.i2(2))}));
    });
    bindViewMethod(m, "Chamfer3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setBool(ModifyEntityInPlace(v, a.i4(0), ENTITY_CHAMFER, kChamfer, {a.r8(1)}));
    });
    bindViewMethod(m, "Draft3DSolid", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const std::optional<gp_Dir> direction = ReadVector(a.variant(2));
        // A refused vector ends the call before the entity is looked up, with r not set here.
        if (!direction)
            return;
        // The direction is already of unit length, so rebuilding a gp_Dir from its components in
        // draft cannot meet a zero vector.
        r.setBool(ModifyEntityInPlace(
            v, a.i4(0), ENTITY_DRAFT, kDraft, {a.r8(1), direction->X(), direction->Y(), direction->Z()}));
    });
    bindViewMethod(m, "Offset3DSolid", [&control](const CallArgs& a, CallResult& r, CSceneView& v) {
        // The result is the new entity's identifier, or 0, rather than a truth value as in the
        // three methods above.
        r.setI4(MakeOffsetSolidEntity(v, control, a.i4(0), a.r8(1), a.i2(2)));
    });
}

} // namespace velum
