#pragma once
// The test host running a script of dispatch calls on the registered module,
// its output read back by name (HostRun).
#include "tests/support/HostRun.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <fstream>
#include <string>

namespace testsupport {

// A fixture with the module registered in a private registry, running scripts
// through the test host on an X server of its own.
struct HostScript : RegisteredModule {
    // `options` go to the test host before the script ("--size 400x300");
    // `launcher` runs it ("env VELUM_DRIVE_C=/tmp/c ", "timeout -k 5 120 ");
    // `shell` comes first, for the shell itself ("ulimit -v 6000000; ").
    HostRun run(const std::string& script, const std::string& options = "", const std::string& launcher = "",
        const std::string& shell = "")
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << script;
        int status = 0;
        std::string out = runCommand(
            shell + testHostCommand(launcher + VELUM_TESTHOST) + " " + options + " " + shellQuote(path) + " 2>&1",
            status);
        return HostRun(script, std::move(out), status);
    }
};

} // namespace testsupport
