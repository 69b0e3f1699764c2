// Black-box: a host script builds a rectangle polyline, its face, a prism and
// a fillet of it, an offset solid, and reads back types and volumes; refusals
// come back as the failure values a host sees.
#include "tests/support/HostScript.h"

#include <cmath>

namespace {

using SweepHost = testsupport::HostScript;

TEST_F(SweepHost, RectangleFacePrismFilletAndOffsetAsAHostSeesThem)
{
    // The order matters: pv is read before the fillet changes p in place, and the calls on p after
    // that, the offset included, work on the rounded solid.
    const testsupport::HostRun r = run("AddOne2DVertex(0.0, 0.0, 0.0)\n"
                                       "AddOne2DVertex(40.0, 0.0, 0.0)\n"
                                       "AddOne2DVertex(40.0, 30.0, 0.0)\n"
                                       "AddOne2DVertex(0.0, 30.0, 0.0)\n"
                                       "r := PolyLine2D(TRUE)\n"
                                       "Clear2DPtBuf()\n"
                                       "f := EntToFace(r, TRUE)\n"
                                       "ft := GetEntType(f)\n"
                                       "fa := GetEntArea(f)\n"
                                       "rt := GetEntType(r)\n"
                                       "p := Prism(f, 20.0, (0, 0, 1))\n"
                                       "pt := GetEntType(p)\n"
                                       "pv := GetEntVolume(p)\n"
                                       "filleted := Fillet3DSolid(p, 4.0, 0)\n"
                                       "filletType := GetEntType(p)\n"
                                       "filletVolume := GetEntVolume(p)\n"
                                       "o := Offset3DSolid(p, 2.0, 2)\n"
                                       "ot := GetEntType(o)\n"
                                       "tooRound := Fillet3DSolid(p, 40.0, 0)\n"
                                       "badEdges := Fillet3DSolid(p, 1.0, 9)\n"
                                       "draft := Draft3DSolid(p, 5.0, (0, 0, 0))\n"
                                       "loft := ThruSections(TRUE, FALSE)\n"
                                       "revol := Revol(f, p)\n"
                                       "after := GetEntType(p)\n",
        "--size 400x300");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.value("r"), 0) << r.out;
    EXPECT_NE(r.value("f"), 0) << r.out;
    EXPECT_EQ(r["ft"], "I2 50") << r.out;
    EXPECT_NEAR(r.value("fa"), 1200.0, 1e-6) << r.out;
    EXPECT_EQ(r["rt"], "I2 -1") << "the wire was deleted\n" << r.out;
    EXPECT_EQ(r["pt"], "I2 57") << r.out;
    // The face area of 1200 times the height of 20.
    EXPECT_NEAR(r.value("pv"), 24000.0, 1e-6) << r.out;
    // A true VARIANT_BOOL is -1, not 1, and the script output shows it that way.
    EXPECT_EQ(r["filleted"], "BOOL -1") << r.out;
    EXPECT_EQ(r["filletType"], "I2 75") << r.out;
    // Taking the radius off both ends of each side leaves a core of 32 x 22 x 12, which the slabs,
    // edge cylinders and corner pieces complete to about 22849.6.
    const double rr = 4, A = 40 - 2 * rr, B = 30 - 2 * rr, C = 20 - 2 * rr;
    const double rounded =
        A * B * C + 2 * (A * B + B * C + A * C) * rr + (A + B + C) * M_PI * rr * rr + 4.0 / 3.0 * M_PI * rr * rr * rr;
    EXPECT_NEAR(r.value("filletVolume"), rounded, 1e-5) << r.out;
    EXPECT_NE(r.value("o"), 0) << r.out;
    EXPECT_EQ(r["ot"], "I2 74") << r.out;
    // From here to revol the values come from calls that must be refused; this one asks for a
    // radius of 40 on a solid only 20 high.
    EXPECT_EQ(r["tooRound"], "BOOL 0") << r.out;
    EXPECT_EQ(r["badEdges"], "BOOL 0") << r.out;
    EXPECT_EQ(r["draft"], "BOOL 0") << r.out;
    // The script never calls AddSectionID, so the loft has no sections and yields the identifier
    // 0.
    EXPECT_EQ(r["loft"], "I4 0") << r.out;
    EXPECT_EQ(r["revol"], "I4 0") << "a solid is no axis\n" << r.out;
    // Read last, after the refused calls, so the fillet's code 75 shows that none of them altered
    // the type of p.
    EXPECT_EQ(r["after"], "I2 75") << r.out;
}

} // namespace
