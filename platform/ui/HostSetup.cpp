/*
 * Fixes the Qt settings that pixel arithmetic depends on and offers a round trip to the X server.
 * The order matters: environment first, then the application object, then the defaults.
 */
#include "platform/ui/HostSetup.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#ifdef VELUM_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdlib>

namespace vsys {

void prepareHostEnvironment()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    // Qt accepts the rounding policy only before the application object exists.
    if (!QCoreApplication::instance()) {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    }
}

void applyHostDefaults()
{
    // The cast gives null both without an application and for one without widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setDoubleClickInterval(500);
}

void syncWindowSystem()
{
#ifdef VELUM_HAVE_XCB
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    if (!c)
        return;
    // The server handles a connection's requests in order, so this reply shows the earlier ones
    // were processed. Its content is unused, but the caller must free it.
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    std::free(reply);
#endif
}

} // namespace vsys
