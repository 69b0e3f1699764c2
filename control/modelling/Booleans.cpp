#include "control/modelling/Booleans.h"

#include "control/modelling/CreationPipeline.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/EntityLookup.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include <memory>

namespace velum {
namespace {

using Op = BooleanOp;

struct Operand {
    TopoDS_Shape shape;
    bool accounted = true; // the result takes in everything the entity shows
};

// The entity's shape as it is; a compound's solids are fused in the guarded
// work (solidOf), and one without any is refused here.
bool prepare(const Handle(AIS_Shape) & object, Operand& out)
{
    if (object.IsNull() || object->Shape().IsNull() || !TakesShadedLook(object->Shape().ShapeType()))
        return false;
    const TopoDS_Shape& shape = object->Shape();
    out.shape = shape;
    if (shape.ShapeType() != TopAbs_COMPOUND)
        return true;
    out.accounted = !HasPartsOutsideSolids(shape);
    return TopExp_Explorer(shape, TopAbs_SOLID).More();
}

TopoDS_Shape solidOf(const TopoDS_Shape& shape)
{
    return shape.ShapeType() == TopAbs_COMPOUND ? FuseAllSolids(shape) : shape;
}

TopoDS_Shape run(Op op, const TopoDS_Shape& a, const TopoDS_Shape& b, const Message_ProgressRange& range)
{
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo;
    switch (op) {
    case Op::Fuse: algo = std::make_unique<BRepAlgoAPI_Fuse>(a, b, range); break;
    case Op::Cut: algo = std::make_unique<BRepAlgoAPI_Cut>(a, b, range); break;
    case Op::Common: algo = std::make_unique<BRepAlgoAPI_Common>(a, b, range); break;
    }
    if (!algo->IsDone() || algo->HasErrors())
        return TopoDS_Shape();
    return algo->Shape();
}

template <Op op> TopoDS_Shape boolean(const KernelJob& job, const Message_ProgressRange& range)
{
    return job.holds(2, 0) ? run(op, solidOf(job.shapes[0]), solidOf(job.shapes[1]), range) : TopoDS_Shape();
}

const KernelOperation kFuse("Union", &boolean<Op::Fuse>);
const KernelOperation kCut("Subtract", &boolean<Op::Cut>);
const KernelOperation kCommon("Intersect", &boolean<Op::Common>);

// Both measures must be negligible: a result made only of faces may have no volume but still has
// area, while an empty compound measures 0 in both.
bool isEmpty(const TopoDS_Shape& shape)
{
    GProp_GProps volume, area;
    BRepGProp::VolumeProperties(shape, volume, false);
    BRepGProp::SurfaceProperties(shape, area);
    return volume.Mass() <= kEmptyBooleanMeasure && area.Mass() <= kEmptyBooleanMeasure;
}

} // namespace

// Solids A, B and C become (A+B)+C. One solid comes back unchanged and none gives a null shape, so
// a failed fusion throws to stay distinct from that case.
TopoDS_Shape FuseAllSolids(const TopoDS_Shape& shape)
{
    TopoDS_Shape running;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
        if (running.IsNull()) {
            running = e.Current();
            continue;
        }
        BRepAlgoAPI_Fuse fuse(running, e.Current());
        if (!fuse.IsDone() || fuse.HasErrors())
            throw Standard_Failure("FuseAllSolids: a fusion failed");
        running = fuse.Shape();
    }
    return running;
}

bool HasPartsOutsideSolids(const TopoDS_Shape& shape)
{
    // Each explorer stops at the kind it avoids, so it finds only the pieces outside of it.
    return TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More() ||
        TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() ||
        TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More();
}

int32_t RunBoolean(CSceneView& view, BooleanOp op, int32_t ent1, int32_t ent2, const std::optional<int32_t>& reservedId,
    BooleanRefusal* why)
{
    BooleanRefusal unused = BooleanRefusal::None;
    BooleanRefusal& refusal = why ? *why : unused;
    const auto refuse = [&refusal](BooleanRefusal r) {
        refusal = r;
        return 0;
    };
    refusal = BooleanRefusal::None;
    if (ent1 == ent2)
        return refuse(BooleanRefusal::SameOperand);
    if (view.Display().m_hContext.IsNull())
        return refuse(BooleanRefusal::Registration);
    Handle(AIS_Shape) o1, o2;
    if (!FindEntity(ent1, view.Drawing().m_entities, o1) || !FindEntity(ent2, view.Drawing().m_entities, o2))
        return refuse(BooleanRefusal::NoEntity);
    Operand a, b;
    if (!prepare(o1, a) || !prepare(o2, b))
        return refuse(BooleanRefusal::OperandKind);
    KernelJob job;
    job.shapes = {a.shape, b.shape};
    const TopoDS_Shape result = GuardedBuild(view,
        op == Op::Fuse      ? kFuse
            : op == Op::Cut ? kCut
                            : kCommon,
        std::move(job));
    if (result.IsNull())
        return refuse(BooleanRefusal::NotDone);
    if (op != Op::Fuse && isEmpty(result))
        return refuse(BooleanRefusal::Empty);

    // The shaded look in the current layer's colour, untextured: the operand lookups carried the
    // second operand's texture, and the pipeline clears it.
    const int type = op == Op::Fuse ? ENTITY_UNION : op == Op::Cut ? ENTITY_SUBTRACTION : ENTITY_INTERSECTION;
    // One redraw shows the result and the operands gone together.
    CreationOptions options;
    options.reservedId = reservedId;
    options.updateViewer = false;
    const int32_t id = CreateEntity(view, result, EntityLook::Solid, type, options);
    if (id == 0)
        return refuse(BooleanRefusal::Registration);
    if (a.accounted && b.accounted) {
        view.DeleteEntityById(ent1, false);
        view.DeleteEntityById(ent2, false);
    }
    view.Display().m_hContext->UpdateCurrentViewer();
    return id;
}

int32_t Union(CSceneView& view, int32_t ent1, int32_t ent2) { return RunBoolean(view, Op::Fuse, ent1, ent2); }
int32_t Subtract(CSceneView& view, int32_t ent1, int32_t ent2) { return RunBoolean(view, Op::Cut, ent1, ent2); }
int32_t Intersect(CSceneView& view, int32_t ent1, int32_t ent2) { return RunBoolean(view, Op::Common, ent1, ent2); }

} // namespace velum
