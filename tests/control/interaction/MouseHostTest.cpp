// The test host draws with the mouse: clicks at model points the view
// converts, typed input between them, the right button, the Create Text
// dialog answered by the script; types and lengths read back by dispatch.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using MouseHost = testsupport::RegisteredModule;

// The number after "<method> -> R8 " or "I2 " on the line of the script line.
double resultOf(const std::string& out, int line)
{
    const std::string key = "line " + std::to_string(line) + ": ";
    const size_t at = out.find(key);
    if (at == std::string::npos)
        return NAN;
    const size_t arrow = out.find("-> ", at);
    const size_t space = out.find(' ', arrow + 3);
    return std::atof(out.c_str() + space + 1);
}

} // namespace

TEST_F(MouseHost, AScriptDrawsALineAClosedPolylineACircleAndAText)
{
    const std::string script = folder.file("draw.txt");
    std::ofstream(script) << "line := DrawLine()\n"         // 1
                             "lclick @-100,0,0\n"           // 2
                             "move @0,40,0\n"               // 3
                             "lclick @100,0,0\n"            // 4
                             "state\n"                      // 5
                             "SetPolyLineClose(TRUE)\n"     // 6
                             "poly := DrawPolyLine()\n"     // 7
                             "lclick @-50,-50,0\n"          // 8
                             "lclick @50,-50,0\n"           // 9
                             "lclick @50,50,0\n"            // 10
                             "rclick @50,50,0\n"            // 11
                             "circle := DrawCircle()\n"     // 12
                             "prompt\n"                     // 13
                             "lclick @0,0,0\n"              // 14
                             "move @30,0,0\n"               // 15
                             "SetDrawDist(25.0)\n"          // 16
                             "text := Draw2DText()\n"       // 17
                             "SetDrawPoint((10, 10, 0))\n"  // 18
                             "lclick 300 200\n"             // 19
                             "SetDrawDist(12.0)\n"          // 20
                             "lclick 300 200\n"             // 21
                             "SetDrawAngle(0.0)\n"          // 22
                             "respond Dialog 1 203=Velum\n" // 23
                             "lclick 300 200\n"             // 24
                             "state\n"                      // 25
                             "GetEntType(line)\n"           // 26
                             "GetEntLength(line)\n"         // 27
                             "GetEntType(poly)\n"           // 28
                             "GetEntLength(poly)\n"         // 29
                             "GetEntType(circle)\n"         // 30
                             "GetEntLength(circle)\n"       // 31
                             "GetEntType(text)\n"           // 32
                             "keydown Delete\n"             // 33
                             "keyup Delete\n";              // 34
    int status = 0;
    const std::string out =
        testsupport::runCommand(testsupport::testHostCommand(VELUM_TESTHOST) + " " + script + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
    // The line's first click fires the events with the pixel the point converts to.
    EXPECT_NE(out.find("event: MouseDown(I2 1, I2 0, I4 "), std::string::npos) << out;
    EXPECT_NE(out.find("state: 0 prompt: \"\""), std::string::npos) << out;
    EXPECT_NE(out.find("prompt: \"Specify center point of circle\""), std::string::npos) << out;
    EXPECT_NE(out.find("modal: Dialog"), std::string::npos) << out;
    EXPECT_EQ(resultOf(out, 26), 1);
    // Clicks land on whole pixels: a few model units at this view size.
    EXPECT_NEAR(resultOf(out, 27), 200.0, 5.0) << out;
    EXPECT_EQ(resultOf(out, 28), 9);
    EXPECT_NEAR(resultOf(out, 29), 200.0 + 100.0 * std::sqrt(2.0), 8.0) << out;
    EXPECT_EQ(resultOf(out, 30), 6);
    EXPECT_NEAR(resultOf(out, 31), 2.0 * M_PI * 25.0, 1e-6) << out;
    EXPECT_EQ(resultOf(out, 32), 12);
    EXPECT_NE(out.find("event: KeyUp(I2 46, I2 1, I2 0)"), std::string::npos) << out;
}
