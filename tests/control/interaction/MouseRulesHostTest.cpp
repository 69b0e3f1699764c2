// The test host against the rules of the mouse commands: typed heights below
// zero, a starter called while another command runs, the prompt a finished or
// failed command leaves, the rubber line of the base-point commands.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace {

struct MouseRules : testsupport::RegisteredModule {
    std::string run(const std::string& text, const std::string& args = "")
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        int status = 0;
        const std::string out = testsupport::runCommand(
            testsupport::testHostCommand(VELUM_TESTHOST) + " " + args + " " + path + " 2>&1", status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
        return out;
    }
};

// The text of one script line's output: from "line N: " to the next "line ".
std::string lineOf(const std::string& out, int line)
{
    const std::string key = "line " + std::to_string(line) + ": ";
    const size_t at = out.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t end = out.find("\nline ", at + key.size());
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The number after "-> <type> " on a script line.
double resultOf(const std::string& out, int line)
{
    std::smatch m;
    const std::string text = lineOf(out, line);
    return std::regex_search(text, m, std::regex("-> \\w+ (-?[0-9.e+-]+)")) ? std::atof(m[1].str().c_str()) : NAN;
}

// A by-reference output of a script line: "&name = R8 <value>".
double outputOf(const std::string& out, int line, const std::string& name)
{
    std::smatch m;
    const std::string text = lineOf(out, line);
    return std::regex_search(text, m, std::regex("&" + name + " = \\w+ (-?[0-9.e+-]+)")) ? std::atof(m[1].str().c_str())
                                                                                         : NAN;
}

} // namespace

// A typed height below zero builds the solid on the other side of the
// working plane; a height of nothing is refused and the command waits.
TEST_F(MouseRules, TypedHeightsBelowZeroBuildDownward)
{
    const std::string bbox = "(id, &x0:R8, &y0:R8, &z0:R8, &x1:R8, &y1:R8, &z1:R8)\n";
    const auto bounds = [&](const char* id) { return std::regex_replace(bbox, std::regex("id"), id); };
    const std::string out = run("b := DrawBox()\n"            // 1
                                "SetDrawPoint((0, 0, 0))\n"   // 2
                                "SetDrawPoint((40, 30, 0))\n" // 3
                                "SetDrawDist(-20.0)\n"        // 4
                                "GetEntVolume(b)\n"           // 5
                                "respond MessageBox 1\n"      // 6
                                "GetEntBoundingBox" +
        bounds("b") +               // 7
        "c := DrawCylinder()\n"     // 8
        "SetDrawPoint((5, 5, 0))\n" // 9
        "SetDrawDist(10.0)\n"       // 10
        "SetDrawDist(-15.0)\n"      // 11
        "GetEntVolume(c)\n"         // 12
        "respond MessageBox 1\n"    // 13
        "GetEntBoundingBox" +
        bounds("c") +               // 14
        "k := DrawCone()\n"         // 15
        "SetDrawPoint((0, 0, 0))\n" // 16
        "SetDrawDist(10.0)\n"       // 17
        "SetDrawDist(-12.0)\n"      // 18
        "GetEntVolume(k)\n"         // 19
        "respond MessageBox 1\n"    // 20
        "GetEntBoundingBox" +
        bounds("k") +                 // 21
        "z := DrawBox()\n"            // 22
        "SetDrawPoint((0, 0, 0))\n"   // 23
        "SetDrawPoint((40, 30, 0))\n" // 24
        "SetDrawDist(-0.00000001)\n"  // 25
        "SetDrawDist(0.0)\n"          // 26
        "state\n"                     // 27
        "SetDrawDist(-5.0)\n"         // 28
        "GetEntVolume(z)\n");         // 29
    EXPECT_NEAR(resultOf(out, 5), 40.0 * 30.0 * 20.0, 1e-6) << out;
    EXPECT_NEAR(outputOf(out, 7, "z0"), -20.0, 1e-6) << out;
    EXPECT_NEAR(outputOf(out, 7, "z1"), 0.0, 1e-6) << out;
    EXPECT_NEAR(outputOf(out, 7, "x1"), 40.0, 1e-6) << out;
    EXPECT_NEAR(resultOf(out, 12), M_PI * 100.0 * 15.0, 1e-3) << out;
    // The bounds of a curved solid carry the kernel's margin on every side.
    EXPECT_NEAR(outputOf(out, 14, "z0") + outputOf(out, 14, "z1"), -15.0, 1e-6) << out;
    EXPECT_NEAR(outputOf(out, 14, "x0") + outputOf(out, 14, "x1"), 10.0, 1e-6) << out;
    EXPECT_NEAR(resultOf(out, 19), M_PI * 100.0 * 12.0 / 3.0, 1e-3) << out;
    EXPECT_NEAR(outputOf(out, 21, "z0") + outputOf(out, 21, "z1"), -12.0, 1e-6) << out;
    // Heights of nothing and below the kernel's resolution leave the box waiting for its height.
    EXPECT_NE(out.find("state: 47 prompt:"), std::string::npos) << out;
    EXPECT_NEAR(resultOf(out, 29), 40.0 * 30.0 * 5.0, 1e-6) << out;
}
