/*
 * Creates objects through a supplied function and hands out the requested interface, while a
 * process-wide atomic counter, shared by these factories, tracks server locks.
 */
#include "platform/com/ClassFactory.h"

#include <atomic>

namespace vsys {

namespace {
std::atomic<int> g_locks{0};
}

HRESULT SimpleClassFactory::queryInterface(const Guid& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *out = static_cast<ClassFactory*>(this);
        addRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT SimpleClassFactory::createInstance(Unknown* outer, const Guid& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    Unknown* object = nullptr;
    try {
        object = maker_();
    } catch (...) {
        // Whatever the maker throws becomes a result code, so its exceptions do not reach the
        // caller.
        return E_FAIL;
    }
    if (!object)
        return E_OUTOFMEMORY;
    HRESULT hr = object->queryInterface(iid, out);
    // Drops the maker's reference; after a successful query the caller's own reference remains.
    object->release();
    return hr;
}

HRESULT SimpleClassFactory::lockServer(bool lock)
{
    lock ? ++g_locks : --g_locks;
    return S_OK;
}

int SimpleClassFactory::serverLocks() { return g_locks.load(); }

} // namespace vsys
