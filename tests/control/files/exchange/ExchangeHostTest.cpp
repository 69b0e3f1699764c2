// Black-box: the exchange methods as a host calls them, through the test host
// and the built module created by class identifier: import, list, export,
// re-import, compare.
#include "tests/support/FileText.h"
#include "tests/support/HostScript.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Drives the control from outside: a test builds a script as text, a host run executes it, and the
// assertions look up each result by the variable name the script gave it. Results come back as a
// type tag and a value, so "BOOL -1" is true, "BOOL 0" false and "I4 0" the identifier that stands
// for no entity. A script is one sequence sharing one drawing, import list and export list, so the
// order of its lines is part of what is tested. After the host has ended, the tests look at the
// files it left on disk, partly with programs that know nothing of the control.
struct ExchangeHost : testsupport::HostScript {
    std::string q(const std::string& name) { return "\"" + folder.file(name) + "\""; }
};

} // namespace

// Covers one full trip with a single solid, then the failure answers. The second export must come
// after ClearExportID, since it is the emptied list that makes it fail, and the count after the
// missing file shows that a failed import empties the import list.
TEST_F(ExchangeHost, ImportListExportReimportCompare)
{
    // The host keeps state between these lines: a is still in the export list when it is added
    // again, and b is read from the list that the second import put in place of the first.
    const testsupport::HostRun r = run("imp := ImpFile(\"/usr/share/opencascade/data/step/screw.step\")\n"
                                       "count := GetImpEntSize()\n"
                                       "a := GetImpEntID(1)\n"
                                       "at := GetEntType(a)\n"
                                       "av := GetEntVolume(a)\n"
                                       "added := AddEntToExp(a)\n"
                                       "again := AddEntToExp(a)\n"
                                       "exp := ExpFile(" +
            q("out.stp") +
            ")\n"
            "reimp := ImpFile(" +
            q("out.stp") +
            ")\n"
            "recount := GetImpEntSize()\n"
            "b := GetImpEntID(1)\n"
            "bv := GetEntVolume(b)\n"
            "second := GetImpEntID(2)\n"
            "zeroth := GetImpEntID(0)\n"
            "ClearExportID()\n"
            "empty := ExpFile(" +
            q("empty.stp") +
            ")\n"
            "xwd := ExpFile(" +
            q("view.xwd") +
            ")\n"
            "missing := ImpFile(" +
            q("missing.step") +
            ")\n"
            "missingCount := GetImpEntSize()\n"
            "bak := ImpFile(" +
            q("out.stp.bak") +
            ")\n"
            "i := InsertImage(\"/usr/share/opencascade/data/images/nut.bmp\", (0, 0, 5), (10, 20, 7))\n"
            "it := GetEntType(i)\n"
            "flat := InsertImage(\"/usr/share/opencascade/data/images/nut.bmp\", (1, 1, 1), (1, 1, 1))\n",
        "--size 400x300");
    const std::string& out = r.out;
    int status = r.status;
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(r["imp"], "BOOL -1") << out;
    EXPECT_EQ(r["count"], "I4 1") << out;
    const std::string a = r["a"];
    // Finding the tag at position 0 is a starts-with test. It is an assertion because a is the
    // reference for the comparisons below.
    ASSERT_EQ(a.rfind("I4 ", 0), 0u) << out;
    EXPECT_NE(a, "I4 0");
    EXPECT_EQ(r["at"], "I2 44") << out;
    const double volume = r.value("av");
    // The volume is the yardstick for the re-imported solid, so the test stops here if the script
    // gave no number.
    ASSERT_FALSE(std::isnan(volume)) << out;
    EXPECT_GT(volume, 3000.0);
    // AddEntToExp answers with the identifier it took, and with 0 for one that is already in the
    // list.
    EXPECT_EQ(r["added"], a) << out;
    EXPECT_EQ(r["again"], "I4 0") << out;
    EXPECT_EQ(r["exp"], "BOOL -1") << out;
    EXPECT_EQ(r["reimp"], "BOOL -1") << out;
    EXPECT_EQ(r["recount"], "I4 1") << out;
    // Importing the exported file makes a new entity beside the first, so the identifiers must
    // differ although the geometry is the same.
    EXPECT_NE(r["b"], a);
    // The tolerance is relative: a volume of 3000 may come back up to 3 off.
    EXPECT_NEAR(r.value("bv"), volume, 1e-3 * volume) << out;
    EXPECT_EQ(r["second"], "I4 0") << out;
    EXPECT_EQ(r["zeroth"], "I4 0") << out;
    // An empty STEP export reports through a message box. The host writes the box into its output
    // instead of waiting for a click; flags 48 is the exclamation icon with a plain OK button.
    EXPECT_NE(out.find("modal: MessageBox text=\"Nothing to transfer\" caption=\"ERROR\" flags=48"), std::string::npos)
        << out;
    EXPECT_EQ(r["empty"], "BOOL 0") << out;
    // A picture is taken from the view and not from the export list, so it succeeds although the
    // list was cleared two calls before.
    EXPECT_EQ(r["xwd"], "BOOL -1") << out;
    EXPECT_EQ(r["missing"], "BOOL 0") << out;
    EXPECT_EQ(r["missingCount"], "I4 0") << out;
    // The last extension decides. A name ending in .bak is no exchange format, and the import then
    // answers true without reading anything.
    EXPECT_EQ(r["bak"], "BOOL -1") << out;
    EXPECT_EQ(r["it"], "I2 41") << out;
    // Both corners are the same point, which spans no rectangle, so no entity is made.
    EXPECT_EQ(r["flat"], "I4 0") << out;

    // The files on disk, as outside programs see them.
    struct stat st { };
    EXPECT_EQ(stat(folder.file("out.stp").c_str(), &st), 0);
    // The refused export must not leave an empty or half-written file behind.
    EXPECT_NE(stat(folder.file("empty.stp").c_str(), &st), 0);
    std::string what = testsupport::runCommand("file -b " + folder.file("view.xwd"), status);
    EXPECT_NE(what.find("X-Window screen dump image data"), std::string::npos) << what;
    // The first two bytes of netpbm output name its format, and P6 is a binary colour picture. If
    // the converter rejected the dump, the text would be empty and the comparison would fail.
    what = testsupport::runCommand("xwdtopnm " + folder.file("view.xwd") + " 2>/dev/null | head -c 2", status);
    EXPECT_EQ(what, "P6");
}

// Checks that saving goes through a name to an existing regular file and leaves other kinds of
// node as they were. The two savers run in one script, and the node kinds are checked with lstat,
// which reports on the name itself.
TEST_F(ExchangeHost, BothSaversTakeOnlyRegularFilesAsTargets)
{
    // For each saver: a device node, a FIFO, a link to a file, a link that
    // leads nowhere, and a file with a second name.
    const std::string exts[] = {"vlx", "brep"};
    // Paired with exts by index: SaveVlx writes the .vlx targets and ExpFile the .brep ones.
    const std::string saver[] = {"SaveVlx", "ExpFile"};
    // The link targets get a folder of their own, so the search for leftovers at the end covers
    // both the folder of the link and the folder of the file behind it.
    ASSERT_EQ(mkdir(folder.file("real").c_str(), 0700), 0);
    // Making a device node needs root. Other users still run the dev lines of the script, but
    // their result is not looked at.
    const bool root = geteuid() == 0;
    for (const std::string& e : exts) {
        // The node of the null device, made here: nothing ever renames over the real one.
        if (root) {
            ASSERT_EQ(mknod(folder.file("dev." + e).c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
        }
        // Opening a FIFO for writing normally blocks until someone reads from it, so a saver that
        // simply opened its target would hang here.
        ASSERT_EQ(mkfifo(folder.file("fifo." + e).c_str(), 0600), 0);
        std::ofstream(folder.file("real/a." + e)) << "old";
        ASSERT_EQ(symlink(folder.file("real/a." + e).c_str(), folder.file("link." + e).c_str()), 0);
        // Nothing creates real/none, so this link has a name but no file behind it.
        ASSERT_EQ(symlink(folder.file("real/none." + e).c_str(), folder.file("dangling." + e).c_str()), 0);
        std::ofstream(folder.file("hard." + e)) << "old";
        // A hard link: both names now share one inode, whose link count is 2.
        ASSERT_EQ(link(folder.file("hard." + e).c_str(), folder.file("other." + e).c_str()), 0);
    }
    // The sphere is put in the export list because ExpFile writes what the list holds.
    std::string text = "s := Sphere((0, 0, 0), 10.0)\nAddEntToExp(s)\n";
    // Each variable is the node name joined to the extension. With i = 0 and "fifo" the line reads
    // fifovlx := SaveVlx("<folder>/fifo.vlx"), and its result is looked up below as r["fifo" + e].
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"dev", "fifo", "link", "dangling", "hard"})
            text += name + exts[i] + " := " + saver[i] + "(" + q(std::string(name) + "." + exts[i]) + ")\n";
    const testsupport::HostRun r = run(text, "--size 400x300");
    const std::string& out = r.out;
    int status = r.status;
    ASSERT_EQ(status, 0) << out;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(saver[i]);
        const std::string& e = exts[i];
        struct stat st { };
        if (root) {
            EXPECT_TRUE(r["dev" + e] == "BOOL 0") << out;
            ASSERT_EQ(lstat(folder.file("dev." + e).c_str(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode));
            // The same device number shows that the node was neither replaced nor made anew as
            // another device.
            EXPECT_EQ(st.st_rdev, makedev(1, 3));
        }
        EXPECT_TRUE(r["fifo" + e] == "BOOL 0") << out;
        ASSERT_EQ(lstat(folder.file("fifo." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));

        // Through the link into its file; the link stays.
        EXPECT_TRUE(r["link" + e] == "BOOL -1") << out;
        // stat would follow the link and report a regular file, hiding a link that had been
        // replaced by the saved file.
        ASSERT_EQ(lstat(folder.file("link." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        const std::string written = testsupport::readFile(folder.file("real/a." + e));
        // A .vlx file is a zip archive and starts with PK, while the BREP text starts with DB.
        // Either one proves that the "old" put there before is gone.
        EXPECT_EQ(written.substr(0, 2), i == 0 ? "PK" : "DB") << written.substr(0, 40);

        EXPECT_TRUE(r["dangling" + e] == "BOOL 0") << out;
        ASSERT_EQ(lstat(folder.file("dangling." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        // Here stat is wanted, as it follows the link: it must fail, because the refused save may
        // not create the file the link names.
        EXPECT_NE(stat(folder.file("real/none." + e).c_str(), &st), 0);

        // Written in place: the other name sees the new content.
        EXPECT_TRUE(r["hard" + e] == "BOOL -1") << out;
        struct stat other { };
        ASSERT_EQ(stat(folder.file("hard." + e).c_str(), &st), 0);
        ASSERT_EQ(stat(folder.file("other." + e).c_str(), &other), 0);
        // Writing a new file and renaming it over the target would give hard a fresh inode, leave
        // "old" under other and drop the link count to 1.
        EXPECT_EQ(st.st_ino, other.st_ino);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(testsupport::readFile(folder.file("other." + e)), testsupport::readFile(folder.file("hard." + e)));
        // Equal contents alone would also hold if neither name had been written, so the start of
        // the new format is checked too.
        EXPECT_EQ(testsupport::readFile(folder.file("other." + e)).substr(0, 2), i == 0 ? "PK" : "DB");
    }
    // No temporary file was left beside the targets.
    const std::string left =
        testsupport::runCommand("ls -A " + folder.path() + " " + folder.file("real") + " | grep '^\\.'", status);
    // The listing includes hidden names and the grep keeps those starting with a dot, so empty
    // text means that neither folder holds one.
    EXPECT_EQ(left, "");
}

TEST_F(ExchangeHost, XwdPicturesReadBackAsTexturesAndImagesAndHugeHeadersAreRefused)
{
    // 58-byte BMP files that declare 16,385 and 40,000 pixels a side.
    const std::string make = "import struct, sys\n"
                             "for name, side in (('wide.bmp', 16385), ('huge.bmp', 40000)):\n"
                             "    head = b'BM' + struct.pack('<IHHI', 58, 0, 0, 54)\n"
                             "    head += struct.pack('<IiiHHIIiiII', 40, side, side, 1, 24, 0, 0, 2835, 2835, 0, 0)\n"
                             "    open(sys.argv[1] + '/' + name, 'wb').write(head + bytes(4))\n";
    // The headers take 14 and 40 bytes, which is why the pixel offset is 54, and four bytes of
    // pixels follow: 58 in all. At 24 bits a pixel, 40,000 by 40,000 would really need 4.8 GB.
    std::ofstream(folder.file("make.py")) << make;
    int status = 0;
    testsupport::runCommand("python3 " + folder.file("make.py") + " " + folder.path(), status);
    ASSERT_EQ(status, 0);
    // The picture must be exported first, since the same run reads it back as a texture and as an
    // image. The sphere's type is read once after the good texture and again after the refused
    // ones, to show that these changed nothing.
    const testsupport::HostRun r = run("xwd := ExpFile(" + q("view.xwd") +
            ")\n"
            "s := Sphere((0, 0, 0), 10.0)\n"
            "textured := SetEntTexture(s, " +
            q("view.xwd") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n"
            "st := GetEntType(s)\n"
            "i := InsertImage(" +
            q("view.xwd") +
            ", (0, 0, 5), (40, 30, 5))\n"
            "it := GetEntType(i)\n"
            "wideTexture := SetEntTexture(s, " +
            q("wide.bmp") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n"
            "hugeTexture := SetEntTexture(s, " +
            q("huge.bmp") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n"
            "wideImage := InsertImage(" +
            q("wide.bmp") +
            ", (0, 0, 5), (40, 30, 5))\n"
            "hugeImage := InsertImage(" +
            q("huge.bmp") +
            ", (0, 0, 5), (40, 30, 5))\n"
            "after := GetEntType(s)\n",
        "--size 400x300", "",
        // An address space of 6 GB: the huge image would need 4.8 GB more, the wide one 800 MB.
        "ulimit -v 6000000; ");
    const std::string& out = r.out;
    // Also tells that the host came through the oversized files and ended normally under the
    // memory limit.
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_EQ(r["xwd"], "BOOL -1") << out;
    EXPECT_EQ(r["textured"], "BOOL -1") << out;
    EXPECT_EQ(r["st"], "I2 52") << out;
    EXPECT_EQ(r["i"].rfind("I4 ", 0), 0u) << out;
    EXPECT_NE(r["i"], "I4 0") << out;
    EXPECT_EQ(r["it"], "I2 41") << out;
    // The two methods refuse in their own way: SetEntTexture with false, InsertImage with
    // identifier 0.
    EXPECT_EQ(r["wideTexture"], "BOOL 0") << out;
    EXPECT_EQ(r["hugeTexture"], "BOOL 0") << out;
    EXPECT_EQ(r["wideImage"], "I4 0") << out;
    EXPECT_EQ(r["hugeImage"], "I4 0") << out;
    // The same code as before the refused calls, so the sphere kept its textured form.
    EXPECT_EQ(r["after"], "I2 52") << out;
}

TEST_F(ExchangeHost, DamagedAndForeignFilesAreReadAsFarAsTheyCanBe)
{
    // A STEP file with styles another writer left incomplete, CSFDB files cut
    // short, and archives with a cut member and a member failing its CRC.
    const std::string make = R"(import sys, zipfile
folder = sys.argv[1]
step = open('/usr/share/opencascade/data/step/screw.step').read()
end = step.rfind('ENDSEC;')
styles = ("#90001 = COLOUR_RGB('',0.5,0.5,0.5);\n"
          "#90002 = CURVE_STYLE('',$,POSITIVE_LENGTH_MEASURE(0.1),#90001);\n"
          "#90003 = PRESENTATION_STYLE_ASSIGNMENT((#90002));\n"
          "#90004 = STYLED_ITEM('',(#90003),#12);\n")
open(folder + '/styled.step', 'w').write(step[:end] + styles + step[end:])
whole = open(folder + '/whole.csfdb', 'rb').read()
for part in (0.1, 0.5, 0.9):
    open(folder + '/cut%d.csfdb' % int(part * 10), 'wb').write(whole[:int(len(whole) * part)])
box = open(folder + '/box.brep').read()
solid = open('/usr/share/opencascade/data/occ/solid.brep').read()
line = lambda i: '%d?0?51???20?0?1.000000?-1.000000?1.000000?1.000000?1.000000?1.000000?1.000000?1.000000\r\n' % i
with zipfile.ZipFile(folder + '/cut.vlx', 'w') as z:
    z.writestr('1.brep', solid[:int(len(solid) * 0.97)])
    z.writestr('2.brep', box)
    z.writestr('solidid.lst', line(1) + line(2))
with zipfile.ZipFile(folder + '/crc.vlx', 'w') as z:
    z.writestr('1.brep', box)
    z.writestr('2.brep', box)
    z.writestr('solidid.lst', line(1) + line(2))
data = bytearray(open(folder + '/crc.vlx', 'rb').read())
at = data.find(b'CASCADE')
data[at] = ord('K')
open(folder + '/crc.vlx', 'wb').write(bytes(data))
)";
    // A first run makes the sound files, because the Python script cuts and packs them and so
    // needs them on disk. The box of 1 by 2 by 3 has volume 6, the number expected from the
    // archives later.
    const testsupport::HostRun made = run("b := Box((0, 0, 0), 1.0, 2.0, 3.0)\nAddEntToExp(b)\ncsfdb := ExpFile(" +
            q("whole.csfdb") + ")\nbrep := ExpFile(" + q("box.brep") + ")\n",
        "--size 400x300");
    ASSERT_EQ(made["csfdb"], "BOOL -1") << made.out;
    ASSERT_EQ(made["brep"], "BOOL -1") << made.out;
    // In cut.vlx the first member is shortened before it is packed, so its checksum fits and the
    // shape text is what fails. In crc.vlx one letter is changed after packing. Python stores
    // members uncompressed by default, so the first CASCADE found lies in 1.brep, and its checksum
    // no longer fits.
    std::ofstream(folder.file("make.py")) << make;
    int status = 0;
    const std::string made2 =
        testsupport::runCommand("python3 " + folder.file("make.py") + " " + folder.path() + " 2>&1", status);
    // The script's error output was merged into the text, so a Python failure shows its own
    // message here.
    ASSERT_EQ(status, 0) << made2;

    // The type of s is asked after three failed imports, to show that they leave earlier entities
    // alone. After each OpenVlx, identifiers 1 and 2 are the ones listed in that archive.
    const testsupport::HostRun r = run("styled := ImpFile(" + q("styled.step") +
            ")\n"
            "s := GetImpEntID(1)\n"
            "sv := GetEntVolume(s)\n"
            "cut1 := ImpFile(" +
            q("cut1.csfdb") +
            ")\n"
            "cut5 := ImpFile(" +
            q("cut5.csfdb") +
            ")\n"
            "cut9 := ImpFile(" +
            q("cut9.csfdb") +
            ")\n"
            "st := GetEntType(s)\n"
            "whole := ImpFile(" +
            q("whole.csfdb") +
            ")\n"
            "cut := OpenVlx(" +
            q("cut.vlx") +
            ")\n"
            "cutV2 := GetEntVolume(2)\n"
            "cutT1 := GetEntType(1)\n"
            "crc := OpenVlx(" +
            q("crc.vlx") +
            ")\n"
            "crcT1 := GetEntType(1)\n"
            "crcV2 := GetEntVolume(2)\n",
        "--size 400x300");
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_EQ(r["styled"], "BOOL -1") << out;
    ASSERT_FALSE(std::isnan(r.value("sv"))) << out;
    // The incomplete curve style concerns only the look, so the solid must arrive with its full
    // volume.
    EXPECT_GT(r.value("sv"), 3000.0) << out;
    for (const char* cut : {"cut1", "cut5", "cut9"})
        EXPECT_EQ(r[cut], "BOOL 0") << cut << "\n" << out;
    EXPECT_EQ(r["st"], "I2 44") << out;
    EXPECT_EQ(r["whole"], "BOOL -1") << out;
    EXPECT_EQ(r["cut"], "BOOL -1") << out;
    // The second member is loaded although the first one failed: 1 x 2 x 3 = 6.
    EXPECT_EQ(r["cutV2"], "R8 6.000000") << out;
    // A type of -1 means that there is no entity with this identifier. The damaged member leaves a
    // gap, and the other keeps its number 2.
    EXPECT_EQ(r["cutT1"], "I2 -1") << out;
    EXPECT_EQ(r["crc"], "BOOL -1") << out;
    EXPECT_EQ(r["crcT1"], "I2 -1") << out;
    EXPECT_EQ(r["crcV2"], "R8 6.000000") << out;
    // The line break directly after 1.brep matters: it proves that no second member was listed as
    // skipped.
    EXPECT_NE(out.find("cut.vlx: members skipped, not readable: 1.brep\n"), std::string::npos) << out;
    EXPECT_NE(out.find("crc.vlx: members skipped, not readable: 1.brep\n"), std::string::npos) << out;
}
