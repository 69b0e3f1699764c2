#pragma once
// One QApplication for a whole test program, made on first use, as a host makes it.
#include "platform/ui/HostSetup.h"

#include <QApplication>
#include <QElapsedTimer>

namespace testsupport {

inline QApplication& qtApp()
{
    static int argc = 1;
    static char name[] = "velum-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        vsys::prepareHostEnvironment();
        auto* a = new QApplication(argc, argv);
        vsys::applyHostDefaults();
        return a;
    }();
    return *app;
}

// Lets queued window-system work happen.
inline void settle(int ms = 0)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

} // namespace testsupport
