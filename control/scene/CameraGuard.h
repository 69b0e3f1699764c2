#pragma once
// The view's camera kept usable. A step that moves the camera is run here;
// when it fails (the kernel's near/far check raises inside a fit), or leaves a
// camera that can no longer be drawn (no depth range fits the scene) or turn
// pixels into model points (values that are not finite, in double or in the
// float form the driver draws with), the camera it had before is put back and
// the refusal is reported on stderr in the control's own words.
#include <V3d_View.hxx>

#include <functional>

namespace velum {

bool IsUsableCamera(const Handle(V3d_View) & view);

// True when the step ran and the camera it left is usable; false, with the
// camera as it was, otherwise (and for a null view).
bool MoveCamera(const char* what, const Handle(V3d_View) & view, const std::function<void()>& step);

} // namespace velum
