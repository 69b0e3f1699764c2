#include "platform/com/SelfRegistration.h"

#include "platform/runtime/CNumbers.h"

#include <cstdlib>
#include <dlfcn.h>

namespace vsys {

std::string clsidKey(const Guid& clsid) { return "CLSID\\" + clsid.str(); }
std::string typeLibKey(const Guid& libid) { return "TypeLib\\" + libid.str(); }

std::string modulePathOf(const void* anyFunctionInIt)
{
    Dl_info info{};
    if (!dladdr(anyFunctionInIt, &info) || !info.dli_fname)
        return {};
    // The loader gives the name as the module was opened ("./libVelum.so");
    // hosts start in other folders, so keep the file's own absolute path.
    char* full = realpath(info.dli_fname, nullptr);
    std::string path = full ? full : info.dli_fname;
    std::free(full);
    return path;
}

namespace {

// A missing file is fine, as the first registration creates it. A damaged or unreadable one stops
// the work before anything is changed.
bool loadForWriting(Registry& reg)
{
    Registry::Status s = reg.load();
    return s == Registry::Status::Ok || s == Registry::Status::Missing;
}

std::string versionOf(const TypeLibDescription& lib) { return cfmt("%d.%d", lib.major, lib.minor); }

// The version is part of the key, so versions of one library stand side by side: major 1 and minor
// 0 go under "1.0". Each interface points back to the library by identifier and version.
void writeTypeLib(Registry& reg, const std::string& modulePath, const TypeLibDescription& lib)
{
    std::string key = typeLibKey(lib.libid) + "\\" + versionOf(lib);
    reg.setValue(key, "", lib.help);
    reg.setValue(key + "\\0\\linux", "", modulePath);
    reg.setValue(key + "\\FLAGS", "", "0");
    reg.setValue(key + "\\HELPDIR", "", "");
    for (const TypeInterfaceDescription& itf : lib.interfaces) {
        std::string ikey = "Interface\\" + itf.iid.str();
        reg.setValue(ikey, "", itf.name);
        reg.setValue(ikey + "\\TypeLib", "", lib.libid.str());
        reg.setValue(ikey + "\\TypeLib", "Version", versionOf(lib));
    }
}

void writeClass(Registry& reg, const std::string& modulePath, const ClassRegistration& c)
{
    std::string key = clsidKey(c.clsid);
    reg.setValue(key, "", c.userTypeName);
    reg.setValue(key + "\\InprocServer32", "", modulePath);
    reg.setValue(key + "\\InprocServer32", "ThreadingModel", c.threadingModel);
    reg.setValue(key + "\\ProgID", "", c.progId);
    // The entries in this block are written for controls only; other classes get just the module,
    // threading model and ProgID.
    if (c.isControl) {
        reg.createKey(key + "\\Control");
        if (c.insertable)
            reg.createKey(key + "\\Insertable");
        // An identifier of 0 means no bitmap entry. For 101 the value is the module path followed
        // by ", 101".
        if (c.toolboxBitmapId)
            reg.setValue(key + "\\ToolboxBitmap32", "", modulePath + ", " + std::to_string(c.toolboxBitmapId));
        reg.setValue(key + "\\MiscStatus", "", "0");
        reg.setValue(key + "\\MiscStatus\\1", "", std::to_string(c.miscStatus));
        reg.setValue(key + "\\TypeLib", "", c.libid.str());
        reg.setValue(key + "\\Version", "", c.typeLibVersion);
    }
    // The reverse link, from the readable name to the class identifier. It lies outside the CLSID
    // tree, so unregisterServer() has to remove it separately.
    reg.setValue(c.progId, "", c.userTypeName);
    reg.setValue(c.progId + "\\CLSID", "", c.clsid.str());
}

} // namespace

HRESULT registerServer(const std::string& registryPath, const std::string& modulePath, const TypeLibDescription& lib,
    const std::vector<ClassRegistration>& classes)
{
    Registry reg(registryPath);
    if (!loadForWriting(reg) || modulePath.empty())
        return SELFREG_E_TYPELIB;
    writeTypeLib(reg, modulePath, lib);
    if (reg.save() != Registry::Status::Ok)
        return SELFREG_E_TYPELIB;
    for (const ClassRegistration& c : classes) {
        writeClass(reg, modulePath, c);
        if (reg.save() != Registry::Status::Ok)
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT unregisterServer(
    const std::string& registryPath, const TypeLibDescription& lib, const std::vector<ClassRegistration>& classes)
{
    Registry reg(registryPath);
    if (!loadForWriting(reg))
        return SELFREG_E_TYPELIB;
    // The results of removeTree() are ignored, so unregistering something that is not registered
    // still succeeds.
    reg.removeTree(typeLibKey(lib.libid) + "\\" + versionOf(lib));
    // The library's own key goes only when no other version is left below it, so this test must
    // follow the removal above.
    if (reg.subKeys(typeLibKey(lib.libid)).empty())
        reg.removeTree(typeLibKey(lib.libid));
    for (const TypeInterfaceDescription& itf : lib.interfaces)
        reg.removeTree("Interface\\" + itf.iid.str());
    if (reg.save() != Registry::Status::Ok)
        return SELFREG_E_TYPELIB;
    for (const ClassRegistration& c : classes) {
        reg.removeTree(clsidKey(c.clsid));
        reg.removeTree(c.progId);
        if (reg.save() != Registry::Status::Ok)
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

} // namespace vsys
