#pragma once
// A command line run to its end: what it printed (standard output) and its status.
#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string runCommand(const std::string& command, int& status)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    status = pclose(p);
    return out;
}

// The test host on an X server of its own (so no other test's window lies over
// a saved view), or on the present display when xvfb-run is missing.
inline std::string testHostCommand(const std::string& testhost)
{
    const bool xvfbRun = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    return (xvfbRun ? "xvfb-run -a -s '-screen 0 800x600x24 -nolisten tcp' " : "") + testhost;
}

// One argument for the shell, in single quotes.
inline std::string shellQuote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace testsupport
