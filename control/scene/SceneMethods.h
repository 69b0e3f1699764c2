#pragma once
// The automation methods of the scene: the layer table and the view window.
#include "control/contract/MethodBinder.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

void bindLayerMethods(MethodBinder& m); // LayerMethods.cpp
void bindViewMethods(MethodBinder& m);  // ViewMethods.cpp

} // namespace velum
