#include "control/scene/SceneGlobals.h"

Handle(Prs3d_LineAspect) g_hLineAspect;
Handle(Prs3d_PointAspect) g_hPointAspect;
Handle(User_CMPOSITION) g_hTrihedron;
double g_dLastMouseX = 0.0;
double g_dLastMouseY = 0.0;
