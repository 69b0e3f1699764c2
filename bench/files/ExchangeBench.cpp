// ImpFile and ExpFile of large STEP files in a control in a window, against the
// kernel's STEP reader and writer called directly. The import's anchor reads,
// transfers and displays each shape shaded with one viewer update at the end,
// which is what ImpFile shows; the export's anchor transfers the same shapes
// and writes the file. Best of three runs each; prints times and ratios.
// Run with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/files/bench_exchange
#include "tests/support/ModuleEntry.h"
#include "tests/support/QtApp.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/CSceneView.h"
#include "control/scene/EntityLookup.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/files/TempFolder.h"

#include <AIS_Shape.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

double seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double megabytes(const std::string& path)
{
    // A file that can't be examined counts as 0.0 MB, so the report is still printed.
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / 1e6 : 0.0;
}

// A file of many drilled, filleted blocks written by the kernel's own writer.
bool writeLargeStep(const std::string& path, int count)
{
    STEPControl_Writer writer;
    for (int i = 0; i < count; ++i) {
        // Lays the blocks in rows of 20 at a pitch of 30, which leaves a gap of 10 between them.
        // The integer division picks the row: i = 47 gives x = 7 * 30 = 210 and y = 2 * 30 = 60.
        const double x = (i % 20) * 30.0, y = (i / 20) * 30.0;
        TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0), 20, 20, 10).Shape();
        BRepFilletAPI_MakeFillet fillet(block);
        for (TopExp_Explorer e(block, TopAbs_EDGE); e.More(); e.Next())
            fillet.Add(1.5, TopoDS::Edge(e.Current()));
        if (fillet.IsDone())
            block = fillet.Shape();
        // The cylinder runs from z = -1 to z = 11 through a block from 0 to 10, so its end faces
        // never coincide with the block's. The radius cycles through 4, 5 and 6, which keeps the
        // hole inside the 20 by 20 outline.
        BRepAlgoAPI_Cut cut(block,
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 10, y + 10, -1), gp_Dir(0, 0, 1)), 4 + (i % 3), 12).Shape());
        if (cut.IsDone())
            block = cut.Shape();
        // One writer gathers the blocks, and the file is written once after the loop.
        if (writer.Transfer(block, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone)
            return false;
    }
    return writer.Write(path.c_str()) == IFSelect_RetDone;
}

// Sends calls to the control by dispatch id, so the measured times include the argument passing.
// It doesn't own the pointer: main creates the control and releases it.
struct Control {
    CVelumCtrl* ctrl = nullptr;
    vsys::HRESULT call(int32_t id, std::vector<vsys::Variant> args, vsys::Variant* result = nullptr)
    {
        return testsupport::invokeMethod(*ctrl, id, std::move(args), result);
    }
};

// Fills shapes for anchorExport, which measure calls next with the same vector. A failed read
// returns before the vector is cleared, so it then keeps its earlier contents.
int anchorImport(CSceneView& view, const std::string& path, std::vector<TopoDS_Shape>& shapes)
{
    STEPControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
        return 0;
    // Has to come before the loop, because NbShapes and Shape give the results of the transfer.
    // They count from 1.
    reader.TransferRoots();
    shapes.clear();
    for (int i = 1; i <= reader.NbShapes(); ++i) {
        shapes.push_back(reader.Shape(i));
        Handle(AIS_Shape) s = new AIS_Shape(shapes.back());
        // The mode is set before Display so that the shaded presentation is the one first built.
        // The false arguments hold back the redraw until the single update after the loop.
        view.Display().m_hContext->SetDisplayMode(s, AIS_Shaded, false);
        view.Display().m_hContext->Display(s, false);
    }
    view.Display().m_hContext->UpdateCurrentViewer();
    return static_cast<int>(shapes.size());
}

bool anchorExport(const std::vector<TopoDS_Shape>& shapes, const std::string& path)
{
    // A new writer each time makes the transfer part of the measured work and keeps shapes of
    // earlier runs out of the file.
    STEPControl_Writer writer;
    for (const TopoDS_Shape& s : shapes)
        if (writer.Transfer(s, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone)
            return false;
    return writer.Write(path.c_str()) == IFSelect_RetDone;
}

// Each run goes import, export, delete, then the two anchors. The order matters: the export needs
// the entities just imported, and the anchor import should display its shapes without those
// entities beside them.
void measure(Control& c, CSceneView& view, const std::string& label, const std::string& path, const std::string& out)
{
    // Larger than any real time, so the first run always replaces these and std::min keeps the
    // best.
    double impOurs = 1e300, impAnchor = 1e300, expOurs = 1e300, expAnchor = 1e300;
    int entities = 0, shown = 0;
    std::vector<TopoDS_Shape> shapes;
    for (int run = 0; run < 3; ++run) {
        auto t = std::chrono::steady_clock::now();
        vsys::Variant r;
        c.call(velum::dispid::ImpFile, {vsys::Variant::str(path)}, &r);
        impOurs = std::min(impOurs, seconds(t));
        entities = static_cast<int>(g_pVelumCtrl->ImportedIdList.size());

        // The choice of what to export is made anew in each run, before the clock restarts, so
        // only ExpFile itself is timed.
        c.call(velum::dispid::ClearExportID, {});
        for (int32_t id : g_pVelumCtrl->ImportedIdList)
            c.call(velum::dispid::AddEntToExp, {vsys::Variant::i4(id)});
        t = std::chrono::steady_clock::now();
        c.call(velum::dispid::ExpFile, {vsys::Variant::str(out)}, &r);
        expOurs = std::min(expOurs, seconds(t));

        // Loops over a copy, so the iteration stays valid even if deleting an entity changes the
        // control's list.
        for (int32_t id : std::vector<int32_t>(g_pVelumCtrl->ImportedIdList))
            view.DeleteEntityById(id);
        t = std::chrono::steady_clock::now();
        shown = anchorImport(view, path, shapes);
        impAnchor = std::min(impAnchor, seconds(t));
        t = std::chrono::steady_clock::now();
        // Writes to a name of its own, such as out1.stp.direct.stp, so the control's export isn't
        // overwritten.
        anchorExport(shapes, out + ".direct.stp");
        expAnchor = std::min(expAnchor, seconds(t));
        // The anchor's shapes were displayed without being registered, so they are found here as
        // displayed objects with no entity. Removing them gives the next run a clean start, while
        // objects that belong to entities stay. The separate list lets the loop remove objects
        // from the context as it goes.
        AIS_ListOfInteractive objects;
        view.Display().m_hContext->DisplayedObjects(objects);
        for (const Handle(AIS_InteractiveObject) & o : objects)
            if (!HasEntityObject(o, view.Drawing().m_entities))
                view.Display().m_hContext->Remove(o, false);
        view.Display().m_hContext->UpdateCurrentViewer();
    }
    // A ratio below 1 means the control was faster than the direct kernel calls.
    std::printf("%s (%.1f MB, %d shapes): ImpFile %.3f s, kernel reader and display %.3f s, ratio %.3f\n",
        label.c_str(), megabytes(path), entities, impOurs, impAnchor, impOurs / impAnchor);
    std::printf("%s (%d shapes): ExpFile %.3f s, kernel writer %.3f s, ratio %.3f\n", label.c_str(), shown, expOurs,
        expAnchor, expOurs / expAnchor);
}

} // namespace

int main()
{
    testsupport::qtApp();
    vsys::TempFolder folder("velumbench");
    const std::string large = folder.file("blocks.step");
    // 200 blocks make ten full rows of 20.
    if (!writeLargeStep(large, 200)) {
        std::fprintf(stderr, "could not write the large STEP file\n");
        return 1;
    }
    QWidget frame;
    frame.resize(1024, 768);
    frame.show();
    Control c;
    c.ctrl = new CVelumCtrl;
    // The order of the tests matters: g_pSceneView is only followed once activation has succeeded
    // and the pointer is known to be set.
    if (c.ctrl->activate(&frame, 0, 0, 1024, 768) != vsys::S_OK || !g_pSceneView ||
        g_pSceneView->Display().m_hView.IsNull()) {
        std::fprintf(stderr, "no viewer: is there an X display with OpenGL?\n");
        return 1;
    }
    // Imports go into a drawing that has an entity already, as they do in use:
    // the first entity of an empty drawing lays the view out anew, which is
    // registration's business, not the import's.
    c.call(velum::dispid::ImpFile, {vsys::Variant::str("/usr/share/opencascade/data/occ/edge.brep")});
    measure(
        c, *g_pSceneView, "linkrods.step", "/usr/share/opencascade/data/step/linkrods.step", folder.file("out1.stp"));
    measure(c, *g_pSceneView, "200 drilled blocks", large, folder.file("out2.stp"));
    // Released while frame, the window it was activated in, still exists; frame is destroyed when
    // main returns.
    c.ctrl->release();
    return 0;
}
