// Offset (DISPID 45) and the mouse offset command's last step.
#include "control/modelling/OffsetEntity.h"
#include "control/scene/ViewMethodBinding.h"

#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/OffsetCurves.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/SceneWindows.h"

#include <TopoDS.hxx>

namespace velum {
namespace {

TopoDS_Shape offsetWire(const KernelJob& job, const Message_ProgressRange&)
{
    // The job carries one shape and eight numbers: type code at 0, distance at 1, side point at 2
    // to 4, work plane normal at 5 to 7. offsetWireOf fills them in this order, so both functions
    // have to change together.
    if (!job.holds(1, 8))
        return {};
    return BuildOffsetWire(job.shapes[0], static_cast<int>(job.numbers[0]), job.numbers[1], gp_Pnt(NumbersAt(job, 2)),
        gp_Dir(NumbersAt(job, 5)));
}

const KernelOperation kOffset("Offset", &offsetWire);

// The offset wire of the source entity and the source's type code; a null wire when refused.
TopoDS_Wire offsetWireOf(CSceneView& view, double distance, int32_t source, const gp_Pnt& side, int& type)
{
    Handle(AIS_Shape) object;
    if (!FindEntityWithType(source, view.Drawing().m_entities, object, type) || object.IsNull())
        return {};
    const TopoDS_Shape shape = object->Shape();
    KernelJob job;
    job.shapes = {shape};
    // A double holds a 32-bit type code exactly, so the cast back in offsetWire loses nothing.
    job.numbers = {static_cast<double>(type), distance};
    AddNumbers(job, side.XYZ());
    AddNumbers(job, view.WorkPlaneNormal().XYZ());
    const TopoDS_Shape made = GuardedBuild(view, kOffset, std::move(job));
    if (made.IsNull() || made.ShapeType() != TopAbs_WIRE)
        return {};
    return TopoDS::Wire(made);
}

} // namespace

int32_t OffsetEntity(CSceneView& view, double distance, int32_t source, const gp_Pnt& side)
{
    int type = ENTITY_NONE;
    const TopoDS_Wire wire = offsetWireOf(view, distance, source, side, type);
    if (wire.IsNull())
        return 0;
    // Passing the source's type code on gives the copy the same kind, so it can itself be offset
    // again.
    return CreateEntity(view, wire, EntityLook::Line, type);
}

int32_t OffsetPickedEntity(double distance, int32_t source, const gp_Pnt& side)
{
    CSceneView* view = g_pSceneView;
    if (!view || view->Display().m_hContext.IsNull())
        return 0;
    // Set only by CreateEntity, so an early return, which leaves just the lambda, still answers 0.
    int32_t made = 0;
    guarded("OffsetPickedEntity", [&] {
        const int32_t id = view->Drawing().CommandEntityId();
        int type = ENTITY_NONE;
        // Without a reserved identifier nothing is built, since the copy has to be registered
        // under it.
        const TopoDS_Wire wire = id == 0 ? TopoDS_Wire() : offsetWireOf(*view, distance, source, side, type);
        if (wire.IsNull())
            return;
        // The copy shows the source's colour, line type and width (its record the layer's).
        const int i = view->Drawing().m_entities.FindFirst(source);
        // The index is not tested again: offsetWireOf has already found this source among the same
        // entities.
        CEntityLook look = LookOfRecord(static_cast<const CEntityArray&>(view->Drawing().m_entities)[i]);
        look.transparency = -1.0;
        Handle(AIS_Shape) object = new AIS_Shape(wire);
        if (!ApplyLookByShapeKind(object, look, view->Display().m_hContext, false))
            return;
        CreationOptions options;
        options.reservedId = id;
        made = CreateEntity(*view, object, EntityLook::Prepared, type, options);
        // The reservation is released only once the entity exists; after a refused offset this
        // function leaves it in place.
        if (made != 0)
            view->Drawing().ReleaseReservation();
    });
    return made;
}

void bindOffsetMethod(MethodBinder& m)
{
    bindViewMethod(m, "Offset", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const std::optional<gp_Pnt> side = ReadPoint(a.variant(2));
        // The arguments are distance, source identifier and side point. An unreadable point or a
        // non-finite distance leaves before the result is set, whereas a refused offset sets it to
        // 0.
        if (!side || !AllFinite(a.r8(0)))
            return;
        r.setI4(OffsetEntity(v, a.r8(0), a.i4(1), *side));
    });
}

} // namespace velum
