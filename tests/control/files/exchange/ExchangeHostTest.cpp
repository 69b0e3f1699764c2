// Black-box: the exchange methods as a host calls them, through the test host
// and the built module created by class identifier: import, list, export,
// re-import, compare.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>

namespace {

std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

// Runs scripts in the test host as a separate process and leaves their files in the fixture's
// folder.
struct ExchangeHost : testsupport::RegisteredModule {
    // Writes the text to script.txt, runs the host on it and returns what it printed, with its
    // exit status in the second argument. A second call in the same test overwrites the script.
    std::string script(const std::string& text, int& status)
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        // The host needs a display. If xvfb-run is found, it supplies a virtual one with 24-bit
        // colour; otherwise the display of the environment is used.
        const std::string server = std::system("command -v xvfb-run >/dev/null 2>&1") == 0
            ? "xvfb-run -a -s '-screen 0 800x600x24 -nolisten tcp' "
            : "";
        // Error output is merged in, so that a failed check can print it along with the results.
        return run(server + VELUM_TESTHOST + " --size 400x300 " + path + " 2>&1", status);
    }
    // Wraps the full path in double quotes, making it a string literal of the script.
    std::string q(const std::string& name) { return "\"" + folder.file(name) + "\""; }
};

// The line end is part of the search: without it "I4 1" would also be found in "I4 12".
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
    // The trailing numbers count the script's lines and match the "line N" of the output. A step
    // put in the middle shifts the numbers in the checks after it.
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
    // -1 is how an automation BOOL writes TRUE; FALSE is 0.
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
    // The identifier is already on the export list, so the second call adds nothing and gives 0.
    EXPECT_TRUE(has(out, "line 7: AddEntToExp -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 8: ExpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 9: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 10: GetImpEntSize -> I4 1")) << out;
    // Importing the exported file makes a new entity with its own identifier; the first one stays
    // in the drawing.
    EXPECT_NE(valueOnLine(out, 11), a);
    // The round trip through STEP may change the volume by a thousandth: 3 for a volume of 3000.
    EXPECT_NEAR(std::stod(valueOnLine(out, 12)), std::stod(volume), 1e-3 * std::stod(volume)) << out;
    // The list holds one entity and counts from 1, so both 2 and 0 are out of range and give 0.
    EXPECT_TRUE(has(out, "line 13: GetImpEntID -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 14: GetImpEntID -> I4 0")) << out;
    EXPECT_NE(out.find("modal: MessageBox text=\"Nothing to transfer\" caption=\"ERROR\" flags=48"), std::string::npos)
        << out;
    EXPECT_TRUE(has(out, "line 16: ExpFile -> BOOL 0")) << out;
    // The picture is taken from the view, so the empty export list does not matter.
    EXPECT_TRUE(has(out, "line 17: ExpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 18: ImpFile -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 19: GetImpEntSize -> I4 0")) << out;
    // There is no out.stp.bak on disk, yet the call gives TRUE: "bak" is not a format to read, so
    // the file is not opened.
    EXPECT_TRUE(has(out, "line 20: ImpFile -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 22: GetEntType -> I2 41")) << out;
    // Both corners are the same point, which leaves no rectangle to put the image on.
    EXPECT_TRUE(has(out, "line 23: InsertImage -> I4 0")) << out;

    // The files on disk, as outside programs see them.
    struct stat st { };
    EXPECT_EQ(stat(folder.file("out.stp").c_str(), &st), 0);
    // The export that was refused must not leave an empty file behind.
    EXPECT_NE(stat(folder.file("empty.stp").c_str(), &st), 0);
    std::string what = run("file -b " + folder.file("view.xwd"), status);
    EXPECT_NE(what.find("X-Window screen dump image data"), std::string::npos) << what;
    what = run("xwdtopnm " + folder.file("view.xwd") + " 2>/dev/null | head -c 2", status);
    // P6 opens a binary colour PPM, so an outside converter could decode the dump and found it in
    // colour.
    EXPECT_EQ(what, "P6");
}
