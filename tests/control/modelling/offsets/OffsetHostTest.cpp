// Black-box: Offset of a circle, an arc and a polyline with bulges as a host
// calls it, with the copies' types and lengths read back.
#include "tests/support/HostScript.h"

#include <cmath>

namespace {

using OffsetHost = testsupport::HostScript;

TEST_F(OffsetHost, CircleArcAndBulgedPolylineCopiesAsAHostSeesThem)
{
    const testsupport::HostRun r = run("c := Circle((1000, 2000, 0), 10.0, (0, 0, 1))\n"
                                       "o := Offset(3.0, c, (1040, 2000, 0))\n"
                                       "ot := GetEntType(o)\n"
                                       "ol := GetEntLength(o)\n"
                                       "a := Arc((0, 0, 0), 10.0, 30.0, 90.0, (0, 0, 1))\n"
                                       "b := Offset(-2.0, a, (0, 50, 0))\n"
                                       "bt := GetEntType(b)\n"
                                       "bl := GetEntLength(b)\n"
                                       "AddOne2DVertex(0.0, 0.0, 0.0)\n"
                                       "AddOne2DVertex(20.0, 0.0, 1.0)\n"
                                       "AddOne2DVertex(20.0, 10.0, 0.0)\n"
                                       "AddOne2DVertex(0.0, 10.0, 0.0)\n"
                                       "p := PolyLine2D(TRUE)\n"
                                       "pl := GetEntLength(p)\n"
                                       "q := Offset(1.0, p, (8, 5, 0))\n"
                                       "qt := GetEntType(q)\n"
                                       "ql := GetEntLength(q)\n"
                                       "s := Sphere((0, 0, 0), 5.0)\n"
                                       "ofSolid := Offset(1.0, s, (8, 5, 0))\n"
                                       "ofNothing := Offset(1.0, 4242, (8, 5, 0))\n",
        "--size 400x300");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r["ot"], "I2 6") << r.out;
    EXPECT_NEAR(r.value("ol"), 2 * M_PI * 13, 1e-5) << r.out;
    EXPECT_EQ(r["bt"], "I2 2") << r.out;
    EXPECT_NEAR(r.value("bl"), 12 * M_PI / 3, 1e-5) << r.out;
    EXPECT_EQ(r["qt"], "I2 7") << r.out;
    // The inner copy of a rectangle 20 x 10 whose right side is a half circle of
    // radius 5 sampled into 16 chords: the sampled polygon's perimeter less, for
    // the distance 1, twice the tangent of half of each corner's turn (two right
    // angles, two joins of pi/32 where the arc meets the sides, 15 of pi/16).
    const double sampled = 20 + 16 * 2 * 5 * std::sin(M_PI / 32) + 20 + 10;
    const double inner = sampled - 2 * (2 * 1.0 + 2 * std::tan(M_PI / 64) + 15 * std::tan(M_PI / 32));
    EXPECT_NEAR(r.value("ql"), inner, 1e-3) << r.out;
    EXPECT_LT(r.value("ql"), r.value("pl")) << r.out;
    EXPECT_EQ(r["ofSolid"], "I4 0") << r.out;
    EXPECT_EQ(r["ofNothing"], "I4 0") << r.out;
}

} // namespace

TEST_F(OffsetHost, OffsetsWithNoCurveOnTheAskedSideMakeNothing)
{
    const testsupport::HostRun r = run("c := Circle((0, 0, 0), 10.0, (0, 0, 1))\n"
                                       "outside := Offset(15.0, c, (1, 0, 0))\n"
                                       "atCentre := Offset(10.0, c, (0, 0, 0))\n"
                                       "a := Arc((0, 0, 0), 10.0, 0.0, 90.0, (0, 0, 1))\n"
                                       "pastArc := Offset(15.0, a, (1, 1, 0))\n"
                                       "AddOne2DVertex(0.0, 0.0, 0.0)\n"
                                       "AddOne2DVertex(10.0, 0.0, 0.0)\n"
                                       "AddOne2DVertex(10.0, 5.0, 0.0)\n"
                                       "AddOne2DVertex(0.0, 5.0, 0.0)\n"
                                       "r := PolyLine2D(TRUE)\n"
                                       "pastRectangle := Offset(3.0, r, (5, 2.5, 0))\n"
                                       "i := Offset(2.0, r, (5, 2.5, 0))\n"
                                       "il := GetEntLength(i)\n"
                                       "o := Offset(15.0, c, (40, 0, 0))\n"
                                       "ol := GetEntLength(o)\n",
        "--size 400x300");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* none : {"outside", "atCentre", "pastArc", "pastRectangle"})
        EXPECT_EQ(r[none], "I4 0") << none << "\n" << r.out;
    // The offsets that exist: the inner 6 x 1 rectangle, the circle of radius 25.
    EXPECT_NEAR(r.value("il"), 14.0, 1e-5) << r.out;
    EXPECT_NEAR(r.value("ol"), 2 * M_PI * 25, 1e-5) << r.out;
}
