/*
 * Applies a translation, rotation, scaling or mirror to the shape an object holds. The public
 * functions differ only in the small callable that sets up the transformation; the shared template
 * checks the object, runs that callable and the kernel under one guard, and writes the result
 * last.
 */
#include "control/modelling/ShapeTransforms.h"

#include "control/kernel/KernelGuard.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <gp.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace velum {
namespace {

// build fills the transformation and returns false to refuse. It runs inside the guard, so a
// kernel exception raised while setting it up is caught like one from the transform itself.
template <class Build> bool transform(const Handle(AIS_Shape) & object, TopoDS_Shape& out, Build&& build)
{
    if (object.IsNull() || object->Shape().IsNull())
        return false;
    return KernelGuardValue(KernelCatch::KernelOnly, [&] {
        gp_Trsf trsf;
        if (!build(trsf))
            return false;
        // The false asks for no forced copy of the geometry: a rigid motion only gives the result
        // a new location, and it goes on sharing curves and surfaces with the source.
        BRepBuilderAPI_Transform t(object->Shape(), trsf, false);
        if (!t.IsDone())
            return false;
        out = t.Shape();
        return true;
    });
}

} // namespace

bool TranslateShape(const Handle(AIS_Shape) & object, double dx, double dy, double dz, TopoDS_Shape& out)
{
    return transform(object, out, [&](gp_Trsf& t) {
        if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz))
            return false;
        t.SetTranslation(gp_Vec(dx, dy, dz));
        return true;
    });
}

bool RotateShape(
    const CSceneView& view, const gp_Pnt& centre, const Handle(AIS_Shape) & object, double angle, TopoDS_Shape& out)
{
    return transform(object, out, [&](gp_Trsf& t) {
        if (!std::isfinite(angle))
            return false;
        // The sense of a positive angle follows the right-hand rule about the normal: with the
        // normal +Z and the centre at the origin, pi/2 takes (1,0,0) to (0,1,0).
        t.SetRotation(gp_Ax1(centre, view.WorkPlaneNormal()), angle);
        return true;
    });
}

bool ScaleShape(const gp_Pnt& centre, const Handle(AIS_Shape) & object, double factor, TopoDS_Shape& out)
{
    return transform(object, out, [&](gp_Trsf& t) {
        if (!std::isfinite(factor))
            return false;
        t.SetScale(centre, factor);
        return true;
    });
}

bool MirrorShape(const Handle(AIS_Shape) & object, const gp_Ax1& axis, TopoDS_Shape& out)
{
    return transform(object, out, [&](gp_Trsf& t) {
        // About the X axis the point (1,2,3) goes to (1,-2,-3). Being a rotation, this keeps the
        // shape's handedness, unlike a mirror in a plane.
        t.SetMirror(axis);
        return true;
    });
}

} // namespace velum
