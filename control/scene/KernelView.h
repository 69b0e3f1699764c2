#pragma once
// Binding of the kernel's viewer to X windows: one display connection and one OpenGL driver for
// the whole process, kernel windows on existing native windows, and the resize step.
#include <Aspect_DisplayConnection.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <V3d_View.hxx>
#include <Xw_Window.hxx>

namespace velum {

// The process's connection to the X display named by $DISPLAY, opened on first use. Null when no
// X server can be reached; a later call tries again.
Handle(Aspect_DisplayConnection) sharedDisplayConnection();

// The process's one OpenGL driver on that connection, made on first use; null without a display
// or when the display offers no usable OpenGL.
Handle(Graphic3d_GraphicDriver) sharedGraphicDriver();

// A kernel window wrapping an existing native X window (it is not destroyed with the wrapper).
// Null for window 0, an id the X server does not know, or no display.
Handle(Xw_Window) kernelWindowFor(unsigned long xid);

// Flushes the display's pending requests so that the server has applied every size change, then
// tells the view that its window may have changed size, which redraws it unless told not to.
// False for a null view or window, or a kernel failure.
bool syncAndResize(const Handle(V3d_View) & view, bool redraw = true);

// The largest window side the kernel view is given: the driver's limit for a
// frame (its largest texture and viewport), and never more than
// kMaxViewSide. The kernel keeps several frame-sized buffers (colour and
// depth, the immediate layer, an image dump), and past this side they no
// longer fit in memory beside the scene. kMaxViewSide without a driver or
// before it has a context.
constexpr int kMaxViewSide = 4096;
int largestViewSide(const Handle(Graphic3d_GraphicDriver) & driver);

// Waits until the X server has processed everything the kernel sent on its
// connection, so a frame just drawn is on the window when this returns.
void syncDisplay();

} // namespace velum
