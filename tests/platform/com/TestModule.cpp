/*
 * Supplies a small dispatch object in a loadable module, with the macro at the end tying the class
 * to its library and registration names. Calls by name or number go from the object straight to a
 * DispatchTable, which holds each member's parameter and result kinds and runs its lambda. The
 * loader tests depend on the numbers and names given here.
 */
#include "TestModule.h"

#include "tests/support/StandInModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"

using namespace vsys;

namespace {

class Adder final : public Dispatch, public RefCounted<Adder> {
public:
    Adder()
    {
        table_.add({1, "Add", {ParamKind::I4, ParamKind::I4}, ResultKind::I4},
            [](const CallArgs& a, CallResult& r) { r.setI4(a.i4(0) + a.i4(1)); });
        // Throws something that is not a std::exception, so the table has to catch any type to
        // report DISP_E_EXCEPTION.
        table_.add({2, "Fail", {}, ResultKind::None}, [](const CallArgs&, CallResult&) { throw 7; });
        table_.add({3, "Greet", {ParamKind::Bstr}, ResultKind::Bstr},
            [](const CallArgs& a, CallResult& r) { r.setStr("hello " + a.str(0)); });
    }
    HRESULT queryInterface(const Guid& iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<Dispatch*>(this);
            // The pointer handed out carries its own reference, which the caller gives back with
            // release().
            addRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t addRef() override { return addRefImpl(); }
    uint32_t release() override { return releaseImpl(); }
    HRESULT idOfName(std::string_view name, int32_t& id) override { return table_.idOfName(name, id); }
    HRESULT invoke(int32_t id, uint16_t flags, DispParams& p, Variant* result, uint32_t* argErr) override
    {
        return table_.invoke(id, flags, p, result, argErr);
    }

private:
    DispatchTable table_;
};

} // namespace

VELUM_STAND_IN_MODULE(
    testsupport::standIn(LIBID_TestLib, "TestLib", "Test library", CLSID_TestAdder, "VELUMTEST.Adder.1", "Test Adder"),
    Adder)
