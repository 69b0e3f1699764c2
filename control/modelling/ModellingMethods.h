#pragma once
// The automation methods of the modelling layer, bound group by group.
#include "control/contract/MethodBinder.h"

namespace velum {

void bindDeletionMethods(MethodBinder& m); // DeletionMethods.cpp

} // namespace velum
