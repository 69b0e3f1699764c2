// Black-box: the archive methods of the built module, driven by the test
// host's script of dispatch calls, with a drive path as the programs use.
#include "tests/support/FileText.h"
#include "tests/support/HostScript.h"

#include <sys/stat.h>

#include <fstream>
#include <utility>
#include <vector>

using testsupport::runCommand;
using testsupport::shellQuote;

namespace {

using ArchiveHost = testsupport::HostScript;

} // namespace

// The script's variables carry the check: p, l, c, pl, tx, b, s and t are set before the save and
// used again after DeleteAll and OpenVlx. GetEntType(b) gives -1 between the two and 51
// afterwards, so the load has to give entities back under the identifiers they were saved with, or
// the later steps would look up nothing.
TEST_F(ArchiveHost, SaveDeleteAllAndOpenGiveBackTypesLayersAndAttributes)
{
    // This folder plays drive C. The host gets it in VELUM_DRIVE_C, so c:\Test3.vlx and
    // C:/again.vlx both land here. The texture goes in tex, outside it, so no copy lies beside the
    // archive and the full stored path is what the last check expects back.
    const std::string drive = folder.file("c");
    ASSERT_EQ(mkdir(drive.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(folder.file("tex").c_str(), 0700), 0);
    const std::string texture = folder.file("tex/nut.bmp");
    testsupport::writeFile(texture, testsupport::readFile("/usr/share/opencascade/data/images/nut.bmp"));

    // Each step of the script, with the result it must give ("" when any will do).
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"AddLayer(\"walls\", 20, 0.5, 1, FALSE)", ""},
        {"AddLayer(\"glass\", 229, 0.1, 0, TRUE)", ""},
        {"SetPointStyle(3, 412, 2.0)", ""},
        {"p := Point((1, 2, 3))", ""},
        {"l := Line((0, 0, 0), (30, 10, 0))", ""},
        {"SetEntLineType(l, 2)", "BOOL -1"},
        {"SetEntLineWidth(l, 3.0)", "BOOL -1"},
        {"SetEntLayer(l, \"walls\")", "BOOL -1"},
        {"c := Circle((5, 5, 0), 12.0, (0, 0, 1))", ""},
        {"AddOne3DVertex(0.0, 0.0, 0.0)", ""},
        {"AddOne3DVertex(10.0, 0.0, 0.0)", ""},
        {"AddOne3DVertex(10.0, 10.0, 5.0)", ""},
        {"pl := PolyLine3D(FALSE)", ""},
        {"tx := Text(\"Velum\", \"Arial\", (0, 40, 0), 10.0, 0.0)", ""},
        {"SetEntLayer(tx, \"walls\")", "BOOL -1"},
        {"b := Box((-10, -10, 0), 20.0, 20.0, 15.0)", ""},
        {"SetEntColor(b, 20)", "BOOL -1"},
        {"s := Sphere((40, 0, 0), 8.0)", ""},
        {"SetTransparency(s, 0.6)", "BOOL -1"},
        {"t := Sphere((-40, 0, 0), 10.0)", ""},
        {"SetEntTexture(t, \"" + texture + "\", 2.0, 0.5, 3.0, 1.0, 0.25, 0.0)", "BOOL -1"},
        {"GetEntLength(tx)", ""},
        {"SaveVlx(\"c:\\Test3.vlx\")", "BOOL -1"},
        {"DeleteAll()", ""},
        {"GetEntType(b)", "I2 -1"},
        {"OpenVlx(\"c:\\Test3.vlx\")", "BOOL -1"},
        {"GetEntType(p)", "I2 0"},
        {"GetEntColor(p)", "I2 412"},
        {"GetEntLineType(p)", "I2 3"},
        {"GetEntWidth(p)", "R8 2.000000"},
        {"GetEntType(l)", "I2 1"},
        {"GetEntLineType(l)", "I2 2"},
        {"GetEntWidth(l)", "R8 3.000000"},
        {"GetEntType(c)", "I2 6"},
        {"GetEntType(pl)", "I2 9"},
        {"GetEntType(tx)", "I2 12"},
        {"GetEntLength(tx)", "same as before"},
        {"GetEntType(b)", "I2 51"},
        {"GetEntColor(b)", "I2 20"},
        {"GetEntVolume(b)", "R8 6000.000000"},
        {"GetTransparency(s)", "R8 0.600000"},
        {"GetTransparency(b)", "R8 -1.000000"},
        {"GetEntType(t)", "I2 52"},
        {"GetEntVolume(t)", "R8 4188.790205"},
        {"GetLayerSize()", "I2 3"},
        {"GetLayerName(2)", "BSTR \"walls\""},
        {"GetLayerColor(\"walls\")", "I2 20"},
        {"GetLayerLineType(\"walls\")", "I2 1"},
        {"GetLayerLineWidth(\"walls\")", "R8 0.500000"},
        {"GetLayerName(3)", "BSTR \"glass\""},
        {"GetCurLayerName()", "BSTR \"glass\""},
        {"SaveVlx(\"C:/again.vlx\")", "BOOL -1"},
        // Not an archive: FALSE, and the drawing is still there.
        {"OpenVlx(\"c:\\missing.vlx\")", "BOOL 0"},
        {"GetEntType(b)", "I2 51"},
    };
    // A step keeps its result in a variable of its own when it names none.
    std::string script;
    // Step 5, SetEntLineType(l, 2), becomes "step5 := SetEntLineType(l, 2)", while a step with its
    // own " := " goes in unchanged and leaves no stepN behind. A step that names its variable must
    // therefore have "" as its wanted result, as its stepN could not be looked up.
    for (size_t i = 0; i < steps.size(); ++i)
        script += (steps[i].first.find(" := ") == std::string::npos ? "step" + std::to_string(i) + " := " : "") +
            steps[i].first + "\n";
    const testsupport::HostRun r = run(script, "", "env VELUM_DRIVE_C=" + shellQuote(drive) + " ");
    const std::string& out = r.out;
    int status = r.status;
    ASSERT_EQ(status, 0) << out;
    std::string lengthBefore;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& want = steps[i].second;
        const std::string step = "step" + std::to_string(i);
        // The two GetEntLength(tx) steps differ only by their turn: the first finds lengthBefore
        // empty and fills it, the second falls through to the "same as before" branch. A zero
        // length is refused here, since two zeros would otherwise agree without any text having
        // been measured.
        if (steps[i].first == "GetEntLength(tx)" && lengthBefore.empty()) {
            lengthBefore = r[step];
            EXPECT_NE(lengthBefore.find("R8 "), std::string::npos) << out;
            EXPECT_NE(lengthBefore, "R8 0.000000") << out;
        } else if (want == "same as before") {
            EXPECT_EQ(r[step], lengthBefore) << steps[i].first;
        } else if (!want.empty()) {
            // The whole string is compared, type tag included. The box must give R8 6000.000000,
            // from 20 x 20 x 15, and the textured sphere R8 4188.790205, from 4/3 x pi x 10 cubed.
            EXPECT_EQ(r[step], want) << step << ": " << steps[i].first << "\n" << out;
        }
    }

    // Each entity's layer and texture, read by Python from the archive saved after the load.
    const std::string again = drive + "/again.vlx";
    const std::string pyfile = folder.file("layers.py");
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before Python is started on it.
    std::ofstream(pyfile) << "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                             "    for line in z.read('solidid.lst').decode().split('\\r\\n')[:-1]:\n"
                             "        f = line.split('?')\n"
                             "        print(f[2], f[1], f[3])\n";
    const std::string layers = runCommand("python3 " + shellQuote(pyfile) + " " + shellQuote(again) + " 2>&1", status);
    // Entities that no SetEntLayer step touched are on glass, the current layer when they were
    // drawn. Each row is type, layer and texture, so an untextured entity's row ends in a space,
    // and the two spheres differ only in that last field. Python's errors are joined to the output
    // and would show up here as a mismatch.
    EXPECT_EQ(
        layers, "0 glass \n1 walls \n6 glass \n9 glass \n12 walls \n51 glass \n52 glass \n52 glass " + texture + "\n");
}
