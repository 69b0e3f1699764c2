// Registers or unregisters a module: velum-regsvr [-u] <module.so>
// Prints the result code of the module's export and exits 0 only on success.
#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

int main(int argc, char** argv)
{
    bool unregister = false;
    const char* module = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0)
            unregister = true;
        else if (!module)
            module = argv[i];
        else
            module = nullptr, i = argc;
    }
    if (!module) {
        std::fprintf(stderr, "usage: velum-regsvr [-u] <module>\n");
        return 2;
    }
    // A bare name would make dlopen search the library path: load what was named.
    std::string path = std::strchr(module, '/') ? module : std::string("./") + module;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "velum-regsvr: cannot load %s: %s\n", module, dlerror());
        return 3;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<vsys::RegisterServerFn>(dlsym(handle, name));
    if (!fn) {
        std::fprintf(stderr, "velum-regsvr: %s has no %s\n", module, name);
        return 4;
    }
    vsys::HRESULT hr = fn();
    std::printf("%s %s: 0x%08X\n", name, module, static_cast<unsigned>(hr));
    std::printf("registry: %s\n", vsys::Registry::defaultPath().c_str());
    return hr == vsys::S_OK ? 0 : 1;
}
