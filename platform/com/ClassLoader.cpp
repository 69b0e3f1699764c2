/*
 * Creates an object from a class id by finding its module in the registry file, loading it and
 * asking its exported entry point for a class factory. Each step runs only if the one before
 * succeeded, and the first failure ends the call with a result code and a readable reason.
 */
#include "platform/com/ClassLoader.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"

#include <dlfcn.h>

namespace vsys {

namespace {
// Returns the module path, or an empty string with the cause in `hr` and `why`. A missing registry
// file counts as an unregistered class, while an unreadable one gets its own code.
std::string lookupModule(const Guid& clsid, const std::string& registryPath, HRESULT& hr, std::string& why)
{
    Registry reg(registryPath.empty() ? Registry::defaultPath() : registryPath);
    Registry::Status s = reg.load();
    if (s == Registry::Status::Missing) {
        hr = REGDB_E_CLASSNOTREG;
        why = "no registry at " + reg.path();
        return {};
    }
    if (s != Registry::Status::Ok) {
        hr = REGDB_E_READREGDB;
        why = reg.error().empty() ? registryStatusText(s) : reg.error();
        return {};
    }
    auto module = reg.value(clsidKey(clsid) + "\\InprocServer32");
    if (!module || module->empty()) {
        hr = REGDB_E_CLASSNOTREG;
        why = "class " + clsid.str() + " is not registered";
        return {};
    }
    hr = S_OK;
    return *module;
}
} // namespace

std::string registeredModule(const Guid& clsid, const std::string& registryPath)
{
    // Both are discarded, so callers see an empty string whatever the cause.
    HRESULT hr;
    std::string why;
    return lookupModule(clsid, registryPath, hr, why);
}

HRESULT createInstanceByClsid(
    const Guid& clsid, const Guid& iid, void** out, std::string* detail, const std::string& registryPath)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    std::string why;
    // Runs on success too, where the reason is empty and clears any old text in `detail`.
    auto report = [&](HRESULT hr) {
        if (detail)
            *detail = why;
        return hr;
    };

    HRESULT hr = S_OK;
    std::string module = lookupModule(clsid, registryPath, hr, why);
    if (failed(hr))
        return report(hr);

    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        why = "cannot load " + module + (e ? std::string(": ") + e : std::string());
        return report(CO_E_DLLNOTFOUND);
    }
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject) {
        why = module + " has no DllGetClassObject";
        return report(CO_E_ERRORINDLL);
    }
    ClassFactory* factory = nullptr;
    // The handle stays open afterwards, since the code of the factory and the object lives in the
    // module.
    hr = getClassObject(&clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (failed(hr) || !factory) {
        why = module + " gave no class factory for " + clsid.str();
        // A success code without a factory becomes E_FAIL.
        return report(failed(hr) ? hr : E_FAIL);
    }
    hr = factory->createInstance(nullptr, iid, out);
    // The factory is needed for one creation only, so its reference is given back whether or not
    // that worked.
    factory->release();
    if (failed(hr))
        why = "the class factory refused to create " + clsid.str();
    return report(hr);
}

} // namespace vsys
