// The test host draws a box with the mouse, copies it with ToCopy and mouse
// directives, unites the two with ToUnion and reads the volume back; a wedge
// through its dialog answered by the script.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using SolidHost = testsupport::RegisteredModule;

// The number after the result's type on the script line's output.
double resultOf(const std::string& out, int line)
{
    const std::string key = "line " + std::to_string(line) + ": ";
    const size_t at = out.find(key);
    // NAN compares unequal to everything and is near nothing, so a missing line fails the
    // expectation that uses it.
    if (at == std::string::npos)
        return NAN;
    // Skipping the three characters of "-> " lands on the type tag, and the next space ends that
    // tag. From "-> R8 36000" the number read is 36000.
    const size_t arrow = out.find("-> ", at);
    const size_t space = out.find(' ', arrow + 3);
    return std::atof(out.c_str() + space + 1);
}

TEST_F(SolidHost, AScriptDrawsABoxCopiesItAndUnitesTheTwo)
{
    const std::string script = folder.file("solids.txt");
    // The temporary stream closes the file at the end of this statement, before the host reads it.
    // The trailing numbers are the script lines resultOf looks up, so an inserted line shifts
    // them. The box spans x 0 to 40 and the copy, moved by 20, x 20 to 60. The union's picks at x
    // 5 and x 55 each lie on one solid only; a pick between 20 and 40 could hit either. The
    // wedge's answer is queued before the click that opens its dialog.
    std::ofstream(script) << "box := DrawBox()\n"                                              // 1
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
                             "GetEntType(u)\n"                                                 // 22
                             "GetEntVolume(u)\n"                                               // 23
                             "GetEntVolume(box)\n"                                             // 24
                             "w := DrawWedge()\n"                                              // 25
                             "respond Dialog 1 213=10 214=10 215=10 216=2 217=8 218=2 219=8\n" // 26
                             "lclick @0,0,0\n"                                                 // 27
                             "GetEntType(w)\n"                                                 // 28
                             "GetEntVolume(w)\n";                                              // 29
    int status = 0;
    // Error output is merged into the same text, so the expectations can search it and a failure
    // prints it whole.
    const std::string out =
        testsupport::runCommand(testsupport::testHostCommand(VELUM_TESTHOST) + " " + script + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
    // Seen once the pick and the tick have selected the box: the copy then waits for its base
    // point.
    EXPECT_NE(out.find("state: 36 prompt: \"Select base point.\""), std::string::npos) << out;
    // The box (40 x 30 x 20 from whole pixels), its copy 20 along x: 60 x 30 x 20 together.
    EXPECT_EQ(resultOf(out, 22), 71) << out;
    // Corners clicked on whole pixels explain the 8 percent, or 2880. The check still tells a
    // union from two overlapping solids counted twice, which would give 2 x 24000 = 48000.
    EXPECT_NEAR(resultOf(out, 23), 36000.0, 36000.0 * 0.08) << out;
    // The box alone would read about 24000; zero shows that its identifier no longer leads to a
    // solid.
    EXPECT_EQ(resultOf(out, 24), 0.0) << "the operands went with the union";
    EXPECT_EQ(resultOf(out, 28), 56) << out;
    // Height / 6 times (bottom + top + 4 x middle section): the bottom is 10 x 10, the top 6 x 6
    // and the middle 8 x 8, giving about 653.33. The sizes come from the dialog and not from
    // pixels, so the tolerance can be tight.
    EXPECT_NEAR(resultOf(out, 29), 10.0 / 6.0 * (100 + 36 + 4 * 8 * 8), 1e-6) << out;
}

} // namespace
