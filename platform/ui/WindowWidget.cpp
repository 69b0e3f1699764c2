/*
 * Turns Qt events into Window handler calls with the flags, key codes and client pixels those
 * handlers take. The calls go through dispatch(), which lists the widget on a shared stack of busy
 * widgets for as long as the handler runs and keeps exceptions out of Qt's event loop. Window asks
 * isBusy() about that stack to choose between delete and deleteLater(). Mouse events and ordinary
 * keys also hold a ModifierScope with their modifiers during the call. Once detach() has cleared
 * the owner, later events reach no handler.
 */
#include "platform/ui/WindowWidget.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace vsys {

namespace {

// Widgets whose messages are being handled, innermost last.
std::vector<QPointer<QWidget>>& busyWidgets()
{
    // A QPointer turns null when its widget is deleted while still listed, so isBusy() can skip
    // the entry instead of following a dead pointer.
    static std::vector<QPointer<QWidget>> list;
    return list;
}

// Scopes nest with the call stack, also through nested event loops, so the last entry is the one
// this scope added and no search is needed.
struct BusyScope {
    explicit BusyScope(QWidget* w) { busyWidgets().emplace_back(w); }
    ~BusyScope() { busyWidgets().pop_back(); }
};

Qt::KeyboardModifiers modifiersAfter(const QKeyEvent* e, bool down)
{
    Qt::KeyboardModifiers m = e->modifiers();
    Qt::KeyboardModifier own = Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_Shift: own = Qt::ShiftModifier; break;
    case Qt::Key_Control: own = Qt::ControlModifier; break;
    case Qt::Key_Alt: own = Qt::AltModifier; break;
    default: return m;
    }
    // A modifier key's own message reports the state after it.
    return down ? (m | own) : (m & ~Qt::KeyboardModifiers(own));
}

} // namespace

WindowWidget::WindowWidget(Window* owner, QWidget* parent, bool kernelView, bool popup)
    : QWidget(parent, popup ? Qt::Dialog : Qt::Widget), m_owner(owner), m_kernelView(kernelView)
{
    setAttribute(Qt::WA_NativeWindow);
    // Without tracking, Qt sends moves only while a button is down, and onMouseMove() would miss
    // plain hovering.
    setMouseTracking(true);
    // Neither a click nor Tab brings the focus here; it is taken by a call such as
    // Window::setFocus().
    setFocusPolicy(Qt::NoFocus);
    if (kernelView) {
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(false);
    }
}

WindowWidget::~WindowWidget()
{
    // Window detaches before it deletes the widget, so an owner still set here means that Qt is
    // deleting it. The pointer is cleared first so that a dispatch() from within onDestroy() does
    // nothing.
    if (Window* o = m_owner) {
        m_owner = nullptr;
        o->widgetGone();
    }
}

void WindowWidget::setMargin(int m)
{
    m_margin = m;
    setContentsMargins(m, m, m, m);
}

void WindowWidget::dispatch(const std::function<void(Window&)>& f)
{
    if (!m_owner)
        return;
    BusyScope busy(this);
    try {
        // f may destroy the window and so clear m_owner, which is why nothing after this call
        // reads it.
        f(*m_owner);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "velum: a window handler failed: %s\n", ex.what());
    } catch (...) {
        std::fprintf(stderr, "velum: a window handler failed\n");
    }
}

bool WindowWidget::isBusy() const
{
    for (const QPointer<QWidget>& w : busyWidgets()) {
        // A busy descendant counts too: deleting this widget would delete that child in the middle
        // of its handler.
        if (w && (w == this || isAncestorOf(w)))
            return true;
    }
    return false;
}

// The null engine belongs with WA_PaintOnScreen for a widget that Qt does not draw. No QPainter
// can open on it, so paintEvent() leaves the edge out for kernel views.
QPaintEngine* WindowWidget::paintEngine() const { return m_kernelView ? nullptr : QWidget::paintEngine(); }

QPoint WindowWidget::client(const QPointF& p) const
{
    // With a margin of 1, (10.4, 5.6) rounds to (10, 6) and becomes (9, 5); a point on the top
    // left edge gives -1.
    QPoint q = p.toPoint();
    return QPoint(q.x() - m_margin, q.y() - m_margin);
}

bool WindowWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        dispatch([active](Window& w) { w.onActivate(active); });
    }
    return QWidget::event(e);
}

void WindowWidget::paintEvent(QPaintEvent*)
{
    if (m_margin > 0 && !m_kernelView) {
        QPainter p(this);
        const int r = width() - 1;
        const int b = height() - 1;
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        // Drawn after the grey lines, white takes the two shared corners, bottom left and top
        // right.
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
    }
    // The edge's painter has closed with its block, so onPaint() may open its own; Qt allows one
    // painter on a widget at a time.
    dispatch([](Window& w) { w.onPaint(); });
}

void WindowWidget::resizeEvent(QResizeEvent* e)
{
    // A child's size is ours to set; the window system's notices of it can
    // come late, with a size placed and replaced since, and are not news.
    if (e->spontaneous() && !isWindow())
        return;
    // When place() caused this event, the size is recorded here and the report at the end of
    // place() finds nothing new.
    dispatch([](Window& w) { w.reportSize(); });
}

void WindowWidget::mouseButton(QMouseEvent* e, ButtonHandler left, ButtonHandler right, ButtonHandler middle)
{
    e->accept();
    // For a release, buttons() leaves out the button just let go, so the flags show the state
    // after the event.
    const unsigned flags = mouseKeyFlags(e->buttons(), e->modifiers());
    const QPoint p = client(e->position());
    ButtonHandler handler = e->button() == Qt::LeftButton ? left
        : e->button() == Qt::RightButton                  ? right
        : e->button() == Qt::MiddleButton                 ? middle
                                                          : nullptr;
    // Other buttons have no handler, but their event stays accepted and does not climb to the
    // parent widget.
    if (!handler)
        return;
    ModifierScope scope(e->modifiers());
    dispatch([&](Window& w) { (w.*handler)(flags, p.x(), p.y()); });
}

void WindowWidget::mousePressEvent(QMouseEvent* e)
{
    mouseButton(e, &Window::onLButtonDown, &Window::onRButtonDown, &Window::onMButtonDown);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* e)
{
    mouseButton(e, &Window::onLButtonUp, &Window::onRButtonUp, &Window::onMButtonUp);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends this in place of the second press, as the reference platform does.
    mouseButton(e, &Window::onLButtonDblClk, &Window::onRButtonDblClk, &Window::onMButtonDblClk);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    const unsigned flags = mouseKeyFlags(e->buttons(), e->modifiers());
    const QPoint p = client(e->position());
    ModifierScope scope(e->modifiers());
    dispatch([&](Window& w) {
        w.m_cursorSetInMove = false;
        w.onMouseMove(flags, p.x(), p.y());
        if (!w.m_cursorSetInMove)
            w.restoreClassCursor();
    });
}

void WindowWidget::wheelEvent(QWheelEvent* e)
{
    const int notches = m_wheel.add(e->angleDelta().y());
    if (notches == 0) {
        e->accept();
        return;
    }
    const unsigned flags = mouseKeyFlags(e->buttons(), e->modifiers());
    const QPoint g = e->globalPosition().toPoint();
    const int step = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    ModifierScope scope(e->modifiers());
    dispatch([&](Window& w) {
        // Each notch starts again at this window: notches = -2 gives two calls with -120, and each
        // finds its own taker.
        for (int i = 0; i < std::abs(notches); ++i) {
            // Unhandled, the wheel goes to the parent window, as default
            // processing does; Qt's own propagation is not relied on.
            for (Window* target = &w; target; target = target->parent()) {
                if (target->onMouseWheel(flags, step, g.x(), g.y()))
                    break;
            }
        }
    });
    e->accept();
}

void WindowWidget::key(QKeyEvent* e, bool down)
{
    e->accept();
    // X11 auto-repeat comes as release/press pairs: keep the presses only.
    if (!down && e->isAutoRepeat())
        return;
    const int vk = vkFromQtKey(e->key(), e->modifiers());
    // The event is already accepted, so a key without a virtual key code does not climb to the
    // parent widget.
    if (vk == 0)
        return;
    const Qt::KeyboardModifiers mods = modifiersAfter(e, down);
    const unsigned flags = keyMessageFlags(e->nativeScanCode(), isExtendedKey(e->key(), e->modifiers()),
        (mods & Qt::AltModifier) != 0, e->isAutoRepeat(), !down);
    const int repeat = std::max(1, e->count());
    ModifierScope scope(mods);
    dispatch([&](Window& w) {
        if (down)
            w.onKeyDown(vk, repeat, flags);
        else
            w.onKeyUp(vk, repeat, flags);
    });
}

void WindowWidget::keyPressEvent(QKeyEvent* e)
{
    if (m_owner && m_owner->dialogKeys()) {
        const int k = e->key();
        // A focused child sees the key first; it arrives here only if that child ignored it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
            e->accept();
            const bool escape = k == Qt::Key_Escape;
            dispatch([escape](Window& w) { w.onDialogKey(escape); });
            return;
        }
        QWidget::keyPressEvent(e);
        return;
    }
    key(e, true);
}

void WindowWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (m_owner && m_owner->dialogKeys()) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    key(e, false);
}

void WindowWidget::timerEvent(QTimerEvent* e)
{
    const int qtId = e->timerId();
    dispatch([qtId](Window& w) { w.deliverTimer(qtId); });
}

void WindowWidget::closeEvent(QCloseEvent* e)
{
    // Ignored up front, so an onClose() that refuses or throws leaves the window open. After
    // consent, destroy() runs while the widget is busy and therefore uses deleteLater(), which
    // keeps it alive while Qt finishes the close.
    e->ignore();
    dispatch([e](Window& w) {
        if (w.onClose()) {
            e->accept();
            w.destroy();
        }
    });
}

bool WindowWidget::focusNextPrevChild(bool next)
{
    // Tab is a key like any other, except in dialogs.
    if (m_owner && m_owner->dialogKeys())
        return QWidget::focusNextPrevChild(next);
    // False tells Qt that the focus did not move, so it passes the Tab key on to keyPressEvent().
    return false;
}

} // namespace vsys
