// The archive reader: archives written by outside tools, and hostile ones.
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsys;
using testsupport::readFile;
using testsupport::runCommand;
using testsupport::shellQuote;
using testsupport::writeFile;

namespace {

// Writes an archive with Python: argv[1] the path, argv[2] "stored", "deflated",
// "zip64" or "bzip2"; the members are name=text pairs after it.
const char* kMake = R"(import sys, zipfile
kind = sys.argv[2]
method = {"stored": zipfile.ZIP_STORED, "deflated": zipfile.ZIP_DEFLATED,
          "zip64": zipfile.ZIP_DEFLATED, "bzip2": zipfile.ZIP_BZIP2}[kind]
with zipfile.ZipFile(sys.argv[1], "w", method) as z:
    for pair in sys.argv[3:]:
        name, text = pair.split("=", 1)
        if kind == "zip64":
            with z.open(zipfile.ZipInfo(name), "w", force_zip64=True) as f:
                f.write(text.encode())
        else:
            z.writestr(zipfile.ZipInfo(name), text.encode(), compress_type=method)
)";

// Takes the last of several members with the same name. A name that isn't found and a read that is
// refused both give "<unread>", so a comparison with the expected text fails instead of indexing
// an empty list.
std::string member(ZipReader& r, const std::string& name)
{
    std::vector<size_t> at = r.find(name);
    std::string out;
    if (at.empty() || !r.read(at.back(), out))
        return "<unread>";
    return out;
}

// Lists the names in the order members() holds them, including those that find() will not return.
std::vector<std::string> names(const ZipReader& r)
{
    std::vector<std::string> out;
    for (const ZipMember& m : r.members())
        out.push_back(m.name);
    return out;
}

// Patches a little-endian 32-bit value.
void put32(std::string& bytes, size_t at, uint32_t v)
{
    // Lowest byte first: the value 4 becomes the bytes 04 00 00 00. The bytes are overwritten in
    // place, so the offsets of everything after them stay valid.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

// One script makes the same three members in each kind of archive. The "zip64" kind forces Zip64
// fields onto members of a few bytes, so that layout is covered without a file of several
// gigabytes.
TEST(ZipReader, ReadsWhatPythonsZipfileWrites)
{
    TempFolder t("ziptest");
    for (const char* kind : {"stored", "deflated", "zip64"}) {
        const std::string path = t.file(std::string(kind) + ".vlx");
        int status = 0;
        const std::string out = ziptest::python(t, kMake,
            shellQuote(path) + " " + kind + " 17.brep=seventeen solidid.lst=17?0?52 layer.lst=0?0?260?0.100000",
            status);
        // The script's error output is merged into its standard output, so a Python traceback
        // shows up in this message.
        ASSERT_EQ(status, 0) << out;
        ZipReader r;
        ASSERT_TRUE(r.open(path)) << kind << ": " << r.error();
        EXPECT_EQ(names(r), std::vector<std::string>({"17.brep", "solidid.lst", "layer.lst"})) << kind;
        EXPECT_EQ(member(r, "17.brep"), "seventeen") << kind;
        EXPECT_EQ(member(r, "solidid.lst"), "17?0?52") << kind;
        EXPECT_EQ(member(r, "layer.lst"), "0?0?260?0.100000") << kind;
    }
}

TEST(ZipReader, ReadsWhatInfoZipWrites)
{
    TempFolder t("ziptest");
    writeFile(t.file("4711.brep"), std::string(50000, 'b'));
    writeFile(t.file("layer.lst"), "0?0?260?0.100000\r\n");
    // Level 0 stores the members as they are, level 9 deflates them.
    for (const char* level : {"-0", "-9"}) {
        const std::string path = t.file(std::string("zip") + level + ".vlx");
        int status = 0;
        // Changing to the folder first lets zip take bare file names. With longer paths the
        // members would carry a folder part, and find() would not return them.
        runCommand(
            "cd " + shellQuote(t.path()) + " && zip -q " + level + " " + shellQuote(path) + " 4711.brep layer.lst",
            status);
        ASSERT_EQ(status, 0);
        ZipReader r;
        ASSERT_TRUE(r.open(path)) << r.error();
        // The digit after the dash picks the expected method: 0 is stored, 8 is deflated. The
        // short second member is left out of this check, because zip may store it even at level 9
        // when deflating gains nothing.
        EXPECT_EQ(r.members()[0].method, level[1] == '0' ? 0 : 8);
        EXPECT_EQ(member(r, "4711.brep"), std::string(50000, 'b'));
        EXPECT_EQ(member(r, "layer.lst"), "0?0?260?0.100000\r\n");
    }
    // A streamed member: sizes only after the data, in a data descriptor.
    const std::string streamed = t.file("streamed.vlx");
    int status = 0;
    // The lone dash makes zip read standard input, and it names the member "-" too.
    runCommand("printf 'from a pipe' | zip -q " + shellQuote(streamed) + " -", status);
    ASSERT_EQ(status, 0);
    ZipReader r;
    ASSERT_TRUE(r.open(streamed)) << r.error();
    EXPECT_EQ(member(r, "-"), "from a pipe");
}

TEST(ZipReader, ReadsBackWhatTheWriterWrites)
{
    TempFolder t("ziptest");
    const std::string path = t.file("own.vlx");
    ZipWriter w(path);
    ASSERT_TRUE(w.addMember("1.brep", "one"));
    ASSERT_TRUE(w.addMember("empty.lst", ""));
    // A repeated name adds a third member and does not replace the first.
    ASSERT_TRUE(w.addMember("1.brep", "one again"));
    ASSERT_TRUE(w.commit());
    ZipReader r;
    ASSERT_TRUE(r.open(path));
    // find() gives the index of each member with the name, in archive order. That is why the
    // helper above takes the last one as the newest.
    EXPECT_EQ(r.find("1.brep"), std::vector<size_t>({0, 2}));
    std::string s;
    ASSERT_TRUE(r.read(0, s));
    EXPECT_EQ(s, "one");
    ASSERT_TRUE(r.read(2, s));
    EXPECT_EQ(s, "one again");
    // The string still holds "one again" here, so this also shows that reading an empty member
    // clears what was there before.
    ASSERT_TRUE(r.read(1, s));
    EXPECT_EQ(s, "");
    // Three members have the indexes 0 to 2. An index past the end is refused with false.
    EXPECT_FALSE(r.read(3, s));
}

TEST(ZipReader, NamesWithAFolderPartAreNeverFound)
{
    TempFolder t("ziptest");
    const std::string path = t.file("names.vlx");
    int status = 0;
    const std::string out = ziptest::python(t, R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for n in ["../x.brep", "/abs.lst", "a\\b", "C:x", "..", ".", "", "sub/", "sub/1.brep", "ok.brep"]:
        z.writestr(zipfile.ZipInfo(n), b"payload")
)",
        shellQuote(path), status);
    ASSERT_EQ(status, 0) << out;
    ZipReader r;
    ASSERT_TRUE(r.open(path)) << r.error();
    // Odd names do not make open() fail. All ten members are listed, and each is judged on its
    // own.
    ASSERT_EQ(r.members().size(), 10u);
    for (const ZipMember& m : r.members())
        EXPECT_EQ(m.plainName, m.name == "ok.brep") << "'" << m.name << "'";
    // The last two names are the tails of "../x.brep" and "sub/1.brep". They must stay unfound as
    // well: the reader doesn't strip a folder and offer what remains.
    for (const char* n : {"../x.brep", "/abs.lst", "a\\b", "C:x", "..", ".", "", "sub/1.brep", "x.brep", "1.brep"})
        EXPECT_TRUE(r.find(n).empty()) << n;
    EXPECT_EQ(r.find("ok.brep").size(), 1u);
}

TEST(ZipReader, WhatIsNotAZipArchiveIsRefusedWithoutBlocking)
{
    TempFolder t("ziptest");
    writeFile(t.file("text.vlx"), "0?0?260?0.100000\r\nnot an archive\r\n");
    writeFile(t.file("empty.vlx"), "");
    // Builds a whole archive with the writer and returns its bytes, so the cut below starts from a
    // file that was valid.
    std::string truncated = [&] {
        ZipWriter w(t.file("whole.vlx"));
        w.addMember("1.brep", std::string(10000, 'x'));
        w.commit();
        return readFile(t.file("whole.vlx"));
    }();
    // An end record without a comment is 22 bytes long, so cutting 30 also takes the last 8 bytes
    // of the directory before it.
    truncated.resize(truncated.size() - 30); // the end record is gone
    writeFile(t.file("truncated.vlx"), truncated);
    // Nothing writes to this pipe, so a plain open for reading would wait for a writer.
    ASSERT_EQ(mkfifo(t.file("fifo.vlx").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(t.file("folder.vlx").c_str(), 0700), 0);

    alarm(20); // a blocking open would hang here: end the test instead
    for (const std::string& p :
        {t.file("missing.vlx"), t.file("text.vlx"), t.file("empty.vlx"), t.file("truncated.vlx"), t.file("fifo.vlx"),
            t.file("folder.vlx"), std::string("/dev/zero"), std::string()}) {
        ZipReader r;
        EXPECT_FALSE(r.open(p)) << p;
        // A refused open must leave an empty member list and a message, whatever the reason for
        // the refusal.
        EXPECT_TRUE(r.members().empty());
        EXPECT_FALSE(r.error().empty());
    }
    // The alarm belongs to the whole process. Left running, it could end a later test.
    alarm(0);
}

TEST(ZipReader, MembersItCannotReadAreRefusedOneByOne)
{
    TempFolder t("ziptest");
    int status = 0;
    const std::string bz = t.file("bzip2.vlx");
    ziptest::python(t, kMake, shellQuote(bz) + " bzip2 1.brep=squeezed", status);
    ASSERT_EQ(status, 0);
    ZipReader r;
    ASSERT_TRUE(r.open(bz));
    // 12 is the ZIP format's number for bzip2. The archive opens and its directory is readable;
    // the refusal comes when the member is read.
    EXPECT_EQ(r.members()[0].method, 12);
    // Old text in the string shows that a failed read clears its output, so a caller can't take
    // earlier data for the member's.
    std::string s = "stale";
    EXPECT_FALSE(r.read(0, s));
    EXPECT_EQ(s, "");

    writeFile(t.file("secret.brep"), "hidden");
    writeFile(t.file("open.brep"), "visible");
    const std::string enc = t.file("encrypted.vlx");
    // Two runs of zip build one archive: the first adds a member with a password, the second
    // appends one without.
    runCommand("cd " + shellQuote(t.path()) + " && zip -q -P pw " + shellQuote(enc) + " secret.brep && zip -q " +
            shellQuote(enc) + " open.brep",
        status);
    ASSERT_EQ(status, 0);
    ZipReader e;
    ASSERT_TRUE(e.open(enc));
    ASSERT_EQ(e.members().size(), 2u);
    EXPECT_TRUE(e.members()[0].encrypted);
    EXPECT_FALSE(e.read(0, s));
    // The refused member before it does not stop this one from being read.
    EXPECT_EQ(member(e, "open.brep"), "visible");
}

TEST(ZipReader, DataThatDoesNotMatchItsCrcOrSizeIsRefused)
{
    TempFolder t("ziptest");
    const std::string path = t.file("good.vlx");
    int status = 0;
    // Stored members keep their text unchanged in the file, which is what lets the search below
    // find the data.
    ziptest::python(t, kMake, shellQuote(path) + " stored 1.brep=abcdefghij", status);
    ASSERT_EQ(status, 0);
    const std::string good = readFile(path);
    const size_t data = good.find("abcdefghij");
    ASSERT_NE(data, std::string::npos);

    std::string flipped = good;
    // Turns the "d" into "X". The length stays at 10, so the sizes still agree and the CRC has to
    // catch the change.
    flipped[data + 3] = 'X';
    writeFile(t.file("crc.vlx"), flipped);
    ZipReader r;
    // Opening succeeds although the data is damaged: the mismatch is reported by read().
    ASSERT_TRUE(r.open(t.file("crc.vlx")));
    std::string s;
    EXPECT_FALSE(r.read(0, s));

    // Both headers claim 4 bytes where 10 are stored: the reader stops at the
    // claim, and the CRC of 4 bytes is not the CRC of 10.
    std::string lying = good;
    const size_t local = lying.find("PK\x03\x04");
    const size_t central = lying.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // The local header holds the compressed size at offset 18 and the full size at 22; the central
    // one has them at 20 and 24. All four are patched, so the headers agree with each other and
    // differ just from the data.
    put32(lying, local + 18, 4);
    put32(lying, local + 22, 4);
    put32(lying, central + 20, 4);
    put32(lying, central + 24, 4);
    writeFile(t.file("lying.vlx"), lying);
    ZipReader l;
    ASSERT_TRUE(l.open(t.file("lying.vlx")));
    EXPECT_FALSE(l.read(0, s));
}

TEST(ZipReader, ABombFailsAtItsBoundsBeforeItIsInflated)
{
    TempFolder t("ziptest");
    const std::string path = t.file("bomb.vlx");
    int status = 0;
    // 200 MB of zeros deflate to about 200 kB.
    const std::string out = ziptest::python(t, R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    with z.open("1.brep", "w") as f:
        block = bytes(1 << 20)
        for _ in range(200):
            f.write(block)
    z.writestr("small.lst", b"x" * 1000)
    z.writestr("small2.lst", b"y" * 1000)
)",
        shellQuote(path), status);
    ASSERT_EQ(status, 0) << out;
    // The file itself stays under 1 MiB, so its size on disk gives no hint of the 200 MiB inside.
    ASSERT_LT(readFile(path).size(), 1u << 20);

    ZipLimits limits;
    // The first member declares 200 MiB against a limit of 16 MiB. The total of 1500 bytes leaves
    // room for one of the two 1000-byte members.
    limits.maxMemberSize = 16 << 20;
    limits.maxTotalSize = 1500;
    ZipReader r;
    ASSERT_TRUE(r.open(path, limits));
    std::string s;
    EXPECT_FALSE(r.read(0, s));
    EXPECT_TRUE(s.empty());
    // The refused member used up none of the total, so 1000 of the 1500 bytes still fit. The next
    // read would bring the sum to 2000.
    EXPECT_TRUE(r.read(1, s));
    // The first kilobyte counts against the total: the second no longer fits.
    EXPECT_FALSE(r.read(2, s));

    // The default bounds refuse it too, from the directory alone.
    ZipLimits defaults;
    defaults.maxMemberSize = 100 << 20;
    ZipReader d;
    ASSERT_TRUE(d.open(path, defaults));
    EXPECT_FALSE(d.read(0, s));
}

TEST(ZipReader, AFloodOfMembersIsRefusedAtOpen)
{
    TempFolder t("ziptest");
    const std::string path = t.file("flood.vlx");
    {
        ZipWriter w(path);
        for (int i = 0; i < 101; ++i)
            ASSERT_TRUE(w.addMember(std::to_string(i) + ".brep", ""));
        ASSERT_TRUE(w.commit());
    }
    ZipLimits limits;
    limits.maxMembers = 100;
    ZipReader r;
    // One member over the limit refuses the whole archive; the list is not cut to the first 100.
    EXPECT_FALSE(r.open(path, limits));
    EXPECT_TRUE(r.members().empty());
    // The limit itself is allowed: 101 members pass a limit of 101. The same reader can be opened
    // again after a failed open.
    limits.maxMembers = 101;
    EXPECT_TRUE(r.open(path, limits));
    EXPECT_EQ(r.members().size(), 101u);
}
