/*
 * Defines the process-wide control pointer, null until a control registers itself.
 */
#include "control/scene/ControlSite.h"

ControlSite* g_pControlSite = nullptr;
