#include "UiTestSupport.h"

#include "platform/ui/InputState.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QSpontaneKeyEvent>

namespace uitest {

void RecordingWindow::log(const char* what, unsigned f, int a, int b)
{
    calls.push_back(Call{what, f, a, b, vsys::currentShiftMask()});
}

HostWindow::HostWindow(int w, int h)
{
    m_host.resize(w, h);
    m_host.move(40, 40);
    m_host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    m_host.activateWindow();
    // Without a window manager activation may lag; focus tests wait for it.
    (void)QTest::qWaitForWindowActive(&m_host, 2000);
}

void sendMove(QWidget* w, QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(w, &e);
}

void sendWheel(QWidget* w, QPoint pos, int angleDelta, Qt::KeyboardModifiers mods)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, angleDelta), Qt::NoButton, mods,
        Qt::NoScrollPhase, false);
    // Qt passes a wheel on to the parent only for events from the window system.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(w, &e);
}

} // namespace uitest
