// Black-box: calls that crashed the host inside the kernel, hung it, or held
// it for 20 s to minutes now give their failure value (or a sound result)
// and leave the drawing as it was; a camera move about a far centre is
// refused in the control's words, with no kernel assertion text.
#include "tests/support/HostScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* script;
    std::vector<std::pair<const char*, const char*>> results; // a kept result and what it must be
    std::vector<const char*> lines;                           // every one is printed
};

// A spiral of a few hundred points: a sound spine.
#define SMALL_SPIRAL "s := Spiral3D((0,0,0), 2, 10.0, 5.0, 5.0, 100)\n"
// 100,000 points, inside the spiral's own limit.
#define LONG_SPIRAL "s := Spiral3D((0,0,0), 4, 10.0, 5.0, 5.0, 25000)\n"

const Case kCases[] = {
    {"PipeWithAnArcOfRadiusZero",
        SMALL_SPIRAL "a := Arc((0,0,0), 0.0, 0.0, 90.0, (0,0,1))\n"
                     "c := Circle((0,0,0), 1.0, (0,0,1))\n"
                     "alongArc := Pipe(s, a)\n"
                     "ofArc := Pipe(a, c)\n"
                     "at := GetEntType(a)\n",
        {{"alongArc", "I4 0"}, {"ofArc", "I4 0"}, {"at", "I2 2"}}, {}},
    {"PipeWithAnArcOfDenormalRadius",
        SMALL_SPIRAL "a := Arc((0,0,0), 1e-320, 0.0, 90.0, (0,0,1))\n"
                     "c := Circle((0,0,0), 1.0, (0,0,1))\n"
                     "alongArc := Pipe(s, a)\n"
                     "ofArc := Pipe(a, c)\n",
        {{"alongArc", "I4 0"}, {"ofArc", "I4 0"}}, {}},
    {"LoftWithTheSameWireTwiceInARow",
        "c := Circle((0,0,0), 50.0, (0,0,1))\n"
        "d := Circle((0,0,30), 20.0, (0,0,1))\n"
        "AddSectionID(c)\n"
        "AddSectionID(c)\n"
        "AddSectionID(d)\n"
        "loft := ThruSections(FALSE, FALSE)\n"
        "ct := GetEntType(c)\n",
        {{"loft", "I4 0"}, {"ct", "I2 6"}}, {}},
    {"LoftOfAnEllipseTwiceThenAClosedSpline",
        "e := Ellipse((0,0,0), 50.0, 30.0, (0,0,1))\n"
        "AddSectionID(e)\n"
        "AddSectionID(e)\n"
        "AddOne3DVertex(0.0, 0.0, 10.0)\n"
        "AddOne3DVertex(5.0, 5.0, 12.0)\n"
        "AddOne3DVertex(10.0, 0.0, 14.0)\n"
        "AddOne3DVertex(0.0, -8.0, 12.0)\n"
        "sp := BSPline(TRUE)\n"
        "AddSectionID(sp)\n"
        "loft := ThruSections(TRUE, FALSE)\n",
        {{"loft", "I4 0"}}, {}},
    {"ChamferOfAThinBoxByMoreThanItsSize",
        "b := Box((0,0,0), 10.0, 10.0, 1.6e-5)\n"
        "chamfered := Chamfer3DSolid(b, 32.7)\n"
        "bt := GetEntType(b)\n",
        {{"chamfered", "BOOL 0"}, {"bt", "I2 51"}}, {}},
    {"ChamferOfAFlatRuledLoft",
        "c := Circle((0,0,0), 170.0, (0,0,1))\n"
        "p := Polygon(4, (0,0,0), 170.0, (0,0,1), 0)\n"
        "AddSectionID(c)\n"
        "AddSectionID(p)\n"
        "l := ThruSections(TRUE, TRUE)\n"
        "chamfered := Chamfer3DSolid(l, 1.36)\n"
        "negative := Chamfer3DSolid(l, -1.36)\n",
        {{"chamfered", "BOOL 0"}, {"negative", "BOOL 0"}}, {}},
    {"PipeOfALongSpiralAlongItself", LONG_SPIRAL "pipe := Pipe(s, s)\n", {{"pipe", "I4 0"}}, {}},
    {"PipeOfACircleAlongALongSpiral",
        LONG_SPIRAL "c := Circle((0,0,0), 1.0, (0,0,1))\n"
                    "pipe := Pipe(s, c)\n",
        {{"pipe", "I4 0"}}, {}},
    {"PipeOfALineAlongAClosedSpiralPolyline",
        "s := Spiral3D((0,0,0), 2, 10.0, 5.0, 5.0, 17290)\n"
        "pl := PolyLine3D(TRUE)\n"
        "ln := Line((0,0,0), (0,0,3))\n"
        "pipe := Pipe(pl, ln)\n",
        {{"pipe", "I4 0"}}, {}},
    {"SmoothLoftOfAClosedSplineAndAClosedPolyline",
        "AddOne3DVertex(0.0, 0.0, 0.0)\n"
        "AddOne3DVertex(50.0, 10.0, 0.0)\n"
        "AddOne3DVertex(60.0, 60.0, 0.0)\n"
        "AddOne3DVertex(0.0, 50.0, 0.0)\n"
        "sp := BSPline(TRUE)\n"
        "pl := Polygon(500, (20,20,40), 30.0, (0,0,1), 0)\n"
        "AddSectionID(sp)\n"
        "AddSectionID(pl)\n"
        "loft := ThruSections(TRUE, FALSE)\n",
        {{"loft", "I4 0"}}, {}},
    {"ScaleOfATorusOfLargeTube",
        "t := Torus((0,0,0), 10.0, 100000.0, (0,0,1))\n"
        "scaled := Scale(t, (0,0,0), 143.0)\n"
        "tt := GetEntType(t)\n",
        {{"scaled", "I4 0"}, {"tt", "I2 54"}}, {}},
    {"RightButtonMoveWhilePickingForAPipeInAnEmptyView",
        "resize 0 0\n"
        "DrawSPline()\n"
        "lclick 0 0\n"
        "lclick 5 5\n"
        "lclick 9 3\n"
        "rclick 9 3\n"
        "ToPipe()\n"
        "lclick 0 0\n"
        "move 0 0 right\n"
        "tick 1\n"
        "move 3 3 right\n"
        "rclick 3 3\n"
        "state\n",
        {}, {}},
    {"RotationAboutAFarCentreWithABoxShown",
        "b := Box((0,0,0), 10.0, 10.0, 10.0)\n"
        "ViewRotate(1, 30.0, 1e100, 1e100, 1e100)\n"
        "ViewRotate(2, 45.0, 0.0, 0.0, 1e100)\n"
        "lclick @5,5,10\n"
        "picked := GetSelectEntSize()\n",
        {{"picked", "I4 1"}}, {"Velum: rotation would leave the camera unusable; it stays as it was"}},
    // The mesher's self-check of this face grew in the host to 16 GB over 36 s;
    // in the worker it meets the memory headroom within the time limit.
    {"FaceInAClosedSplineThroughAFlatSpiral",
        "s := Spiral3D((0,0,0), 158, 0.0, 0.55, 0.0, 3)\n"
        "sp := BSPline(TRUE)\n"
        "f := EntToFace(sp, FALSE)\n"
        "st := GetEntType(sp)\n",
        {{"f", "I4 0"}, {"st", "I2 8"}}, {}},
    // A grid far larger than the drawing leaves no depth range to draw in; a
    // sound grid after it still shows.
    {"AGridFarLargerThanTheDrawing",
        "b := Box((0,0,0), 10.0, 10.0, 10.0)\n"
        "SetGridValue(1e154, 1e100, 1e100, 1e42, 0)\n"
        "SetGridOn(TRUE)\n"
        "ZoomALL()\n"
        "c := Box((20,0,0), 5.0, 5.0, 5.0)\n"
        "lclick @5,5,10\n"
        "picked := GetSelectEntSize()\n"
        "SetGridValue(1.0, 1.0, 50.0, 50.0, 0)\n"
        "SetGridOn(TRUE)\n"
        "ZoomALL()\n",
        {{"picked", "I4 1"}}, {"Velum: grid would leave the camera unusable; it stays as it was"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GuardHost : public testsupport::HostScript, public ::testing::WithParamInterface<Case> { };

TEST_P(GuardHost, GivesItsFailureValueWithoutACrashAHangOrAnAssertion)
{
    const Case& c = GetParam();
    const testsupport::HostRun r = run(c.script, "--size 400x300");
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_TRUE(r.has("0 errors")) << out;
    for (const auto& result : c.results)
        EXPECT_EQ(r[result.first], result.second) << result.first << "\n" << out;
    for (const char* line : c.lines)
        EXPECT_TRUE(r.has(line)) << line << "\n" << out;
    EXPECT_EQ(out.find("ASSERT"), std::string::npos) << out;
    EXPECT_EQ(out.find("ZFar"), std::string::npos) << out;
    EXPECT_EQ(out.find("Failed to project"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(KernelCases, GuardHost, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
