#pragma once
// The test host's input directives: synthetic mouse and key messages sent to
// the control's view window as the window system would deliver them, at a
// pixel or at a model point the view converts.
//
//   move <at> [mods]           mouse move; mods: shift ctrl alt (keys held), left right middle (buttons held)
//   ldown <at> [mods] | lup <at> [mods] | lclick <at> [mods]   left button (lclick: move, down, up)
//   rdown <at> [mods] | rup <at> [mods] | rclick <at> [mods]   right button
//   dblclick <at> [mods]       left click, then the double-click and its release
//   keydown <key> [mods] | keyup <key> [mods] | key <key> [mods]   a virtual key: a number, a letter or digit, or
//   Delete, Escape, Return, Space tick <timer>               waits one period of the view's timer 1 (200 ms) or 2 (2000
//   ms) with events running state                      prints the command state and the prompt
// <at> is "x y" in view pixels or "@x,y,z", a model point in the view plane.
#include "platform/com/Dispatch.h"

#include <string>
#include <vector>

class QWidget;

namespace testhost {

class InputDriver {
public:
    InputDriver(vsys::Dispatch* control, QWidget* controlWindow) : m_control(control), m_window(controlWindow) { }

    // True when the words are an input directive (handled, or an error printed in `error`).
    bool handles(const std::string& directive) const;
    bool run(const std::vector<std::string>& words, std::string& error);

private:
    QWidget* view() const;
    bool pixelOf(const std::vector<std::string>& words, size_t& next, int& x, int& y, std::string& error);
    bool modelToPixel(double x, double y, double z, int& px, int& py, std::string& error);
    bool windowToModel(double px, double py, double& x, double& y, double& z);

    vsys::Dispatch* m_control;
    QWidget* m_window;
};

} // namespace testhost
