/*
 * Runs the child window in which the kernel draws the model. onInitDialog sets the starting layer,
 * point style and aspects; afterwards size, paint, scroll, wheel and timer events lead to camera
 * changes or redraws through m_display. Paints are gathered into one queued redraw, while refits
 * and timed refreshes call RefreshView directly. The view handle may still be null when events
 * arrive, so the size, scroll and wheel handlers test it first. Drag state, trihedron, default
 * aspects and prompt bar are globals, not members.
 */
#include "control/scene/CSceneView.h"
#include "control/scene/CameraGuard.h"
#include "control/scene/CommandSite.h"
#include "control/scene/MethodGuard.h"

#include "control/contract/Resources.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/KernelView.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/SceneWindows.h"
#include "platform/runtime/Random15.h"

#include <ElSLib.hxx>
#include <Graphic3d_Camera.hxx>
#include <ProjLib.hxx>
#include <Standard_Failure.hxx>
#include <V3d_Light.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

Quantity_Color legacy(int index)
{
    // Every number used here is in the table; black is the safe answer otherwise.
    return velum::legacyColor(index).value_or(Quantity_Color(Quantity_NOC_BLACK));
}

// Model coordinates stand in for pixels in the wheel zoom: keep the cut to an
// integer inside the integer range.
int truncToInt(double v)
{
    // Only NaN differs from itself; it would pass both limit tests below, and converting it to int
    // is undefined.
    if (!(v == v))
        return 0;
    // A value of 1e12 comes out as 2147483631, 16 short of INT_MAX.
    const double limit = static_cast<double>(INT_MAX - 16);
    if (v > limit)
        v = limit;
    if (v < -limit)
        v = -limit;
    return static_cast<int>(v);
}

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINELEFT = 0;  // also line up
constexpr int SB_LINERIGHT = 1; // also line down

} // namespace

CSceneView::CSceneView()
{
    // These are globals, so constructing a view starts them over for whatever else uses them.
    g_dPlaneAngle = 0.0;
    g_dPlaneSign = 1.0;
    g_orbit = COrbitDrag{};
    g_bFinishedByClick = 0;
}

CSceneView::~CSceneView()
{
    // The display and the trihedron are let go while the window still exists; the window itself
    // goes last.
    m_display.Release();
    g_hTrihedron.Nullify();
    destroy();
}

bool CSceneView::Create(vsys::Window* parent)
{
    vsys::DialogTemplate t = velum::dialogTemplate(velum::IDD_CHILD);
    t.style |= vsys::DLG_KERNELVIEW;
    if (!create(t, parent))
        return false;
    widget()->setObjectName("SceneView");
    // The kernel draws the whole window into one frame: a side the driver
    // cannot take would end the process in the driver.
    widget()->setMaximumSize(velum::kMaxViewSide, velum::kMaxViewSide);
    return true;
}

bool CSceneView::onInitDialog()
{
    Panel::onInitDialog();
    vsys::seedRandomFromClock();

    // The current layer is filled in completely before it is added, so the table starts with one
    // layer, "0", holding these values.
    m_drawing.m_curLayer.name = "0";
    m_drawing.m_curLayer.lineType = 0;
    m_drawing.m_curLayer.color = 260;
    m_drawing.m_curLayer.width = 0.1;
    m_drawing.m_curLayer.hidden = 0;
    m_drawing.m_layers.RemoveAll();
    m_drawing.m_layers.Add(m_drawing.m_curLayer);

    m_display.m_hPointAspect = new Prs3d_PointAspect(velum::legacyMarker(4).value_or(Aspect_TOM_X), legacy(260), 1.0);
    // Repeats the colour, marker and scale of the aspect above as plain numbers; change the two
    // together.
    m_drawing.m_pointStyle = CPointStyle{260, 4, 1.0};
    m_nCommandState = 0;

    g_hLineAspect = new Prs3d_LineAspect(legacy(260), Aspect_TOL_SOLID, 0.1);
    g_hPointAspect = new Prs3d_PointAspect(velum::legacyMarker(0).value_or(Aspect_TOM_POINT), legacy(260), 1.0);
    m_display.m_nViewCode = 0;
    setTimer(kRefreshTimer, 2000);
    return true;
}

// Gives the point under a pixel on the plane that passes through the view's target, square to the
// line of sight. Convert's own point may lie at another depth, so it is projected onto that plane.
// Looking down from (0,0,10) at the origin, a converted point (3,4,7) becomes (3,4,0).
gp_Pnt CSceneView::WindowToModelPoint(double xPixel, double yPixel, const Handle(V3d_View) & view)
{
    double ex, ey, ez, ax, ay, az;
    view->Eye(ex, ey, ez);
    view->At(ax, ay, az);
    // A fit of a flat scene may put the eye on the target; the camera keeps
    // its direction apart from the two points.
    const gp_Vec toTarget(ax - ex, ay - ey, az - ez);
    const gp_Dir d = toTarget.Magnitude() > gp::Resolution() ? gp_Dir(toTarget) : view->Camera()->Direction();
    gp_Pln plane(gp_Pnt(ax, ay, az), d);
    double mx, my, mz;
    view->Convert(truncToInt(xPixel), truncToInt(yPixel), mx, my, mz);
    gp_Pnt2d uv = ProjLib::Project(plane, gp_Pnt(mx, my, mz));
    return ElSLib::PlaneValue(uv.X(), uv.Y(), plane.Position());
}

void CSceneView::RefreshView(bool fitAll) { m_display.Refresh(fitAll); }

void CSceneView::onSize(int cx, int cy)
{
    if (!m_display.m_hView.IsNull()) {
        // The view is drawn once below (refitted) or by the paint that
        // follows, not also by the kernel's own resize.
        velum::syncAndResize(m_display.m_hView, false);
        // The axis marker's size follows the window height.
        if (!g_hTrihedron.IsNull() && m_display.m_hContext && m_display.m_hContext->IsDisplayed(g_hTrihedron) &&
            g_hTrihedron->ComputedHeight() != cy)
            m_display.m_hContext->Redisplay(g_hTrihedron, false);
        // A cleared flag skips the refit for one resize only: the other branch sets it again, so
        // the next resize fits as usual.
        if (m_bFitOnResize) {
            RefreshView(true);
        } else {
            m_bFitOnResize = 1;
            m_display.RequestRedraw();
        }
    }
    Panel::onSize(cx, cy);
}

void CSceneView::onPaint() { RedrawAfterEvents(); }

void CSceneView::RedrawAfterEvents()
{
    if (m_bPaintQueued || !exists())
        return;
    // Further paints are dropped until the queued call has run, so a burst of them costs one
    // redraw.
    m_bPaintQueued = true;
    // The widget is the call's context object, so Qt discards a call still waiting when the widget
    // is destroyed, and the captured pointer is not used.
    QMetaObject::invokeMethod(
        widget(),
        [this] {
            // Cleared before drawing, so a paint that arrives during the redraw queues another
            // instead of being lost.
            m_bPaintQueued = false;
            RefreshView(false);
        },
        Qt::QueuedConnection);
}

void CSceneView::onScroll(int bar, int code, int position)
{
    if (!m_display.m_hView.IsNull() && (code == SB_LINELEFT || code == SB_LINERIGHT)) {
        int dx = 0, dy = 0;
        // One line step pans 3 pixels. The signs differ between the bars because Pan counts y
        // upwards while window rows run down.
        if (bar == SB_HORZ)
            dx = code == SB_LINELEFT ? 3 : -3;
        else if (bar == SB_VERT)
            dy = code == SB_LINELEFT ? -3 : 3;
        if (dx || dy) {
            velum::MoveCamera("scroll", m_display.m_hView, [&] { m_display.m_hView->Pan(dx, dy, 1.0); });
            setFocus();
        }
    }
    Panel::onScroll(bar, code, position);
}

bool CSceneView::onMouseWheel(unsigned flags, int delta, int screenX, int screenY)
{
    setFocus();
    if (m_display.m_hView.IsNull() || m_bLocked)
        return Panel::onMouseWheel(flags, delta, screenX, screenY);
    QRect r = screenRect();
    // QRect::right() is one less than left plus width, so the edges are worked out here. Both
    // tests are strict: a window at 100 that is 200 wide takes x from 101 to 299.
    const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    if (!(left < screenX && screenX < right && top < screenY && screenY < bottom))
        return Panel::onMouseWheel(flags, delta, screenX, screenY);
    velum::MoveCamera("wheel zoom", m_display.m_hView, [&] {
        // Remembers the pixel of the cursor's model point before the zoom, so that the pan at the
        // end can bring the point back to it.
        int px = 0, py = 0;
        m_display.m_hView->Convert(m_ptCursor.X(), m_ptCursor.Y(), m_ptCursor.Z(), px, py);
        const double s = delta >= 0 ? 1.0 : -1.0;
        const double x = m_ptCursor.X(), y = m_ptCursor.Y();
        // The direction comes from the difference between the two points: for a cursor at (120.4,
        // 30) a forward turn passes (120, 30) and (125, 35), a backward one (120, 30) and (115,
        // 25). A delta of 0 counts as forward.
        m_display.m_hView->Zoom(truncToInt(x), truncToInt(y), truncToInt(x + 5.0 * s), truncToInt(y + 5.0 * s));
        if (g_pPromptBar) {
            gp_Pnt p = WindowToModelPoint(g_dLastMouseX, g_dLastMouseY, m_display.m_hView);
            g_pPromptBar->SetReadout(CPromptBarDlg::FormatPoint(p.X(), p.Y(), p.Z()));
        }
        // If the point was at pixel (200, 150) and the zoom took it to (210, 140), the pan is
        // (-10, -10): left, and down because Pan's y points up.
        int qx = 0, qy = 0;
        m_display.m_hView->Convert(m_ptCursor.X(), m_ptCursor.Y(), m_ptCursor.Z(), qx, qy);
        m_display.m_hView->Pan(px - qx, qy - py, 1.0);
    });
    return Panel::onMouseWheel(flags, delta, screenX, screenY);
}

void CSceneView::onTimer(int id)
{
    if (id == kRefreshTimer)
        RefreshView(false);
    if (id == kFrameTimer) {
        // Makes the timer fire once. It is stopped before the call, so a timer started again
        // during the call is not killed here.
        killTimer(kFrameTimer);
        m_display.FrameTimerFired();
    }
    // Polls for as long as a command site exists; the first tick without one stops the timer.
    if (id == kPickTimer) {
        if (g_pCommandSite)
            velum::guarded("pick polling", [&] { g_pCommandSite->PickTick(*this); });
        else
            killTimer(kPickTimer);
    }
    Panel::onTimer(id);
}
