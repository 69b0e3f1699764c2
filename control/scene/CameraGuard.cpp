#include "control/scene/CameraGuard.h"

#include "control/kernel/KernelGuard.h"
#include "control/scene/MethodGuard.h"

#include <Graphic3d_CView.hxx>
#include <Graphic3d_Camera.hxx>

#include <cmath>
#include <cstdio>

namespace velum {
namespace {

bool finite(const gp_XYZ& v) { return std::isfinite(v.X()) && std::isfinite(v.Y()) && std::isfinite(v.Z()); }

template <class Matrix> bool finite(const Matrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.GetValue(r, c)))
                return false;
    return true;
}

bool usable(const Handle(V3d_View) & view)
{
    const Handle(Graphic3d_Camera)& camera = view->Camera();
    if (camera.IsNull())
        return false;
    if (!finite(camera->Eye().XYZ()) || !finite(camera->Center().XYZ()) || !finite(camera->Up().XYZ()) ||
        !finite(camera->Direction().XYZ()))
        return false;
    // A fit of a flat scene may put the eye on the target: the direction is kept apart.
    const double distance = camera->Distance(), scale = camera->Scale();
    if (!std::isfinite(distance) || !(distance >= 0.0) || !std::isfinite(scale) || !(scale > 0.0))
        return false;
    if (!finite(camera->OrientationMatrix()) || !finite(camera->ProjectionMatrix()) ||
        !finite(camera->OrientationMatrixF()) || !finite(camera->ProjectionMatrixF()))
        return false;
    // A redraw fits the depth range to the scene; try that on a copy.
    Handle(Graphic3d_Camera) trial = new Graphic3d_Camera(camera);
    const Handle(Graphic3d_CView)& cview = view->View();
    if (!cview.IsNull())
        trial->ZFitAll(1.0, cview->MinMaxValues(false), cview->MinMaxValues(true));
    if (!std::isfinite(trial->ZNear()) || !std::isfinite(trial->ZFar()))
        return false;
    // The centre of the window as a model point.
    Standard_Integer w = 0, h = 0;
    if (!view->Window().IsNull())
        view->Window()->Size(w, h);
    double x = 0, y = 0, z = 0;
    view->Convert(w / 2, h / 2, x, y, z);
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

} // namespace

bool IsUsableCamera(const Handle(V3d_View) & view)
{
    if (view.IsNull())
        return false;
    return KernelGuardValue(KernelCatch::AndStd, [&] { return usable(view); });
}

bool MoveCamera(const char* what, const Handle(V3d_View) & view, const std::function<void()>& step)
{
    if (view.IsNull() || view->Camera().IsNull())
        return false;
    Handle(Graphic3d_Camera) before = new Graphic3d_Camera(view->Camera());
    // The kernel's own checks (a depth range whose far end is not past its
    // near end, when the scene is fitted about a far centre) raise from inside
    // the step: that is this guard's refusal, not a failure to pass on as is.
    const bool ran = KernelGuard(KernelCatch::AndStd, step);
    if (ran && IsUsableCamera(view))
        return true;
    std::fprintf(stderr, "Velum: %s would leave the camera unusable; it stays as it was\n", what);
    guarded(what, [&] {
        view->Camera()->Copy(before);
        view->Redraw();
    });
    return false;
}

} // namespace velum
