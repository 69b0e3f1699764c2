/*
 * Translates a working-plane code into a view orientation, a normal and an extrusion vector, each
 * through its own switch, so a new code has to be considered in all three.
 */
#include "control/geometry/WorkPlane.h"

// Condition 5 gives code 4, the front view; 0 and 11 both give the top view.
int WorkPlaneCodeOfCondition(int con) { return con >= 1 && con <= 10 ? con - 1 : WP_TOP; }

V3d_TypeOfOrientation WorkPlaneOrientation(int code)
{
    switch (code) {
    case WP_BOTTOM: return V3d_Zneg;
    case WP_LEFT: return V3d_Xneg;
    case WP_RIGHT: return V3d_Xpos;
    case WP_FRONT: return V3d_Yneg;
    case WP_BACK: return V3d_Ypos;
    case WP_AXO_XPOS_YNEG: return V3d_XposYnegZpos;
    case WP_AXO_XNEG_YNEG: return V3d_XnegYnegZpos;
    case WP_AXO_XPOS_YPOS: return V3d_XposYposZpos;
    case WP_AXO_XNEG_YPOS: return V3d_XnegYposZpos;
    case WP_TOP:
    default: return V3d_Zpos;
    }
}

gp_Dir WorkPlaneNormal(int code)
{
    switch (code) {
    case WP_BOTTOM: return gp_Dir(0.0, 0.0, -1.0);
    case WP_LEFT: return gp_Dir(-1.0, 0.0, 0.0);
    case WP_RIGHT: return gp_Dir(1.0, 0.0, 0.0);
    case WP_FRONT: return gp_Dir(0.0, 1.0, 0.0);
    case WP_BACK: return gp_Dir(0.0, -1.0, 0.0);
    default: return gp_Dir(0.0, 0.0, 1.0);
    }
}

// Not simply the normal times h: for WP_FRONT and h = 10 this is (0, -10, 0), while
// WorkPlaneNormal gives (0, 1, 0).
gp_Vec WorkPlaneVector(int code, double h)
{
    switch (code) {
    case WP_BOTTOM: return gp_Vec(0.0, 0.0, -h);
    case WP_LEFT: return gp_Vec(-h, 0.0, 0.0);
    case WP_RIGHT: return gp_Vec(h, 0.0, 0.0);
    case WP_FRONT: return gp_Vec(0.0, -h, 0.0);
    case WP_BACK: return gp_Vec(0.0, h, 0.0);
    default: return gp_Vec(0.0, 0.0, h);
    }
}
