#pragma once
// The shape transforms that the interactive move, copy, rotate, scale and mirror commands and
// their mouse-move previews share. Each reads the shape a presentable object holds and fills
// `out` with a transformed copy; the object, the entity table and the display are not touched.
// False, `out` untouched, for an object without a shape or a transform the kernel refuses (a
// scale factor at or below its resolution, a value that is not a number).
#include "control/scene/CSceneView.h"

#include <AIS_Shape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>

namespace velum {

// Translation by (dx, dy, dz).
bool TranslateShape(const Handle(AIS_Shape) & object, double dx, double dy, double dz, TopoDS_Shape& out);
// Rotation by the angle (radians, not converted) about the axis through the centre (a
// command's first point) along the view's working-plane normal.
bool RotateShape(
    const CSceneView& view, const gp_Pnt& centre, const Handle(AIS_Shape) & object, double angle, TopoDS_Shape& out);
// Scaling by the factor about the centre (a command's first point).
bool ScaleShape(const gp_Pnt& centre, const Handle(AIS_Shape) & object, double factor, TopoDS_Shape& out);
// A half turn about the axis (the kernel's mirror in an axis).
bool MirrorShape(const Handle(AIS_Shape) & object, const gp_Ax1& axis, TopoDS_Shape& out);

} // namespace velum
