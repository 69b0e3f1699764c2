#pragma once
// Process-wide values that belong with the scene view. The working-plane
// rotation (g_dPlaneAngle, g_dPlaneSign) is kept with the plane mapping.
#include "control/geometry/WorkPlaneMapping.h"
#include "control/scene/User_CMPOSITION.h"

#include <Prs3d_LineAspect.hxx>
#include <Prs3d_PointAspect.hxx>

// The shared line aspect that setters, transforms and readers configure and apply.
extern Handle(Prs3d_LineAspect) g_hLineAspect;
// The point aspect of the file readers.
extern Handle(Prs3d_PointAspect) g_hPointAspect;
// The axis marker, made by the first RefreshView.
extern Handle(User_CMPOSITION) g_hTrihedron;
// The last mouse-move pixel.
extern double g_dLastMouseX;
extern double g_dLastMouseY;
