#include "control/modelling/TransformMethods.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/EntityLookup.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_ShadingAspect.hxx>
#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <optional>

namespace velum {
namespace {

bool finite(const gp_XYZ& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }

// The unit direction of a vector argument; empty for one the kernel refuses (length at most its
// resolution) or one that is not finite.
std::optional<gp_Dir> directionOf(const gp_XYZ& v)
{
    if (!finite(v) || !(v.Modulus() > gp::Resolution()))
        return std::nullopt;
    return gp_Dir(v);
}

// The shape held by the entity's object, transformed (copy flag false); null when the kernel
// gives nothing or the result reaches past the drawing's bounds (a box scaled by 1e300 is never
// meshed for display).
TopoDS_Shape transformed(const TopoDS_Shape& shape, const gp_Trsf& trsf)
{
    return KernelGuardValue(KernelCatch::KernelOnly, [&] {
        BRepBuilderAPI_Transform t(shape, trsf, false);
        if (!t.IsDone() || !WithinModelBounds(t.Shape()))
            return TopoDS_Shape();
        return t.Shape();
    });
}

struct Source {
    Handle(AIS_Shape) object;
    CENTITYRECORD record;
};

// The entity as the lookup by identifier finds it (the lookup loads the carried texture).
std::optional<Source> lookUp(CSceneView& view, int32_t id)
{
    Source s;
    int index = -1;
    if (!FindEntityWithIndex(id, view.Drawing().m_entities, s.object, index) || s.object.IsNull() ||
        s.object->Shape().IsNull())
        return std::nullopt;
    s.record = static_cast<const CEntityArray&>(view.Drawing().m_entities)[index];
    return s;
}

// The record's look on an object that holds a new shape, then a redisplay (viewer updated). A
// textured object keeps its texture look; a record whose values the kernel does not draw leaves
// the object's look as it was.
void reapplyLook(CSceneView& view, const Handle(AIS_Shape) & object, const CENTITYRECORD& record)
{
    const Handle(AIS_InteractiveContext)& context = view.Display().m_hContext;
    if (!record.textured)
        ApplyLookByShapeKind(object, LookOfRecord(record), context, false);
    if (!context.IsNull())
        context->Redisplay(object, true, false);
}

template <class MakeTrsf> int32_t transformInPlace(CSceneView& view, int32_t id, MakeTrsf&& makeTrsf)
{
    const std::optional<Source> s = lookUp(view, id);
    if (!s)
        return 0;
    const std::optional<gp_Trsf> trsf = makeTrsf();
    if (!trsf)
        return 0;
    const TopoDS_Shape before = s->object->Shape();
    // A scaled body is meshed anew for display: that mesh runs in the guarded path.
    const TopoDS_Shape after = GuardedDisplayMesh(view, transformed(before, *trsf));
    if (after.IsNull())
        return 0;
    if (!KernelGuard(KernelCatch::KernelOnly, [&] {
            s->object->Set(after);
            reapplyLook(view, s->object, s->record);
        })) {
        s->object->Set(before);
        if (!view.Display().m_hContext.IsNull())
            view.Display().m_hContext->Redisplay(s->object, true, false);
        return 0;
    }
    return id;
}

// A new presentation of the shape with the source's look: textured like the source (its file,
// six values and material), or plain with the source's colour, line type, width and
// transparency by the shape's kind. Null when the texture cannot be read any more.
Handle(AIS_Shape) presentLike(CSceneView& view, const Source& s, const TopoDS_Shape& shape)
{
    if (s.record.textured) {
        view.Drawing().m_carryMapping = s.record.mapping;
        Handle(AIS_TexturedShape) t = MakeTexturedShape(shape, s.record.textureFile, s.record.mapping);
        if (!t.IsNull() && s.object->HasMaterial())
            t->SetMaterial(s.object->Attributes()->ShadingAspect()->Material());
        return t;
    }
    Handle(AIS_Shape) plain = new AIS_Shape(shape);
    ApplyLookByShapeKind(plain, LookOfRecord(s.record), view.Display().m_hContext, false);
    return plain;
}

template <class MakeTrsf> int32_t copyEntity(CSceneView& view, int32_t id, MakeTrsf&& makeTrsf)
{
    const std::optional<Source> s = lookUp(view, id);
    if (!s)
        return 0;
    const std::optional<gp_Trsf> trsf = makeTrsf();
    if (!trsf)
        return 0;
    const TopoDS_Shape shape = GuardedDisplayMesh(view, transformed(s->object->Shape(), *trsf));
    if (shape.IsNull())
        return 0;
    const Handle(AIS_Shape) copy = presentLike(view, *s, shape);
    if (copy.IsNull())
        return 0;
    // The texture the source's lookup carried goes with the copy, and so does its transparency.
    CreationOptions options;
    options.keepCarriedTexture = true;
    options.transparency = s->record.transparency;
    if (CreateEntity(view, copy, EntityLook::Prepared, s->record.type, options) == 0)
        return 0;
    // The record tells what the copy shows, whatever layer is current.
    CENTITYRECORD& r = view.Drawing().m_entities[view.Drawing().m_entities.GetSize() - 1];
    r.color = s->record.color;
    r.lineType = s->record.lineType;
    r.width = s->record.width;
    return view.Drawing().NextId();
}

} // namespace

int32_t MoveTo(CSceneView& view, int32_t id, const gp_Pnt& from, const gp_Pnt& to)
{
    return transformInPlace(view, id, [&]() -> std::optional<gp_Trsf> {
        if (!finite(from.XYZ()) || !finite(to.XYZ()))
            return std::nullopt;
        gp_Trsf t;
        t.SetTranslation(from, to);
        return t;
    });
}

int32_t Scale(CSceneView& view, int32_t id, const gp_Pnt& centre, double factor)
{
    return transformInPlace(view, id, [&]() -> std::optional<gp_Trsf> {
        if (!finite(centre.XYZ()) || !std::isfinite(factor) || !(std::fabs(factor) > gp::Resolution()))
            return std::nullopt;
        gp_Trsf t;
        t.SetScale(centre, factor);
        return t;
    });
}

int32_t Rotate(CSceneView& view, int32_t id, const gp_Pnt& centre, const gp_XYZ& vec, double angleDegrees)
{
    return transformInPlace(view, id, [&]() -> std::optional<gp_Trsf> {
        const std::optional<gp_Dir> dir = directionOf(vec);
        if (!dir || !finite(centre.XYZ()) || !std::isfinite(angleDegrees))
            return std::nullopt;
        gp_Trsf t;
        t.SetRotation(gp_Ax1(centre, *dir), angleDegrees * kDegreesToRadians);
        return t;
    });
}

int32_t Copy(CSceneView& view, int32_t id, const gp_Pnt& from, const gp_Pnt& to)
{
    return copyEntity(view, id, [&]() -> std::optional<gp_Trsf> {
        if (!finite(from.XYZ()) || !finite(to.XYZ()))
            return std::nullopt;
        gp_Trsf t;
        t.SetTranslation(from, to);
        return t;
    });
}

int32_t Mirror(CSceneView& view, int32_t id, const gp_Pnt& centre, const gp_XYZ& vec)
{
    return copyEntity(view, id, [&]() -> std::optional<gp_Trsf> {
        const std::optional<gp_Dir> dir = directionOf(vec);
        if (!dir || !finite(centre.XYZ()))
            return std::nullopt;
        gp_Trsf t;
        t.SetMirror(gp_Ax1(centre, *dir));
        return t;
    });
}

bool Delete(CSceneView& view, int32_t id) { return RemoveEntityById(id, view.Drawing().m_entities); }

} // namespace velum
