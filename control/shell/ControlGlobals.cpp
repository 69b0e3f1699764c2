/*
 * Defines the control pointer, null until CVelumCtrl::onCreate sets it.
 */
#include "control/shell/ControlGlobals.h"

CVelumCtrl* g_pVelumCtrl = nullptr;
