// The view's standard views, navigation, grid, background, printing, axis
// marker, selection queries and point style.
#include "control/scene/CSceneView.h"
#include "control/scene/CameraGuard.h"
#include "control/scene/MethodGuard.h"

#include "control/scene/CommandSite.h"
#include "control/scene/CommandState.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/Resources.h"
#include "control/geometry/WorkPlane.h"
#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/scene/ControlSite.h"
#include "control/scene/LineStyle.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/SceneWindows.h"
#include "platform/ui/InputState.h"
#include "platform/ui/ModalService.h"

#include <AIS_Shape.hxx>
#include <Image_PixMap.hxx>
#include <Standard_Failure.hxx>

#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_map>

namespace {

// The factor the view's rotations turn degrees into radians with.
constexpr double kDegreesToRadians = 3.1415926535 / 180.0;

bool isFiniteValue(double v) { return std::isfinite(v); }

// Degrees to the radians the kernel turns by. The kernel takes whole turns off
// one at a time, so a huge angle would keep it busy for ever: whole turns in
// degrees come off first (the same rotation; angles below one turn are as given).
double reducedRotationAngle(double angleDegrees)
{
    const double a = std::fabs(angleDegrees) >= 360.0 ? std::fmod(angleDegrees, 360.0) : angleDegrees;
    return a * kDegreesToRadians;
}

bool gridFitsBounds(const CGridSettings& g)
{
    // Lines (or points) on each side of the axes; a ratio past the range is infinite and refused.
    const double nx = std::floor(g.xlength / g.xvalue), ny = std::floor(g.ylength / g.yvalue);
    if (!(nx <= kMaxGridLinesPerSide && ny <= kMaxGridLinesPerSide))
        return false;
    // The kernel draws every draw mode but lines as points at the crossings.
    return g.drawMode == Aspect_GDM_Lines || (2.0 * nx + 1.0) * (2.0 * ny + 1.0) <= kMaxGridPoints;
}

// The rendered view as an image, rows from the top.
QImage toQImage(const Image_PixMap& pix)
{
    const int w = static_cast<int>(pix.SizeX());
    const int h = static_cast<int>(pix.SizeY());
    const int stride = static_cast<int>(pix.SizeRowBytes());
    QImage::Format format = QImage::Format_Invalid;
    switch (pix.Format()) {
    case Image_Format_RGB: format = QImage::Format_RGB888; break;
    case Image_Format_BGR: format = QImage::Format_BGR888; break;
    case Image_Format_RGBA: format = QImage::Format_RGBA8888; break;
    case Image_Format_BGRA: format = QImage::Format_ARGB32; break;
    default: break;
    }
    QImage image;
    if (format != QImage::Format_Invalid) {
        image = QImage(pix.Data(), w, h, stride, format).copy();
        if (!pix.IsTopDown())
            image = image.mirrored(false, true);
    } else {
        image = QImage(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Quantity_Color c = pix.PixelColor(x, y).GetRGB();
                double r, g, b;
                c.Values(r, g, b, Quantity_TOC_sRGB);
                image.setPixel(x, y, qRgb(int(r * 255.0 + 0.5), int(g * 255.0 + 0.5), int(b * 255.0 + 0.5)));
            }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Render size for a page: the window's proportions, as large as the page
// allows within a bound that keeps the off-screen buffer reasonable.
QSize renderSizeFor(QSize window, QPrinter* printer)
{
    constexpr double kLongestSide = 2048.0;
    if (window.width() < 1 || window.height() < 1)
        return {};
    double s = 1.0;
    if (printer) {
        const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
        if (page.width() > 0 && page.height() > 0)
            s = std::min(double(page.width()) / window.width(), double(page.height()) / window.height());
    }
    s = std::min(s, kLongestSide / std::max(window.width(), window.height()));
    s = std::max(s, 1.0);
    return QSize(int(window.width() * s), int(window.height() * s));
}

} // namespace

void CSceneView::SetViewCondition(int con)
{
    if (m_display.m_hView.IsNull())
        return;
    const int code = WorkPlaneCodeOfCondition(con);
    if (!velum::MoveCamera(
            "standard view", m_display.m_hView, [&] { m_display.m_hView->SetProj(WorkPlaneOrientation(code)); }))
        return;
    m_display.m_nViewCode = code;
    RefreshView(true);
    setFocus();
    velum::MoveCamera("fit", m_display.m_hView, [&] { m_display.m_hView->FitAll(0.01, true); });
}

void CSceneView::ZoomALL()
{
    if (m_display.m_hView.IsNull())
        return;
    setFocus();
    velum::MoveCamera("fit", m_display.m_hView, [&] {
        m_display.m_hView->ZFitAll(1.0);
        m_display.m_hView->FitAll(0.01, true);
    });
}

void CSceneView::ReSet()
{
    if (m_display.m_hView.IsNull())
        return;
    setFocus();
    velum::MoveCamera("view reset", m_display.m_hView, [&] {
        m_display.m_hView->ZFitAll(1.0);
        m_display.m_hView->FitAll(0.01, true);
        m_display.m_hView->Reset(true);
    });
}

void CSceneView::StartNavigation(int commandState)
{
    setFocus();
    m_nCommandState = commandState;
    PublishCommandState();
}

void CSceneView::ViewPan(int dx, int dy)
{
    if (m_display.m_hView.IsNull())
        return;
    velum::MoveCamera("pan", m_display.m_hView, [&] { m_display.m_hView->Pan(dx, dy, 1.0); });
}

void CSceneView::ZoomWin(int minX, int minY, int maxX, int maxY)
{
    // A rectangle without area has nothing to fit to.
    if (m_display.m_hView.IsNull() || minX == maxX || minY == maxY)
        return;
    velum::MoveCamera(
        "window fit", m_display.m_hView, [&] { m_display.m_hView->WindowFitAll(minX, minY, maxX, maxY); });
}

void CSceneView::Zoom(int x1, int y1, int x2, int y2)
{
    if (m_display.m_hView.IsNull())
        return;
    velum::MoveCamera("zoom", m_display.m_hView, [&] { m_display.m_hView->Zoom(x1, y1, x2, y2); });
}

bool CSceneView::ViewRotate(int axis, double angleDegrees, double x, double y, double z)
{
    if (m_display.m_hView.IsNull() || axis < V3d_X || axis > V3d_Z)
        return false;
    // A non-finite value would leave the camera unusable.
    if (!isFiniteValue(angleDegrees) || !isFiniteValue(x) || !isFiniteValue(y) || !isFiniteValue(z))
        return false;
    const V3d_TypeOfAxe axe = axis == 0 ? V3d_X : axis == 1 ? V3d_Y : V3d_Z;
    const double radians = reducedRotationAngle(angleDegrees);
    return velum::MoveCamera(
        "rotation", m_display.m_hView, [&] { m_display.m_hView->Rotate(axe, radians, x, y, z, true); });
}

void CSceneView::SetViewDisplayMode(int mode)
{
    if (m_display.m_hView.IsNull())
        return;
    // The kernel's degenerate mode is drawing without hidden-line computation.
    velum::guarded("display mode", [&] { m_display.m_hView->SetComputedMode(mode == 0); });
}

bool CSceneView::SetBackGroundColor(int color)
{
    if (m_display.m_hView.IsNull())
        return false;
    const std::optional<Quantity_Color> c = velum::legacyColor(color);
    if (!c)
        return false;
    return velum::guarded("background", [&] {
        m_display.m_hView->SetBackgroundColor(*c);
        m_display.m_hView->Redraw();
    });
}

void CSceneView::SetGridValue(double xvalue, double yvalue, double xlength, double ylength, int gridType)
{
    m_display.m_grid.xvalue = xvalue;
    m_display.m_grid.yvalue = yvalue;
    m_display.m_grid.xlength = xlength;
    m_display.m_grid.ylength = ylength;
    m_display.m_grid.drawMode = gridType;
}

void CSceneView::SetGridOn(bool on)
{
    if (m_display.m_hView.IsNull() || m_display.m_hContext.IsNull())
        return;
    const Handle(V3d_Viewer)& viewer = m_display.m_hContext->CurrentViewer();
    if (viewer.IsNull())
        return;
    // The viewer changes its grid without drawing: the view shows it only once redrawn.
    if (!on) {
        velum::guarded("grid", [&] {
            viewer->DeactivateGrid();
            m_display.m_hView->Redraw();
        });
        return;
    }
    const CGridSettings g = m_display.m_grid;
    // Steps and sizes the kernel refuses, draw modes it does not have and
    // grids of more lines or points than the bounds leave the view and the
    // grid as they are.
    const bool valid = isFiniteValue(g.xvalue) && isFiniteValue(g.yvalue) && g.xvalue > 0.0 && g.yvalue > 0.0 &&
        isFiniteValue(g.xlength) && isFiniteValue(g.ylength) && g.xlength > 0.0 && g.ylength > 0.0 &&
        g.drawMode >= Aspect_GDM_Lines && g.drawMode <= Aspect_GDM_None && gridFitsBounds(g);
    if (!valid)
        return;
    const Aspect_GridDrawMode mode = g.drawMode == 0 ? Aspect_GDM_Lines
        : g.drawMode == 1                            ? Aspect_GDM_Points
                                                     : Aspect_GDM_None;
    SetViewCondition(1);
    // The grid the viewer shows now, put back when the new one cannot be drawn.
    const bool wasActive = viewer->IsGridActive();
    const Aspect_GridDrawMode oldMode = viewer->GridDrawMode();
    double ox = 0, oy = 0, oldX = 0, oldY = 0, angle = 0, oldW = 0, oldH = 0, oldOffset = 0;
    viewer->RectangularGridValues(ox, oy, oldX, oldY, angle);
    viewer->RectangularGridGraphicValues(oldW, oldH, oldOffset);
    // The kernel rebuilds the grid after every one of these calls, with the
    // values it holds at that moment. A size below every step old and new
    // keeps the grids in between to their axes, so none of them can be larger
    // than the old grid or the new one.
    const auto showGrid = [&](Aspect_GridDrawMode drawMode, double stepX, double stepY, double w, double h,
                              double offset) {
        const double small = 0.5 * std::min(std::min(oldX, oldY), std::min(stepX, stepY));
        viewer->SetRectangularGridGraphicValues(small, small, offset);
        viewer->ActivateGrid(Aspect_GT_Rectangular, drawMode);
        viewer->SetRectangularGridValues(0.0, 0.0, stepX, stepY, 0.0);
        viewer->SetRectangularGridGraphicValues(w, h, offset);
    };
    // A grid far larger than the drawing leaves no depth range the camera can
    // draw the scene in: such a grid is not shown.
    // The redraw is the test: its depth fit is where the kernel's check raises.
    if (velum::KernelGuard(velum::KernelCatch::AndStd,
            [&] {
                showGrid(mode, g.xvalue, g.yvalue, g.xlength, g.ylength, std::min(g.xvalue, g.yvalue));
                m_display.m_hView->Redraw();
            }) &&
        velum::IsUsableCamera(m_display.m_hView))
        return;
    std::fprintf(stderr, "Velum: grid would leave the camera unusable; it stays as it was\n");
    velum::guarded("grid", [&] {
        if (wasActive)
            showGrid(oldMode, oldX, oldY, oldW, oldH, oldOffset);
        else
            viewer->DeactivateGrid();
        m_display.m_hView->Redraw();
    });
}

void CSceneView::DisplayTrihedron(bool show)
{
    if (m_display.m_hContext.IsNull() || g_hTrihedron.IsNull())
        return;
    velum::guarded("axis marker", [&] {
        if (show) {
            m_display.m_hContext->Display(g_hTrihedron, false);
            // A marker hidden while the window changed height still has the
            // old height's size and place: recompute it for the window it shows in.
            Standard_Integer w = 0, h = 0;
            if (!m_display.m_hView.IsNull() && !m_display.m_hView->Window().IsNull())
                m_display.m_hView->Window()->Size(w, h);
            if (g_hTrihedron->ComputedHeight() != h)
                m_display.m_hContext->Redisplay(g_hTrihedron, false);
            m_display.m_hContext->UpdateCurrentViewer();
        } else if (m_display.m_hContext->IsDisplayed(g_hTrihedron)) {
            m_display.m_hContext->Erase(g_hTrihedron, true);
        }
    });
}

bool CSceneView::PrintView()
{
    if (m_display.m_hView.IsNull())
        return false;
    vsys::PrintOptions options;
    options.selection = false;
    options.pageRange = false;
    options.printToFile = false;
    std::unique_ptr<vsys::PrintTarget> target = vsys::ModalService::printDialog(this, options);
    if (!target)
        return false;
    const QSize size = renderSizeFor(clientSize(), target->printer());
    if (size.isEmpty())
        return false;
    Image_PixMap pixels;
    bool rendered = false;
    if (!velum::guarded(
            "print rendering", [&] { rendered = m_display.m_hView->ToPixMap(pixels, size.width(), size.height()); }) ||
        !rendered || pixels.IsEmpty())
        return false;
    return target->printImage(toQImage(pixels));
}

void CSceneView::ClearSelected()
{
    if (m_display.m_hContext.IsNull())
        return;
    velum::guarded("clear selection", [&] { m_display.m_hContext->ClearSelected(true); });
}

bool CSceneView::SetPointType(int color, int marker, double scale)
{
    const std::optional<Quantity_Color> c = velum::legacyColor(color);
    const std::optional<Aspect_TypeOfMarker> m = velum::legacyMarker(marker);
    // A user-defined marker draws nothing without an image, and hosts have no way to give one.
    if (!c || !m || !velum::isDrawableMarker(*m, scale))
        return false;
    // A new aspect: points made before keep the look they were given.
    return velum::guarded("point aspect", [&] { m_display.m_hPointAspect = new Prs3d_PointAspect(*m, *c, scale); });
}

bool CSceneView::SetPointStyle(int marker, int color, double scale)
{
    if (!SetPointType(color, marker, scale))
        return false;
    m_drawing.m_pointStyle.color = color;
    m_drawing.m_pointStyle.marker = marker;
    m_drawing.m_pointStyle.scale = scale;
    return true;
}

gp_Dir CSceneView::WorkPlaneNormal() const { return ::WorkPlaneNormal(m_display.m_nViewCode); }

gp_Vec CSceneView::WorkPlaneVector(double h) const { return ::WorkPlaneVector(m_display.m_nViewCode, h); }

void CSceneView::onRButtonDown(unsigned flags, int x, int y)
{
    // A menu takes the button's release, and the release is what ends an armed
    // pick-first command: no menu while one waits.
    if (m_nCommandState == CMD_IDLE && !m_bLocked && !(g_pCommandSite && g_pCommandSite->PickPending(*this))) {
        if (!m_pContextMenu) {
            m_pContextMenu = std::make_unique<vsys::PopupMenu>();
            for (const velum::MenuItem& item : velum::contextMenu()) {
                if (item.text)
                    m_pContextMenu->add(item.text, item.command);
                else
                    m_pContextMenu->addSeparator();
            }
        }
        // The chosen command goes up to the control, which handles the menu.
        m_pContextMenu->track(vsys::cursorScreenPos(), this);
    }
    if (g_pControlSite)
        g_pControlSite->Events().fire(velum::DISPID_MOUSEDOWN,
            {vsys::Variant::i2(2), vsys::Variant::i2(static_cast<int16_t>(vsys::currentShiftMask())),
                vsys::Variant::i4(x), vsys::Variant::i4(y)});
    Panel::onRButtonDown(flags, x, y);
}

std::vector<int32_t> CSceneView::SelectedEntityIds() const
{
    std::vector<int32_t> ids;
    if (m_display.m_hContext.IsNull())
        return ids;
    // The selected shapes in the context's order; other presentations (the
    // axis marker) have no record.
    std::vector<const AIS_Shape*> selected;
    std::unordered_map<const AIS_Shape*, std::vector<int32_t>> holders;
    for (m_display.m_hContext->InitSelected(); m_display.m_hContext->MoreSelected();
         m_display.m_hContext->NextSelected()) {
        const AIS_Shape* shape = dynamic_cast<const AIS_Shape*>(m_display.m_hContext->SelectedInteractive().get());
        if (shape && holders.emplace(shape, std::vector<int32_t>()).second)
            selected.push_back(shape);
    }
    if (selected.empty())
        return ids;
    // One pass over the table gives each shape its identifiers in table order.
    for (int i = 0; i < m_drawing.m_entities.GetSize(); ++i) {
        const CENTITYRECORD& record = m_drawing.m_entities[i];
        auto it = holders.find(record.object.get());
        if (it != holders.end())
            it->second.push_back(record.identifier);
    }
    for (const AIS_Shape* shape : selected) {
        const std::vector<int32_t>& of = holders[shape];
        ids.insert(ids.end(), of.begin(), of.end());
    }
    return ids;
}
