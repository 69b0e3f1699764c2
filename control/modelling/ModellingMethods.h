#pragma once
// The automation methods of the modelling layer, bound group by group.
#include "control/contract/MethodBinder.h"

namespace velum {

void bindDeletionMethods(MethodBinder& m);  // DeletionMethods.cpp
void bindAttributeMethods(MethodBinder& m); // EditingMethods.cpp: attributes, measures, textures
void bindBooleanMethods(MethodBinder& m);   // EditingMethods.cpp

} // namespace velum
