#pragma once
#include "platform/ui/Cursors.h"

#include <QtCore/QRect>
#include <QtGui/QCursor>
#include <QtGui/qwindowdefs.h>

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace vsys {

class WindowWidget;

struct WindowOptions {
    bool visible = false;
    // The kernel renders into this window: paint on screen, no Qt paint
    // engine and no background painting by Qt.
    bool kernelView = false;
    // A one-pixel sunken edge; the client area lies inside it.
    bool staticEdge = false;
    // A top-level window with a caption (modal dialogs).
    bool popup = false;
    std::string title;
};

// A window with the handler shape of the reference platform. It wraps a
// QWidget that is always a native window (the kernel view and its siblings
// must stack as native windows). Handlers are plain virtual functions: the
// widget translates Qt's events into calls of them, and code may also call
// them directly. Every handler that Qt dispatches is guarded: an escaping
// exception is reported on stderr and dropped, never thrown through Qt.
//
// Lifetime: destroy() runs onDestroy() on this window and then on each child
// window, parent first, and deletes the widget. The destructor deletes the
// widget without calling onDestroy() (the derived part is gone by then); a
// subclass that needs it calls destroy() in its own destructor. A window whose
// widget is deleted by its Qt parent gets onDestroy() at that moment.
class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the widget at rect (parent client pixels), runs onCreate(), then
    // reports the first size through onSize(). False, with nothing left
    // behind, when onCreate() returns -1 or the window already exists.
    bool create(Window* parent, const QRect& rect, const WindowOptions& options = {});
    // The same under a widget of the host that is not one of ours.
    bool create(QWidget* hostParent, const QRect& rect, const WindowOptions& options = {});
    void destroy();

    bool exists() const { return m_widget != nullptr; }
    QWidget* widget() const;
    Window* parent() const;
    static Window* fromWidget(const QWidget* widget);

    // Synchronous placement: moves and resizes the window (relative to the
    // parent's client area), and, when the client size changed, calls
    // onSize() once before it returns; a pure move calls nothing. Flags
    // PLACE_NOSIZE, PLACE_NOMOVE, PLACE_NOZORDER (else raised above its
    // siblings), PLACE_SHOW, PLACE_HIDE. False when there is no window.
    bool place(int x, int y, int width, int height, unsigned flags);
    void show();
    void hide();
    bool isVisible() const;

    QRect geometry() const;   // in the parent's client pixels
    QSize clientSize() const; // inside the edge, if any
    QRect clientRect() const; // (0, 0, client size)
    QRect screenRect() const; // the whole window in screen pixels

    void setFocus();
    // True when this window holds the keyboard focus of its top-level window
    // (it gets the keys whenever that window is active).
    bool hasFocus() const;

    // Timers by our own id. Setting an id that runs restarts it with the new
    // period; periods under 10 ms are raised to 10. Ticks are delivered by any
    // event loop, also a modal one. False when there is no window.
    bool setTimer(int id, int milliseconds);
    bool killTimer(int id);
    bool hasTimer(int id) const;

    // The cursor shown over the window. Before each mouse move the class
    // cursor comes back unless the move handler sets one itself.
    void setCursor(CursorShape shape);
    void setCursor(const QCursor& cursor);
    void setClassCursor(CursorShape shape);

    // Native window handle (an X11 window id); 0 when there is no window.
    WId winId() const;

    // onCommand() here, then on each parent in turn until one handles it.
    bool sendCommand(int id);

    // Handlers. flags are MK_ bits; x, y are client pixels.
    virtual int onCreate() { return 0; }
    virtual void onDestroy() { }
    virtual void onSize(int cx, int cy);
    virtual void onPaint() { }
    virtual void onLButtonDown(unsigned flags, int x, int y);
    virtual void onLButtonUp(unsigned flags, int x, int y);
    virtual void onRButtonDown(unsigned flags, int x, int y);
    virtual void onRButtonUp(unsigned flags, int x, int y);
    virtual void onMButtonDown(unsigned flags, int x, int y);
    virtual void onMButtonUp(unsigned flags, int x, int y);
    virtual void onLButtonDblClk(unsigned flags, int x, int y);
    virtual void onRButtonDblClk(unsigned flags, int x, int y);
    virtual void onMButtonDblClk(unsigned flags, int x, int y);
    virtual void onMouseMove(unsigned flags, int x, int y);
    // delta is a multiple of WHEEL_DELTA (one call per notch); screen pixels.
    // Return false to pass the wheel on to the parent window (and its parents).
    virtual bool onMouseWheel(unsigned flags, int delta, int screenX, int screenY);
    virtual void onKeyDown(int vk, int repeat, unsigned flags);
    virtual void onKeyUp(int vk, int repeat, unsigned flags);
    virtual void onTimer(int id);
    // True when handled; unhandled commands go on to the parent.
    virtual bool onCommand(int id);
    virtual void onScroll(int bar, int code, int position);
    // The top-level window holding this one became active or inactive.
    virtual void onActivate(bool active);
    // A top-level window was asked to close; true lets it be destroyed.
    virtual bool onClose() { return true; }

protected:
    // Runs f as one handled message of this window (exceptions stop here).
    void guarded(const std::function<void()>& f);
    // Dialog-like windows keep Qt's Tab navigation and take Return and Escape
    // themselves; other windows get every key through onKeyDown/onKeyUp.
    void setDialogKeys(bool on) { m_dialogKeys = on; }
    bool dialogKeys() const { return m_dialogKeys; }
    // Return or Escape reached a dialog-like window.
    virtual void onDialogKey(bool escape);

private:
    friend class WindowWidget;
    bool createWidget(QWidget* parentWidget, Window* parentWindow, const QRect& rect, const WindowOptions& options);
    void reportSize();
    void widgetGone();
    void deliverTimer(int qtTimerId);
    void restoreClassCursor();

    WindowWidget* m_widget = nullptr;
    Window* m_parent = nullptr;
    QSize m_reportedSize{-1, -1};
    std::map<int, int> m_timers; // our id -> Qt timer id
    QCursor m_classCursor{Qt::ArrowCursor};
    bool m_cursorSetInMove = false;
    bool m_dialogKeys = false;
    int m_margin = 0;
};

} // namespace vsys
