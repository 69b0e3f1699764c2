// A stand-in control for the fuzzer's own tests, registered under the real
// class identifier: the real contract with a dozen simple methods, one of
// which misbehaves in the way $VELUM_FAULT names:
//   crash    ViewRotate by more than a million degrees dies of SIGSEGV
//   hang     SetGridOn(TRUE) after a grid step below 0.1 never returns
//   throw    ZoomWin lets an exception out
//   layers   DeleteLayer("0") leaves no layer
//   missing  GetEntColor answers 0 for an entity that does not exist
//   camera   Zoom leaves the view turning pixels into NaN
// and behaves with any other value.
#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"
#include "control/contract/VelumIds.h"
#include "tests/support/StandInModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/OleControl.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

std::string fault()
{
    // getenv gives null for an unset variable, and a std::string must not be built from a null
    // pointer.
    const char* f = std::getenv("VELUM_FAULT");
    return f ? f : "";
}

class Faulty final : public Dispatch, public OleControl, public RefCounted<Faulty> {
public:
    Faulty() : table_(velum::makeDispatchTable()) { attach(); }
    // The host's frame may have deleted its child window already; the QPointer is null by then, so
    // nothing is deleted twice.
    ~Faulty() override { delete window_; }

    HRESULT queryInterface(const Guid& iid, void** out) override
    {
        // COM identity wants the same pointer for each IUnknown query, so that interface is served
        // through the Dispatch base as well.
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *out = static_cast<Dispatch*>(this);
        else if (iid == IID_IOleControlHost)
            *out = static_cast<OleControl*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries a reference of its own, which the caller must release.
        addRefImpl();
        return S_OK;
    }
    uint32_t addRef() override { return addRefImpl(); }
    uint32_t release() override { return releaseImpl(); }
    HRESULT idOfName(std::string_view name, int32_t& id) override { return table_.idOfName(name, id); }
    HRESULT invoke(int32_t id, uint16_t flags, DispParams& p, Variant* result, uint32_t* argErr) override
    {
        return table_.invoke(id, flags, p, result, argErr);
    }
    bool isImplemented(int32_t id) const override { return table_.hasHandler(id); }

    HRESULT activate(QWidget* parent, int x, int y, int width, int height) override
    {
        window_ = new QWidget(parent);
        window_->setGeometry(x, y, width, height);
        auto* view = new QWidget(window_);
        // The fuzzer looks the view up by this object name to send it input, repaint it and find
        // its centre pixel; under another name those steps would do nothing.
        view->setObjectName("SceneView");
        view->setGeometry(0, 0, width, height - 1);
        window_->show();
        return S_OK;
    }
    HRESULT deactivate() override
    {
        delete window_;
        window_ = nullptr;
        return S_OK;
    }
    QWidget* window() override { return window_; }
    HRESULT adviseEvents(Dispatch*, uint32_t&) override { return E_NOTIMPL; }
    HRESULT unadviseEvents(uint32_t) override { return E_NOTIMPL; }
    HRESULT showProperties() override { return E_NOTIMPL; }

private:
    void attach()
    {
        const std::string f = fault();
        table_.attach(dispid::ViewRotate, [f](const CallArgs& a, CallResult&) {
            if (f == "crash" && std::fabs(a.r8(1)) > 1e6)
                std::raise(SIGSEGV);
        });
        table_.attach(dispid::SetGridValue, [this](const CallArgs& a, CallResult&) { step_ = a.r8(0); });
        table_.attach(dispid::SetGridOn, [this, f](const CallArgs& a, CallResult&) {
            while (f == "hang" && a.boolean(0) && step_ < 0.1)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
        table_.attach(dispid::ZoomWin, [f](const CallArgs&, CallResult&) {
            if (f == "throw")
                throw std::runtime_error("thrown through the dispatch layer");
        });
        table_.attach(dispid::Zoom, [this, f](const CallArgs&, CallResult&) { broken_ = f == "camera"; });
        table_.attach(dispid::DeleteLayer, [this, f](const CallArgs& a, CallResult& r) {
            if (f == "layers" && a.str(0) == "0")
                layers_ = 0;
            r.setBool(false);
        });
        table_.attach(
            dispid::GetLayerSize, [this](const CallArgs&, CallResult& r) { r.setI2(static_cast<int16_t>(layers_)); });
        table_.attach(dispid::GetLayerName,
            [this](const CallArgs& a, CallResult& r) { r.setStr(a.i2(0) == 1 && layers_ ? "0" : ""); });
        table_.attach(dispid::GetCurLayerName, [](const CallArgs&, CallResult& r) { r.setStr("0"); });
        table_.attach(dispid::GetEntColor, [f](const CallArgs&, CallResult& r) { r.setI2(f == "missing" ? 0 : -1); });
        table_.attach(dispid::CovertWinXYToPt, [this](const CallArgs& a, CallResult&) {
            const double v = broken_ ? std::numeric_limits<double>::quiet_NaN() : 0.0;
            a.refR8(2) = a.refR8(3) = a.refR8(4) = v;
        });
        table_.attach(dispid::ReDrawView, [](const CallArgs&, CallResult&) {});
    }

    DispatchTable table_;
    QPointer<QWidget> window_;
    double step_ = 1.0;
    int layers_ = 1;
    bool broken_ = false;
};

} // namespace

VELUM_STAND_IN_MODULE(testsupport::standIn(velum::LIBID_TESSELLib, "FaultyLib", "Misbehaving stand-in",
                          velum::CLSID_Tessel, "VELUMTEST.Faulty.1", "Faulty"),
    Faulty)
