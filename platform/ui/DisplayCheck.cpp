/*
 * Decides from environment variables alone whether the view can be shown, so it needs no
 * application object. The platform name is tested first and the X display second, and only the
 * first problem found is reported. The program-level check prints that text and turns it into an
 * exit code.
 */
#include "platform/ui/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace vsys {

namespace {

const char kRemedy[] = "run it under xvfb-run -a -s \"-screen 0 1280x1024x24\", or through bash scripts/run.sh, "
                       "which starts one";

bool isSet(const char* name)
{
    // A variable that is set but empty counts as not set.
    const char* v = std::getenv(name);
    return v && *v;
}

// The platform Qt tries first: QT_QPA_PLATFORM is a ';'-separated list of
// names, each possibly followed by ":options"; empty leaves the choice to Qt.
std::string requestedPlatform()
{
    const char* v = std::getenv("QT_QPA_PLATFORM");
    if (!v)
        return {};
    std::string first(v);
    // When find() gives npos, substr() keeps the whole string, so a plain "xcb" passes both cuts
    // unchanged; "xcb:opt;minimal" becomes "xcb:opt", then "xcb".
    first = first.substr(0, first.find(';'));
    return first.substr(0, first.find(':'));
}

} // namespace

std::string displayProblem()
{
    const std::string platform = requestedPlatform();
    if (!platform.empty() && platform != "xcb")
        return "the Qt platform \"" + platform +
            "\" (QT_QPA_PLATFORM) cannot show the view, which draws on an X display: unset QT_QPA_PLATFORM or set "
            "it to xcb (xvfb-run or bash scripts/run.sh provide a display where there is none)";
    if (!isSet("DISPLAY"))
        return std::string("a display is needed (DISPLAY is not set") +
            (isSet("WAYLAND_DISPLAY") ? ", and the view does not draw on Wayland without an X server" : "") +
            "): " + kRemedy;
    return {};
}

int refuseWithoutDisplay(const char* program)
{
    const std::string problem = displayProblem();
    if (problem.empty())
        return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    return 2;
}

} // namespace vsys
