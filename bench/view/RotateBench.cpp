// Frames of ViewRotate by dispatch against a bare kernel view turning the
// same way, on two scenes: 10,000 shaded spheres and 100,000 lines. The bare
// view has the control's shading model, lights, background and the same
// shapes with the same looks; both windows are on the screen side by side at
// the same size, and the rounds alternate between them. Prints the time per
// frame of each and the median of the rounds' ratios per scene. Run with a
// display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/view/bench_rotate
#include "tests/support/QtApp.h"

#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/modelling/CreationPipeline.h"
#include "control/scene/CSceneView.h"
#include "control/scene/KernelView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Graphic3d_AspectLine3d.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>
#include <V3d_Light.hxx>
#include <V3d_Viewer.hxx>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 620, kHeight = 500;
int kFrames = 10;
int kRounds = 5;
constexpr double kStepDegrees = 3.0;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct Scene {
    const char* name;
    bool solid;
    std::vector<TopoDS_Shape> shapes;
    gp_Pnt centre;
};

Scene spheres(int count)
{
    Scene s{"shaded spheres", true, {}, gp_Pnt(150.0, 150.0, 0.0)};
    s.shapes.reserve(count);
    for (int i = 0; i < count; ++i)
        s.shapes.push_back(BRepPrimAPI_MakeSphere(gp_Pnt((i % 100) * 3.0, (i / 100) * 3.0, 0.0), 1.2).Shape());
    return s;
}

Scene lines(int count)
{
    Scene s{"lines", false, {}, gp_Pnt(158.0, 158.0, 0.5)};
    s.shapes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = i % 316, y = i / 316;
        const TopoDS_Edge e = BRepBuilderAPI_MakeEdge(gp_Pnt(x, y, 0), gp_Pnt(x + 0.5, y + 0.7, 1.0)).Edge();
        s.shapes.push_back(BRepBuilderAPI_MakeWire(e).Wire());
    }
    return s;
}

// The control on its own frame, the scene made through the creation
// pipeline (the looks a host's Sphere and Line calls give), turned by the
// dispatch method.
struct ControlSide {
    std::unique_ptr<QWidget> frame;
    CVelumCtrl* ctrl = nullptr;
    int32_t rotateId = 0;
    gp_Pnt centre;

    bool open(const Scene& scene)
    {
        frame = std::make_unique<QWidget>();
        frame->move(0, 0);
        frame->resize(kWidth, kHeight);
        frame->show();
        ctrl = new CVelumCtrl;
        if (ctrl->activate(frame.get(), 0, 0, kWidth, kHeight) != vsys::S_OK || !g_pSceneView ||
            g_pSceneView->Display().m_hView.IsNull())
            return false;
        testsupport::settle(100);
        ctrl->idOfName("ViewRotate", rotateId);
        centre = scene.centre;
        return true;
    }
    bool add(const Scene& scene, const TopoDS_Shape& shape)
    {
        velum::CreationOptions quiet;
        quiet.updateViewer = false;
        return velum::CreateEntity(*g_pSceneView, shape,
                   scene.solid ? velum::EntityLook::Solid : velum::EntityLook::Line,
                   scene.solid ? ENTITY_SPHERE : ENTITY_LINE, quiet) != 0;
    }
    void show()
    {
        g_pSceneView->RefreshView(true);
        testsupport::settle(100);
    }
    void turn()
    {
        std::vector<vsys::Variant> reversed = {vsys::Variant::r8(centre.Z()), vsys::Variant::r8(centre.Y()),
            vsys::Variant::r8(centre.X()), vsys::Variant::r8(kStepDegrees), vsys::Variant::i2(1)};
        vsys::DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
        ctrl->invoke(rotateId, vsys::DISPATCH_METHOD, p, nullptr, nullptr);
    }
    void close()
    {
        if (ctrl)
            ctrl->release();
        ctrl = nullptr;
        frame.reset();
        testsupport::settle();
    }
};

// A kernel view on a plain native window beside the control's, set up as
// the control's viewer is in what touches the frame: the per-vertex shading
// model, the default lights with a white first light, a black background.
struct BareSide {
    std::unique_ptr<QWidget> frame;
    Handle(V3d_Viewer) viewer;
    Handle(V3d_View) view;
    Handle(AIS_InteractiveContext) context;
    gp_Pnt centre;

    bool open(const Scene& scene)
    {
        frame = std::make_unique<QWidget>();
        frame->setAttribute(Qt::WA_NativeWindow);
        frame->move(kWidth + 20, 0);
        frame->resize(kWidth, kHeight);
        frame->show();
        testsupport::settle(100);
        Handle(Graphic3d_GraphicDriver) driver = velum::sharedGraphicDriver();
        Handle(Xw_Window) window = velum::kernelWindowFor(static_cast<unsigned long>(frame->winId()));
        if (driver.IsNull() || window.IsNull())
            return false;
        viewer = new V3d_Viewer(driver);
        viewer->SetDefaultShadingModel(V3d_GOURAUD);
        viewer->SetDefaultLights();
        if (!viewer->ActiveLights().IsEmpty())
            viewer->ActiveLights().First()->SetColor(Quantity_Color(1.0, 1.0, 1.0, Quantity_TOC_sRGB));
        viewer->SetLightOn();
        view = viewer->CreateView();
        view->SetWindow(window);
        if (!window->IsMapped())
            window->Map();
        view->SetBackgroundColor(Quantity_Color(Quantity_NOC_BLACK));
        view->SetProj(V3d_Zpos);
        context = new AIS_InteractiveContext(viewer);
        centre = scene.centre;
        return true;
    }
    bool add(const Scene& scene, const TopoDS_Shape& shape)
    {
        // Layer "0" as the control starts with it: colour 260, solid, width 0.1.
        const Quantity_Color color = *velum::legacyColor(260);
        const Graphic3d_NameOfMaterial material = *velum::legacyMaterial(velum::kLegacyDefaultMaterial);
        Handle(AIS_Shape) object = new AIS_Shape(shape);
        if (scene.solid) {
            context->SetColor(object, color, false);
            context->SetMaterial(object, Graphic3d_MaterialAspect(material), false);
            context->SetDisplayMode(object, AIS_Shaded, false);
        } else {
            object->Attributes()->SetLineAspect(new Prs3d_LineAspect(color, Aspect_TOL_SOLID, 0.1));
            object->Attributes()->SetWireAspect(new Prs3d_LineAspect(color, Aspect_TOL_SOLID, 0.1));
        }
        context->Display(object, false);
        return true;
    }
    void show()
    {
        view->FitAll(0.01, false);
        view->ZFitAll(1.0);
        view->Redraw();
        velum::syncDisplay();
    }
    void turn() { view->Rotate(V3d_Y, kStepDegrees * 3.1415926535 / 180.0, centre.X(), centre.Y(), centre.Z(), true); }
    void close()
    {
        if (!context.IsNull())
            context->RemoveAll(false);
        if (!view.IsNull())
            view->Remove();
        context.Nullify();
        view.Nullify();
        viewer.Nullify();
        frame.reset();
        testsupport::settle();
    }
};

// Seconds per frame over kFrames turns, each frame on the screen when timed.
template <class Side> double perFrame(Side& side)
{
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        side.turn();
    velum::syncDisplay();
    return seconds(t) / kFrames;
}

bool measure(const Scene& scene, double goal)
{
    ControlSide ours;
    BareSide bare;
    if (!ours.open(scene) || !bare.open(scene)) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return false;
    }
    // The two scenes are made side by side, an entity of each in turn and
    // each side first every other time, so that neither has its
    // presentations packed closer in memory than the other: the frame time
    // of many small objects follows where they lie (with one scene made
    // after the other, the first was 15% slower to draw, whichever it was).
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        const TopoDS_Shape& s = scene.shapes[i];
        const bool made = i % 2 ? bare.add(scene, s) && ours.add(scene, s) : ours.add(scene, s) && bare.add(scene, s);
        if (!made) {
            std::fprintf(stderr, "an entity could not be made\n");
            return false;
        }
    }
    ours.show();
    bare.show();
    // The first frames upload the meshes.
    perFrame(ours);
    perFrame(bare);
    std::vector<double> mine, theirs, ratios;
    for (int round = 0; round < kRounds; ++round) {
        double a = 0.0, b = 0.0;
        if (round % 2 == 0) {
            a = perFrame(ours);
            b = perFrame(bare);
        } else {
            b = perFrame(bare);
            a = perFrame(ours);
        }
        mine.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("%zu %s: ViewRotate %.2f ms/frame, bare kernel view %.2f ms/frame, ratio %.3f (median of %d "
                "rounds; goal at most %.2f)\n",
        scene.shapes.size(), scene.name, 1e3 * median(mine), 1e3 * median(theirs), median(ratios), kRounds, goal);
    std::fflush(stdout);
    bare.close();
    ours.close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Other sizes for a quick look: bench_rotate [spheres lines [frames rounds]]
    int sphereCount = 10000, lineCount = 100000;
    if (argc >= 3) {
        sphereCount = std::max(1, std::atoi(argv[1]));
        lineCount = std::max(1, std::atoi(argv[2]));
    }
    if (argc >= 5) {
        kFrames = std::max(1, std::atoi(argv[3]));
        kRounds = std::max(1, std::atoi(argv[4]));
    }
    testsupport::qtApp();
    if (!measure(spheres(sphereCount), 1.15))
        return 1;
    if (!measure(lines(lineCount), 1.05))
        return 1;
    return 0;
}
