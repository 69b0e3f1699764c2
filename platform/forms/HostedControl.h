#pragma once
// One control on a form: made by class identifier, activated in place at its
// rectangle, called late-bound by dispatch identifier only. The form keeps no
// property values for it, only its extent. No event of the control is handled.
#include "platform/com/Guid.h"
#include "platform/com/OleControl.h"
#include "platform/forms/FormUnits.h"
#include "platform/forms/ScriptArgs.h"

#include <initializer_list>
#include <string>

class QWidget;

namespace vsys {

class HostedControl {
public:
    // Creation failures are kept, not thrown: the site is then not ready and
    // every call raises a ScriptError with the creation failure.
    HostedControl(QWidget* form, const Guid& clsid, const TwipRect& rect, const HimetricSize& extent,
        const std::string& registryPath = {});
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    bool ready() const { return ready_; }
    HRESULT status() const { return status_; }
    // The creation failure as a line for a message; empty when ready.
    const std::string& failure() const { return failure_; }

    Dispatch* dispatch() const { return dispatch_; }
    OleControl* ole() const { return ole_; }
    // The control's own window, a child of the form; null when not ready.
    QWidget* window() const;

    const TwipRect& rect() const { return rect_; }
    const HimetricSize& extent() const { return extent_; }

    // Throws ScriptError.
    Variant call(int32_t dispid, std::initializer_list<ScriptArg> args = {});

private:
    TwipRect rect_;
    HimetricSize extent_;
    Dispatch* dispatch_ = nullptr;
    OleControl* ole_ = nullptr;
    HRESULT status_ = S_OK;
    bool ready_ = false;
    std::string failure_;
};

} // namespace vsys
