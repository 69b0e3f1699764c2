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

// Set by the step that finishes a command, so that the button-up of the same
// click selects nothing; the next left button-up in CMD_IDLE consumes it, the
// right button-up and a command finished by typed input clear it.
extern unsigned char g_bFinishedByClick;

// The rubber rectangle last handled by DrawTrackRect, in window pixels
// (normalised), and whether it is on the screen now.
struct CTrackRectRecord {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool onScreen = false;
    int style = 0;
};
extern CTrackRectRecord g_trackRect;

// The orbit drag: accumulated angles about Z and X, the previous pixel, the
// rotation centre.
struct COrbitDrag {
    double angleZ = 0.0;
    double angleX = 0.0;
    double lastX = 0.0;
    double lastY = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
};
extern COrbitDrag g_orbit;
