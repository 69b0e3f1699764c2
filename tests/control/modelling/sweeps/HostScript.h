#pragma once
// Black-box runs of dispatch scripts through the test host on the built
// module (created by class identifier from a private registry), and readers
// of the host's result lines.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace hostscript {

inline std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

struct HostScript : testsupport::RegisteredModule {
    // Runs the script on an X server of its own; the output of every line.
    std::string script(const std::string& text, int& status)
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        const std::string server = std::system("command -v xvfb-run >/dev/null 2>&1") == 0
            ? "xvfb-run -a -s '-screen 0 800x600x24 -nolisten tcp' "
            : "";
        return run(server + VELUM_TESTHOST + " --size 400x300 " + path + " 2>&1", status);
    }
};

inline bool has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// The value a line printed ("line N: Name -> <kind> <value>"); NaN when it printed none.
inline double valueOnLine(const std::string& out, int line)
{
    std::smatch m;
    const std::regex re("line " + std::to_string(line) + ": \\w+ -> \\w+ (-?[0-9.]+)");
    return std::regex_search(out, m, re) ? std::stod(m[1]) : std::nan("");
}

} // namespace hostscript
