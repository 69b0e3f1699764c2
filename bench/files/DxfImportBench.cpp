// DXF import of one large real file (bench/dxf/LargeDxf.h) into a control in
// a window, against the same file read by the same reader and its curves built
// and displayed by direct kernel calls; both fit and redraw once at the end.
// Prints both times and their ratio. Run with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/files/bench_dxfimport
#include "bench/dxf/LargeDxf.h"
#include "tests/support/QtApp.h"

#include "control/files/dxfimport/DxfEntityShapes.h"
#include "control/files/dxfimport/DxfImport.h"
#include "control/files/dxfimport/DxfImportModel.h"
#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"

#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

double seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The anchor: read, build each curve, display it; no records, colours or layers.
int directKernel(CSceneView& view, const std::string& path)
{
    DxfImportFile file;
    if (ReadDxfForImport(path, file) != DxfReadStatus::Ok)
        return 0;
    int shown = 0;
    for (const DxfImportEntity& e : file.entities) {
        TopoDS_Shape s;
        try {
            if (const auto* l = std::get_if<CDXFLINE>(&e.data))
                s = DxfLineWire(*l);
            else if (const auto* c = std::get_if<CDXFCIRCLE>(&e.data))
                s = DxfCircleWire(*c);
            else if (const auto* a = std::get_if<CDXFARC>(&e.data))
                s = DxfArcWire(*a);
            else if (const auto* el = std::get_if<CDXFELLIPSE>(&e.data))
                s = DxfEllipseWire(*el);
            else if (const auto* p = std::get_if<DxfImportPolyline>(&e.data))
                s = DxfPolylineWire(*p);
            else if (const auto* pt = std::get_if<CDXFPOINT>(&e.data))
                s = BRepBuilderAPI_MakeVertex(gp_Pnt(pt->x, pt->y, pt->z)).Shape();
        } catch (const Standard_Failure&) {
        }
        if (s.IsNull())
            continue;
        view.Display().m_hContext->Display(new AIS_Shape(s), false);
        ++shown;
    }
    view.RefreshView(true);
    return shown;
}

} // namespace

int main()
{
    testsupport::qtApp();
    const dxfbench::LargeDxf& f = dxfbench::largeDxf();
    if (f.path().empty()) {
        std::fprintf(stderr, "librecad-data is not installed\n");
        return 1;
    }
    QWidget frame;
    frame.resize(1024, 768);
    frame.show();
    CVelumCtrl* ctrl = new CVelumCtrl;
    if (ctrl->activate(&frame, 0, 0, 1024, 768) != vsys::S_OK || !g_pSceneView ||
        g_pSceneView->Display().m_hView.IsNull()) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return 1;
    }
    CSceneView& view = *g_pSceneView;
    double ours = 1e300, anchor = 1e300;
    int registered = 0, shown = 0;
    for (int run = 0; run < 3; ++run) {
        view.DeleteAll();
        auto t = std::chrono::steady_clock::now();
        ImportDxfFile(view, f.path());
        view.RefreshView(true);
        ours = std::min(ours, seconds(t));
        registered = view.Drawing().m_entities.GetSize();

        view.DeleteAll();
        t = std::chrono::steady_clock::now();
        shown = directKernel(view, f.path());
        anchor = std::min(anchor, seconds(t));
        view.Display().m_hContext->RemoveAll(false);
    }
    std::printf("file %.1f MB: IMPDXF %.3f s (%d entities), direct kernel %.3f s (%d shapes), ratio %.2f\n",
        static_cast<double>(f.size()) / 1e6, ours, registered, anchor, shown, ours / anchor);
    ctrl->release();
    return 0;
}
