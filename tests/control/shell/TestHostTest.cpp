// The command-line test host: a script of dispatch calls against the real control.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

using TestHost = testsupport::RegisteredModule;

} // namespace

TEST_F(TestHost, RunsAScriptReportsErrorsByLineAndGoesOn)
{
    std::string script = folder.file("script.txt");
    std::ofstream(script) << "// a comment\n"
                             "SetDisplayToolBar(TRUE)\n"
                             "NoSuchMethod(1)\n"
                             "prompt\n"
                             "#50(1, 2)\n"
                             "layout\n"
                             "Sphere((0, 0, 0))\n"
                             "x := SetDisplayToolBar(FALSE)\n"
                             "SetDisplayToolBar(\"not a bool\")\n";
    std::string png = folder.file("view.png");
    int status = 0;
    // The saved picture is grabbed from the screen: give the host an X server of
    // its own, so no window of a test running beside it can lie on top.
    std::string out =
        run(testsupport::testHostCommand(VELUM_TESTHOST) + " --size 400x300 --save " + png + " " + script + " 2>&1",
            status);
    EXPECT_NE(out.find("line 2: SetDisplayToolBar -> EMPTY"), std::string::npos) << out;
    // An unknown name is reported by the host as a missing method, without a dispatch error code.
    EXPECT_NE(out.find("line 3: error: no method NoSuchMethod"), std::string::npos) << out;
    EXPECT_NE(out.find("prompt: \"\" readout: \"\""), std::string::npos) << out;
    EXPECT_NE(out.find("line 5: error: SetDisplayToolBar failed 0x8002000E"), std::string::npos) << out;
    // The bars and the view tile the 400 by 300 window: the view starts at 96 and is 185 high, so
    // it ends at 281, where the prompt bar takes the last 19 rows.
    EXPECT_NE(out.find("SceneView: 0 96 400 185"), std::string::npos) << out;
    EXPECT_NE(out.find("PromptBar: 0 281 400 19"), std::string::npos) << out;
    EXPECT_NE(out.find("line 7: error: Sphere failed 0x8002000E"), std::string::npos) << out;
    EXPECT_NE(out.find("line 8: SetDisplayToolBar -> EMPTY"), std::string::npos) << out;
    // DISP_E_TYPEMISMATCH comes with the position of the argument that could not be converted,
    // counted from 1.
    EXPECT_NE(out.find("line 9: error: SetDisplayToolBar failed 0x80020005 (argument 1)"), std::string::npos) << out;
    EXPECT_NE(out.find("save " + png + ": ok"), std::string::npos) << out;
    EXPECT_NE(out.find("4 errors"), std::string::npos) << out;
    EXPECT_NE(status, 0);

    // The saved view shows the view's black background over the whole view.
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(400, 299));
    // One point near the middle and two about three pixels from opposite corners, so a frame or a
    // bar left over the view would show.
    for (QPoint p : {QPoint(200, 150), QPoint(3, 3), QPoint(396, 295)})
        EXPECT_EQ(shot.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
}

TEST_F(TestHost, RegistrationToolRegistersAndUnregistersTheModule)
{
    std::string tool = std::string(VELUM_REGSVR);
    std::string other = folder.file("other-registry");
    int status = 0;
    // The variable is set for this one command, so the tool works on a registry file of its own
    // and leaves the fixture's registration alone.
    std::string out = run("VELUM_REGISTRY=" + other + " " + tool + " " + VELUM_MODULE, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("DllRegisterServer " + std::string(VELUM_MODULE) + ": 0x00000000"), std::string::npos) << out;
    std::ifstream in(other);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("TESSEL.TesselCtrl.1"), std::string::npos);

    out = run("VELUM_REGISTRY=" + other + " " + tool + " -u " + VELUM_MODULE, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("DllUnregisterServer"), std::string::npos) << out;
    // The file is opened afresh, since the first stream has already been read to its end.
    std::ifstream again(other);
    std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after.find("TESSEL.TesselCtrl.1"), std::string::npos);

    // An unwritable registry: the export's code is printed and the tool fails.
    std::ofstream(folder.file("file")) << "x";
    out = run("VELUM_REGISTRY=" + folder.file("file/registry") + " " + tool + " " + VELUM_MODULE, status);
    EXPECT_NE(status, 0);
    // This is the value of SELFREG_E_TYPELIB, the same failure that the registration tests get by
    // calling the export directly.
    EXPECT_NE(out.find("0x80040200"), std::string::npos) << out;
    out = run(tool + " " + folder.file("missing.so") + " 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("cannot load"), std::string::npos) << out;
}

TEST_F(TestHost, ListsEveryRowWithItsHandlerState)
{
    int status = 0;
    std::string out = run(std::string(VELUM_TESTHOST) + " --list", status);
    EXPECT_EQ(status, 0) << out;
    size_t lines = 0;
    // Each newline counts one, so the total equals the number of rows only if the last line is
    // ended too.
    for (char c : out)
        lines += c == '\n';
    EXPECT_EQ(lines, 164u) << out;
    EXPECT_NE(out.find("50 SetDisplayToolBar implemented\n"), std::string::npos);
    EXPECT_NE(out.find("-552 AboutBox implemented\n"), std::string::npos);
    // The leading newline pins the whole number: without it the text would also match a row
    // numbered 120.
    EXPECT_NE(out.find("\n20 Sphere implemented\n"), std::string::npos);
    // Every line names a row and its state.
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // The lengths are those of the two endings with their leading space, 12 and 8. Asking for
        // more than 12 characters keeps both subtractions from wrapping below zero and leaves room
        // for a row before the state.
        const bool shaped = line.size() > 12 &&
            (line.compare(line.size() - 12, 12, " implemented") == 0 ||
                line.compare(line.size() - 8, 8, " missing") == 0);
        EXPECT_TRUE(shaped) << line;
    }
}
