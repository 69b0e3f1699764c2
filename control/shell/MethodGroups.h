#pragma once
// The automation methods, attached to the dispatch table group by group; each
// group lives with the subsystem that owns its methods.
#include "platform/com/DispatchTable.h"

namespace velum {

void attachLayerMethods(vsys::DispatchTable& table);    // control/scene/LayerMethods.cpp
void attachViewMethods(vsys::DispatchTable& table);     // control/scene/ViewMethods.cpp
void attachDeletionMethods(vsys::DispatchTable& table); // control/modelling/DeletionMethods.cpp

} // namespace velum
