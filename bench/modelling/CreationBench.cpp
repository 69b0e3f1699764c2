// 10,000 lines and 1,000 spheres made through the control's dispatch
// interface (variant arguments, point reading, the creation pipeline,
// registration) against the same shapes built, given the same look and
// displayed by direct kernel calls, in one run on one view; each side ends
// with the view drawn once (the control's redraw waits for the event loop, as
// a host's script of calls does). Prints both times and the overhead ratio.
// The dispatch side starts from an empty table, so its first line also pays
// for the registration's resize of the view and the repaints that follow.
// Run with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/modelling/bench_creation_methods
#include "tests/support/QtApp.h"

#include "control/contract/DispatchContract.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/scene/CSceneView.h"
#include "control/scene/KernelView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"

#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Graphic3d_AspectLine3d.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int kLines = 10000;
int kSpheres = 1000;

double seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

vsys::Variant point(double x, double y, double z)
{
    auto a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    a->variantAt(0) = vsys::Variant::r8(x);
    a->variantAt(1) = vsys::Variant::r8(y);
    a->variantAt(2) = vsys::Variant::r8(z);
    return vsys::Variant::array(std::move(a));
}

gp_Pnt lineStart(int i) { return gp_Pnt(i % 100, i / 100, 0); }
gp_Pnt lineEnd(int i) { return gp_Pnt(i % 100 + 0.5, i / 100 + 0.7, 1.0); }
gp_Pnt sphereCentre(int i) { return gp_Pnt((i % 40) * 3.0, (i / 40) * 3.0, 5.0); }

struct Times {
    double lines = 1e300, spheres = 1e300;
};

// Through the dispatch table, as a host calls: a new argument array per call.
Times throughDispatch(CVelumCtrl& ctrl, int32_t lineId, int32_t sphereId)
{
    Times t;
    auto invoke = [&](int32_t id, std::vector<vsys::Variant>& reversed) {
        vsys::DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
        vsys::Variant r;
        ctrl.invoke(id, vsys::DISPATCH_METHOD, p, &r, nullptr);
        return r.asI4();
    };
    auto start = std::chrono::steady_clock::now();
    int made = 0;
    for (int i = 0; i < kLines; ++i) {
        const gp_Pnt a = lineStart(i), b = lineEnd(i);
        std::vector<vsys::Variant> args = {point(b.X(), b.Y(), b.Z()), point(a.X(), a.Y(), a.Z())};
        made += invoke(lineId, args) != 0;
    }
    testsupport::settle();
    t.lines = seconds(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSpheres; ++i) {
        const gp_Pnt c = sphereCentre(i);
        std::vector<vsys::Variant> args = {vsys::Variant::r8(1.2), point(c.X(), c.Y(), c.Z())};
        made += invoke(sphereId, args) != 0;
    }
    testsupport::settle();
    t.spheres = seconds(start);
    if (g_pSceneView->Display().RedrawPending())
        std::fprintf(stderr, "the view was not drawn\n");
    if (made != kLines + kSpheres)
        std::fprintf(stderr, "only %d of %d entities made\n", made, kLines + kSpheres);
    return t;
}

// The anchor: the same shapes, looks and displays by direct kernel calls, the
// viewer drawn once at the end; no arguments to read, no identifiers, no records.
Times directKernel(CSceneView& view)
{
    Times t;
    const Handle(AIS_InteractiveContext)& context = view.Display().m_hContext;
    const CLAYERRECORD& layer = view.Drawing().m_curLayer;
    const Quantity_Color color = *velum::legacyColor(layer.color);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLines; ++i) {
        BRepBuilderAPI_MakeEdge edge(lineStart(i), lineEnd(i));
        BRepBuilderAPI_MakeWire wire(edge.Edge());
        Handle(AIS_Shape) object = new AIS_Shape(wire.Wire());
        Handle(Graphic3d_AspectLine3d) look =
            new Graphic3d_AspectLine3d(color, static_cast<Aspect_TypeOfLine>(layer.lineType), layer.width);
        object->Attributes()->SetLineAspect(new Prs3d_LineAspect(look));
        object->Attributes()->SetWireAspect(new Prs3d_LineAspect(
            new Graphic3d_AspectLine3d(color, static_cast<Aspect_TypeOfLine>(layer.lineType), layer.width)));
        context->Display(object, false);
    }
    context->UpdateCurrentViewer();
    velum::syncDisplay();
    t.lines = seconds(start);
    const Graphic3d_NameOfMaterial material = *velum::legacyMaterial(velum::kLegacyDefaultMaterial);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSpheres; ++i) {
        BRepPrimAPI_MakeSphere sphere(sphereCentre(i), 1.2);
        Handle(AIS_Shape) object = new AIS_Shape(sphere.Shape());
        context->SetColor(object, color, false);
        context->SetMaterial(object, Graphic3d_MaterialAspect(material), false);
        context->SetDisplayMode(object, AIS_Shaded, false);
        context->Display(object, false);
    }
    context->UpdateCurrentViewer();
    velum::syncDisplay();
    t.spheres = seconds(start);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    // Other counts for a quick look: bench_creation_methods [lines spheres]
    if (argc == 3) {
        kLines = std::max(1, std::atoi(argv[1]));
        kSpheres = std::max(1, std::atoi(argv[2]));
    }
    testsupport::qtApp();
    QWidget frame;
    frame.resize(640, 480);
    frame.show();
    CVelumCtrl* ctrl = new CVelumCtrl;
    if (ctrl->activate(&frame, 0, 0, 640, 480) != vsys::S_OK || !g_pSceneView ||
        g_pSceneView->Display().m_hView.IsNull()) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return 1;
    }
    testsupport::settle(100);
    CSceneView& view = *g_pSceneView;
    int32_t lineId = 0, sphereId = 0;
    ctrl->idOfName("Line", lineId);
    ctrl->idOfName("Sphere", sphereId);

    // Alternating runs, each side first in turn, the best of each.
    Times ours, anchor;
    for (int run = 0; run < 4; ++run) {
        for (int side = 0; side < 2; ++side) {
            view.DeleteAll();
            view.Display().m_hContext->RemoveAll(true);
            if ((side + run) % 2 == 0) {
                const Times o = throughDispatch(*ctrl, lineId, sphereId);
                ours.lines = std::min(ours.lines, o.lines);
                ours.spheres = std::min(ours.spheres, o.spheres);
            } else {
                const Times a = directKernel(view);
                anchor.lines = std::min(anchor.lines, a.lines);
                anchor.spheres = std::min(anchor.spheres, a.spheres);
            }
        }
    }
    std::printf("%d lines:   dispatch %.3f s, direct kernel %.3f s, ratio %.3f\n", kLines, ours.lines, anchor.lines,
        ours.lines / anchor.lines);
    std::printf("%d spheres: dispatch %.3f s, direct kernel %.3f s, ratio %.3f\n", kSpheres, ours.spheres,
        anchor.spheres, ours.spheres / anchor.spheres);
    const double total = ours.lines + ours.spheres, kernel = anchor.lines + anchor.spheres;
    std::printf("together:  dispatch %.3f s, direct kernel %.3f s, overhead ratio %.3f (goal at most 1.10)\n", total,
        kernel, total / kernel);
    ctrl->release();
    return 0;
}
