/*
 * Brings a control to life in three steps: create it by class identifier, ask it for its control
 * interface, activate it on the form. The first failing step ends the constructor and leaves a
 * status and a text, which call() later throws as a ScriptError. The ready flag is set after the
 * last step, so call() reaches the control only when all of them succeeded.
 */
#include "platform/forms/HostedControl.h"

#include "platform/com/ClassLoader.h"
#include "platform/forms/ScriptCalls.h"
#include "platform/forms/ScriptError.h"

#include <QtWidgets/QWidget>

namespace vsys {

HostedControl::HostedControl(
    QWidget* form, const Guid& clsid, const TwipRect& rect, const HimetricSize& extent, const std::string& registryPath)
    : rect_(rect), extent_(extent)
{
    std::string why;
    status_ = createInstanceByClsid(clsid, IID_IDispatch, reinterpret_cast<void**>(&dispatch_), &why, registryPath);
    if (failed(status_) || !dispatch_) {
        dispatch_ = nullptr;
        failure_ = describeFailure("The control cannot be created", failed(status_) ? status_ : E_POINTER);
        if (!why.empty())
            failure_ += ": " + why;
        return;
    }
    status_ = dispatch_->queryInterface(IID_IOleControlHost, reinterpret_cast<void**>(&ole_));
    if (failed(status_) || !ole_) {
        ole_ = nullptr;
        failure_ = describeFailure("The object is not a control", failed(status_) ? status_ : E_NOINTERFACE);
        return;
    }
    // The rectangle arrives in twips and activation takes pixels: a left of 1500 twips becomes
    // 100.
    QRect px = rect.pixels();
    status_ = ole_->activate(form, px.x(), px.y(), px.width(), px.height());
    // Activation that reports success but yields no window counts as a failure, and the status is
    // changed to match.
    if (failed(status_) || !ole_->window()) {
        failure_ = describeFailure("The control cannot be placed on the form", failed(status_) ? status_ : E_FAIL);
        if (succeeded(status_))
            status_ = E_FAIL;
        return;
    }
    ole_->window()->show();
    ready_ = true;
}

HostedControl::~HostedControl()
{
    // Runs after a partly failed constructor too, so each pointer is tested on its own.
    if (ole_) {
        if (ole_->window())
            ole_->deactivate();
        ole_->release();
    }
    if (dispatch_)
        dispatch_->release();
}

QWidget* HostedControl::window() const { return ole_ ? ole_->window() : nullptr; }

Variant HostedControl::call(int32_t dispid, std::initializer_list<ScriptArg> args)
{
    if (!ready())
        throw ScriptError(failed(status_) ? status_ : E_FAIL, failure_);
    return callMember(dispatch_, dispid, args);
}

} // namespace vsys
