/*
 * Defines the process-wide command site pointer, null until a site registers.
 */
#include "control/scene/CommandSite.h"

CommandSite* g_pCommandSite = nullptr;
