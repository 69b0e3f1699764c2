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

} // namespace

int32_t MakePrismEntity(CSceneView& v, int32_t ent, const gp_Vec& extrusion, const CreationOptions& options)
{
    v.Drawing().m_bCarryTexture = 0;
    const TopoDS_Shape profile = shapeOf(v, ent);
    if (profile.IsNull())
        return 0;
    const TopoDS_Shape shape = GuardedBuild(
        v, "Prism", {profile}, [&](const Message_ProgressRange&) { return BuildPrismShape(profile, extrusion); });
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_PRISM, options);
}

int32_t MakeRevolEntity(CSceneView& v, int32_t ent, int32_t axis, const CreationOptions& options)
{
    const TopoDS_Shape profile = shapeOf(v, ent);
    const TopoDS_Shape axisShape = profile.IsNull() ? TopoDS_Shape() : shapeOf(v, axis);
    if (profile.IsNull() || axisShape.IsNull())
        return 0;
    const TopoDS_Shape shape = GuardedBuild(v, "Revol", {profile, axisShape},
        [&](const Message_ProgressRange&) { return BuildRevolShape(profile, axisShape); });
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
    const TopoDS_Shape spineShape = path->Shape(), profileShape = section->Shape();
    // The kernel's pipe takes no progress range: only the child's time limit holds it.
    const TopoDS_Shape shape = GuardedBuild(v, "Pipe", {spineShape, profileShape},
        [&](const Message_ProgressRange&) { return BuildPipeShape(spineShape, profileShape, centre); });
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_PIPE, options);
}

int32_t MakeFaceEntity(CSceneView& v, int32_t ent, bool deleteWire, bool requireClosed, const CreationOptions& options)
{
    const TopoDS_Shape face = BuildFaceShape(shapeOf(v, ent), requireClosed);
    const int32_t id = CreateEntity(v, face, EntityLook::Solid, ENTITY_FACE, options);
    if (id != 0 && deleteWire)
        Delete(v, ent);
    return id;
}

int32_t MakeLoftEntity(
    CSceneView& v, const std::vector<int32_t>& sections, bool solid, bool ruled, const CreationOptions& options)
{
    std::vector<TopoDS_Shape> wires, operands;
    wires.reserve(sections.size());
    for (int32_t id : sections) {
        wires.push_back(shapeOf(v, id));
        if (IsWireShape(wires.back()))
            operands.push_back(wires.back());
    }
    const TopoDS_Shape shape = GuardedBuild(v, "ThruSections", operands,
        [&](const Message_ProgressRange& range) { return BuildLoftShape(wires, solid, ruled, range); });
    return CreateEntity(v, shape, EntityLook::Solid, ENTITY_LOFT, options);
}

} // namespace velum
