// Black-box: Offset of a circle, an arc and a polyline with bulges as a host
// calls it, with the copies' types and lengths read back.
#include "tests/control/modelling/sweeps/HostScript.h"

#include <cmath>

using namespace hostscript;

namespace {

using OffsetHost = HostScript;

TEST_F(OffsetHost, CircleArcAndBulgedPolylineCopiesAsAHostSeesThem)
{
    int status = 0;
    const std::string out = script("c := Circle((1000, 2000, 0), 10.0, (0, 0, 1))\n"    // line 1
                                   "o := Offset(3.0, c, (1040, 2000, 0))\n"             // 2
                                   "GetEntType(o)\n"                                    // 3
                                   "GetEntLength(o)\n"                                  // 4
                                   "a := Arc((0, 0, 0), 10.0, 30.0, 90.0, (0, 0, 1))\n" // 5
                                   "b := Offset(-2.0, a, (0, 50, 0))\n"                 // 6
                                   "GetEntType(b)\n"                                    // 7
                                   "GetEntLength(b)\n"                                  // 8
                                   "AddOne2DVertex(0.0, 0.0, 0.0)\n"                    // 9
                                   "AddOne2DVertex(20.0, 0.0, 1.0)\n"                   // 10
                                   "AddOne2DVertex(20.0, 10.0, 0.0)\n"                  // 11
                                   "AddOne2DVertex(0.0, 10.0, 0.0)\n"                   // 12
                                   "p := PolyLine2D(TRUE)\n"                            // 13
                                   "GetEntLength(p)\n"                                  // 14
                                   "q := Offset(1.0, p, (8, 5, 0))\n"                   // 15
                                   "GetEntType(q)\n"                                    // 16
                                   "GetEntLength(q)\n"                                  // 17
                                   "s := Sphere((0, 0, 0), 5.0)\n"                      // 18
                                   "Offset(1.0, s, (8, 5, 0))\n"                        // 19
                                   "Offset(1.0, 4242, (8, 5, 0))\n",                    // 20
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "line 3: GetEntType -> I2 6")) << out;
    EXPECT_NEAR(valueOnLine(out, 4), 2 * M_PI * 13, 1e-5) << out;
    EXPECT_TRUE(has(out, "line 7: GetEntType -> I2 2")) << out;
    EXPECT_NEAR(valueOnLine(out, 8), 12 * M_PI / 3, 1e-5) << out;
    EXPECT_TRUE(has(out, "line 16: GetEntType -> I2 7")) << out;
    // The inner copy of a rectangle 20 x 10 whose right side is a half circle of
    // radius 5 sampled into 16 chords: the sampled polygon's perimeter less, for
    // the distance 1, twice the tangent of half of each corner's turn (two right
    // angles, two joins of pi/32 where the arc meets the sides, 15 of pi/16).
    const double sampled = 20 + 16 * 2 * 5 * std::sin(M_PI / 32) + 20 + 10;
    const double inner = sampled - 2 * (2 * 1.0 + 2 * std::tan(M_PI / 64) + 15 * std::tan(M_PI / 32));
    EXPECT_NEAR(valueOnLine(out, 17), inner, 1e-3) << out;
    EXPECT_LT(valueOnLine(out, 17), valueOnLine(out, 14)) << out;
    EXPECT_TRUE(has(out, "line 19: Offset -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 20: Offset -> I4 0")) << out;
}

} // namespace

TEST_F(OffsetHost, OffsetsWithNoCurveOnTheAskedSideMakeNothing)
{
    int status = 0;
    const std::string out = script("c := Circle((0, 0, 0), 10.0, (0, 0, 1))\n"         // line 1
                                   "Offset(15.0, c, (1, 0, 0))\n"                      // 2
                                   "Offset(10.0, c, (0, 0, 0))\n"                      // 3
                                   "a := Arc((0, 0, 0), 10.0, 0.0, 90.0, (0, 0, 1))\n" // 4
                                   "Offset(15.0, a, (1, 1, 0))\n"                      // 5
                                   "AddOne2DVertex(0.0, 0.0, 0.0)\n"                   // 6
                                   "AddOne2DVertex(10.0, 0.0, 0.0)\n"                  // 7
                                   "AddOne2DVertex(10.0, 5.0, 0.0)\n"                  // 8
                                   "AddOne2DVertex(0.0, 5.0, 0.0)\n"                   // 9
                                   "r := PolyLine2D(TRUE)\n"                           // 10
                                   "Offset(3.0, r, (5, 2.5, 0))\n"                     // 11
                                   "i := Offset(2.0, r, (5, 2.5, 0))\n"                // 12
                                   "GetEntLength(i)\n"                                 // 13
                                   "o := Offset(15.0, c, (40, 0, 0))\n"                // 14
                                   "GetEntLength(o)\n",                                // 15
        status);
    EXPECT_EQ(status, 0) << out;
    for (int line : {2, 3, 5, 11})
        EXPECT_TRUE(has(out, "line " + std::to_string(line) + ": Offset -> I4 0")) << line << "\n" << out;
    // The offsets that exist: the inner 6 x 1 rectangle, the circle of radius 25.
    EXPECT_NEAR(valueOnLine(out, 13), 14.0, 1e-5) << out;
    EXPECT_NEAR(valueOnLine(out, 15), 2 * M_PI * 25, 1e-5) << out;
}
