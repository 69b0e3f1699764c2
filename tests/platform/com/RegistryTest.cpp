/*
 * Checks the file-backed Registry and the registration functions that write through it. A Registry
 * works in memory between load and save, so the tests save with one object and load with another,
 * or reload, to see what reached the disk. Damaged input must end in a clear status with the file
 * left as it was. The SelfRegistration tests then look for the keys that registerServer writes and
 * unregisterServer removes, and for the error when the file can't be used.
 */
#include "platform/com/Registry.h"
#include "platform/com/SelfRegistration.h"
#include "platform/files/TempFolder.h"

#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace vsys;

namespace {
// Counts names that don't start with a dot, which leaves out "." and "..".
int entriesIn(const std::string& folder)
{
    int n = 0;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = readdir(d))
        n += e->d_name[0] != '.';
    closedir(d);
    return n;
}
} // namespace

TEST(Registry, RoundTripKeepsValuesAndIgnoresCase)
{
    TempFolder t;
    // The folders sub and dir don't exist yet, so save has to create them.
    std::string path = t.file("sub/dir/registry");
    {
        Registry reg(path);
        // A missing file has its own status and, unlike a damaged one, doesn't stop a later save.
        EXPECT_EQ(reg.load(), Registry::Status::Missing);
        reg.setValue("CLSID\\{A}", "", "Tessel Control");
        reg.setValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment");
        // The equals sign, bracket, backslash and line break all mean something in the file
        // format, so this value survives only if it is escaped.
        reg.setValue("CLSID\\{A}\\InprocServer32", "", "/opt/x=y]\\z\nw");
        // A value really named "@" must stay apart from the key's unnamed default value.
        reg.setValue("CLSID\\{B}", "@", "at sign");
        ASSERT_EQ(reg.save(), Registry::Status::Ok) << reg.error();
    }
    EXPECT_EQ(entriesIn(t.file("sub/dir")), 1) << "no temporary file may stay behind";
    Registry reg(path);
    ASSERT_EQ(reg.load(), Registry::Status::Ok) << reg.error();
    EXPECT_EQ(reg.value("clsid\\{a}"), "Tessel Control");
    EXPECT_EQ(reg.value("CLSID\\{A}\\INPROCSERVER32", "threadingmodel"), "Apartment");
    EXPECT_EQ(reg.value("CLSID\\{A}\\InprocServer32"), "/opt/x=y]\\z\nw");
    EXPECT_EQ(reg.value("CLSID\\{B}", "@"), "at sign");
    // Key {B} has a value named "@" but no default value.
    EXPECT_FALSE(reg.value("CLSID\\{B}"));
    // Direct children only: {A} is listed once, and its InprocServer32 key doesn't appear.
    EXPECT_EQ(reg.subKeys("CLSID"), (std::vector<std::string>{"{A}", "{B}"}));
    EXPECT_TRUE(reg.removeTree("clsid\\{A}"));
    EXPECT_FALSE(reg.hasKey("CLSID\\{A}\\InprocServer32"));
    EXPECT_TRUE(reg.hasKey("CLSID\\{B}"));
    // The tree is already gone, so there is nothing to remove and the result is false.
    EXPECT_FALSE(reg.removeTree("CLSID\\{A}"));
}

TEST(Registry, DamagedFilesGiveAClearStatusAndAreNeverOverwritten)
{
    TempFolder t;
    // In order: an empty file, a wrong first line, a value before any key, a line without an
    // equals sign, an unknown escape, a last line without its line break, and an unclosed key.
    const char* damaged[] = {"", "not a registry\n", "VELUM-REGISTRY 1\nname=value before key\n",
        "VELUM-REGISTRY 1\n[K]\nno equals sign\n", "VELUM-REGISTRY 1\n[K]\nbad\\qescape=1\n",
        "VELUM-REGISTRY 1\n[K]\nx=1", "VELUM-REGISTRY 1\n[unclosed\n"};
    for (const char* text : damaged) {
        std::string path = t.file("reg");
        std::ofstream(path, std::ios::binary) << text;
        Registry reg(path);
        EXPECT_EQ(reg.load(), Registry::Status::Malformed) << text;
        EXPECT_FALSE(reg.error().empty());
        // One of the texts does contain x=1, but nothing from a malformed file may be used.
        EXPECT_FALSE(reg.value("K", "x"));
        reg.setValue("K", "x", "2");
        // save refuses after a malformed load, even with a new value set. Otherwise it would
        // replace a file whose contents were never understood.
        EXPECT_EQ(reg.save(), Registry::Status::Malformed);
        EXPECT_EQ(testsupport::readFile(path), text);
    }
    // A folder where the file should be cannot be read.
    ASSERT_EQ(mkdir(t.file("dir").c_str(), 0700), 0);
    Registry reg(t.file("dir"));
    EXPECT_EQ(reg.load(), Registry::Status::Unreadable);
}

TEST(SelfRegistration, WritesTypeLibraryAndClassesThenRemovesThem)
{
    TempFolder t;
    std::string path = t.file("registry");
    TypeLibDescription lib;
    lib.libid = *Guid::parse("{11111111-2222-3333-4444-555555555555}");
    lib.help = "Test library";
    TypeInterfaceDescription itf;
    itf.iid = *Guid::parse("{21111111-2222-3333-4444-555555555555}");
    itf.name = "_DTest";
    lib.interfaces = {itf};
    ClassRegistration control;
    control.clsid = *Guid::parse("{31111111-2222-3333-4444-555555555555}");
    control.progId = "TEST.Ctrl.1";
    control.userTypeName = "Test Control";
    control.isControl = true;
    control.toolboxBitmapId = 1;
    control.miscStatus = 0x20191;
    control.libid = lib.libid;
    control.typeLibVersion = "1.0";

    ASSERT_EQ(registerServer(path, "/opt/libX.so", lib, {control}), S_OK);
    Registry reg(path);
    ASSERT_EQ(reg.load(), Registry::Status::Ok);
    EXPECT_EQ(reg.value("TypeLib\\{11111111-2222-3333-4444-555555555555}\\1.0"), "Test library");
    std::string key = "CLSID\\{31111111-2222-3333-4444-555555555555}";
    EXPECT_EQ(reg.value(key), "Test Control");
    EXPECT_EQ(reg.value(key + "\\InprocServer32"), "/opt/libX.so");
    EXPECT_EQ(reg.value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // Numbers are stored as decimal text: 0x20191 is 131473.
    EXPECT_EQ(reg.value(key + "\\MiscStatus\\1"), "131473");
    EXPECT_TRUE(reg.hasKey(key + "\\Control"));
    // Unlike isControl, nothing asked for this key above, so it must be absent.
    EXPECT_FALSE(reg.hasKey(key + "\\Insertable"));
    EXPECT_EQ(reg.value("TEST.Ctrl.1\\CLSID"), "{31111111-2222-3333-4444-555555555555}");

    ASSERT_EQ(unregisterServer(path, lib, {control}), S_OK);
    // Reloading into the same object replaces what it held, so the checks below see the file after
    // unregistration.
    ASSERT_EQ(reg.load(), Registry::Status::Ok);
    EXPECT_FALSE(reg.hasKey(key));
    EXPECT_FALSE(reg.hasKey("TEST.Ctrl.1"));
    EXPECT_FALSE(reg.hasKey("TypeLib\\{11111111-2222-3333-4444-555555555555}"));
    // The interface was registered through the type library, so it must be removed along with it.
    EXPECT_FALSE(reg.hasKey("Interface\\{21111111-2222-3333-4444-555555555555}"));
}

TEST(SelfRegistration, UnwritableRegistryFailsOnTheTypeLibraryAndRegistersNoClass)
{
    TempFolder t;
    // The registry's folder is a plain file: nothing can be written below it.
    std::ofstream(t.file("blocker")) << "x";
    TypeLibDescription lib;
    ClassRegistration c;
    c.clsid = *Guid::parse("{41111111-2222-3333-4444-555555555555}");
    c.progId = "TEST.Other.1";
    // The type library is written before the classes, so its error is the one returned although a
    // class was passed too.
    EXPECT_EQ(registerServer(t.file("blocker/registry"), "/opt/m.so", lib, {c}), SELFREG_E_TYPELIB);

    // A damaged registry is refused the same way and left as it was.
    std::ofstream(t.file("bad")) << "garbage\n";
    EXPECT_EQ(registerServer(t.file("bad"), "/opt/m.so", lib, {c}), SELFREG_E_TYPELIB);
    EXPECT_EQ(testsupport::readFile(t.file("bad")), "garbage\n");
    // Unregistering also has to read the file first and fails with the same code.
    EXPECT_EQ(unregisterServer(t.file("bad"), lib, {c}), SELFREG_E_TYPELIB);
}
