#pragma once
// The automation methods of the text layer: Text (2D outline text) and
// Text3D (faces or solids of the outlines).
#include "control/contract/MethodBinder.h"

#include <string>

namespace velum {

void bindTextMethods(MethodBinder& m); // TextMethods.cpp

// True when the face is one of the control's listed font names, letter case
// ignored; false without a control.
bool IsListedFontName(const std::string& face);

} // namespace velum
