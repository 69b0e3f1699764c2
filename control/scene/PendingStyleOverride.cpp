/*
 * Defines the one process-wide pending style, which starts with nothing pending.
 */
#include "control/scene/PendingStyleOverride.h"

CPendingStyle PendingStyleOverride;
