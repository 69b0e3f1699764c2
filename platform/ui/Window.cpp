/*
 * Puts a Window's life, geometry, timers, cursor and command routing on top of the WindowWidget it
 * holds. Creation and destruction run their handlers through the widget's dispatch(), which stops
 * exceptions and marks the widget as busy, so a handler may destroy its own window while it runs.
 * A non-null m_widget is the one sign that the window exists, and create() and place() test it
 * again after handlers have had their turn. Placement and Qt's resize events meet in reportSize(),
 * which drops a size that was already reported.
 */
#include "platform/ui/Window.h"

#include "platform/ui/HostSetup.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/WindowWidget.h"

#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <vector>

namespace vsys {

namespace {
constexpr int kMinTimerMs = 10;
}

Window::Window() = default;

Window::~Window()
{
    if (!m_widget)
        return;
    WindowWidget* w = m_widget;
    m_widget = nullptr;
    // Detaching first keeps the widget's destructor from calling widgetGone(), and through it the
    // virtual onDestroy(), on an object that is already half gone.
    w->detach();
    if (w->isBusy()) {
        w->hide();
        w->deleteLater();
    } else {
        delete w;
    }
}

QWidget* Window::widget() const { return m_widget; }

Window* Window::parent() const { return m_widget ? m_parent : nullptr; }

Window* Window::fromWidget(const QWidget* widget)
{
    auto* w = dynamic_cast<const WindowWidget*>(widget);
    return w ? w->owner() : nullptr;
}

bool Window::create(Window* parent, const QRect& rect, const WindowOptions& options)
{
    QWidget* pw = parent ? parent->widget() : nullptr;
    if (parent && !pw)
        return false;
    // A popup hangs under the top-level widget and gets no Window parent, so sendCommand() and
    // unhandled wheel turns from a dialog end at the dialog.
    if (options.popup && pw)
        pw = pw->window();
    return createWidget(pw, options.popup ? nullptr : parent, rect, options);
}

bool Window::create(QWidget* hostParent, const QRect& rect, const WindowOptions& options)
{
    QWidget* pw = hostParent;
    if (options.popup && pw)
        pw = pw->window();
    return createWidget(pw, options.popup ? nullptr : fromWidget(hostParent), rect, options);
}

bool Window::createWidget(QWidget* parentWidget, Window* parentWindow, const QRect& rect, const WindowOptions& options)
{
    if (m_widget)
        return false;
    auto* w = new WindowWidget(this, parentWidget, options.kernelView, options.popup);
    m_widget = w;
    m_parent = parentWindow;
    // clientSize() is never negative, so (-1, -1) matches no real size and the first reportSize()
    // calls onSize() even for a 0x0 window.
    m_reportedSize = QSize(-1, -1);
    if (options.staticEdge) {
        m_margin = 1;
        w->setMargin(1);
    } else {
        m_margin = 0;
    }
    if (!options.title.empty())
        w->setWindowTitle(QString::fromStdString(options.title));
    w->setGeometry(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));

    // Starting at -1 makes an onCreate() that throws count as a refusal: dispatch() swallows the
    // exception and rc keeps this value.
    int rc = -1;
    w->dispatch([&rc](Window& self) { rc = self.onCreate(); });
    if (rc == -1) {
        m_widget = nullptr;
        m_parent = nullptr;
        w->detach();
        delete w;
        return false;
    }
    // If onCreate() destroyed the window yet did not return -1, w is already detached and waits
    // for deleteLater(). This dispatch then does nothing, and the result below is false.
    w->dispatch([](Window& self) { self.reportSize(); });
    if (m_widget && options.visible)
        m_widget->show();
    return m_widget != nullptr;
}

void Window::destroy()
{
    if (!m_widget)
        return;
    WindowWidget* w = m_widget;
    // With the timers stopped and m_timers empty, a nested event loop run by onDestroy() can bring
    // no tick to a window that is being torn down.
    for (auto& t : m_timers)
        w->killTimer(t.second);
    m_timers.clear();
    w->dispatch([](Window& self) { self.onDestroy(); });
    if (m_widget != w)
        return; // onDestroy destroyed us already
    // Children learn of it after their parent, as on the reference platform.
    std::vector<Window*> children;
    // The children are collected before any is destroyed, because each destroy() may delete a
    // widget and so change the list being walked. Qt's list also holds popups, which have no
    // Window parent.
    for (QObject* o : w->children()) {
        if (auto* cw = dynamic_cast<WindowWidget*>(o)) {
            if (cw->owner())
                children.push_back(cw->owner());
        }
    }
    for (Window* c : children)
        c->destroy();
    m_widget = nullptr;
    m_parent = nullptr;
    w->detach();
    if (w->isBusy()) {
        // Deleting a widget inside its own event handler would pull the
        // ground from under Qt; it goes once the handler has returned.
        w->hide();
        w->deleteLater();
    } else {
        delete w;
    }
}

void Window::widgetGone()
{
    // The widget is being deleted by its Qt parent.
    m_timers.clear();
    // Runs inside ~WindowWidget(), which has already cleared its owner, so dispatch() would do
    // nothing here. The handler is called directly, and its exceptions must stop here because one
    // leaving a destructor ends the program.
    try {
        onDestroy();
    } catch (...) {
    }
    m_widget = nullptr;
    m_parent = nullptr;
}

bool Window::place(int x, int y, int width, int height, unsigned flags)
{
    if (!m_widget)
        return false;
    const QRect g = m_widget->geometry();
    if (flags & PLACE_NOMOVE) {
        x = g.x();
        y = g.y();
    }
    if (flags & PLACE_NOSIZE) {
        width = g.width();
        height = g.height();
    }
    width = std::max(0, width);
    height = std::max(0, height);
    // Moving a 100x50 window from (10, 10) to (20, 10) leaves this false: setGeometry() still
    // runs, but there is no sync, and reportSize() finds nothing new.
    const bool resized = width != g.width() || height != g.height();
    if (resized || x != g.x() || y != g.y())
        m_widget->setGeometry(x, y, width, height);
    if (!m_widget)
        return false; // a resize handler destroyed the window
    if (!(flags & PLACE_NOZORDER))
        m_widget->raise();
    if (flags & PLACE_SHOW)
        m_widget->show();
    else if (flags & PLACE_HIDE)
        m_widget->hide();
    if (!m_widget)
        return false;
    if (resized && m_widget->testAttribute(Qt::WA_WState_Created))
        syncWindowSystem();
    // Qt reports a resize at once only for visible widgets; report it here
    // for the others, and never twice.
    m_widget->dispatch([](Window& self) { self.reportSize(); });
    return true;
}

void Window::reportSize()
{
    if (!m_widget)
        return;
    const QSize s = clientSize();
    if (s == m_reportedSize)
        return;
    // Stored before the call because onSize() may call place() itself; the nested report must
    // compare with this size, or it would announce the same one again.
    m_reportedSize = s;
    onSize(s.width(), s.height());
}

void Window::show()
{
    if (m_widget)
        m_widget->show();
}

void Window::hide()
{
    if (m_widget)
        m_widget->hide();
}

bool Window::isVisible() const { return m_widget && m_widget->isVisible(); }

QRect Window::geometry() const { return m_widget ? m_widget->geometry() : QRect(); }

QSize Window::clientSize() const
{
    if (!m_widget)
        return QSize(0, 0);
    // With the one-pixel edge a 200x1 widget has a client area of 198x0; the clamp keeps the
    // height from becoming -1.
    return QSize(std::max(0, m_widget->width() - 2 * m_margin), std::max(0, m_widget->height() - 2 * m_margin));
}

QRect Window::clientRect() const { return QRect(QPoint(0, 0), clientSize()); }

QRect Window::screenRect() const
{
    if (!m_widget)
        return QRect();
    return QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
}

void Window::setFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool Window::hasFocus() const
{
    if (!m_widget)
        return false;
    // The focus within its own top-level window: whether that window is the
    // active one at this moment is the window system's business.
    return m_widget->hasFocus() || m_widget->window()->focusWidget() == m_widget;
}

bool Window::setTimer(int id, int milliseconds)
{
    if (!m_widget)
        return false;
    // The old timer goes first, so when startTimer() fails the id is no longer running at all.
    killTimer(id);
    const int qtId = m_widget->startTimer(std::max(kMinTimerMs, milliseconds));
    if (qtId == 0)
        return false;
    m_timers[id] = qtId;
    return true;
}

bool Window::killTimer(int id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    if (m_widget)
        m_widget->killTimer(it->second);
    m_timers.erase(it);
    return true;
}

bool Window::hasTimer(int id) const { return m_timers.count(id) != 0; }

void Window::deliverTimer(int qtTimerId)
{
    for (const auto& t : m_timers) {
        if (t.second == qtTimerId) {
            onTimer(t.first);
            // Leave at once: onTimer() may set or kill timers or destroy the window, which can
            // invalidate the iterator of this loop.
            return;
        }
    }
}

void Window::setCursor(CursorShape shape) { setCursor(standardCursor(shape)); }

void Window::setCursor(const QCursor& cursor)
{
    // mouseMoveEvent() clears this flag before onMouseMove() and reads it afterwards.
    // restoreClassCursor() sets the widget's cursor directly, so it does not count as a choice of
    // the handler.
    m_cursorSetInMove = true;
    if (m_widget)
        m_widget->setCursor(cursor);
}

void Window::setClassCursor(CursorShape shape)
{
    m_classCursor = standardCursor(shape);
    restoreClassCursor();
}

void Window::restoreClassCursor()
{
    if (!m_widget)
        return;
    const QCursor now = m_widget->cursor();
    // An equal shape normally means nothing to do. Bitmap cursors all share one shape value
    // whatever their picture, so they are set again each time.
    if (now.shape() != m_classCursor.shape() || now.shape() == Qt::BitmapCursor)
        m_widget->setCursor(m_classCursor);
}

WId Window::winId() const { return m_widget ? m_widget->winId() : 0; }

bool Window::sendCommand(int id)
{
    // A handler that throws leaves handled false, so the command goes on to the parent. If the
    // window has no widget, its own onCommand() still runs, but parent() is null and the walk ends
    // there.
    for (Window* w = this; w; w = w->parent()) {
        bool handled = false;
        if (w->m_widget)
            w->m_widget->dispatch([&handled, id](Window& self) { handled = self.onCommand(id); });
        else
            handled = w->onCommand(id);
        if (handled)
            return true;
    }
    return false;
}

void Window::guarded(const std::function<void()>& f)
{
    if (m_widget) {
        m_widget->dispatch([&f](Window&) { f(); });
        return;
    }
    // Without a widget, as before create(), an exception is dropped without the stderr line that
    // dispatch() prints.
    try {
        f();
    } catch (...) {
    }
}

void Window::onDialogKey(bool) { }
void Window::onSize(int, int) { }
void Window::onLButtonDown(unsigned, int, int) { }
void Window::onLButtonUp(unsigned, int, int) { }
void Window::onRButtonDown(unsigned, int, int) { }
void Window::onRButtonUp(unsigned, int, int) { }
void Window::onMButtonDown(unsigned, int, int) { }
void Window::onMButtonUp(unsigned, int, int) { }
void Window::onLButtonDblClk(unsigned, int, int) { }
void Window::onRButtonDblClk(unsigned, int, int) { }
void Window::onMButtonDblClk(unsigned, int, int) { }
void Window::onMouseMove(unsigned, int, int) { }
bool Window::onMouseWheel(unsigned, int, int, int) { return false; }
void Window::onKeyDown(int, int, unsigned) { }
void Window::onKeyUp(int, int, unsigned) { }
void Window::onTimer(int) { }
bool Window::onCommand(int) { return false; }
void Window::onScroll(int, int, int) { }
void Window::onActivate(bool) { }

} // namespace vsys
