#pragma once
// The entry points of a stand-in module that serves one class: each module's
// exports pass these its type library, its class and a maker of its object.
#include "platform/com/ClassFactory.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"
#include "platform/com/TypeLib.h"

#include <string>
#include <vector>

namespace testsupport {

struct StandIn {
    vsys::TypeLibDescription library;
    std::vector<vsys::ClassRegistration> classes;
};

inline StandIn standIn(const vsys::Guid& libid, const char* libName, const char* help, const vsys::Guid& clsid,
    const char* progId, const char* userTypeName)
{
    StandIn s;
    s.library.libid = libid;
    s.library.name = libName;
    s.library.help = help;
    vsys::ClassRegistration c;
    c.clsid = clsid;
    c.progId = progId;
    c.userTypeName = userTypeName;
    s.classes = {c};
    return s;
}

// DllGetClassObject: a factory of `make()` for the one class, refusing any other.
template <class Make>
vsys::HRESULT standInClassObject(
    const StandIn& s, const vsys::Guid* clsid, const vsys::Guid* iid, void** out, Make make)
{
    if (!clsid || !iid || !out)
        return vsys::E_POINTER;
    *out = nullptr;
    if (*clsid != s.classes.front().clsid)
        return vsys::CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new vsys::SimpleClassFactory(
        [make] { return static_cast<vsys::Unknown*>(static_cast<vsys::Dispatch*>(make())); });
    const vsys::HRESULT hr = factory->queryInterface(*iid, out);
    factory->release();
    return hr;
}

// DllRegisterServer, given any function of the module to find its file by.
inline vsys::HRESULT registerStandIn(const StandIn& s, const void* inModule)
{
    return vsys::registerServer(vsys::Registry::defaultPath(), vsys::modulePathOf(inModule), s.library, s.classes);
}

inline vsys::HRESULT unregisterStandIn(const StandIn& s)
{
    return vsys::unregisterServer(vsys::Registry::defaultPath(), s.library, s.classes);
}

} // namespace testsupport

// A stand-in module's three exports, serving `Class` as `description` (a StandIn) tells.
#define VELUM_STAND_IN_MODULE(description, Class)                                                                      \
    namespace {                                                                                                        \
    const testsupport::StandIn& standInModule()                                                                        \
    {                                                                                                                  \
        static const testsupport::StandIn m = description;                                                             \
        return m;                                                                                                      \
    }                                                                                                                  \
    }                                                                                                                  \
    extern "C" vsys::HRESULT DllGetClassObject(const vsys::Guid* clsid, const vsys::Guid* iid, void** out)             \
    {                                                                                                                  \
        return testsupport::standInClassObject(standInModule(), clsid, iid, out, [] { return new Class; });            \
    }                                                                                                                  \
    extern "C" vsys::HRESULT DllRegisterServer()                                                                       \
    {                                                                                                                  \
        return testsupport::registerStandIn(standInModule(), reinterpret_cast<const void*>(&DllRegisterServer));       \
    }                                                                                                                  \
    extern "C" vsys::HRESULT DllUnregisterServer() { return testsupport::unregisterStandIn(standInModule()); }
