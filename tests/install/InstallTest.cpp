// The tree installed into a temporary prefix: its registration tool registers
// the installed module, and the installed programs run on it.
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/HostRun.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

std::string quote(const std::string& s) { return testsupport::shellQuote(s); }

// A command's output with its errors, and its exit status (-1 when it did not exit).
std::string run(const std::string& cmd, int& status)
{
    int raw = 0;
    std::string out = testsupport::runCommand(cmd + " 2>&1", raw);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(Install, IntoATemporaryPrefixRegistersItsModuleAndRunsThePrograms)
{
    vsys::TempFolder folder("veluminstall");
    const std::string prefix = folder.file("prefix");
    int status = 0;
    std::string out =
        run(quote(CMAKE_PROGRAM) + " --install " + quote(BUILD_FOLDER) + " --prefix " + quote(prefix), status);
    ASSERT_EQ(status, 0) << out;
    const std::string module = prefix + "/lib/velum/libVelum.so";
    for (const std::string& f : {module, prefix + "/bin/velum-regsvr", prefix + "/bin/velum-testhost",
             prefix + "/lib/velum/demos/view/view", prefix + "/lib/velum/demos/view/Vivuzaz.bmp",
             prefix + "/lib/velum/demos/layer/test.vlx", prefix + "/lib/velum/demos/plovik/Plovik"})
        EXPECT_TRUE(std::filesystem::exists(f)) << f;

    const std::string registry = folder.file("registry");
    const std::string env = "VELUM_REGISTRY=" + quote(registry) + " VELUM_DRIVE_C=" + quote(folder.file("c")) + " ";
    out = run(env + quote(prefix + "/bin/velum-regsvr") + " " + quote(module), status);
    ASSERT_EQ(status, 0) << out;
    // The registry names the installed module, not the build's.
    const std::string entries = testsupport::readFile(registry);
    EXPECT_NE(entries.find(module), std::string::npos) << entries;
    EXPECT_EQ(entries.find(std::string(BUILD_FOLDER) + "/"), std::string::npos) << entries;

    const std::string shot = folder.file("view.png");
    out = run(env + quote(prefix + "/lib/velum/demos/view/view") + " --click Solid --click TriOn --save " + quote(shot),
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(shot)) << out;
    // The layer program loads the archive installed beside it.
    out = run(env + quote(prefix + "/lib/velum/demos/layer/layer") + " --click load --quit", status);
    EXPECT_EQ(status, 0) << out;
}

// A newcomer registers the installed module by the name they typed, from
// where they stand, and starts the programs from another folder; the tree is
// then moved as a whole and registered again from its new place.
TEST(Install, ARelativeRegistrationServesEveryFolderAndTheMovedTreeAfterRegisteringAgain)
{
    namespace fs = std::filesystem;
    vsys::TempFolder folder("veluminstall");
    const std::string prefix = folder.file("prefix");
    int status = 0;
    std::string out =
        run(quote(CMAKE_PROGRAM) + " --install " + quote(BUILD_FOLDER) + " --prefix " + quote(prefix), status);
    ASSERT_EQ(status, 0) << out;
    const std::string elsewhere = folder.file("elsewhere");
    fs::create_directory(elsewhere);
    const std::string registry = folder.file("registry");
    const std::string env = "VELUM_REGISTRY=" + quote(registry) + " VELUM_DRIVE_C=" + quote(folder.file("c")) + " ";
    auto canonicalModule = [](const std::string& root) {
        return fs::canonical(root + "/lib/velum/libVelum.so").string();
    };

    out = run("cd " + quote(prefix) + " && " + env + "bin/velum-regsvr lib/velum/libVelum.so", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(testsupport::readFile(registry).find("@=" + canonicalModule(prefix) + "\n"), std::string::npos)
        << testsupport::readFile(registry);
    out = run("cd " + quote(elsewhere) + " && " + env + quote(prefix + "/lib/velum/demos/layer/layer") +
            " --click load --quit",
        status);
    EXPECT_EQ(status, 0) << out;

    const std::string moved = folder.file("moved");
    fs::rename(prefix, moved);
    // The registry still names the old place: the programs say the control cannot be made.
    out =
        run("cd " + quote(elsewhere) + " && " + env + quote(moved + "/lib/velum/demos/view/view") + " --quit", status);
    EXPECT_EQ(status, 3) << out;
    out = run("cd " + quote(moved + "/lib/velum") + " && " + env + "../../bin/velum-regsvr ./libVelum.so", status);
    ASSERT_EQ(status, 0) << out;
    const std::string entries = testsupport::readFile(registry);
    EXPECT_NE(entries.find("@=" + canonicalModule(moved) + "\n"), std::string::npos) << entries;
    EXPECT_EQ(entries.find(prefix + "/"), std::string::npos) << entries;

    out = run("cd " + quote(elsewhere) + " && " + env + quote(moved + "/lib/velum/demos/view/view") +
            " --click Solid --save shot.png",
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("screenshot: shot.png\n"), 0u) << out;
    EXPECT_TRUE(fs::exists(elsewhere + "/shot.png")) << out;
    const std::string script = "id := Sphere((0, 0, 0), 10.0)\n";
    testsupport::writeFile(elsewhere + "/script.txt", script);
    out = run("cd " + quote(elsewhere) + " && " + env + quote(moved + "/bin/velum-testhost") + " script.txt", status);
    EXPECT_EQ(status, 0) << out;
    const testsupport::HostRun host(script, out, status);
    EXPECT_EQ(host["id"].rfind("I4 ", 0), 0u) << out;
}

} // namespace
