// Black-box: the exchange methods as a host calls them, through the test host
// and the built module created by class identifier: import, list, export,
// re-import, compare.
#include "tests/support/FileText.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

struct ExchangeHost : testsupport::RegisteredModule {
    std::string script(const std::string& text, int& status, const std::string& limits = std::string())
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        const std::string server = std::system("command -v xvfb-run >/dev/null 2>&1") == 0
            ? "xvfb-run -a -s '-screen 0 800x600x24 -nolisten tcp' "
            : "";
        return run(limits + server + VELUM_TESTHOST + " --size 400x300 " + path + " 2>&1", status);
    }
    std::string q(const std::string& name) { return "\"" + folder.file(name) + "\""; }
};

bool has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// The value a line of the output gave: "line N: Name -> KIND value".
std::string valueOnLine(const std::string& out, int line)
{
    std::smatch m;
    const std::regex re("line " + std::to_string(line) + ": \\w+ -> \\w+ ([^\\n]+)");
    return std::regex_search(out, m, re) ? std::string(m[1]) : std::string();
}

} // namespace

TEST_F(ExchangeHost, ImportListExportReimportCompare)
{
    int status = 0;
    const std::string out = script("ImpFile(\"/usr/share/opencascade/data/step/screw.step\")\n" // 1
                                   "GetImpEntSize()\n"                                          // 2
                                   "a := GetImpEntID(1)\n"                                      // 3
                                   "GetEntType(a)\n"                                            // 4
                                   "GetEntVolume(a)\n"                                          // 5
                                   "AddEntToExp(a)\n"                                           // 6
                                   "AddEntToExp(a)\n"                                           // 7
                                   "ExpFile(" +
            q("out.stp") +
            ")\n" // 8
            "ImpFile(" +
            q("out.stp") +
            ")\n"                   // 9
            "GetImpEntSize()\n"     // 10
            "b := GetImpEntID(1)\n" // 11
            "GetEntVolume(b)\n"     // 12
            "GetImpEntID(2)\n"      // 13
            "GetImpEntID(0)\n"      // 14
            "ClearExportID()\n"     // 15
            "ExpFile(" +
            q("empty.stp") +
            ")\n" // 16
            "ExpFile(" +
            q("view.xwd") +
            ")\n" // 17
            "ImpFile(" +
            q("missing.step") +
            ")\n"               // 18
            "GetImpEntSize()\n" // 19
            "ImpFile(" +
            q("out.stp.bak") +
            ")\n"                                                                                        // 20
            "i := InsertImage(\"/usr/share/opencascade/data/images/nut.bmp\", (0, 0, 5), (10, 20, 7))\n" // 21
            "GetEntType(i)\n"                                                                            // 22
            "InsertImage(\"/usr/share/opencascade/data/images/nut.bmp\", (1, 1, 1), (1, 1, 1))\n",       // 23
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "line 1: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 2: GetImpEntSize -> I4 1")) << out;
    const std::string a = valueOnLine(out, 3);
    ASSERT_FALSE(a.empty()) << out;
    EXPECT_NE(a, "0");
    EXPECT_TRUE(has(out, "line 4: GetEntType -> I2 44")) << out;
    const std::string volume = valueOnLine(out, 5);
    ASSERT_FALSE(volume.empty()) << out;
    EXPECT_GT(std::stod(volume), 3000.0);
    EXPECT_TRUE(has(out, "line 6: AddEntToExp -> I4 " + a)) << out;
    EXPECT_TRUE(has(out, "line 7: AddEntToExp -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 8: ExpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 9: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 10: GetImpEntSize -> I4 1")) << out;
    EXPECT_NE(valueOnLine(out, 11), a);
    EXPECT_NEAR(std::stod(valueOnLine(out, 12)), std::stod(volume), 1e-3 * std::stod(volume)) << out;
    EXPECT_TRUE(has(out, "line 13: GetImpEntID -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 14: GetImpEntID -> I4 0")) << out;
    EXPECT_NE(out.find("modal: MessageBox text=\"Nothing to transfer\" caption=\"ERROR\" flags=48"), std::string::npos)
        << out;
    EXPECT_TRUE(has(out, "line 16: ExpFile -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 17: ExpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 18: ImpFile -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 19: GetImpEntSize -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 20: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 22: GetEntType -> I2 41")) << out;
    EXPECT_TRUE(has(out, "line 23: InsertImage -> I4 0")) << out;

    // The files on disk, as outside programs see them.
    struct stat st { };
    EXPECT_EQ(stat(folder.file("out.stp").c_str(), &st), 0);
    EXPECT_NE(stat(folder.file("empty.stp").c_str(), &st), 0);
    std::string what = run("file -b " + folder.file("view.xwd"), status);
    EXPECT_NE(what.find("X-Window screen dump image data"), std::string::npos) << what;
    what = run("xwdtopnm " + folder.file("view.xwd") + " 2>/dev/null | head -c 2", status);
    EXPECT_EQ(what, "P6");
}

TEST_F(ExchangeHost, BothSaversTakeOnlyRegularFilesAsTargets)
{
    // For each saver: a device node, a FIFO, a link to a file, a link that
    // leads nowhere, and a file with a second name.
    const std::string exts[] = {"vlx", "brep"};
    const std::string saver[] = {"SaveVlx", "ExpFile"};
    ASSERT_EQ(mkdir(folder.file("real").c_str(), 0700), 0);
    const bool root = geteuid() == 0;
    for (const std::string& e : exts) {
        // The node of the null device, made here: nothing ever renames over the real one.
        if (root) {
            ASSERT_EQ(mknod(folder.file("dev." + e).c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
        }
        ASSERT_EQ(mkfifo(folder.file("fifo." + e).c_str(), 0600), 0);
        std::ofstream(folder.file("real/a." + e)) << "old";
        ASSERT_EQ(symlink(folder.file("real/a." + e).c_str(), folder.file("link." + e).c_str()), 0);
        ASSERT_EQ(symlink(folder.file("real/none." + e).c_str(), folder.file("dangling." + e).c_str()), 0);
        std::ofstream(folder.file("hard." + e)) << "old";
        ASSERT_EQ(link(folder.file("hard." + e).c_str(), folder.file("other." + e).c_str()), 0);
    }
    std::string text = "s := Sphere((0, 0, 0), 10.0)\nAddEntToExp(s)\n";
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"dev", "fifo", "link", "dangling", "hard"})
            text += saver[i] + "(" + q(std::string(name) + "." + exts[i]) + ")\n";
    int status = 0;
    const std::string out = script(text, status);
    ASSERT_EQ(status, 0) << out;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(saver[i]);
        const std::string& e = exts[i];
        const int line = 3 + 5 * i;
        struct stat st { };
        if (root) {
            EXPECT_TRUE(has(out, "line " + std::to_string(line) + ": " + saver[i] + " -> BOOL 0")) << out;
            ASSERT_EQ(lstat(folder.file("dev." + e).c_str(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode));
            EXPECT_EQ(st.st_rdev, makedev(1, 3));
        }
        EXPECT_TRUE(has(out, "line " + std::to_string(line + 1) + ": " + saver[i] + " -> BOOL 0")) << out;
        ASSERT_EQ(lstat(folder.file("fifo." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));

        // Through the link into its file; the link stays.
        EXPECT_TRUE(has(out, "line " + std::to_string(line + 2) + ": " + saver[i] + " -> BOOL -1")) << out;
        ASSERT_EQ(lstat(folder.file("link." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        const std::string written = testsupport::readFile(folder.file("real/a." + e));
        EXPECT_EQ(written.substr(0, 2), i == 0 ? "PK" : "DB") << written.substr(0, 40);

        EXPECT_TRUE(has(out, "line " + std::to_string(line + 3) + ": " + saver[i] + " -> BOOL 0")) << out;
        ASSERT_EQ(lstat(folder.file("dangling." + e).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_NE(stat(folder.file("real/none." + e).c_str(), &st), 0);

        // Written in place: the other name sees the new content.
        EXPECT_TRUE(has(out, "line " + std::to_string(line + 4) + ": " + saver[i] + " -> BOOL -1")) << out;
        struct stat other { };
        ASSERT_EQ(stat(folder.file("hard." + e).c_str(), &st), 0);
        ASSERT_EQ(stat(folder.file("other." + e).c_str(), &other), 0);
        EXPECT_EQ(st.st_ino, other.st_ino);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(testsupport::readFile(folder.file("other." + e)), testsupport::readFile(folder.file("hard." + e)));
        EXPECT_EQ(testsupport::readFile(folder.file("other." + e)).substr(0, 2), i == 0 ? "PK" : "DB");
    }
    // No temporary file was left beside the targets.
    const std::string left = run("ls -A " + folder.path() + " " + folder.file("real") + " | grep '^\\.'", status);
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
    std::ofstream(folder.file("make.py")) << make;
    int status = 0;
    run("python3 " + folder.file("make.py") + " " + folder.path(), status);
    ASSERT_EQ(status, 0);
    const std::string out = script("ExpFile(" + q("view.xwd") +
            ")\n"                            // 1
            "s := Sphere((0, 0, 0), 10.0)\n" // 2
            "SetEntTexture(s, " +
            q("view.xwd") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n" // 3
            "GetEntType(s)\n"                   // 4
            "i := InsertImage(" +
            q("view.xwd") +
            ", (0, 0, 5), (40, 30, 5))\n" // 5
            "GetEntType(i)\n"             // 6
            "SetEntTexture(s, " +
            q("wide.bmp") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n" // 7
            "SetEntTexture(s, " +
            q("huge.bmp") +
            ", 1.0, 1.0, 1.0, 1.0, 0.0, 0.0)\n" // 8
            "InsertImage(" +
            q("wide.bmp") +
            ", (0, 0, 5), (40, 30, 5))\n" // 9
            "InsertImage(" +
            q("huge.bmp") +
            ", (0, 0, 5), (40, 30, 5))\n" // 10
            "GetEntType(s)\n",            // 11
        status,
        // An address space of 6 GB: the huge image would need 4.8 GB more, the wide one 800 MB.
        "ulimit -v 6000000; ");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "line 1: ExpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 3: SetEntTexture -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 4: GetEntType -> I2 52")) << out;
    EXPECT_NE(valueOnLine(out, 5), "0") << out;
    EXPECT_FALSE(valueOnLine(out, 5).empty()) << out;
    EXPECT_TRUE(has(out, "line 6: GetEntType -> I2 41")) << out;
    EXPECT_TRUE(has(out, "line 7: SetEntTexture -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 8: SetEntTexture -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 9: InsertImage -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 10: InsertImage -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 11: GetEntType -> I2 52")) << out;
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
    int status = 0;
    std::string out = script("b := Box((0, 0, 0), 1.0, 2.0, 3.0)\nAddEntToExp(b)\nExpFile(" + q("whole.csfdb") +
            ")\nExpFile(" + q("box.brep") + ")\n",
        status);
    ASSERT_TRUE(has(out, "line 3: ExpFile -> BOOL -1")) << out;
    ASSERT_TRUE(has(out, "line 4: ExpFile -> BOOL -1")) << out;
    std::ofstream(folder.file("make.py")) << make;
    out = run("python3 " + folder.file("make.py") + " " + folder.path() + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;

    out = script("ImpFile(" + q("styled.step") +
            ")\n"                   // 1
            "s := GetImpEntID(1)\n" // 2
            "GetEntVolume(s)\n"     // 3
            "ImpFile(" +
            q("cut1.csfdb") +
            ")\n" // 4
            "ImpFile(" +
            q("cut5.csfdb") +
            ")\n" // 5
            "ImpFile(" +
            q("cut9.csfdb") +
            ")\n"             // 6
            "GetEntType(s)\n" // 7
            "ImpFile(" +
            q("whole.csfdb") +
            ")\n" // 8
            "OpenVlx(" +
            q("cut.vlx") +
            ")\n"               // 9
            "GetEntVolume(2)\n" // 10
            "GetEntType(1)\n"   // 11
            "OpenVlx(" +
            q("crc.vlx") +
            ")\n"                // 12
            "GetEntType(1)\n"    // 13
            "GetEntVolume(2)\n", // 14
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "line 1: ImpFile -> BOOL -1")) << out;
    ASSERT_FALSE(valueOnLine(out, 3).empty()) << out;
    EXPECT_GT(std::stod(valueOnLine(out, 3)), 3000.0) << out;
    for (int line : {4, 5, 6})
        EXPECT_TRUE(has(out, "line " + std::to_string(line) + ": ImpFile -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 7: GetEntType -> I2 44")) << out;
    EXPECT_TRUE(has(out, "line 8: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 9: OpenVlx -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 10: GetEntVolume -> R8 6.000000")) << out;
    EXPECT_TRUE(has(out, "line 11: GetEntType -> I2 -1")) << out;
    EXPECT_TRUE(has(out, "line 12: OpenVlx -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 13: GetEntType -> I2 -1")) << out;
    EXPECT_TRUE(has(out, "line 14: GetEntVolume -> R8 6.000000")) << out;
    EXPECT_NE(out.find("cut.vlx: members skipped, not readable: 1.brep\n"), std::string::npos) << out;
    EXPECT_NE(out.find("crc.vlx: members skipped, not readable: 1.brep\n"), std::string::npos) << out;
}
