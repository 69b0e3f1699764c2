// Registers or unregisters a module: velum-regsvr [-u] <module.so>
// Prints the result code of the module's export and exits 0 only on success.
#include "platform/automation/HResultName.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/EnvironmentHelp.h"
#include "platform/com/Registry.h"
#include "platform/runtime/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

const char kUsage[] = "usage: velum-regsvr [-u] MODULE\n";

// The text is itself the printf format, whose single %s takes the environment section, so a
// literal percent sign added to it has to be doubled. kUsage goes through a %s of its own and is
// free of that rule.
void printHelp()
{
    std::printf("%s", kUsage);
    std::printf("Registers the control module MODULE (libVelum.so) in the registry through its\n"
                "DllRegisterServer, or with -u removes it through DllUnregisterServer, and prints\n"
                "the result code. The registry keeps the module's absolute path, so hosts started\n"
                "in any folder find it; register again after moving the module.\n"
                "\n"
                "options:\n"
                "  -u          unregister instead\n"
                "  --help      print this help and exit\n"
                "  --version   print the version and exit\n"
                "\n"
                "%s"
                "\n"
                "exit status: 0 registered (or unregistered), 1 the module's export failed,\n"
                "2 bad command line, 3 the module cannot be loaded, 4 it has no such export.\n",
        vsys::environmentHelp(false).c_str());
}

std::string resultText(vsys::HRESULT hr)
{
    // Ten characters and the terminator fit in the 16 bytes. The cast to unsigned makes a negative
    // failure code print as its eight hex digits; a code that hresultName has no name for is
    // printed alone.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    const char* name = vsys::hresultName(hr);
    return name ? std::string(code) + " (" + name + ")" : std::string(code);
}

} // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    const char* module = nullptr;
    int modules = 0;
    for (int i = 1; i < argc; ++i) {
        // Help and version are looked for in a pass of their own, so they win wherever they stand,
        // even after an unknown option or without a module.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velum-regsvr (Velum) %s\n", vsys::velumVersion());
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        // A lone "-" has nothing after the dash and so counts as a module name. Names are counted
        // as well as kept, so that two are refused just as none is.
        if (std::strcmp(argv[i], "-u") == 0)
            unregister = true;
        else if (argv[i][0] == '-' && argv[i][1]) {
            std::fprintf(stderr, "velum-regsvr: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        } else {
            module = argv[i];
            ++modules;
        }
    }
    if (modules != 1) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // The registry must name the file itself, wherever this was run from: a
    // relative or linked name would send hosts in other folders elsewhere.
    char* full = realpath(module, nullptr);
    if (!full) {
        std::fprintf(stderr, "velum-regsvr: cannot load %s: %s\n", module, std::strerror(errno));
        return 3;
    }
    // Given a null buffer, realpath allocates its result with malloc, so the path is copied and
    // the buffer freed here.
    const std::string path = full;
    std::free(full);
    // RTLD_NOW resolves the module's undefined functions at once: one that is missing fails here
    // with a message instead of in the middle of registering.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "velum-regsvr: cannot load %s: %s\n", path.c_str(), dlerror());
        return 3;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<vsys::RegisterServerFn>(dlsym(handle, name));
    if (!fn) {
        std::fprintf(stderr, "velum-regsvr: %s has no %s\n", path.c_str(), name);
        return 4;
    }
    vsys::HRESULT hr = fn();
    std::printf("%s %s: %s\n", name, path.c_str(), resultText(hr).c_str());
    std::printf("registry: %s\n", vsys::Registry::defaultPath().c_str());
    // Only S_OK counts as success; another non-failing code such as S_FALSE also exits with 1.
    return hr == vsys::S_OK ? 0 : 1;
}
