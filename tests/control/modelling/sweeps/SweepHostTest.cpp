// Black-box: a host script builds a rectangle polyline, its face, a prism and
// a fillet of it, an offset solid, and reads back types and volumes; refusals
// come back as the failure values a host sees.
#include "tests/control/modelling/sweeps/HostScript.h"

#include <cmath>

using namespace hostscript;

namespace {

using SweepHost = HostScript;

// One script runs the whole chain, and the checks then read its printed log by line number. Later
// statements reuse the variables r, f and p, so a step that fails early shows up again in the
// checks after it.
TEST_F(SweepHost, RectangleFacePrismFilletAndOffsetAsAHostSeesThem)
{
    int status = 0;
    // Each "\n" ends one script line, and the checks below address lines by that count. Inserting
    // or removing a statement shifts every later number, so both sides must be changed together.
    const std::string out = script("AddOne2DVertex(0.0, 0.0, 0.0)\n"  // line 1
                                   "AddOne2DVertex(40.0, 0.0, 0.0)\n" // 2
                                   "AddOne2DVertex(40.0, 30.0, 0.0)\n"
                                   "AddOne2DVertex(0.0, 30.0, 0.0)\n"
                                   "r := PolyLine2D(TRUE)\n" // 5
                                   "Clear2DPtBuf()\n"
                                   "f := EntToFace(r, TRUE)\n" // 7
                                   "GetEntType(f)\n"
                                   "GetEntArea(f)\n" // 9
                                   "GetEntType(r)\n"
                                   "p := Prism(f, 20.0, (0, 0, 1))\n" // 11
                                   "GetEntType(p)\n"
                                   "GetEntVolume(p)\n" // 13
                                   "Fillet3DSolid(p, 4.0, 0)\n"
                                   "GetEntType(p)\n" // 15
                                   "GetEntVolume(p)\n"
                                   "o := Offset3DSolid(p, 2.0, 2)\n" // 17
                                   "GetEntType(o)\n"
                                   "Fillet3DSolid(p, 40.0, 0)\n" // 19
                                   "Fillet3DSolid(p, 1.0, 9)\n"
                                   "Draft3DSolid(p, 5.0, (0, 0, 0))\n" // 21
                                   "ThruSections(TRUE, FALSE)\n"
                                   "Revol(f, p)\n" // 23
                                   "GetEntType(p)\n",
        status);
    // The script contains five calls that are refused, yet the status must be 0: a refusal is a
    // return value and does not stop the script.
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(valueOnLine(out, 5), 0) << out;
    EXPECT_NE(valueOnLine(out, 7), 0) << out;
    EXPECT_TRUE(has(out, "line 8: GetEntType -> I2 50")) << out;
    EXPECT_NEAR(valueOnLine(out, 9), 1200.0, 1e-6) << out;
    // The polyline is asked for its type after EntToFace was called with TRUE, so its identifier
    // no longer finds an entity and -1 comes back.
    EXPECT_TRUE(has(out, "line 10: GetEntType -> I2 -1")) << "the wire was deleted\n" << out;
    EXPECT_TRUE(has(out, "line 12: GetEntType -> I2 57")) << out;
    // The 40 by 30 face has area 1200, and raised by 20 it gives 24000.
    EXPECT_NEAR(valueOnLine(out, 13), 24000.0, 1e-6) << out;
    EXPECT_TRUE(has(out, "line 14: Fillet3DSolid -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 15: GetEntType -> I2 75")) << out;
    // Rounding all edges by r leaves an inner box shrunk by r on every side, here 32 by 22 by 12,
    // grown outward by a ball of radius r. The terms are the inner box, six slabs on its faces,
    // quarter cylinders along its edges and eighths of a ball at its corners: 8448 + 10816 +
    // 3317.5 + 268.1, about 22849.6.
    const double r = 4, A = 40 - 2 * r, B = 30 - 2 * r, C = 20 - 2 * r;
    const double rounded =
        A * B * C + 2 * (A * B + B * C + A * C) * r + (A + B + C) * M_PI * r * r + 4.0 / 3.0 * M_PI * r * r * r;
    EXPECT_NEAR(valueOnLine(out, 16), rounded, 1e-5) << out;
    EXPECT_NE(valueOnLine(out, 17), 0) << out;
    EXPECT_TRUE(has(out, "line 18: GetEntType -> I2 74")) << out;
    // A radius of 40 cannot fit a box whose sides are 40, 30 and 20.
    EXPECT_TRUE(has(out, "line 19: Fillet3DSolid -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 20: Fillet3DSolid -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 21: Draft3DSolid -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 22: ThruSections -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 23: Revol -> I4 0")) << "a solid is no axis\n" << out;
    // The fillet changed p in place, from type 57 to 75, and the refused calls after it must leave
    // that type alone.
    EXPECT_TRUE(has(out, "line 24: GetEntType -> I2 75")) << out;
}

} // namespace
