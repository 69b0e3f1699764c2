#pragma once
#include "platform/ui/InputState.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace vsys {

class Window;

// The Qt side of a Window: turns Qt events into the window's handlers.
class WindowWidget : public QWidget {
public:
    WindowWidget(Window* owner, QWidget* parent, bool kernelView, bool popup);
    ~WindowWidget() override;

    Window* owner() const { return m_owner; }
    void detach() { m_owner = nullptr; }
    int margin() const { return m_margin; }
    void setMargin(int m);

    // Runs f(owner) as one handled message: exceptions stop here, and the
    // widget knows it must not be deleted before f returns.
    void dispatch(const std::function<void(Window&)>& f);
    // True while a message is being handled in this widget or below it.
    bool isBusy() const;

    QPaintEngine* paintEngine() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    using ButtonHandler = void (Window::*)(unsigned flags, int x, int y);
    // One button message: the handler for the event's button, with MK flags and client pixels.
    void mouseButton(QMouseEvent* e, ButtonHandler left, ButtonHandler right, ButtonHandler middle);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void key(QKeyEvent* e, bool down);
    QPoint client(const QPointF& p) const;

    Window* m_owner;
    bool m_kernelView;
    int m_margin = 0;
    WheelAccumulator m_wheel;
};

} // namespace vsys
