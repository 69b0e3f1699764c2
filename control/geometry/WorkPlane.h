#pragma once
// The working plane of the mouse commands: the standard view last chosen is
// also the plane new geometry lies in. Pure functions of the working-plane code.
#include <V3d_TypeOfOrientation.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

enum WorkPlaneCode {
    WP_TOP = 0,
    WP_BOTTOM = 1,
    WP_LEFT = 2,
    WP_RIGHT = 3,
    WP_FRONT = 4,
    WP_BACK = 5,
    WP_AXO_XPOS_YNEG = 6,
    WP_AXO_XNEG_YNEG = 7,
    WP_AXO_XPOS_YPOS = 8,
    WP_AXO_XNEG_YPOS = 9,
};

// The working-plane code a SetViewCondition argument selects: con 1 to 10
// give codes 0 to 9; every other argument gives the top view.
int WorkPlaneCodeOfCondition(int con);

// The kernel orientation of a code's standard view (the top view for codes
// outside 0 to 9).
V3d_TypeOfOrientation WorkPlaneOrientation(int code);

// The normal of circles, arcs, ellipses and rotations in the working plane.
// Axonometric codes and unknown values work in the top plane.
gp_Dir WorkPlaneNormal(int code);

// The extrusion vector of length h (signed) of the box and cylinder commands.
// It points toward the eye for the six standard views: for front and back it
// is opposite to the normal.
gp_Vec WorkPlaneVector(int code, double h);
