#pragma once
// The automation methods of the modelling layer, bound group by group.
#include "control/contract/MethodBinder.h"

namespace velum {

void bindDeletionMethods(MethodBinder& m);  // DeletionMethods.cpp
void bindCurveMethods(MethodBinder& m);     // CurveMethods.cpp
void bindBufferMethods(MethodBinder& m);    // BufferMethods.cpp
void bindSolidMethods(MethodBinder& m);     // SolidMethods.cpp
void bindSurfaceMethods(MethodBinder& m);   // SurfaceMethods.cpp
void bindEntityTypeMethod(MethodBinder& m); // EntityTypeMethod.cpp

} // namespace velum
