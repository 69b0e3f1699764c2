// The test host draws a box with the mouse, copies it with ToCopy and mouse
// directives, unites the two with ToUnion and reads the volume back; a wedge
// through its dialog answered by the script.
#include "tests/support/HostScript.h"

#include <cmath>

namespace {

using SolidHost = testsupport::HostScript;

TEST_F(SolidHost, AScriptDrawsABoxCopiesItAndUnitesTheTwo)
{
    // The identifiers returned by the starters are kept in box, u and w for the GetEnt calls
    // further down. Each pick is a click followed by a tick, since the pick is taken by the timer.
    // The union's clicks avoid the overlap: the box spans x 0 to 40 and its copy 20 to 60, so x 5
    // hits only the box and x 55 only the copy. The answer to the wedge dialog stands before the
    // click that opens it.
    const std::string script = "box := DrawBox()\n"                                              // 1
                               "lclick @0,0,0\n"                                                 // 2
                               "move @30,20,0\n"                                                 // 3
                               "lclick @40,30,0\n"                                               // 4
                               "SetDrawDist(20.0)\n"                                             // 5
                               "state\n"                                                         // 6
                               "ToCopy()\n"                                                      // 7
                               "lclick @20,15,20\n"                                              // 8
                               "tick 1\n"                                                        // 9
                               "state\n"                                                         // 10
                               "lclick @0,0,0\n"                                                 // 11
                               "move @10,0,0\n"                                                  // 12
                               "move @20,0,0\n"                                                  // 13
                               "lclick @20,0,0\n"                                                // 14
                               "state\n"                                                         // 15
                               "u := ToUnion()\n"                                                // 16
                               "lclick @5,15,20\n"                                               // 17
                               "tick 1\n"                                                        // 18
                               "lclick @55,15,20\n"                                              // 19
                               "tick 1\n"                                                        // 20
                               "state\n"                                                         // 21
                               "unionType := GetEntType(u)\n"                                    // 22
                               "unionVolume := GetEntVolume(u)\n"                                // 23
                               "boxVolume := GetEntVolume(box)\n"                                // 24
                               "w := DrawWedge()\n"                                              // 25
                               "respond Dialog 1 213=10 214=10 215=10 216=2 217=8 218=2 219=8\n" // 26
                               "lclick @0,0,0\n"                                                 // 27
                               "wedgeType := GetEntType(w)\n"                                    // 28
                               "wedgeVolume := GetEntVolume(w)\n";                               // 29
    const testsupport::HostRun r = run(script);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
    // This prompt appears once ToCopy has taken its pick, so it shows that the click on the top
    // face and the tick after it worked.
    EXPECT_NE(out.find("state: 36 prompt: \"Select base point.\""), std::string::npos) << out;
    // The box (40 x 30 x 20 from whole pixels), its copy 20 along x: 60 x 30 x 20 together.
    EXPECT_EQ(r.value("unionType"), 71) << out;
    // Two boxes of 24000 share 20 x 30 x 20 = 12000, which leaves 36000. The 8 percent, 2880,
    // covers corners rounded to pixels, yet still tells the union from a single box (24000) and
    // from a plain sum (48000).
    EXPECT_NEAR(r.value("unionVolume"), 36000.0, 36000.0 * 0.08) << out;
    EXPECT_EQ(r.value("boxVolume"), 0.0) << "the operands went with the union";
    EXPECT_EQ(r.value("wedgeType"), 56) << out;
    // Height over six, times the two end faces plus four times the middle section: 10 x 10 = 100,
    // 6 x 6 = 36 (from 2 to 8 both ways) and 8 x 8 = 64, about 653.33 together. The sizes come
    // from the dialog and not from pixels, so the tolerance can be tight.
    EXPECT_NEAR(r.value("wedgeVolume"), 10.0 / 6.0 * (100 + 36 + 4 * 8 * 8), 1e-6) << out;
}

} // namespace
