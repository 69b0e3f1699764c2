#pragma once
#include "platform/com/Unknown.h"

#include <functional>

namespace vsys {

// Makes instances of one class.
class ClassFactory : public Unknown {
public:
    virtual HRESULT createInstance(Unknown* outer, const Guid& iid, void** out) = 0;
    virtual HRESULT lockServer(bool lock) = 0;
};

// A factory whose instances come from a function returning a new object with
// one reference; the factory asks it for the requested interface.
class SimpleClassFactory final : public ClassFactory, public RefCounted<SimpleClassFactory> {
public:
    using Maker = std::function<Unknown*()>;
    explicit SimpleClassFactory(Maker maker) : maker_(std::move(maker)) { }

    HRESULT queryInterface(const Guid& iid, void** out) override;
    uint32_t addRef() override { return addRefImpl(); }
    uint32_t release() override { return releaseImpl(); }
    HRESULT createInstance(Unknown* outer, const Guid& iid, void** out) override;
    HRESULT lockServer(bool lock) override;

    static int serverLocks();

private:
    Maker maker_;
};

// The module's DllGetClassObject signature.
using GetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using RegisterServerFn = HRESULT (*)();

} // namespace vsys
