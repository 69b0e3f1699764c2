#pragma once

namespace vsys {

// The control's geometry is pixel arithmetic: one window pixel must be one
// device pixel of the kernel view. A host program calls this first thing in
// main, before it constructs its QApplication; it sets
// QT_ENABLE_HIGHDPI_SCALING=0, QT_SCALE_FACTOR=1 and QT_FONT_DPI=96 (logical
// 96 DPI, which dialog-unit and point-size arithmetic assume) and the
// application attributes that go with them. The control module never makes
// the application object itself.
void prepareHostEnvironment();

// After the QApplication exists: the reference double-click time (500 ms).
void applyHostDefaults();

// Waits until the window system has applied every geometry request made so
// far (one round trip to the X server), so a second connection, such as the
// kernel's, sees the new window size. Does nothing without X11.
void syncWindowSystem();

} // namespace vsys
