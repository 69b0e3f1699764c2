// Which contours are outlines and which are holes, and the faces made of
// them: glyphs and drawn contours, in the font's order and reversed, give
// the same faces; a hole that does not lie clear goes through the cut.
#include "TextShapeProbe.h"

#include "control/text/ContourNesting.h"
#include "control/text/GlyphWalk.h"
#include "control/text/TextOutlines.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <gtest/gtest.h>

#include <string>

namespace {

using texttest::FaceInfo;
using texttest::facesOf;

// The contour is closed: five points, the last equal to the first. Counter-clockwise takes the
// corners 0, 1, 2, 3, 0; clockwise the index (4 - k) % 4 gives 0, 3, 2, 1, 0, so both directions
// start at (x0, y0).
CPOINTARRAY square(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    CPOINTARRAY c;
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k <= 4; ++k) {
        const int i = clockwise ? (4 - k) % 4 : k % 4;
        c.Add(CPOINTRECORD(xs[i], ys[i], 0.0));
    }
    return c;
}

// The vector is taken by value, so reversing it leaves the caller's contours in their own order.
CPolylineList listOf(std::vector<CPOINTARRAY> contours, bool reversed)
{
    if (reversed)
        std::reverse(contours.begin(), contours.end());
    CPolylineList l;
    for (const CPOINTARRAY& c : contours)
        l.Add(c);
    return l;
}

std::vector<CPOINTARRAY> glyphContours(const std::string& text)
{
    // WalkGlyphs leaves its result in the global g_Contours, so the contours are copied into a
    // local vector while the guard is still in scope. A failed walk is reported but does not stop
    // the helper, which then returns whatever the list holds.
    ContourListGuard guard;
    EXPECT_TRUE(WalkGlyphs(text, "Arial", 100, 20, &TextFacesCurveStep));
    std::vector<CPOINTARRAY> out;
    for (int i = 0; i < g_Contours.GetSize(); ++i)
        out.push_back(g_Contours[i]);
    return out;
}

struct NestCase {
    const char* name;
    std::vector<CPOINTARRAY> contours;
    // Compared index by index with the faces from facesOf, so the order matters; its length is
    // also the expected number of faces.
    std::vector<int> holesPerFace; // largest face first
    double totalArea;              // < 0: outer areas less hole areas, from the contours
};

// contours and nests run in parallel, and a nest's holes are positions in that same order.
// ContourArea gives a positive area for either direction of travel, so the holes have to be
// subtracted here by hand.
double netArea(const std::vector<CPOINTARRAY>& contours, const std::vector<CContourNest>& nests)
{
    double a = 0.0;
    for (size_t k = 0; k < nests.size(); ++k) {
        if (!nests[k].outer)
            continue;
        a += ContourArea(contours[k]);
        for (int h : nests[k].holes)
            a -= ContourArea(contours[size_t(h)]);
    }
    return a;
}

std::vector<NestCase> cases()
{
    // The island case makes two faces: the 100 square less the 60 square, 6400, and the 20 square
    // inside the hole, 400, together 6800. In the last case the empty entry, the square shrunk to
    // one point and the zero-width strip add no face and no hole, which leaves 10000 - 1600 =
    // 8400.
    return {
        {"O", glyphContours("O"), {1}, -1},
        {"B", glyphContours("B"), {2}, -1},
        {"8", glyphContours("8"), {2}, -1},
        {"two glyphs", glyphContours("lo"), {1, 0}, -1},
        {"island in a hole", {square(0, 0, 100, 100), square(20, 20, 80, 80, true), square(40, 40, 60, 60)}, {1, 0},
            10000 - 3600 + 400},
        {"two apart", {square(0, 0, 10, 10), square(20, 0, 30, 10)}, {0, 0}, 200},
        // What a cubic-only glyph leaves: a lone start point and a flat run
        // take no part and do not turn the hole's parity.
        {"points without area",
            {square(0, 0, 100, 100), square(30, 30, 70, 70, true), CPOINTARRAY(), square(50, 50, 50, 50),
                square(10, 10, 10, 90)},
            {1}, 10000 - 1600},
    };
}

// The parameter is whether the contour list is reversed before nesting.
class Nesting : public ::testing::TestWithParam<bool> { };

TEST_P(Nesting, SameFacesAreasAndHolesInEitherOrder)
{
    const bool reversed = GetParam();
    // cases() builds a new table for each run, so the points added to c below do not reach the run
    // in the other order.
    for (NestCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A contour list with one lone point contour for the empty entry.
        for (CPOINTARRAY& p : c.contours) {
            if (p.IsEmpty())
                p.Add(CPOINTRECORD(50, 50, 0));
        }
        const CPolylineList list = listOf(c.contours, reversed);
        const std::vector<CContourNest> nests = ContourNesting(list);
        // The nests refer to positions in the list, which may be reversed. The contours are read
        // back from it so that netArea pairs each nest with its own contour.
        std::vector<CPOINTARRAY> ordered;
        for (int i = 0; i < list.GetSize(); ++i)
            ordered.push_back(list[i]);
        // With a negative totalArea the expected value rests on the nests themselves, so for
        // glyphs the area checks the face building, while the hole counts check the nesting.
        const double expected = c.totalArea >= 0 ? c.totalArea : netArea(ordered, nests);

        const TopoDS_Compound faces = FacesWithHoles(list, nests);
        EXPECT_TRUE(testsupport::valid(faces));
        const std::vector<FaceInfo> got = facesOf(faces);
        // Fatal on a mismatch, because the loop below indexes holesPerFace by the faces found.
        ASSERT_EQ(got.size(), c.holesPerFace.size());
        double total = 0.0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].holes, c.holesPerFace[i]) << "face " << i;
            total += got[i].area;
        }
        // The tolerance is relative with a floor: 0.0068 for an area of 6800, and 1e-6 for areas
        // below 1.
        EXPECT_NEAR(total, expected, 1e-6 * std::max(1.0, expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Order, Nesting, ::testing::Values(false, true));

TEST(Nesting, IslandIsOuterAndTheMiddleIsTheHole)
{
    const CPolylineList list =
        listOf({square(0, 0, 100, 100), square(20, 20, 80, 80, true), square(40, 40, 60, 60)}, false);
    const std::vector<CContourNest> n = ContourNesting(list);
    EXPECT_TRUE(n[0].outer);
    // Contour 2 also lies inside contour 0 but is missing from its holes, since two contours
    // around it make it an outline again.
    EXPECT_EQ(n[0].holes, std::vector<int32_t>{1});
    EXPECT_FALSE(n[1].outer);
    EXPECT_TRUE(n[2].outer);
    EXPECT_TRUE(n[2].holes.empty());
}

// The direct inner boundary gives what the kernel's cut gives.
TEST(FacesWithHoles, GlyphHolesMatchTheKernelsCut)
{
    for (const char* text : {"O", "B", "8", "e", "a"}) {
        SCOPED_TRACE(text);
        const std::vector<CPOINTARRAY> contours = glyphContours(text);
        const CPolylineList list = listOf(contours, false);
        const std::vector<CContourNest> nests = ContourNesting(list);
        double cutArea = 0.0;
        for (size_t k = 0; k < nests.size(); ++k) {
            if (!nests[k].outer)
                continue;
            // The holes are cut one after another, each cut working on the result of the one
            // before, so a glyph like B ends with both of its holes removed.
            TopoDS_Shape f = ContourToFace(contours[k]);
            for (int h : nests[k].holes)
                f = BRepAlgoAPI_Cut(f, ContourToFace(contours[size_t(h)])).Shape();
            cutArea += testsupport::area(f);
        }
        const TopoDS_Compound ours = FacesWithHoles(list, nests);
        EXPECT_TRUE(testsupport::valid(ours));
        EXPECT_NEAR(testsupport::area(ours), cutArea, 1e-6 * cutArea);
    }
}

// Holes on the outline or overlapping each other are cut by the kernel.
TEST(FacesWithHoles, HolesThatDoNotLieClearAreCut)
{
    struct Case {
        const char* name;
        std::vector<CPOINTARRAY> contours;
        double area;
    };
    // The notch shares the bottom edge from x = 10 to 50, and the second hole shares the outline's
    // upper right corner. The overlapping holes have the 20 by 20 square from 30 to 50 in common;
    // it is subtracted twice and so added back once: 10000 - 3200 + 400 = 7200.
    const std::vector<Case> table = {
        {"notch on the edge", {square(0, 0, 100, 100), square(10, 0, 50, 40, true)}, 10000 - 1600},
        {"touching corner", {square(0, 0, 100, 100), square(50, 50, 100, 100, true)}, 10000 - 2500},
        {"overlapping holes", {square(0, 0, 100, 100), square(10, 10, 50, 50, true), square(30, 30, 70, 70, true)},
            10000 - 1600 - 1600 + 400},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        CPolylineList list = listOf(c.contours, false);
        // The nests are filled by hand, so the result does not depend on how ContourNesting sorts
        // contours that touch or overlap. Entry 0 keeps its default outer value and takes all the
        // others as holes.
        std::vector<CContourNest> nests(c.contours.size());
        for (size_t i = 1; i < nests.size(); ++i) {
            nests[i].outer = false;
            nests[0].holes.push_back(int32_t(i));
        }
        const TopoDS_Compound faces = FacesWithHoles(list, nests);
        EXPECT_NEAR(testsupport::area(faces), c.area, 1e-6);
        EXPECT_TRUE(testsupport::valid(faces));
    }
}

TEST(ContourArea, ShoelaceOverTheClosedPoints)
{
    EXPECT_DOUBLE_EQ(ContourArea(square(0, 0, 10, 20)), 200.0);
    EXPECT_DOUBLE_EQ(ContourArea(square(0, 0, 10, 20, true)), 200.0);
    CPOINTARRAY two;
    two.Add(CPOINTRECORD(0, 0, 0));
    two.Add(CPOINTRECORD(5, 5, 0));
    EXPECT_EQ(ContourArea(two), 0.0);
}

TEST(ContourInContour, StrictlyInsideOnly)
{
    const CPOINTARRAY outer = square(0, 0, 100, 100);
    EXPECT_TRUE(ContourInContour(square(10, 10, 20, 20), outer));
    // The inner contour is the first argument; swapping the two turns the answer round.
    EXPECT_FALSE(ContourInContour(outer, square(10, 10, 20, 20)));
    // On the boundary only: not inside.
    EXPECT_FALSE(ContourInContour(square(0, 0, 100, 100, true), outer));
    EXPECT_FALSE(ContourInContour(square(200, 0, 300, 100), outer));
    // One point inside is enough.
    EXPECT_TRUE(ContourInContour(square(50, 50, 150, 150), outer));
}

TEST(ContourToWire, FewerThanTwoPointsMakeNone)
{
    // Two equal points still make no wire, so having two entries is not enough.
    CPOINTARRAY one;
    one.Add(CPOINTRECORD(1, 1, 0));
    one.Add(CPOINTRECORD(1, 1, 0));
    EXPECT_TRUE(ContourToWire(one).IsNull());
    EXPECT_TRUE(ContourToFace(one).IsNull());
    EXPECT_TRUE(ContourToWire(CPOINTARRAY()).IsNull());
    EXPECT_FALSE(ContourToWire(square(0, 0, 1, 1)).IsNull());
}

} // namespace
