// Xlib's macros clash with Qt and our names: this file keeps them to itself.
#include "UiTestSupport.h"

#include "platform/ui/UiConstants.h"

#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>

#ifdef VELUM_TEST_X11
#include <X11/Xlib.h>

using namespace vsys;
using uitest::HostWindow;
using uitest::RecordingWindow;

TEST(NativeWindowSync, AnotherConnectionSeesTheNewSizeAtOnce)
{
    // The kernel asks the X server for the window size over a connection of
    // its own, right inside the size handler.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    HostWindow host(700, 500);
    struct SizeProbe : RecordingWindow {
        Display* dpy = nullptr;
        int seenW = -1, seenH = -1;
        void onSize(int cx, int cy) override
        {
            RecordingWindow::onSize(cx, cy);
            XWindowAttributes a;
            if (dpy && XGetWindowAttributes(dpy, static_cast<::Window>(winId()), &a)) {
                seenW = a.width;
                seenH = a.height;
            }
        }
    } view;
    view.dpy = other;
    WindowOptions o;
    o.visible = true;
    o.kernelView = true;
    ASSERT_TRUE(view.create(host.widget(), QRect(0, 0, 100, 80), o));
    for (int i = 0; i < 5; ++i) {
        const int w = 200 + 37 * i, h = 150 + 11 * i;
        ASSERT_TRUE(view.place(0, 0, w, h, PLACE_NOZORDER | PLACE_SHOW));
        EXPECT_EQ(view.seenW, w);
        EXPECT_EQ(view.seenH, h);
    }
    XCloseDisplay(other);
}
#endif
