/*
 * Shared helpers for the window tests: a window that logs its handler calls, a visible host to put
 * it in, and functions that hand mouse moves and wheel turns straight to a widget. A test shows a
 * HostWindow, creates recording windows below it, provokes events and then queries the log through
 * only and count. Public fields choose what the handlers return, which lets a test steer whether a
 * creation succeeds or an event travels on to the parent.
 */
#pragma once
#include "platform/ui/Window.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// A window that writes down every handler call.
class RecordingWindow : public vsys::Window {
public:
    // What a and b hold depends on the handler: a position for mouse calls, width and height for
    // "size", key code and repeat count for keys, and the id in a for timers and commands.
    struct Call {
        std::string what;
        unsigned flags;
        int a;
        int b;
        int shift; // modifier mask when the call ran
    };

    int onCreate() override
    {
        log("create", 0, 0, 0);
        // A result of -1 makes create fail, though the call has been logged by then.
        return failCreate ? -1 : 0;
    }
    void onDestroy() override
    {
        log("destroy", 0, 0, 0);
        if (destroyOrder)
            destroyOrder->push_back(name);
    }
    void onSize(int cx, int cy) override { log("size", 0, cx, cy); }
    void onLButtonDown(unsigned f, int x, int y) override { log("ldown", f, x, y); }
    void onLButtonUp(unsigned f, int x, int y) override { log("lup", f, x, y); }
    void onRButtonDown(unsigned f, int x, int y) override { log("rdown", f, x, y); }
    void onRButtonUp(unsigned f, int x, int y) override { log("rup", f, x, y); }
    void onMButtonDown(unsigned f, int x, int y) override { log("mdown", f, x, y); }
    void onMButtonUp(unsigned f, int x, int y) override { log("mup", f, x, y); }
    void onLButtonDblClk(unsigned f, int x, int y) override { log("ldbl", f, x, y); }
    void onRButtonDblClk(unsigned f, int x, int y) override { log("rdbl", f, x, y); }
    void onMouseMove(unsigned f, int x, int y) override
    {
        log("move", f, x, y);
        if (crossOnMove)
            setCursor(vsys::CursorShape::Cross);
    }
    bool onMouseWheel(unsigned f, int delta, int sx, int sy) override
    {
        log("wheel", f, delta, 0);
        // Kept outside the log because a Call has room for two numbers and the wheel uses one for
        // its delta.
        lastWheelScreen = QPoint(sx, sy);
        return handleWheel;
    }
    void onKeyDown(int vk, int rep, unsigned f) override { log("kdown", f, vk, rep); }
    void onKeyUp(int vk, int rep, unsigned f) override { log("kup", f, vk, rep); }
    void onTimer(int id) override
    {
        log("timer", 0, id, 0);
        // Runs after logging, so a hook that kills its own timer still leaves that tick counted.
        if (timerHook)
            timerHook(id);
    }
    bool onCommand(int id) override
    {
        log("command", 0, id, 0);
        return handleCommands;
    }

    // Returns copies in call order, so the result stays valid while new calls are logged. Indexing
    // it needs at least one match.
    std::vector<Call> only(const std::string& what) const
    {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.what == what)
                out.push_back(c);
        }
        return out;
    }
    int count(const std::string& what) const { return static_cast<int>(only(what).size()); }

    std::vector<Call> calls;
    bool failCreate = false;
    bool handleWheel = true;
    bool handleCommands = false;
    bool crossOnMove = false;
    QPoint lastWheelScreen;
    std::string name;
    // Not owned. Several windows may share one list, which must still exist when the last of them
    // is destroyed.
    std::vector<std::string>* destroyOrder = nullptr;
    std::function<void(int)> timerHook;

private:
    void log(const char* what, unsigned f, int a, int b);
};

inline vsys::WindowOptions shown()
{
    vsys::WindowOptions o;
    o.visible = true;
    return o;
}

// A shown, active top-level host window.
class HostWindow {
public:
    HostWindow(int w = 640, int h = 480);
    QWidget* widget() { return &m_host; }

private:
    QWidget m_host;
};

// Sends a mouse move (with the given buttons held) straight to a widget.
void sendMove(
    QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier);
// 120 is one wheel notch and negative values turn the other way. Smaller values stand for the fine
// steps of high-resolution devices.
void sendWheel(QWidget* w, QPoint pos, int angleDelta, Qt::KeyboardModifiers mods = Qt::NoModifier);

} // namespace uitest
