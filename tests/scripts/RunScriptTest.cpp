// scripts/run.sh from a folder of the caller's own: the program's name in any
// case, the options after it handed to the program, paths in them and the
// test host's script taken from the caller's folder, and the screenshot told
// once.
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/HostRun.h"
#include "tests/support/RunCommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

namespace {

std::string quote(const std::string& s) { return testsupport::shellQuote(s); }

struct RunScript : ::testing::Test {
    vsys::TempFolder folder{"velumrun"};

    // Under an X server of its own (so no other test's window lies over the
    // screenshot): the script sees a display and starts none.
    std::string run(const std::string& args, int& status)
    {
        int raw = 0;
        const std::string out = testsupport::runCommand("cd " + quote(folder.file("")) +
                " && VELUM_BUILD_DIR=" + quote(BUILD_FOLDER) + " VELUM_REGISTRY=" + quote(folder.file("registry")) +
                " VELUM_DRIVE_C=" + quote(folder.file("c")) + " " + testsupport::testHostCommand("bash") + " " +
                quote(SOURCE_FOLDER "/scripts/run.sh") + " " + args + " 2>&1",
            raw);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }
};

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(RunScript, HandsTheOptionsToTheProgramNamedInAnyCaseAndTakesPathsFromTheCallersFolder)
{
    int status = 0;
    std::string out = run("pLOVIK --click Copy --save copy.png", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(count(out, "screenshot: "), 1u) << out;
    EXPECT_NE(out.find("screenshot: copy.png\n"), std::string::npos) << out;
    // The click ran: its red spheres fill much of the view.
    QImage shot(QString::fromStdString(folder.file("copy.png")));
    ASSERT_FALSE(shot.isNull()) << out;
    int red = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 2000);

    // The test host, one run after the other: each run's build step looks at the same build folder.
    const std::string script = "id := Sphere((0, 0, 0), 10.0)\nprint id\n";
    testsupport::writeFile(folder.file("mine.txt"), script);
    out = run("TestHost --save host.png mine.txt", status);
    EXPECT_EQ(status, 0) << out;
    const testsupport::HostRun host(script, out, status);
    EXPECT_EQ(host["id"].rfind("I4 ", 0), 0u) << out;
    EXPECT_NE(out.find("save host.png: ok\n"), std::string::npos) << out;
    EXPECT_NE(out.find("0 errors\n"), std::string::npos) << out;
}

TEST_F(RunScript, AnUnknownProgramIsNamedWithTheChoices)
{
    int status = 0;
    const std::string out = run("Plovnik", status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("no program \"Plovnik\""), std::string::npos) << out;
    EXPECT_NE(out.find("usage: bash scripts/run.sh [Plovik|Gravon|Stemra|view|layer]"), std::string::npos) << out;
}

} // namespace
