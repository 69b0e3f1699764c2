#pragma once
// The control members the programs call, by the dispatch identifiers the
// control's contract fixes at build time (member::Sphere is Sphere's). The
// programs never call by name: a control that renumbers its members breaks them.
#include "control/contract/DispatchIds.h"

namespace demos {

namespace member = velum::dispid;

} // namespace demos
