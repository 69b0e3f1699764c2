// The programs and tools from their command lines: --help and --version with
// status 0 and their key lines, an unknown option, and, without a display or
// on a Qt platform the view cannot draw on, one line and status 2 before the
// toolkit starts.
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Outcome {
    int status = -1; // the exit status; -1 when the process did not exit
    std::string out, err;
};

class CommandLine : public ::testing::Test {
protected:
    vsys::TempFolder folder{"velumcli"};

    // Runs `binary` with `args` under `env` (words for env(1)), keeping its
    // two streams apart.
    Outcome run(const std::string& env, const std::string& binary, const std::string& args)
    {
        const std::string out = folder.file("out"), err = folder.file("err");
        int raw = 0;
        testsupport::runCommand("env " + env + " " + testsupport::shellQuote(binary) + " " + args + " >" +
                testsupport::shellQuote(out) + " 2>" + testsupport::shellQuote(err),
            raw);
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = testsupport::readFile(out);
        o.err = testsupport::readFile(err);
        return o;
    }
};

struct Binary {
    const char* name;
    const char* path;
    bool program;                      // a demonstration program
    bool needsDisplay;                 // refuses to start without one
    const char* runArgs;               // a run that would show the view
    std::vector<const char*> keyLines; // its own lines in --help
};

std::vector<Binary> binaries(const std::string& script)
{
    const char* programLines[] = {"--click CAPTION", "--save FILE.png", "--quit",
        "buttons (captions for --click):", "\"Top\", \"Bottom\"", "VELUM_DRIVE_C", "DISPLAY", "xvfb-run"};
    std::vector<const char*> program(std::begin(programLines), std::end(programLines));
    static std::string testhostRun;
    testhostRun = testsupport::shellQuote(script);
    return {
        {"Plovik", PLOVIK, true, true, "--click Copy", program},
        {"Gravon", GRAVON, true, true, "", program},
        {"Stemra", STEMRA, true, true, "", program},
        {"view", VIEW, true, true, "--click Top --save shot.png", program},
        {"layer", LAYER, true, true, "--quit", program},
        {"velum-testhost", TESTHOST, false, true, testhostRun.c_str(),
            {"--size WxH", "--save FILE.png", "--stay", "--list", "script lines:", "respond MessageBox 6",
                "VELUM_DRIVE_C", "DISPLAY", "xvfb-run"}},
        {"velum-dispatchfuzz", DISPATCHFUZZ, false, true, "--episodes 1 --steps 1",
            {"--module M", "--seed N", "--replay EPISODE", "--exclude NAME,NAME", "VELUM_DRIVE_C", "DISPLAY"}},
        {"velum-regsvr", REGSVR, false, false, "", {"usage: velum-regsvr [-u] MODULE", "  -u ", "absolute path"}},
    };
}

TEST_F(CommandLine, HelpGivesUsageOptionsAndEnvironmentWithStatusZeroWithoutADisplay)
{
    for (const Binary& b : binaries(folder.file("script.txt"))) {
        SCOPED_TRACE(b.name);
        for (const char* env : {"-u DISPLAY -u WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen"}) {
            const Outcome o = run(env, b.path, "--help");
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(o.out.rfind(std::string("usage: ") + b.name + " ", 0), 0u) << o.out;
            for (const char* want :
                {"\noptions:\n", "  --help ", "  --version ", "\nenvironment:\n", "  VELUM_REGISTRY ", "exit status:"})
                EXPECT_NE(o.out.find(want), std::string::npos) << want << "\nin\n" << o.out;
            for (const char* want : b.keyLines)
                EXPECT_NE(o.out.find(want), std::string::npos) << want << "\nin\n" << o.out;
        }
        // The registry named is the one the environment gives.
        const Outcome o = run("VELUM_REGISTRY=/somewhere/registry", b.path, "--help");
        EXPECT_NE(o.out.find("now /somewhere/registry"), std::string::npos) << o.out;
    }
}

TEST_F(CommandLine, VersionGivesTheNameAndRelease)
{
    for (const Binary& b : binaries(folder.file("script.txt"))) {
        SCOPED_TRACE(b.name);
        const Outcome o = run("-u DISPLAY", b.path, "--version");
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, std::string(b.name) + " (Velum) " VELUM_VERSION "\n");
    }
}

TEST_F(CommandLine, AnUnknownOptionGivesTheUsageAndStatusTwo)
{
    for (const Binary& b : binaries(folder.file("script.txt"))) {
        SCOPED_TRACE(b.name);
        const Outcome o = run("-u DISPLAY", b.path, "--bogus");
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("usage: "), std::string::npos) << o.err;
    }
}

TEST_F(CommandLine, WithoutADisplayOrOnAPlatformTheViewCannotDrawOnOneLineAndStatusTwo)
{
    testsupport::writeFile(folder.file("script.txt"), "Sphere((0, 0, 0), 10.0)\n");
    struct Place {
        const char* env;
        std::vector<const char*> says;
    } places[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY", {"a display is needed", "xvfb-run", "bash scripts/run.sh"}},
        {"-u DISPLAY WAYLAND_DISPLAY=wayland-0", {"a display is needed", "Wayland", "xvfb-run"}},
        {"QT_QPA_PLATFORM=offscreen", {"the Qt platform \"offscreen\"", "cannot show the view", "xvfb-run"}},
        {"DISPLAY=:0 QT_QPA_PLATFORM=minimal:enable_fonts", {"the Qt platform \"minimal\"", "cannot show the view"}},
    };
    for (const Binary& b : binaries(folder.file("script.txt"))) {
        if (!b.needsDisplay)
            continue;
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(b.name) + " under " + p.env);
            const Outcome o = run(p.env, b.path, b.runArgs);
            EXPECT_EQ(o.status, 2) << o.out << o.err;
            EXPECT_EQ(o.out, "");
            ASSERT_FALSE(o.err.empty());
            EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
            EXPECT_EQ(o.err.rfind(std::string(b.name) + ": ", 0), 0u) << o.err;
            for (const char* want : p.says)
                EXPECT_NE(o.err.find(want), std::string::npos) << want << "\nin\n" << o.err;
        }
    }
}

TEST_F(CommandLine, AProgramRefusesACaptionNoButtonHasAndListsTheButtons)
{
    for (const Binary& b : binaries(folder.file("script.txt"))) {
        if (!b.program)
            continue;
        SCOPED_TRACE(b.name);
        const Outcome o = run("-u DISPLAY", b.path, "--click Top --click Nope --save shot.png");
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find(std::string(b.name) + ": no button \"Nope\"; the buttons are:\n  \"Top\", \"Bottom\","),
            std::string::npos)
            << o.err;
    }
}

} // namespace
