// The view's input handlers: the frames of the mouse and key messages, click
// and area selection, the navigation drags, the rubber rectangle and the stock
// events. The drawing and editing steps belong to the mouse commands, reached
// through g_pCommandSite.
#include "control/scene/CSceneView.h"
#include "control/scene/MethodGuard.h"

#include "control/contract/DispatchContract.h"
#include "control/legacy/LegacyColors.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CommandSite.h"
#include "control/scene/CommandState.h"
#include "control/scene/ControlSite.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/SceneWindows.h"
#include "platform/ui/InputState.h"
#include "platform/ui/UiConstants.h"

#include <Graphic3d_Vec2.hxx>
#include <V3d_TypeOfAxe.hxx>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using vsys::MK_CONTROL;
using vsys::MK_LBUTTON;
using vsys::MK_MBUTTON;
using vsys::MK_RBUTTON;
using vsys::MK_SHIFT;

namespace {

constexpr int kDeleteKey = 46;
// The upper bound of isCommandState: 71 still counts as a mouse command's state, 72 does not.
constexpr int kHighestState = 71;

// Without a control site the event is dropped silently, so the handlers can fire without checking.
void fire(int32_t dispid, std::initializer_list<vsys::Variant> args)
{
    if (g_pControlSite)
        g_pControlSite->Events().fire(dispid, args);
}

// Shift and Ctrl from the message's flags, Alt from the keyboard state of the
// message being handled.
int16_t mouseShift(unsigned flags)
{
    int mask = 0;
    if (flags & MK_SHIFT)
        mask |= vsys::SHIFT_MASK;
    if (flags & MK_CONTROL)
        mask |= vsys::CTRL_MASK;
    mask |= vsys::currentShiftMask() & vsys::ALT_MASK;
    return static_cast<int16_t>(mask);
}

int16_t heldButtons(unsigned flags)
{
    // A bit mask, since a move can come with several buttons down: left and middle together give 1
    // + 4 = 5, no button gives 0. The button-down and button-up events pass a single button's
    // number instead.
    int mask = 0;
    if (flags & MK_LBUTTON)
        mask |= 1;
    if (flags & MK_RBUTTON)
        mask |= 2;
    if (flags & MK_MBUTTON)
        mask |= 4;
    return static_cast<int16_t>(mask);
}

void fireMouse(int32_t dispid, int16_t button, unsigned flags, int x, int y)
{
    fire(dispid,
        {vsys::Variant::i2(button), vsys::Variant::i2(mouseShift(flags)), vsys::Variant::i4(x), vsys::Variant::i4(y)});
}

void fireKey(int32_t dispid, int vk, int repeat)
{
    fire(dispid,
        {vsys::Variant::i2(static_cast<int16_t>(vk)), vsys::Variant::i2(static_cast<int16_t>(repeat)),
            vsys::Variant::i2(static_cast<int16_t>(vsys::currentShiftMask()))});
}

void fireClick() { fire(velum::DISPID_CLICK, {}); }

bool isNavigationState(int state)
{
    return state == CMD_IDLE || state == CMD_DYNAMIC_ZOOM || state == CMD_WINDOW_ZOOM || state == CMD_PAN ||
        state == CMD_ORBIT;
}

// States the mouse commands own.
bool isCommandState(int state) { return !isNavigationState(state) && state > 0 && state <= kHighestState; }

// The colour an inverting pen would give on the view's background.
Quantity_Color inverseOfBackground(const Handle(V3d_View) & view)
{
    // The inverse is taken on sRGB values, the scale of the displayed colour: a background of 0.2,
    // 0.4, 1.0 gives 0.8, 0.6, 0.0.
    double r = 0.0, g = 0.0, b = 0.0;
    view->BackgroundColor().Values(r, g, b, Quantity_TOC_sRGB);
    return Quantity_Color(1.0 - r, 1.0 - g, 1.0 - b, Quantity_TOC_sRGB);
}

} // namespace

void CSceneView::PublishCommandState()
{
    // The button and move handlers that call this do so last, after their events, so a state that
    // a host's event handler changed on the way is published as well.
    if (QWidget* w = widget())
        w->setProperty("commandState", m_nCommandState);
}

void CSceneView::onLButtonDown(unsigned flags, int x, int y)
{
    m_nMouseFlags = flags;
    // The press point is the fixed corner of later rectangles and the reference for telling a
    // click from a drag. It is stored before the Ctrl test, so a Ctrl press moves it too.
    m_ptDown = QPoint(x, y);
    m_ptLast = QPoint(x, y);
    // With Ctrl held the press ends here: no focus, no command step and no events. onLButtonUp
    // leaves in the same way, so the host sees neither half of such a click.
    if (flags & MK_CONTROL)
        return;
    setFocus();
    // The flag belongs to the button-up of the click that finished a command:
    // one left over from a command finished by typed input ends here.
    g_bFinishedByClick = 0;
    // A kernel failure in the step is caught here, so the events and the base handler below still
    // run.
    velum::guarded("left button step", [&] {
        switch (m_nCommandState) {
        case CMD_IDLE: m_nDragState = -1; break;
        case CMD_ORBIT:
            // The turning centre is the model point under the cursor at the press, with z set to
            // 0. The moves that follow rotate about it and measure their distance from lastX and
            // lastY.
            g_orbit.cx = m_ptCursor.X();
            g_orbit.cy = m_ptCursor.Y();
            g_orbit.cz = 0.0;
            g_orbit.lastX = x;
            g_orbit.lastY = y;
            break;
        default:
            // Window zoom, dynamic zoom and pan also come here and do nothing, because
            // isCommandState refuses them; the press point stored above is what their drags need.
            if (isCommandState(m_nCommandState) && g_pCommandSite)
                g_pCommandSite->LeftButtonStep(*this, flags, x, y);
            break;
        }
    });
    fireClick();
    fireMouse(velum::DISPID_MOUSEDOWN, 1, flags, x, y);
    Panel::onLButtonDown(flags, x, y);
    PublishCommandState();
}

void CSceneView::onLButtonUp(unsigned flags, int x, int y)
{
    m_nMouseFlags = flags;
    if (flags & MK_CONTROL)
        return;
    velum::guarded("left button up", [&] {
        const QPoint pixel(x, y);
        switch (m_nCommandState) {
        case CMD_IDLE:
            // A release on the very pixel of the press is a click. One pixel away it is a drag,
            // whose entities onMouseMove has already selected, so that branch just takes the
            // rectangle away.
            if (pixel == m_ptDown) {
                m_ptLast = pixel;
                if (m_display.m_hContext.IsNull() || m_display.m_hView.IsNull())
                    break;
                if ((flags & MK_SHIFT) && !m_bLocked) {
                    if (!m_bSingleSelect) {
                        // MoveTo detects what lies under the release pixel and SelectDetected acts
                        // on that result, so their order matters. With Shift the detected entity
                        // is switched in or out of the selection; in single-selection mode a Shift
                        // click changes nothing.
                        m_display.m_hContext->MoveTo(x, y, m_display.m_hView, false);
                        m_display.m_hContext->SelectDetected(AIS_SelectionScheme_XOR);
                        m_display.m_hContext->UpdateCurrentViewer();
                    }
                } else if (g_bFinishedByClick) {
                    // The click that finished a command arrives here with the state already idle.
                    // Using up the flag keeps that click from also replacing the selection with
                    // whatever lies under it.
                    g_bFinishedByClick = 0;
                } else if (!m_bLocked) {
                    m_display.m_hContext->MoveTo(x, y, m_display.m_hView, false);
                    m_display.m_hContext->SelectDetected(AIS_SelectionScheme_Replace);
                    m_display.m_hContext->UpdateCurrentViewer();
                }
            } else {
                if (!m_bLocked)
                    DrawTrackRect(m_ptDown.x(), m_ptDown.y(), m_ptLast.x(), m_ptLast.y(), false, TRACK_AREA_SELECT);
                m_ptLast = pixel;
            }
            break;
        case CMD_DYNAMIC_ZOOM: m_nCommandState = CMD_IDLE; break;
        case CMD_WINDOW_ZOOM:
            // A locked view neither draws the rectangle nor fits to it.
            if (!m_bLocked)
                DrawTrackRect(m_ptDown.x(), m_ptDown.y(), m_ptLast.x(), m_ptLast.y(), false, TRACK_WINDOW_ZOOM);
            m_ptLast = pixel;
            // A drag must pass one pixel in x or y to count: from (100, 100) to (101, 101) the
            // view stays as it is, while a release at (300, 200) fits it.
            if (!m_bLocked && !m_display.m_hView.IsNull() &&
                (std::abs(x - m_ptDown.x()) > 1 || std::abs(y - m_ptDown.y()) > 1)) {
                // Min and max let the drag run in any direction: pressed at (300, 200) and
                // released at (100, 50), the window is 100, 50 to 300, 200.
                m_display.m_hView->WindowFitAll(std::min(m_ptDown.x(), x), std::min(m_ptDown.y(), y),
                    std::max(m_ptDown.x(), x), std::max(m_ptDown.y(), y));
            }
            // The command is over after one release, even when the drag was too small or the view
            // locked.
            m_nCommandState = CMD_IDLE;
            break;
        // Pan, orbit and the mouse commands' states outlast the release of the left button;
        // onRButtonUp returns them to idle.
        default: break;
        }
    });
    fireClick();
    fireMouse(velum::DISPID_MOUSEUP, 1, flags, x, y);
    Panel::onLButtonUp(flags, x, y);
    PublishCommandState();
}

void CSceneView::onRButtonUp(unsigned flags, int x, int y)
{
    // Unlike the left button, the right one has no early return for Ctrl, so it ends a command
    // whatever keys are held.
    m_nMouseFlags = flags;
    velum::guarded("right button up", [&] {
        if (g_pPromptBar)
            g_pPromptBar->SetPrompt("");
        killTimer(kPickTimer);
        switch (m_nCommandState) {
        case CMD_IDLE: break;
        case CMD_DYNAMIC_ZOOM:
        case CMD_WINDOW_ZOOM:
            // The corners come from g_trackRect, which keeps the rectangle last drawn, since this
            // release may be far from it.
            if (g_trackRect.onScreen)
                DrawTrackRect(
                    g_trackRect.left, g_trackRect.top, g_trackRect.right, g_trackRect.bottom, false, TRACK_WINDOW_ZOOM);
            m_nCommandState = CMD_IDLE;
            break;
        case CMD_PAN:
        case CMD_ORBIT: m_nCommandState = CMD_IDLE; break;
        default:
            // The site is called before the state is reset, so it can still read from the view
            // which command is ending.
            if (g_pCommandSite)
                g_pCommandSite->RightButtonUp(*this, flags, x, y);
            m_nCommandState = CMD_IDLE;
            break;
        }
        if (g_pCommandSite)
            g_pCommandSite->RightButtonPicks(*this);
    });
    // Every right button-up ends with the pick-first state reset (the site's
    // RightButtonPicks) and its events, the finish of a polyline or spline
    // too: an armed pick command is never left waiting on a stopped timer.
    m_bSingleSelect = m_bHostSingleSelect;
    // This and the lines after it stand outside the guard, so the events go out even when a step
    // above failed.
    g_bFinishedByClick = 0;
    fireClick();
    fireMouse(velum::DISPID_MOUSEUP, 2, flags, x, y);
    Panel::onRButtonUp(flags, x, y);
    PublishCommandState();
}

void CSceneView::onMouseMove(unsigned flags, int x, int y)
{
    m_nMouseFlags = flags;
    // Without a view or context the move still reaches the host as an event; the readout, drag and
    // highlight are skipped.
    if (!m_display.m_hView.IsNull() && !m_display.m_hContext.IsNull()) {
        g_dLastMouseX = x;
        g_dLastMouseY = y;
        // When the point cannot be found, m_ptCursor keeps its former value, and haveCursor stops
        // the readout and the command preview from using that stale point.
        const bool haveCursor =
            velum::guarded("cursor point", [&] { m_ptCursor = WindowToModelPoint(x, y, m_display.m_hView); });
        if (haveCursor && g_pPromptBar)
            g_pPromptBar->SetReadout(CPromptBarDlg::FormatPoint(m_ptCursor.X(), m_ptCursor.Y(), m_ptCursor.Z()));
        // A failing preview changes nothing more; the move goes on.
        velum::guarded("mouse-move preview", [&] {
            const bool left = (flags & MK_LBUTTON) != 0;
            switch (m_nCommandState) {
            case CMD_IDLE:
                if (!left)
                    break;
                m_ptLast = QPoint(x, y);
                // In single-selection mode a drag draws no rectangle and selects nothing, but
                // m_ptLast has already followed the mouse.
                if (m_bSingleSelect)
                    break;
                // The old rectangle goes before the selection is redrawn and the new one comes
                // after it. m_nDragState, -1 since the press, becomes 0 once a drag is under way.
                if (!m_bLocked)
                    DrawTrackRect(m_ptDown.x(), m_ptDown.y(), x, y, false, TRACK_AREA_SELECT);
                m_nDragState = 0;
                if (!m_bLocked) {
                    // The kernel gets the lower and upper corners whichever way the drag runs:
                    // from (200, 150) to (120, 180) they are (120, 150) and (200, 180).
                    const Graphic3d_Vec2i lo(std::min(m_ptDown.x(), x), std::min(m_ptDown.y(), y));
                    const Graphic3d_Vec2i hi(std::max(m_ptDown.x(), x), std::max(m_ptDown.y(), y));
                    m_display.m_hContext->SelectRectangle(lo, hi, m_display.m_hView,
                        (flags & MK_SHIFT) ? AIS_SelectionScheme_XOR : AIS_SelectionScheme_Replace);
                    m_display.m_hContext->UpdateCurrentViewer();
                    DrawTrackRect(m_ptDown.x(), m_ptDown.y(), m_ptLast.x(), m_ptLast.y(), true, TRACK_AREA_SELECT);
                }
                break;
            case CMD_DYNAMIC_ZOOM:
                if (!left)
                    break;
                if (!m_bLocked)
                    m_display.m_hView->Zoom(m_ptLast.x(), m_ptLast.y(), x, y);
                // Advanced even when the view is locked, so each zoom covers one mouse step and a
                // view unlocked during a drag does not jump.
                m_ptLast = QPoint(x, y);
                break;
            case CMD_WINDOW_ZOOM:
                if (!left)
                    break;
                m_ptLast = QPoint(x, y);
                if (!m_bLocked) {
                    DrawTrackRect(m_ptDown.x(), m_ptDown.y(), x, y, false, TRACK_WINDOW_ZOOM);
                    DrawTrackRect(m_ptDown.x(), m_ptDown.y(), m_ptLast.x(), m_ptLast.y(), true, TRACK_WINDOW_ZOOM);
                }
                break;
            case CMD_PAN:
                if (!left)
                    break;
                if (!m_bLocked)
                    m_display.m_hView->Pan(x - m_ptLast.x(), m_ptLast.y() - y, 1.0);
                m_ptLast = QPoint(x, y);
                break;
            case CMD_ORBIT:
                if (!left || m_bLocked)
                    break;
                g_orbit.angleZ = (x - g_orbit.lastX) + g_orbit.angleZ;
                g_orbit.angleX = (y - g_orbit.lastY) + g_orbit.angleX;
                g_orbit.lastX = x;
                g_orbit.lastY = y;
                g_orbit.angleZ = g_orbit.angleZ * M_PI / 180.0;
                g_orbit.angleX = g_orbit.angleX * (-M_PI / 180.0);
                // Sideways movement turns the view about Z, up and down movement about X, both
                // through the centre stored at the press. The last argument makes each turn start
                // from the present orientation.
                m_display.m_hView->Rotate(V3d_Z, g_orbit.angleZ, g_orbit.cx, g_orbit.cy, g_orbit.cz, true);
                m_display.m_hView->Rotate(V3d_X, g_orbit.angleX, g_orbit.cx, g_orbit.cy, g_orbit.cz, true);
                RefreshView(false);
                break;
            default:
                // The preview needs a fresh cursor point as well as a state that belongs to a
                // mouse command.
                if (haveCursor && isCommandState(m_nCommandState) && g_pCommandSite)
                    g_pCommandSite->MovePreview(*this, flags, x, y);
                break;
            }
        });
        // The highlight comes after the state's own step and has its own guard, so a failed
        // preview does not stop it. It redraws the view itself.
        velum::guarded("highlight", [&] { m_display.m_hContext->MoveTo(x, y, m_display.m_hView, true); });
    }
    fireMouse(velum::DISPID_MOUSEMOVE, heldButtons(flags), flags, x, y);
    Panel::onMouseMove(flags, x, y);
    PublishCommandState();
}

void CSceneView::onKeyDown(int vk, int repeat, unsigned flags)
{
    fireKey(velum::DISPID_KEYDOWN, vk, repeat);
    Panel::onKeyDown(vk, repeat, flags);
}

void CSceneView::onKeyUp(int vk, int repeat, unsigned flags)
{
    // The selected entities are gone before the click and key-up events fire, so a host handler
    // already finds the table without them.
    if (vk == kDeleteKey)
        velum::guarded("delete key", [&] { DeleteSelectedEntities(); });
    fireClick();
    fireKey(velum::DISPID_KEYUP, vk, repeat);
    Panel::onKeyUp(vk, repeat, flags);
}

void CSceneView::onLButtonDblClk(unsigned flags, int x, int y)
{
    fire(velum::DISPID_DBLCLICK, {});
    Panel::onLButtonDblClk(flags, x, y);
}

void CSceneView::onRButtonDblClk(unsigned flags, int x, int y)
{
    // The right double-click is bound to the same handler.
    onLButtonDblClk(flags, x, y);
}

void CSceneView::onDestroy()
{
    // The timer stops first, and the rubber rectangle leaves the context before its handle is
    // dropped.
    killTimer(kPickTimer);
    if (!m_display.m_hContext.IsNull() && !m_hTrackBand.IsNull())
        m_display.m_hContext->Remove(m_hTrackBand, false);
    m_hTrackBand.Nullify();
    // g_trackRect is shared state that outlasts this window, so the flag is cleared here;
    // otherwise a later DrawTrackRect would take a rectangle to be still on screen.
    g_trackRect.onScreen = false;
    Panel::onDestroy();
    m_pTrackPen.reset();
    m_pContextMenu.reset();
}

void CSceneView::DrawTrackRect(int x1, int y1, int x2, int y2, bool draw, int style)
{
    // The pen exists for the window zoom alone, and its presence is what picks the dashed line
    // further down.
    if (style == TRACK_WINDOW_ZOOM) {
        if (!m_pTrackPen)
            m_pTrackPen = std::make_unique<CTrackPen>();
    } else {
        m_pTrackPen.reset();
    }
    g_trackRect.style = style;
    const bool haveView = !m_display.m_hView.IsNull() && !m_display.m_hContext.IsNull();
    // Erasing when nothing is on screen draws nothing and just records the new corners, so callers
    // may erase without first checking.
    if (g_trackRect.onScreen && !draw) {
        if (haveView && !m_hTrackBand.IsNull() && m_display.m_hContext->IsDisplayed(m_hTrackBand)) {
            m_display.m_hContext->Remove(m_hTrackBand, false);
            m_display.m_hView->Redraw();
        }
        g_trackRect.onScreen = false;
    }
    g_trackRect.left = std::min(x1, x2);
    g_trackRect.top = std::min(y1, y2);
    g_trackRect.right = std::max(x1, x2);
    g_trackRect.bottom = std::max(y1, y2);
    if (!draw)
        return;
    // Set even without a view, when nothing can be drawn; a later erase then just clears the flag.
    g_trackRect.onScreen = true;
    if (!haveView)
        return;
    // The rectangle is drawn by the kernel as an overlay, in the colour an
    // inverting pen gives on the background; dashed for the window zoom.
    const Aspect_TypeOfLine type = m_pTrackPen ? Aspect_TOL_DASH : Aspect_TOL_SOLID;
    if (m_hTrackBand.IsNull())
        m_hTrackBand = new AIS_RubberBand(inverseOfBackground(m_display.m_hView), type, 1.0);
    else
        m_hTrackBand->SetLineType(type);
    // The band is made once and reused, so its colour is set again at each drawing to follow a
    // changed background.
    m_hTrackBand->SetLineColor(inverseOfBackground(m_display.m_hView));
    // The overlay counts y from the bottom of the window.
    const int height = clientSize().height();
    // In a window 600 high, a rectangle from y 100 to y 250 becomes 350 to 500 for the overlay, so
    // top and bottom change places.
    m_hTrackBand->SetRectangle(
        g_trackRect.left, height - g_trackRect.bottom, g_trackRect.right, height - g_trackRect.top);
    if (m_display.m_hContext->IsDisplayed(m_hTrackBand))
        m_display.m_hContext->Redisplay(m_hTrackBand, false);
    else
        m_display.m_hContext->Display(m_hTrackBand, 0, -1, false);
    m_display.m_hView->Redraw();
}
