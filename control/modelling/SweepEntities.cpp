#include "control/modelling/SweepEntities.h"

#include "control/modelling/GuardedBuild.h"
#include "control/modelling/SweepShapes.h"
#include "control/modelling/TransformMethods.h"
#include "control/scene/EntityLookup.h"

namespace velum {
namespace {

// The shape of the entity, or a null shape when no entity has the identifier.
TopoDS_Shape shapeOf(CSceneView& v, int32_t id)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, v.Drawing().m_entities, object) || object.IsNull())
        return {};
    return object->Shape();
}

TopoDS_Shape prism(const KernelJob& job, const Message_ProgressRange&)
{
    return job.holds(1, 3) ? BuildPrismShape(job.shapes[0], gp_Vec(NumbersAt(job, 0))) : TopoDS_Shape();
}

TopoDS_Shape revol(const KernelJob& job, const Message_ProgressRange&)
{
    return job.holds(2, 0) ? BuildRevolShape(job.shapes[0], job.shapes[1]) : TopoDS_Shape();
}

// The kernel's pipe takes no progress range: only the worker's time limit holds it.
TopoDS_Shape pipe(const KernelJob& job, const Message_ProgressRange&)
{
    return job.holds(2, 3) ? BuildPipeShape(job.shapes[0], job.shapes[1], gp_Pnt(NumbersAt(job, 0))) : TopoDS_Shape();
}

// The job: the section wires, then whether the loft is solid and whether it is ruled.
TopoDS_Shape loft(const KernelJob& job, const Message_ProgressRange& range)
{
    if (job.numbers.size() != 2)
        return {};
    return BuildLoftShape(job.shapes, job.numbers[0] != 0.0, job.numbers[1] != 0.0, range);
}

// The mesher's check of a face filled into some wires grows without end, so
// the face is made and meshed in the worker like the sweeps. The job: the
// wire, then whether it must be closed.
TopoDS_Shape face(const KernelJob& job, const Message_ProgressRange&)
{
    return job.holds(1, 1) ? BuildFaceShape(job.shapes[0], job.numbers[0] != 0.0) : TopoDS_Shape();
}

const KernelOperation kPrism("Prism", &prism);
const KernelOperation kRevol("Revol", &revol);
const KernelOperation kPipe("Pipe", &pipe);
const KernelOperation kLoft("ThruSections", &loft);
const KernelOperation kFace("EntToFace", &face);

KernelJob jobOf(std::vector<TopoDS_Shape> shapes, std::vector<double> numbers = {})
{
    KernelJob job;
    job.shapes = std::move(shapes);
    job.numbers = std::move(numbers);
    return job;
}

} // namespace

int32_t MakePrismEntity(CSceneView& v, int32_t ent, const gp_Vec& extrusion, const CreationOptions& options)
{
    v.Drawing().m_bCarryTexture = 0;
    const TopoDS_Shape profile = shapeOf(v, ent);
    if (profile.IsNull())
        return 0;
    const TopoDS_Shape shape = GuardedBuild(v, kPrism, jobOf({profile}, {extrusion.X(), extrusion.Y(), extrusion.Z()}));
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_PRISM, options);
}

int32_t MakeRevolEntity(CSceneView& v, int32_t ent, int32_t axis, const CreationOptions& options)
{
    const TopoDS_Shape profile = shapeOf(v, ent);
    const TopoDS_Shape axisShape = profile.IsNull() ? TopoDS_Shape() : shapeOf(v, axis);
    if (profile.IsNull() || axisShape.IsNull())
        return 0;
    const TopoDS_Shape shape = GuardedBuild(v, kRevol, jobOf({profile, axisShape}));
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_REVOL, options);
}

int32_t MakePipeEntity(CSceneView& v, int32_t spine, int32_t profile, const CreationOptions& options)
{
    Handle(AIS_Shape) path, section;
    if (!FindEntity(spine, v.Drawing().m_entities, path) || !FindEntity(profile, v.Drawing().m_entities, section) ||
        path.IsNull() || section.IsNull() || !IsWireShape(path->Shape()))
        return 0;
    // The centre of the box the profile's presentation holds for its shape.
    const gp_Pnt centre = BoxCentreOf(section->BoundingBox());
    const TopoDS_Shape shape =
        GuardedBuild(v, kPipe, jobOf({path->Shape(), section->Shape()}, {centre.X(), centre.Y(), centre.Z()}));
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_PIPE, options);
}

int32_t MakeFaceEntity(CSceneView& v, int32_t ent, bool deleteWire, bool requireClosed, const CreationOptions& options)
{
    const TopoDS_Shape wire = shapeOf(v, ent);
    if (wire.IsNull())
        return 0;
    const TopoDS_Shape face = GuardedBuild(v, kFace, jobOf({wire}, {requireClosed ? 1.0 : 0.0}));
    const int32_t id = CreateEntity(v, face, EntityLook::Solid, ENTITY_FACE, options);
    if (id != 0 && deleteWire)
        Delete(v, ent);
    return id;
}

int32_t MakeLoftEntity(
    CSceneView& v, const std::vector<int32_t>& sections, bool solid, bool ruled, const CreationOptions& options)
{
    // The loft skips sections that are not wires; only the wires travel.
    std::vector<TopoDS_Shape> wires;
    for (int32_t id : sections) {
        const TopoDS_Shape s = shapeOf(v, id);
        if (IsWireShape(s))
            wires.push_back(s);
    }
    const TopoDS_Shape shape = GuardedBuild(v, kLoft, jobOf(wires, {solid ? 1.0 : 0.0, ruled ? 1.0 : 0.0}));
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_LOFT, options);
}

} // namespace velum
