// Opening what is not a sound archive, and saving where it cannot be done:
// the drawing and any previous archive stay as they were, nothing is written
// outside the archive's own path, and the temporary folder stays empty.
#include "ArchiveFixture.h"

#include "control/files/archive/VlxBrep.h"
#include "platform/files/Paths.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using archtest::Fixture;
using archtest::folderEntries;
using archtest::Stored;
using testsupport::readFile;
using testsupport::shellQuote;
using testsupport::writeFile;

namespace {

// Writes an archive: argv[1] the path, then members "[st:|bz:]name=text" or
// "[st:|bz:]name=@file"; text takes \r and \n escapes. Deflated by default.
const char* kMake = R"(import sys, zipfile, codecs
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for item in sys.argv[2:]:
        method = zipfile.ZIP_DEFLATED
        if item.startswith("st:"):
            method, item = zipfile.ZIP_STORED, item[3:]
        elif item.startswith("bz:"):
            method, item = zipfile.ZIP_BZIP2, item[3:]
        name, value = item.split("=", 1)
        data = open(value[1:], "rb").read() if value.startswith("@") else codecs.decode(value, "unicode_escape").encode("latin-1")
        z.writestr(zipfile.ZipInfo(name), data, compress_type=method)
)";

// Each test starts from the same drawing of two entities and from a TMPDIR of its own. The records
// taken at the end of SetUp are what a refused archive is compared with, and TearDown checks for
// every test that nothing stayed in the temporary folder.
struct ArchiveHostile : Fixture {
    std::string tmpdir; // TMPDIR for the test: must stay empty
    std::string savedTmp;
    // Tells an unset TMPDIR from one set to an empty string, since savedTmp is empty in both cases
    // and TearDown has to restore the right one.
    bool hadTmp = false;
    vsys::TempFolder privateTmp{"archtmp"};
    std::vector<Stored> drawing;

    void SetUp() override
    {
        Fixture::SetUp();
        const char* t = std::getenv("TMPDIR");
        hadTmp = t != nullptr;
        // The value is copied before setenv below, because the pointer from getenv need not stay
        // valid once the variable is changed.
        savedTmp = t ? t : "";
        tmpdir = privateTmp.path();
        setenv("TMPDIR", tmpdir.c_str(), 1);
        // The identifiers 17 and 18 are given outright, and the archives built by hand in these
        // tests use 1 to 13, so an entity from a load cannot be mistaken for one that was here
        // before.
        addShape(BRepPrimAPI_MakeBox(2, 3, 4).Shape(), ENTITY_BOX, 20, 0, 1.0, 0.5, 17);
        addShape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(5, 5, 5)).Shape(), ENTITY_LINE, 22, 1, 2.0, -1.0, 18);
        drawing = records();
    }
    void TearDown() override
    {
        EXPECT_EQ(folderEntries(tmpdir), std::vector<std::string>()) << "the temporary folder is not empty";
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        Fixture::TearDown();
    }

    // Runs kMake to pack the members in the order given and returns the archive's path. Each
    // member is quoted for the shell, so \r\n reaches Python as four characters and becomes a line
    // end there. A name may be given twice: Python's zipfile warns but still writes both members.
    std::string make(const std::string& name, const std::vector<std::string>& members)
    {
        std::string args = shellQuote(folder.file(name));
        for (const std::string& m : members)
            args += " " + shellQuote(m);
        int status = 0;
        const std::string out = python(kMake, args, status);
        // An EXPECT and not an ASSERT, because an ASSERT can only return from a function that
        // gives no value.
        EXPECT_EQ(status, 0) << out;
        return folder.file(name);
    }
    // A shape's BREP text in a file, for "name=@file" members.
    std::string brepFile(const std::string& name, const TopoDS_Shape& shape)
    {
        // The text comes from the program's own BREP writer, so a member made this way is good and
        // a test can spoil exactly one thing about it. The result starts with "@"; a caller that
        // needs the bare path has to cut that off.
        std::string text;
        EXPECT_TRUE(velum::BrepMemberText(shape, text));
        writeFile(folder.file(name), text);
        return "@" + folder.file(name);
    }
    void expectDrawingUntouched(const std::string& what)
    {
        // Equal records show that the table was not changed; the loop then asks the viewer, since
        // a load that gave up halfway could leave the records alone and still have erased their
        // objects.
        EXPECT_EQ(records(), drawing) << what;
        for (int i = 0; i < table().GetSize(); ++i)
            EXPECT_TRUE(context()->IsDisplayed(record(i).object)) << what;
    }
};

// One line of the entity list, with 15 fields: identifier, layer, type, texture, spare text,
// colour, line type, width, transparency and six texture mapping values. line(1) starts 1?0? and
// leaves texture and spare text empty. The line end is written as the escapes \r\n, which whoever
// packs the text must turn into real characters.
std::string line(int id, const std::string& layer = "0", int type = ENTITY_BOX, int color = 20)
{
    return std::to_string(id) + "?" + layer + "?" + std::to_string(type) + "???" + std::to_string(color) +
        "?0?1.000000?-1.000000?1.000000?1.000000?1.000000?1.000000?1.000000?1.000000\\r\\n";
}

} // namespace

// Bad paths are gathered first and then opened one after another on the same drawing, so each
// refusal has to leave it whole for the next. They fail at different depths: no file, no regular
// file, no zip, no entity list, and an entity list packed with a method the reader does not take.
TEST_F(ArchiveHostile, WhatIsNoDrawingArchiveLeavesTheDrawingAndGivesFalse)
{
    const std::string box = brepFile("box.brep", BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    std::vector<std::string> bad;
    bad.push_back(folder.file("missing.vlx"));
    writeFile(folder.file("text.vlx"), line(1));
    bad.push_back(folder.file("text.vlx"));
    // Opening a FIFO for reading waits until something writes to it, and nothing here does, so the
    // path has to be turned down before a plain open.
    ASSERT_EQ(mkfifo(folder.file("fifo.vlx").c_str(), 0600), 0);
    bad.push_back(folder.file("fifo.vlx"));
    ASSERT_EQ(mkdir(folder.file("folder.vlx").c_str(), 0700), 0);
    bad.push_back(folder.file("folder.vlx"));
    bad.push_back("");
    bad.push_back(make("nolists.vlx", {"1.brep=" + box, "readme.txt=hello"}));
    bad.push_back(make("bzlist.vlx", {"1.brep=" + box, "bz:solidid.lst=" + line(1), "layer.lst=0?0?260?0.1"}));
    // A good archive cut short.
    const std::string good = make("good.vlx", {"st:1.brep=" + box, "solidid.lst=" + line(1)});
    const std::string bytes = readFile(good);
    // A zip file keeps its directory of members at the end, so the first half holds member data
    // but no directory.
    writeFile(folder.file("cut.vlx"), bytes.substr(0, bytes.size() / 2));
    bad.push_back(folder.file("cut.vlx"));

    alarm(60); // a FIFO that blocked would end the test here
    for (const std::string& path : bad) {
        EXPECT_FALSE(open(path)) << path;
        expectDrawingUntouched(path);
    }
    alarm(0);
    // The uncut archive does open, so it was the cut that made cut.vlx fail. Its single entity
    // replaces the two drawn in SetUp.
    EXPECT_TRUE(open(good));
    EXPECT_EQ(table().GetSize(), 1);
}

TEST_F(ArchiveHostile, AZipBombFailsCleanly)
{
    // 300 MB of zeros named as the entity's member: past the member bound.
    const std::string path = folder.file("bomb.vlx");
    int status = 0;
    // Written by a script of its own because kMake holds a member's data whole, while this one
    // feeds 300 blocks of 1 MB. The arguments are the archive, the list text, whose escapes are
    // replaced here, and the box's path without its "@".
    const std::string out = python(R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    with z.open("1.brep", "w") as f:
        block = bytes(1 << 20)
        for _ in range(300):
            f.write(block)
    z.writestr("2.brep", open(sys.argv[3]).read())
    z.writestr("solidid.lst", sys.argv[2].replace("\\r\\n", "\r\n"))
)",
        shellQuote(path) + " " + shellQuote(line(1) + line(2)) + " " +
            shellQuote(brepFile("box.brep", BRepPrimAPI_MakeBox(1, 2, 3).Shape()).substr(1)),
        status);
    ASSERT_EQ(status, 0) << out;
    // Checks the bomb itself: 300 MB of zeros have to pack into less than 2 MB, so the size of the
    // archive file gives no hint of what is inside.
    ASSERT_LT(readFile(path).size(), 2u << 20);
    // The bomb is never unpacked and makes no entity; the other member loads.
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 1);
    EXPECT_EQ(record(0).identifier, 2);
    EXPECT_NEAR(volume(record(0).object->Shape()), 6.0, 1e-9);
}

// Two archives with the same four list lines and different faults. One has a member cut short, the
// other a member with a wrong checksum and one packed with bzip2. The open still succeeds, loads
// the rest in list order and names what it skipped on stderr.
TEST_F(ArchiveHostile, MembersThatCannotBeReadAreSkippedAndTheOthersLoad)
{
    const std::string box = brepFile("box.brep", BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    const std::string ball = brepFile("ball.brep", BRepPrimAPI_MakeSphere(2.0).Shape());
    // A real BREP file cut where the kernel's reader, on a stream that
    // fails quietly, loops for ever.
    const std::string solid = readFile("/usr/share/opencascade/data/occ/solid.brep");
    ASSERT_FALSE(solid.empty());
    writeFile(folder.file("cut.brep"), solid.substr(0, static_cast<size_t>(solid.size() * 0.97)));
    const std::string list = "solidid.lst=" + line(1) + line(2) + line(3) + line(4);
    const std::string cut = make("cutmember.vlx",
        {"st:1.brep=" + box, "st:2.brep=@" + folder.file("cut.brep"), "st:3.brep=" + ball, list,
            "layer.lst=walls?1?2?0.5\\r\\n"});
    // A stored member with a byte changed after its CRC was taken, and one
    // packed with a method the reader does not take.
    std::string bytes = readFile(make("crc.vlx",
        {"st:1.brep=" + box, "st:2.brep=" + ball, "bz:3.brep=" + box, "st:4.brep=" + ball, list,
            "layer.lst=walls?1?2?0.5\\r\\n"}));
    // The members are stored, so their text stands unpacked in the archive. The first CASCADE
    // belongs to 1.brep and the second to 2.brep. Changing one letter keeps all lengths and
    // offsets, so the checksum is what gives the member away.
    const size_t second = bytes.find("CASCADE", bytes.find("CASCADE") + 1);
    ASSERT_NE(second, std::string::npos);
    bytes[second] = 'K';
    writeFile(folder.file("crc.vlx"), bytes);

    struct Case {
        std::string path;
        std::vector<int32_t> loaded;
        std::string skipped;
    };
    alarm(60); // a reader that looped would end the test here
    for (const Case& c : {Case{cut, {1, 3}, "2.brep"}, Case{folder.file("crc.vlx"), {1, 4}, "2.brep, 3.brep"}}) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(open(c.path));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(table().GetSize(), static_cast<int>(c.loaded.size()));
        for (size_t i = 0; i < c.loaded.size(); ++i)
            EXPECT_EQ(record(static_cast<int>(i)).identifier, c.loaded[i]);
        EXPECT_NEAR(volume(record(0).object->Shape()), 6.0, 1e-9);
        EXPECT_GE(view().Drawing().FindLayerIndex("walls"), 0);
        // The line break at the end of the expected text matters: without it, a message that went
        // on to name further members would pass too.
        EXPECT_NE(err.find("skipped, not readable: " + c.skipped + "\n"), std::string::npos) << err;
    }
    alarm(0);
}

TEST_F(ArchiveHostile, MemberNamesWithAFolderPartLandNowhere)
{
    const std::string box = brepFile("box.brep", BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    const std::string path = make("names.vlx",
        {"../x.brep=" + box, "/abs.lst=" + line(5), "a\\b.brep=" + box, "C:x.brep=" + box, "..=" + box, ".=" + box,
            "=" + box, "sub/1.brep=" + box, "1.brep=" + box,
            "solidid.lst=" + line(1) + line(5) + "../x?0?51???20?0?1?-1?1?1?1?1?1?1\\r\\n",
            "layer.lst=0?0?260?0.100000\\r\\n"});
    // Listed after make and brepFile have left their files, so that the comparison below sees just
    // what the open adds. The two access checks cover the places outside this folder that /abs.lst
    // and ../x.brep would have reached.
    const std::vector<std::string> before = folderEntries(folder.path());
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 1);
    EXPECT_EQ(record(0).identifier, 1);
    EXPECT_NEAR(volume(record(0).object->Shape()), 6.0, 1e-9);
    EXPECT_EQ(folderEntries(folder.path()), before);
    EXPECT_NE(access("/abs.lst", F_OK), 0);
    EXPECT_NE(access((vsys::directoryPart(folder.path()) + "x.brep").c_str(), F_OK), 0);
}

TEST_F(ArchiveHostile, LinesAndMembersThatDoNotFitAreSkipped)
{
    const std::string box = brepFile("box.brep", BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    const std::string big = brepFile("big.brep", BRepPrimAPI_MakeBox(2, 2, 2).Shape());
    const std::string path = make("partial.vlx",
        {// One line, two members of its name: the later member counts, as when extracted over.
            "7.brep=" + box, "7.brep=" + big,
            // Two lines, one member: the first takes it, the second finds none.
            "8.brep=" + box,
            // An empty member and one that is not BREP.
            "9.brep=", "10.brep=not a shape",
            "solidid.lst=" + line(7) + line(8, "0", ENTITY_SPHERE) + line(8, "0", ENTITY_CONE) + line(9) + line(10) +
                line(11) + "12?0?51\\r\\n\\r\\n" + "13?0?51???20?0?1?-1?1?1?1?1?1?1?extra\\n",
            "layer.lst=short?1\\r\\nok?1?2?0.5\\n"});
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 2);
    EXPECT_EQ(record(0).identifier, 7);
    // A volume of 8 is the 2 x 2 x 2 box, the later of the two members named 7.brep; the earlier
    // one would give 1.
    EXPECT_NEAR(volume(record(0).object->Shape()), 8.0, 1e-9);
    EXPECT_EQ(record(1).identifier, 8);
    EXPECT_EQ(record(1).type, ENTITY_SPHERE);
    // The layer "ok" ends in a bare line feed and is still taken, while "short" has two of the
    // four fields and is dropped.
    EXPECT_GE(view().Drawing().FindLayerIndex("ok"), 0);
    EXPECT_LT(view().Drawing().FindLayerIndex("short"), 0);
}

TEST_F(ArchiveHostile, AttributesTheKernelCannotDrawAreKeptButNotShown)
{
    const std::string box = brepFile("box.brep", BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    const std::string edge = brepFile("edge.brep", BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape());
    const std::string vertex = brepFile("vertex.brep", BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Shape());
    // Like line(), but colour, line type, width and transparency are passed as text, so that
    // values such as nan and 1e999 can be put into the list as they are.
    auto entity = [](int id, int type, const std::string& color, const std::string& lt, const std::string& w,
                      const std::string& t) {
        return std::to_string(id) + "?0?" + std::to_string(type) + "???" + color + "?" + lt + "?" + w + "?" + t +
            "?1?1?1?1?1?1\\r\\n";
    };
    const std::string path = make("values.vlx",
        {"1.brep=" + box, "2.brep=" + box, "3.brep=" + edge, "4.brep=" + edge, "5.brep=" + vertex, "6.brep=" + box,
            "7.brep=" + edge,
            "solidid.lst=" + entity(1, ENTITY_BOX, "9999", "0", "1", "7") +
                entity(2, ENTITY_BOX, "516", "0", "1", "-0.5") + entity(3, ENTITY_LINE, "-5", "77", "-3", "-1") +
                entity(4, ENTITY_LINE, "22", "-1", "nan", "-1") + entity(5, ENTITY_POINT, "412", "99", "0", "-1") +
                entity(6, ENTITY_BOX, "20", "0", "1", "1e308") + entity(7, ENTITY_LINE, "22", "2", "1e999", "-1")});
    ASSERT_TRUE(open(path));
    ASSERT_EQ(table().GetSize(), 7);
    // The records keep what the archive says; hosts read the values back.
    EXPECT_EQ(record(0).color, 9999);
    EXPECT_DOUBLE_EQ(record(0).transparency, 7.0);
    EXPECT_EQ(record(2).lineType, 77);
    EXPECT_DOUBLE_EQ(record(2).width, -3.0);
    EXPECT_EQ(record(4).lineType, 99);
    // Legacy white is a colour the kernel draws; bad transparencies are not shown.
    Quantity_Color c;
    record(1).object->Color(c);
    EXPECT_EQ(c, *velum::legacyColor(516));
    EXPECT_FALSE(record(1).object->IsTransparent());
    EXPECT_FALSE(record(0).object->IsTransparent());
    EXPECT_FALSE(record(5).object->IsTransparent());
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(context()->IsDisplayed(record(i).object)) << i;
    // Drawing is what puts the odd widths, line types and colours to use. Nothing is compared
    // afterwards; the step passes when the redraw returns.
    view().Display().m_hView->Redraw();
}

// A save that runs out of room halfway must report FALSE and leave the old file byte for byte, so
// the new archive may not be written straight over it.
TEST_F(ArchiveHostile, AFailedSaveLeavesThePreviousArchive)
{
    const std::string path = folder.file("keep.vlx");
    ASSERT_TRUE(save(path));
    const std::string previous = readFile(path);

    // A file size limit stands in for a full disk.
    for (int i = 0; i < 30; ++i)
        addShape(BRepPrimAPI_MakeSphere(gp_Pnt(i * 10.0, 0, 0), 4).Shape(), ENTITY_SPHERE, 20);
    struct sigaction ignore {
    }, old{};
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, as it would on a full disk.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Room for the old archive and 2048 bytes more, which 30 further spheres exceed. Only the soft
    // limit is lowered, since a process without privileges could not raise a lowered hard limit
    // again.
    small.rlim_cur = previous.size() + 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked once limit and signal handler are back, because the limit
    // holds for every file this process writes.
    const bool written = save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), previous);

    // A folder that does not exist takes nothing.
    EXPECT_FALSE(save(folder.file("no/such/folder/a.vlx")));

    const std::vector<std::string> left = folderEntries(folder.path());
    // Counts names that start with a dot, so a hidden working file left beside the archive by
    // either failed save would show.
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n[0] == '.'; }), 0);
    deleteAll();
    ASSERT_TRUE(open(path));
    drawing.clear();
    // Two entities and not 32: the file still holds the drawing from before the spheres were
    // added.
    EXPECT_EQ(table().GetSize(), 2);
    drawing = records();
}

// Saving with a small letter and a backslash and opening with a capital and a slash must reach the
// same file, Test3.vlx in the folder the variable names. The variable is cleared before the checks
// so that it does not reach other tests.
TEST_F(ArchiveHostile, ADrivePathMapsToItsFolder)
{
    setenv("VELUM_DRIVE_C", folder.path().c_str(), 1);
    const bool saved = save("c:\\Test3.vlx");
    const bool opened = open("C:/Test3.vlx");
    unsetenv("VELUM_DRIVE_C");
    EXPECT_TRUE(saved);
    EXPECT_TRUE(opened);
    EXPECT_EQ(readFile(folder.file("Test3.vlx")).compare(0, 2, "PK"), 0);
    EXPECT_EQ(records(), drawing);
}
