// The test host draws with the mouse: clicks at model points the view
// converts, typed input between them, the right button, the Create Text
// dialog answered by the script; types and lengths read back by dispatch.
#include "tests/support/HostScript.h"

#include <cmath>

namespace {

using MouseHost = testsupport::HostScript;

} // namespace

// Each starter's result is stored before any point is given, and the same name is later passed to
// GetEntType and GetEntLength. The test therefore also holds the rule that a command's entity is
// registered under the identifier its starter returned.
TEST_F(MouseHost, AScriptDrawsALineAClosedPolylineACircleAndAText)
{
    // Coordinates after "@" are model points the host converts to pixels; "lclick 300 200" gives
    // pixels directly. The polyline's closing is set before its starter and the right click ends
    // it. For the circle, the typed 25 decides the radius although the cursor was moved to 30. The
    // dialog's answer is queued before the last click of the text, since a modal dialog could not
    // wait for a later script line.
    const std::string script = "line := DrawLine()\n"                   // 1
                               "lclick @-100,0,0\n"                     // 2
                               "move @0,40,0\n"                         // 3
                               "lclick @100,0,0\n"                      // 4
                               "state\n"                                // 5
                               "SetPolyLineClose(TRUE)\n"               // 6
                               "poly := DrawPolyLine()\n"               // 7
                               "lclick @-50,-50,0\n"                    // 8
                               "lclick @50,-50,0\n"                     // 9
                               "lclick @50,50,0\n"                      // 10
                               "rclick @50,50,0\n"                      // 11
                               "circle := DrawCircle()\n"               // 12
                               "prompt\n"                               // 13
                               "lclick @0,0,0\n"                        // 14
                               "move @30,0,0\n"                         // 15
                               "SetDrawDist(25.0)\n"                    // 16
                               "text := Draw2DText()\n"                 // 17
                               "SetDrawPoint((10, 10, 0))\n"            // 18
                               "lclick 300 200\n"                       // 19
                               "SetDrawDist(12.0)\n"                    // 20
                               "lclick 300 200\n"                       // 21
                               "SetDrawAngle(0.0)\n"                    // 22
                               "respond Dialog 1 203=Velum\n"           // 23
                               "lclick 300 200\n"                       // 24
                               "state\n"                                // 25
                               "lineType := GetEntType(line)\n"         // 26
                               "lineLength := GetEntLength(line)\n"     // 27
                               "polyType := GetEntType(poly)\n"         // 28
                               "polyLength := GetEntLength(poly)\n"     // 29
                               "circleType := GetEntType(circle)\n"     // 30
                               "circleLength := GetEntLength(circle)\n" // 31
                               "textType := GetEntType(text)\n"         // 32
                               "keydown Delete\n"                       // 33
                               "keyup Delete\n";                        // 34
    const testsupport::HostRun r = run(script);
    // Streamed into the checks below, so a failure prints the whole transcript of the host.
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
    // The line's first click fires the events with the pixel the point converts to.
    EXPECT_NE(out.find("event: MouseDown(I2 1, I2 0, I4 "), std::string::npos) << out;
    // State 0 is idle, and an ended command leaves no request in the prompt.
    EXPECT_NE(out.find("state: 0 prompt: \"\""), std::string::npos) << out;
    // Comes from the "prompt" line between the circle's starter and its centre click, while the
    // command waits for that point.
    EXPECT_NE(out.find("prompt: \"Specify center point of circle\""), std::string::npos) << out;
    EXPECT_NE(out.find("modal: Dialog"), std::string::npos) << out;
    EXPECT_EQ(r.value("lineType"), 1);
    // Clicks land on whole pixels: a few model units at this view size.
    EXPECT_NEAR(r.value("lineLength"), 200.0, 5.0) << out;
    EXPECT_EQ(r.value("polyType"), 9);
    // The sides (-50,-50) to (50,-50) and on to (50,50) are 100 each, and the closing diagonal
    // adds about 141.4, which makes 341.4. An open polyline would measure about 200, far outside
    // the margin of 8.
    EXPECT_NEAR(r.value("polyLength"), 200.0 + 100.0 * std::sqrt(2.0), 8.0) << out;
    EXPECT_EQ(r.value("circleType"), 6);
    // The radius was typed, not clicked, so no pixel rounding enters and the tolerance can be
    // tight: 2 * pi * 25 is about 157.08.
    EXPECT_NEAR(r.value("circleLength"), 2.0 * M_PI * 25.0, 1e-6) << out;
    EXPECT_EQ(r.value("textType"), 12);
    // The Delete key carries code 46, count 1 and no modifier. It comes last in the script, after
    // the types and lengths have been read, so a deletion cannot disturb those values.
    EXPECT_NE(out.find("event: KeyUp(I2 46, I2 1, I2 0)"), std::string::npos) << out;
}
