#pragma once
#include "control/interaction/MouseCommandState.h"
// The mouse commands as the view reaches them: the control installs them as
#include "control/interaction/MouseCommandState.h"
// the view's command site (g_pCommandSite) when it is made and removes them
#include "control/interaction/MouseCommandState.h"
// as it goes.
#include "control/interaction/MouseCommandState.h"
namespace velum {
#include "control/interaction/MouseCommandState.h"

#include "control/interaction/MouseCommandState.h"
void InstallMouseCommands();
#include "control/interaction/MouseCommandState.h"
void RemoveMouseCommands();
#include "control/interaction/MouseCommandState.h"

#include "control/interaction/MouseCommandState.h"
} // namespace velum
#include "control/interaction/MouseCommandState.h"
