// The archive writer: what outside tools see in what it writes, and what a
// failed write leaves behind (nothing but the old archive).
#include "platform/zip/ZipWriter.h"
#include "platform/zip/ZipReader.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsys;
using testsupport::readFile;
using testsupport::runCommand;
using testsupport::shellQuote;
using testsupport::writeFile;

namespace {

// Sorts the names because readdir() promises no order. Hidden files are listed too, so a leftover
// temporary file would show whatever its name. A folder that can't be opened looks the same as an
// empty one.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> out;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return out;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..")
            out.push_back(n);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// Text that deflate shrinks, and bytes that it cannot.
std::string compressible(size_t n)
{
    // Adds whole lines of 33 bytes, then cuts to the exact length: for 100 bytes, four lines make
    // 132 and the last 32 go.
    std::string s;
    while (s.size() < n)
        s += "Vertex 1 0 0 1e-07 12.5 -3.25 0\r\n";
    s.resize(n);
    return s;
}

std::string noise(size_t n)
{
    std::string s(n, '\0');
    // A xorshift generator with a fixed start gives the same bytes on each call, so results repeat
    // from run to run. The start must not be zero, or each later value would be zero too.
    uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return s;
}

} // namespace

TEST(ZipWriter, OutsideToolsSeeDeflatedPlainMembersInOrderWithoutComments)
{
    TempFolder t("ziptest");
    const std::string path = t.file("drawing.vlx");
    // 3 << 20 is 3145728, the size the listing below must show.
    const std::string big = compressible(3 << 20);
    const std::string random = noise(200000);
    {
        ZipWriter w(path);
        ASSERT_TRUE(w.ok()) << w.error();
        EXPECT_TRUE(w.addMember("4711.brep", big));
        EXPECT_TRUE(w.addMember("17.brep", random));
        EXPECT_TRUE(w.addMember("solidid.lst", ""));
        EXPECT_TRUE(w.addMember("layer.lst", "0?0?260?0.100000\r\n"));
        ASSERT_TRUE(w.commit()) << w.error();
    }

    int status = 0;
    // unzip -t unpacks each member and checks its CRC without writing files, which gives a second
    // opinion besides Python's.
    runCommand("unzip -tq " + shellQuote(path) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 0) << "unzip -t";

    const std::string out = ziptest::python(t, ziptest::kDescribe, shellQuote(path), status);
    ASSERT_EQ(status, 0) << out;
    // Flag bits 1-2 = 2 is how the format records level 8 or 9 ("maximum").
    EXPECT_EQ(out,
        "comment=0 bad=None\n"
        "4711.brep|8|2|0|0|3145728\n"
        "17.brep|8|2|0|0|200000\n"
        "solidid.lst|8|2|0|0|0\n"
        "layer.lst|8|2|0|0|18\n");

    EXPECT_EQ(ziptest::python(t, ziptest::kCat, shellQuote(path) + " 4711.brep", status), big);
    EXPECT_EQ(ziptest::python(t, ziptest::kCat, shellQuote(path) + " 17.brep", status), random);
    // The bound is 314572 + 200000 + 4096 = 518668 bytes. The noise is allowed its full size, so
    // the text must shrink to about a tenth.
    EXPECT_LT(readFile(path).size(), big.size() / 10 + random.size() + 4096) << "deflated";
    // The script comes from the Python helper; a temporary file left by the writer would appear as
    // a third entry.
    EXPECT_EQ(folderEntries(t.path()), std::vector<std::string>({"drawing.vlx", "script.py"}));
}

TEST(ZipWriter, RefusesNamesWithAFolderPartAndKeepsGoing)
{
    TempFolder t("ziptest");
    const std::string path = t.file("a.vlx");
    ZipWriter w(path);
    // The last name needs its explicit length: built from the bare literal, the string would end
    // at the zero byte and be a plain "a".
    const std::string refused[] = {
        "", ".", "..", "sub/1.brep", "/abs.lst", "a\\b", "c:x", "..\\up", std::string("a\0b", 3)};
    for (const std::string& name : refused)
        EXPECT_FALSE(w.addMember(name, "x")) << name;
    // A refused name is not a failure of the writer: it stays usable, and the commit holds just
    // the good member.
    EXPECT_TRUE(w.ok());
    EXPECT_TRUE(w.addMember("1.brep", "x"));
    ASSERT_TRUE(w.commit());
    int status = 0;
    EXPECT_EQ(
        ziptest::python(t, ziptest::kDescribe, shellQuote(path), status), "comment=0 bad=None\n1.brep|8|2|0|0|1\n");
}

TEST(ZipWriter, TheOldArchiveStaysUntilTheNewOneIsComplete)
{
    TempFolder t("ziptest");
    const std::string path = t.file("keep.vlx");
    writeFile(path, "the previous archive");
    {
        ZipWriter w(path);
        ASSERT_TRUE(w.addMember("1.brep", compressible(100000)));
        // The member has been added by now, yet a reader of the path still sees the old content
        // until commit().
        EXPECT_EQ(readFile(path), "the previous archive");
        // Abandoned without commit: the half-written file goes, the old one stays.
    }
    EXPECT_EQ(readFile(path), "the previous archive");
    EXPECT_EQ(folderEntries(t.path()), std::vector<std::string>({"keep.vlx"}));

    ZipWriter w(path);
    ASSERT_TRUE(w.addMember("1.brep", "new"));
    ASSERT_TRUE(w.commit());
    // A local header's signature at the start shows that the new archive has taken the old file's
    // place.
    EXPECT_EQ(readFile(path).compare(0, 4, "PK\x03\x04"), 0);
    EXPECT_EQ(folderEntries(t.path()), std::vector<std::string>({"keep.vlx"}));
}

TEST(ZipWriter, AWriteThatRunsOutOfSpaceFailsAndLeavesTheOldArchive)
{
    TempFolder t("ziptest");
    const std::string path = t.file("full.vlx");
    writeFile(path, "the previous archive");

    // A file size limit stands in for a full disk: writes past it fail (EFBIG).
    struct sigaction ignore {
    }, old{};
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // that the writer can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Just the soft limit is lowered, to 65536 bytes, so it can be raised again without
    // privileges. Deflate can't shrink the noise: three members of 20000 bytes fit, a fourth does
    // not.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool added = true, committed = true;
    {
        ZipWriter w(path);
        // Stops at the first failed add. The failure may also come later if data is still
        // buffered, so either step may report it, but commit() must return false in both cases.
        for (int i = 0; i < 8 && added; ++i)
            added = w.addMember(std::to_string(i) + ".brep", noise(20000));
        committed = w.commit();
    }
    // Both settings apply to the whole process, so they are put back before the checks, which
    // could otherwise leave the test early with the limit still on.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(added && committed);
    EXPECT_FALSE(committed);
    EXPECT_EQ(readFile(path), "the previous archive");
    EXPECT_EQ(folderEntries(t.path()), std::vector<std::string>({"full.vlx"}));
}

TEST(ZipWriter, AFolderThatCannotTakeTheFileFailsAtOnce)
{
    TempFolder t("ziptest");
    // The writer does not create missing parent folders. The failure is known from construction
    // on, and each later call returns false.
    ZipWriter w(t.file("missing/sub/a.vlx"));
    EXPECT_FALSE(w.ok());
    EXPECT_FALSE(w.addMember("1.brep", "x"));
    EXPECT_FALSE(w.commit());
    EXPECT_FALSE(w.error().empty());

    // A folder in the target's place is never replaced: refused before anything is written.
    ASSERT_EQ(mkdir(t.file("dir.vlx").c_str(), 0700), 0);
    ZipWriter d(t.file("dir.vlx"));
    EXPECT_FALSE(d.ok());
    EXPECT_FALSE(d.addMember("1.brep", "x"));
    EXPECT_FALSE(d.commit());
    struct stat st { };
    ASSERT_EQ(stat(t.file("dir.vlx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Neither a temporary file nor the "missing" folder from the first half was left behind.
    EXPECT_EQ(folderEntries(t.path()), std::vector<std::string>({"dir.vlx"}));
}

TEST(ZipWriter, ReplacesThroughALinkAndKeepsTheFilesMode)
{
    TempFolder t("ziptest");
    ASSERT_EQ(mkdir(t.file("real").c_str(), 0700), 0);
    const std::string real = t.file("real/a.vlx");
    writeFile(real, "old");
    // 0640 differs from the 0644 that a new file commonly gets, so a mode that was not carried
    // over would be noticed.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), t.file("link.vlx").c_str()), 0);

    ZipWriter w(t.file("link.vlx"));
    ASSERT_TRUE(w.addMember("1.brep", "x"));
    ASSERT_TRUE(w.commit());
    struct stat st { };
    // lstat() looks at the link itself. Had the commit renamed its file over the link, this would
    // now be a regular file.
    ASSERT_EQ(lstat(t.file("link.vlx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(real).compare(0, 2, "PK"), 0);

    // A new file gets the mode a plain create would give it.
    const mode_t mask = umask(022);
    ZipWriter n(t.file("new.vlx"));
    ASSERT_TRUE(n.addMember("1.brep", "x"));
    ASSERT_TRUE(n.commit());
    umask(mask);
    ASSERT_EQ(stat(t.file("new.vlx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(ZipWriter, MoreMembersThanTheClassicDirectoryHolds)
{
    // 65,535 is the most entries the classic end record counts; past it the
    // archive needs the Zip64 end record, which outside readers must find.
    TempFolder t("ziptest");
    const std::string path = t.file("many.vlx");
    // A 16-bit count would wrap to 70000 - 65536 = 4464, so a wrong end record shows up clearly in
    // the number of names.
    const int count = 70000;
    {
        ZipWriter w(path);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(w.addMember(std::to_string(i) + ".brep", "v"));
        ASSERT_TRUE(w.commit());
    }
    int status = 0;
    const std::string out = ziptest::python(t, R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    n = z.namelist()
    print(len(n), n[0], n[-1], z.read(n[-1]).decode())
)",
        shellQuote(path), status);
    EXPECT_EQ(out, "70000 0.brep 69999.brep v\n");
    runCommand("unzip -tq " + shellQuote(path) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 0) << "unzip -t";
    ZipReader r;
    ASSERT_TRUE(r.open(path)) << r.error();
    ASSERT_EQ(r.members().size(), size_t(count));
    std::string s;
    // Reading the very last member checks that entries beyond the classic limit also lead to their
    // data.
    EXPECT_TRUE(r.read(size_t(count - 1), s));
    EXPECT_EQ(r.members().back().name, "69999.brep");
}
