#pragma once
// The automation methods of the modelling layer, bound group by group.
#include "control/contract/MethodBinder.h"

class ControlSite;

namespace velum {

void bindDeletionMethods(MethodBinder& m); // DeletionMethods.cpp
void bindCurveMethods(MethodBinder& m);    // CurveMethods.cpp
// The buffer and surface methods work on the control's own members, with or
// without a window, so they are bound to the control they belong to.
void bindBufferMethods(MethodBinder& m, ControlSite& control);  // BufferMethods.cpp
void bindSolidMethods(MethodBinder& m);                         // SolidMethods.cpp
void bindSurfaceMethods(MethodBinder& m, ControlSite& control); // SurfaceMethods.cpp
void bindEntityTypeMethod(MethodBinder& m);                     // EntityTypeMethod.cpp
void bindAttributeMethods(MethodBinder& m);                     // EditingMethods.cpp: attributes, measures, textures
void bindBooleanMethods(MethodBinder& m);                       // EditingMethods.cpp
void bindTransformMethods(MethodBinder& m); // EditingMethods.cpp: MoveTo, Copy, Scale, Rotate, Mirror
// Sweeps, faces and lofts (the loft reads the control's section list), and
// the solid modifications (the offset solid joins its imported list).
void bindSweepMethods(MethodBinder& m, ControlSite& control);             // SweepMethods.cpp
void bindSolidModificationMethods(MethodBinder& m, ControlSite& control); // SolidModificationMethods.cpp
void bindOffsetMethod(MethodBinder& m);                                   // OffsetEntity.cpp

} // namespace velum
