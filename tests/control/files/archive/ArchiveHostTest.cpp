// Black-box: the archive methods of the built module, driven by the test
// host's script of dispatch calls, with a drive path as the programs use.
#include "tests/support/FileText.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <sys/stat.h>

#include <map>
#include <sstream>

using testsupport::runCommand;
using testsupport::shellQuote;

namespace {

using ArchiveHost = testsupport::RegisteredModule;

// "line N: Method -> TYPE value" lines of the host's output, by line number.
std::map<int, std::string> results(const std::string& out)
{
    std::map<int, std::string> r;
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l)) {
        int n = 0;
        char rest[512];
        if (std::sscanf(l.c_str(), "line %d: %511[^\n]", &n, rest) == 2) {
            std::string s = rest;
            const size_t arrow = s.find(" -> ");
            r[n] = arrow == std::string::npos ? s : s.substr(arrow + 4);
        }
    }
    return r;
}

} // namespace

TEST_F(ArchiveHost, SaveDeleteAllAndOpenGiveBackTypesLayersAndAttributes)
{
    const std::string drive = folder.file("c");
    ASSERT_EQ(mkdir(drive.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(folder.file("tex").c_str(), 0700), 0);
    const std::string texture = folder.file("tex/nut.bmp");
    testsupport::writeFile(texture, testsupport::readFile("/usr/share/opencascade/data/images/nut.bmp"));

    const std::string script = folder.file("script.txt");
    std::ofstream(script) << "AddLayer(\"walls\", 20, 0.5, 1, FALSE)\n"          // 1
                             "AddLayer(\"glass\", 229, 0.1, 0, TRUE)\n"          // 2
                             "SetPointStyle(3, 412, 2.0)\n"                      // 3
                             "p := Point((1, 2, 3))\n"                           // 4
                             "l := Line((0, 0, 0), (30, 10, 0))\n"               // 5
                             "SetEntLineType(l, 2)\n"                            // 6
                             "SetEntLineWidth(l, 3.0)\n"                         // 7
                             "SetEntLayer(l, \"walls\")\n"                       // 8
                             "c := Circle((5, 5, 0), 12.0, (0, 0, 1))\n"         // 9
                             "AddOne3DVertex(0.0, 0.0, 0.0)\n"                   // 10
                             "AddOne3DVertex(10.0, 0.0, 0.0)\n"                  // 11
                             "AddOne3DVertex(10.0, 10.0, 5.0)\n"                 // 12
                             "pl := PolyLine3D(FALSE)\n"                         // 13
                             "b := Box((-10, -10, 0), 20.0, 20.0, 15.0)\n"       // 14
                             "SetEntColor(b, 20)\n"                              // 15
                             "s := Sphere((40, 0, 0), 8.0)\n"                    // 16
                             "SetTransparency(s, 0.6)\n"                         // 17
                             "t := Sphere((-40, 0, 0), 10.0)\n"                  // 18
                             "SetEntTexture(t, \"" + texture + "\", 2.0, 0.5, 3.0, 1.0, 0.25, 0.0)\n" // 19
                             "SaveVlx(\"c:\\Test3.vlx\")\n"                      // 20
                             "DeleteAll()\n"                                     // 21
                             "GetEntType(b)\n"                                   // 22
                             "OpenVlx(\"c:\\Test3.vlx\")\n"                      // 23
                             "GetEntType(p)\n"                                   // 24
                             "GetEntColor(p)\n"                                  // 25
                             "GetEntLineType(p)\n"                               // 26
                             "GetEntWidth(p)\n"                                  // 27
                             "GetEntType(l)\n"                                   // 28
                             "GetEntLineType(l)\n"                               // 29
                             "GetEntWidth(l)\n"                                  // 30
                             "GetEntType(c)\n"                                   // 31
                             "GetEntType(pl)\n"                                  // 32
                             "GetEntType(b)\n"                                   // 33
                             "GetEntColor(b)\n"                                  // 34
                             "GetEntVolume(b)\n"                                 // 35
                             "GetTransparency(s)\n"                              // 36
                             "GetTransparency(b)\n"                              // 37
                             "GetEntType(t)\n"                                   // 38
                             "GetEntVolume(t)\n"                                 // 39
                             "GetLayerSize()\n"                                  // 40
                             "GetLayerName(2)\n"                                 // 41
                             "GetLayerColor(\"walls\")\n"                        // 42
                             "GetLayerLineType(\"walls\")\n"                     // 43
                             "GetLayerLineWidth(\"walls\")\n"                    // 44
                             "GetLayerName(3)\n"                                 // 45
                             "GetCurLayerName()\n"                               // 46
                             "SaveVlx(\"C:/again.vlx\")\n"                       // 47
                             "OpenVlx(\"c:\\missing.vlx\")\n"                    // 48
                             "GetEntType(b)\n";                                  // 49
    int status = 0;
    const std::string out =
        runCommand("VELUM_DRIVE_C=" + shellQuote(drive) + " " + VELUM_TESTHOST + " " + shellQuote(script) + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    std::map<int, std::string> r = results(out);
    const std::map<int, std::string> expected = {
        {20, "BOOL -1"}, {22, "I2 -1"}, {23, "BOOL -1"},
        {24, "I2 0"}, {25, "I2 412"}, {26, "I2 3"}, {27, "R8 2.000000"},
        {28, "I2 1"}, {29, "I2 2"}, {30, "R8 3.000000"}, {31, "I2 6"}, {32, "I2 9"},
        {33, "I2 51"}, {34, "I2 20"}, {35, "R8 6000.000000"}, {36, "R8 0.600000"}, {37, "R8 -1.000000"},
        {38, "I2 52"}, {39, "R8 4188.790205"},
        {40, "I2 3"}, {41, "BSTR \"walls\""}, {42, "I2 20"}, {43, "I2 1"}, {44, "R8 0.500000"},
        {45, "BSTR \"glass\""}, {46, "BSTR \"glass\""},
        {47, "BOOL -1"},
        // Not an archive: FALSE, and the drawing is still there.
        {48, "BOOL 0"}, {49, "I2 51"},
    };
    for (const auto& [line, value] : expected)
        EXPECT_EQ(r[line], value) << "line " << line << "\n" << out;

    // Each entity's layer and texture, read by Python from the archive saved after the load.
    const std::string again = drive + "/again.vlx";
    const std::string pyfile = folder.file("layers.py");
    std::ofstream(pyfile) << "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                             "    for line in z.read('solidid.lst').decode().split('\\r\\n')[:-1]:\n"
                             "        f = line.split('?')\n"
                             "        print(f[2], f[1], f[3])\n";
    const std::string layers = runCommand("python3 " + shellQuote(pyfile) + " " + shellQuote(again) + " 2>&1", status);
    EXPECT_EQ(layers, "0 glass \n1 walls \n6 glass \n9 glass \n51 glass \n52 glass \n52 glass " + texture + "\n");
}
