/*
 * Defines the scene's shared values: the handles start null, the numbers and flags at zero.
 */
#include "control/scene/SceneGlobals.h"

Handle(Prs3d_LineAspect) g_hLineAspect;
Handle(Prs3d_PointAspect) g_hPointAspect;
Handle(User_CMPOSITION) g_hTrihedron;
double g_dLastMouseX = 0.0;
double g_dLastMouseY = 0.0;
unsigned char g_bFinishedByClick = 0;
CTrackRectRecord g_trackRect;
COrbitDrag g_orbit;
