/*
 * Answers dispatch calls by writing them to a text log instead of drawing anything, so a test can
 * read back exactly what a host sent. Calls reach invoke, which first serves the two members that
 * steer the recorder itself; these leave no trace in the log. Any other call is written down
 * through describe and only then answered: with a fixed behaviour for the special members, else
 * with success and, if switched on, a running number. The log, the switch and the counter belong
 * to one control object. Its window is a plain empty widget that lives from activate to
 * deactivate.
 */
#include "RecorderModule.h"

#include "control/contract/VelumIds.h"
#include "tests/support/StandInModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleControl.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"
#include "platform/runtime/CNumbers.h"

#include <QPointer>
#include <QWidget>

#include <string>

using namespace vsys;

namespace {

std::string describe(const Variant& v)
{
    uint16_t vt = v.vt();
    // Elements are described by recursion, so nested arrays work. An array with bounds 0 and 1
    // holding 5 and 6 reads "[0..1: I4 5, I4 6]".
    if (vt == (VT_ARRAY | VT_VARIANT)) {
        SafeArray* a = v.asArray();
        int32_t lo = 0, hi = -1;
        a->lowerBound(1, lo);
        a->upperBound(1, hi);
        std::string s = cfmt("[%d..%d:", lo, hi);
        for (uint32_t i = 0; i < a->elementCount(); ++i)
            s += (i ? ", " : " ") + describe(a->elementAt(i));
        return s + "]";
    }
    switch (vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_I2: return cfmt("I2 %d", v.asI2());
    case VT_I4: return cfmt("I4 %d", v.asI4());
    case VT_R8: return cfmt("R8 %.10g", v.asR8());
    case VT_BOOL: return cfmt("BOOL %d", v.asBool());
    case VT_BSTR: return "BSTR \"" + v.asBstr().toUtf8() + "\"";
    case VT_BYREF | VT_I2: return cfmt("&I2 %d", *v.refI2());
    case VT_BYREF | VT_I4: return cfmt("&I4 %d", *v.refI4());
    case VT_BYREF | VT_R8: return cfmt("&R8 %.10g", *v.refR8());
    // For other types only the type code is written, in hex; the value is not touched.
    default: return cfmt("VT 0x%X", vt);
    }
}

class Recorder final : public Dispatch, public OleControl, public RefCounted<Recorder> {
public:
    ~Recorder() override { delete window_; }

    // The two bases sit at different addresses in the object, so each cast picks the pointer that
    // fits the interface asked for. IUnknown is answered with the Dispatch base each time, which
    // keeps the object's identity comparable. A reference is added only on success.
    HRESULT queryInterface(const Guid& iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *out = static_cast<Dispatch*>(this);
        else if (iid == IID_IOleControlHost)
            *out = static_cast<OleControl*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        addRefImpl();
        return S_OK;
    }
    uint32_t addRef() override { return addRefImpl(); }
    uint32_t release() override { return releaseImpl(); }

    HRESULT idOfName(std::string_view, int32_t&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT invoke(int32_t id, uint16_t flags, DispParams& p, Variant* result, uint32_t* argErr) override
    {
        // The text is copied out before it is cleared. A caller that passes no result still
        // empties the log.
        if (id == recorder::kTakeLog) {
            if (result)
                *result = Variant::str(log_);
            log_.clear();
            return S_OK;
        }
        // Asking again restarts the count, so the next numbered result is 1.
        if (id == recorder::kNumberResults) {
            numbering_ = true;
            calls_ = 0;
            return S_OK;
        }
        std::string line = cfmt("%d/%u(", id, flags);
        // Dispatch arguments are stored last first, so counting down restores the caller's order:
        // stored I4 2, I4 1 is logged as "I4 1, I4 2". Testing before the decrement keeps the
        // unsigned index from wrapping when there are no arguments.
        for (uint32_t i = p.count; i-- > 0;)
            line += describe(p.args[i]) + (i ? ", " : "");
        log_ += line + ")\n";
        if (id == recorder::kFailWith && p.count == 1) {
            if (argErr)
                *argErr = 0;
            return p.args[0].asI4();
        }
        // The line was logged before this write, so the record shows the value the caller passed
        // in, not 77.
        if (id == recorder::kWriteRef && p.count == 1 && p.args[0].refI4()) {
            *p.args[0].refI4() = 77;
            return S_OK;
        }
        if (id == recorder::kEcho && p.count == 1 && result) {
            *result = p.args[0];
            return S_OK;
        }
        // Calls without a place for a result do not use up a number.
        if (numbering_ && result)
            *result = Variant::i4(++calls_);
        return S_OK;
    }

    HRESULT activate(QWidget* parent, int x, int y, int width, int height) override
    {
        // One window at a time: a second activation is refused until the first window is gone.
        if (window_)
            return E_UNEXPECTED;
        window_ = new QWidget(parent);
        window_->setObjectName("Recorder");
        window_->setGeometry(x, y, width, height);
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
    // A parent widget may delete this window first. The guarded pointer then turns null, and the
    // deletes in the destructor and in deactivate do nothing.
    QPointer<QWidget> window_;
    std::string log_;
    bool numbering_ = false;
    int32_t calls_ = 0;
};

} // namespace

VELUM_STAND_IN_MODULE(testsupport::standIn(velum::LIBID_TESSELLib, "RecorderLib", "Recording stand-in",
                          velum::CLSID_Tessel, "VELUMTEST.Recorder.1", "Recorder"),
    Recorder)
