/*
 * Opens one X display connection and one OpenGL driver on first use and hands them to every
 * caller, under one mutex. A failed attempt leaves the slot null, so the next call tries again.
 * Window wrapping, resizing and syncing share that connection. Creating kernel objects and
 * resizing run under KernelGuard, and a failure there comes back as a null handle or false.
 */
#include "control/scene/KernelView.h"

#include "control/kernel/KernelGuard.h"

#include <OpenGl_Context.hxx>
#include <OpenGl_GraphicDriver.hxx>

#include <mutex>

// Xlib last: its macros (None, Status, Bool, ...) clash with other headers.
#include <X11/Xlib.h>

namespace velum {
namespace {

std::mutex& bindingMutex()
{
    static std::mutex m;
    return m;
}

Handle(Aspect_DisplayConnection) & displaySlot()
{
    static Handle(Aspect_DisplayConnection) display;
    return display;
}

Handle(Graphic3d_GraphicDriver) & driverSlot()
{
    static Handle(Graphic3d_GraphicDriver) driver;
    return driver;
}

// The caller must hold bindingMutex(). It is not taken here because sharedGraphicDriver() already
// has it, and one thread cannot lock a std::mutex twice.
Handle(Aspect_DisplayConnection) displayLocked()
{
    Handle(Aspect_DisplayConnection)& display = displaySlot();
    if (display.IsNull()) {
        if (!KernelGuard(KernelCatch::KernelOnly, [&] { display = new Aspect_DisplayConnection(); }))
            display.Nullify();
        // A connection object without an X display behind it is dropped, as xDisplay() passes the
        // pointer straight on to Xlib calls.
        if (!display.IsNull() && display->GetDisplayAspect() == nullptr) {
            display.Nullify();
        }
    }
    return display;
}

// Counts X errors while a probe runs; Xlib's own handler would end the process.
int gProbeErrors = 0;
int countProbeError(Display*, XErrorEvent*)
{
    ++gProbeErrors;
    return 0;
}

Display* xDisplay(const Handle(Aspect_DisplayConnection) & connection)
{
    return reinterpret_cast<Display*>(connection->GetDisplayAspect());
}

bool windowExists(Display* display, Window window)
{
    // Errors from earlier requests go to the handler already installed, not into the count.
    XSync(display, False);
    gProbeErrors = 0;
    XErrorHandler previous = XSetErrorHandler(countProbeError);
    XWindowAttributes attributes;
    const Status ok = XGetWindowAttributes(display, window, &attributes);
    // X errors arrive asynchronously, so late ones are brought in before the old handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    return ok != 0 && gProbeErrors == 0;
}

} // namespace

Handle(Aspect_DisplayConnection) sharedDisplayConnection()
{
    std::lock_guard<std::mutex> lock(bindingMutex());
    return displayLocked();
}

Handle(Graphic3d_GraphicDriver) sharedGraphicDriver()
{
    std::lock_guard<std::mutex> lock(bindingMutex());
    Handle(Graphic3d_GraphicDriver)& driver = driverSlot();
    if (driver.IsNull()) {
        Handle(Aspect_DisplayConnection) display = displayLocked();
        if (display.IsNull()) {
            return driver;
        }
        if (!KernelGuard(KernelCatch::KernelOnly, [&] { driver = new OpenGl_GraphicDriver(display); }))
            driver.Nullify();
    }
    return driver;
}

Handle(Xw_Window) kernelWindowFor(unsigned long xid)
{
    if (xid == 0) {
        return Handle(Xw_Window)();
    }
    Handle(Aspect_DisplayConnection) display = sharedDisplayConnection();
    // The id is probed first, since a request on an unknown window would otherwise reach Xlib's
    // ordinary error handler.
    if (display.IsNull() || !windowExists(xDisplay(display), static_cast<Window>(xid))) {
        return Handle(Xw_Window)();
    }
    return KernelGuardValue(KernelCatch::KernelOnly,
        [&] { return Handle(Xw_Window)(new Xw_Window(display, static_cast<Aspect_Drawable>(xid))); });
}

int largestViewSide(const Handle(Graphic3d_GraphicDriver) & driver)
{
    int side = kMaxViewSide;
    Handle(OpenGl_GraphicDriver) gl = Handle(OpenGl_GraphicDriver)::DownCast(driver);
    if (gl.IsNull())
        return side;
    const Handle(OpenGl_Context)& context = gl->GetSharedContext();
    if (context.IsNull())
        return side;
    // Limits of 0 or less are ignored; 16384, 16384 and 2048 give 2048.
    for (int limit : {context->MaxTextureSize(), context->MaxDumpSizeX(), context->MaxDumpSizeY()})
        if (limit > 0 && limit < side)
            side = limit;
    return side;
}

void syncDisplay()
{
    Handle(Aspect_DisplayConnection) display = sharedDisplayConnection();
    if (!display.IsNull()) {
        XSync(xDisplay(display), False);
    }
}

bool syncAndResize(const Handle(V3d_View) & view, bool redraw)
{
    if (view.IsNull() || view->Window().IsNull()) {
        return false;
    }
    Handle(Aspect_DisplayConnection) display = sharedDisplayConnection();
    if (!display.IsNull()) {
        XSync(xDisplay(display), False);
    }
    // The view redraws on a resize only under immediate update, so this flag carries the caller's
    // choice. The old value is put back even when the resize fails.
    const bool immediate = view->SetImmediateUpdate(redraw);
    const bool resized = KernelGuard(KernelCatch::KernelOnly, [&] { view->MustBeResized(); });
    view->SetImmediateUpdate(immediate);
    return resized;
}

} // namespace velum
