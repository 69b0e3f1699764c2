#pragma once
// Whether the control's view can be shown here. The kernel view draws into an
// X11 window, so a host needs Qt's X11 platform ("xcb") and an X display;
// without them the toolkit would abort inside QApplication with a long
// message, or (offscreen, minimal) run on and show a black view.
#include <string>

namespace vsys {

// Empty when the view can be shown; otherwise one line saying what is missing
// and what provides it. Reads DISPLAY and QT_QPA_PLATFORM; call it before
// making the application object.
std::string displayProblem();

// For a program's main: prints "<program>: <problem>" on standard error and
// gives 2 when there is a problem, else 0.
int refuseWithoutDisplay(const char* program);

} // namespace vsys
