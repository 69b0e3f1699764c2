// The glyph walk: curve records to contour points (exact integer rules), the
// point-append rule, character decoding and the pen.
#include "control/text/GlyphWalk.h"
#include "platform/gdi/GlyphFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using vsys::PointFx;

// Checks the glyph walk at two levels. The WalkTest cases feed hand-made records and points into
// the global g_CurrentContour and compare the outcome with worked values, while the GlyphWalk
// cases run the whole walk over Arial and examine g_Contours. Both lists are shared global state,
// so a ContourListGuard must be alive around every use, and the fixture confirms that both are
// empty once it has gone. The walk() helper copies the contours out before its own guard ends,
// which lets one test hold several walks side by side.
struct XY {
    double x, y;
};

PointFx fx(double x, double y) { return PointFx{DoubleToFixed(x), DoubleToFixed(y)}; }

std::vector<XY> current()
{
    std::vector<XY> out;
    for (int i = 0; i < g_CurrentContour.GetSize(); ++i)
        out.push_back({g_CurrentContour[i].x, g_CurrentContour[i].y});
    return out;
}

struct WalkTest : ::testing::Test {
    // Held by pointer so that TearDown can destroy it before the two emptiness checks; a plain
    // member would still be alive when they run.
    ContourListGuard* guard = nullptr;
    void SetUp() override { guard = new ContourListGuard; }
    void TearDown() override
    {
        delete guard;
        EXPECT_TRUE(g_Contours.IsEmpty());
        EXPECT_TRUE(g_CurrentContour.IsEmpty());
    }
};

void expectPoints(const std::vector<XY>& want)
{
    const std::vector<XY> got = current();
    // A size mismatch leaves this helper here, before the loop can index past the shorter list;
    // the calling test itself carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "point " << i;
    }
}

TEST_F(WalkTest, LinesTakeIntegerPartsPlusThePen)
{
    AppendContourPoint(0, 0);
    // 98304 is 1.5 * 65536, so the third point equals the first. With the pen at (100, 10), -1.5
    // loses its fraction towards zero: -1 + 10 = 9, where rounding down would give 8. The repeat
    // is kept because it does not follow its twin directly.
    const std::vector<PointFx> p = {fx(1.5, -1.5), fx(2.99, 3.01), {98304, -98304}};
    GlyphCurveToPoints(vsys::TT_PRIM_LINE, 3, p.data(), 100, 10, 1.0);
    expectPoints({{0, 0}, {101, 9}, {102, 13}, {101, 9}});
}

// One segment from (0,0) with control (10,0) to the next point (10,10): the
// midpoint C = (10,5), P1 = (6,0), P2 = (9,1) by integer division.
TEST_F(WalkTest, QuadraticAtStepOneKeepsTheMidpoints)
{
    AppendContourPoint(0, 0);
    const std::vector<PointFx> p = {fx(10, 0), fx(10, 10)};
    // Step 1.0 samples just t = 0 and t = 1. The first repeats (0,0) and is dropped by the append
    // rule, the second lands on C, and the record's last point closes the run.
    GlyphCurveToPoints(vsys::TT_PRIM_QSPLINE, 2, p.data(), 0, 0, 1.0);
    expectPoints({{0, 0}, {10, 5}, {10, 10}});
}

TEST_F(WalkTest, QuadraticAtMinusOneTakesThePointsAsTheyAre)
{
    AppendContourPoint(0, 0);
    const std::vector<PointFx> p = {fx(10, 0), fx(10, 10)};
    // A negative step turns sampling off, so the control point (10,0) itself becomes a vertex.
    GlyphCurveToPoints(vsys::TT_PRIM_QSPLINE, 2, p.data(), 0, 0, -1.0);
    expectPoints({{0, 0}, {10, 0}, {10, 10}});
}

TEST_F(WalkTest, QuadraticAtATenthGivesElevenSamplesPerSegment)
{
    AppendContourPoint(0, 0);
    const std::vector<PointFx> p = {fx(10, 0), fx(10, 10)};
    GlyphCurveToPoints(vsys::TT_PRIM_QSPLINE, 2, p.data(), 0, 0, 0.1);
    const std::vector<XY> got = current();
    // t = 0 repeats the start, so 10 more samples, then the last point.
    ASSERT_EQ(got.size(), 12u);
    // t = 0.5: 0.375 P1 + 0.375 P2 + 0.125 C.
    EXPECT_NEAR(got[5].x, 6.875, 1e-9);
    // By the same weights, y = 0.375 * 0 + 0.375 * 1 + 0.125 * 5 = 1. Index k holds t = k / 10,
    // since the start point stands in for t = 0.
    EXPECT_NEAR(got[5].y, 1.0, 1e-9);
    // At t = 1 the whole weight is on C = (10,5).
    EXPECT_NEAR(got[10].x, 10.0, 1e-9);
    EXPECT_NEAR(got[10].y, 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(got[11].y, 10.0);
}

TEST_F(WalkTest, CubicRecordsAddNothing)
{
    AppendContourPoint(0, 0);
    const std::vector<PointFx> p = {fx(1, 1), fx(2, 2), fx(3, 3)};
    GlyphCurveToPoints(vsys::TT_PRIM_CSPLINE, 3, p.data(), 0, 0, 1.0);
    // Both calls must leave the contour alone, so the single check below covers the cubic type and
    // a type that is none of the three named ones.
    GlyphCurveToPoints(7, 3, p.data(), 0, 0, 1.0);
    expectPoints({{0, 0}});
}

TEST_F(WalkTest, RecordOfAnySizeIsTakenWhole)
{
    std::vector<PointFx> p;
    // Neighbouring points differ in x and y, so the append rule drops none and the count out must
    // equal the count in.
    for (int i = 0; i < 2500; ++i)
        p.push_back(fx(i, i % 2));
    GlyphCurveToPoints(vsys::TT_PRIM_LINE, int(p.size()), p.data(), 0, 0, 1.0);
    ASSERT_EQ(g_CurrentContour.GetSize(), 2500);
    EXPECT_DOUBLE_EQ(g_CurrentContour[2499].x, 2499.0);
    // Without this the second count would include the 2500 points of the first record.
    g_CurrentContour.RemoveAll();
    p.resize(1800);
    GlyphCurveToPoints(vsys::TT_PRIM_QSPLINE, int(p.size()), p.data(), 0, 0, -1.0);
    EXPECT_EQ(g_CurrentContour.GetSize(), 1800);
}

TEST_F(WalkTest, PointsWithin1e7OfTheLastAppearOnce)
{
    AppendContourPoint(5, 5);
    AppendContourPoint(5, 5);
    // Off by 1e-8 on both axes, which is under the 1e-7 tolerance, so it counts as the same point.
    AppendContourPoint(5 + 1e-8, 5 - 1e-8);
    EXPECT_EQ(g_CurrentContour.GetSize(), 1);
    // A difference on one axis is enough: 1e-6 in x here, and y alone in the next call.
    AppendContourPoint(5 + 1e-6, 5);
    AppendContourPoint(5 + 1e-6, 6);
    AppendContourPoint(5, 5); // not the last point: appended
    EXPECT_EQ(g_CurrentContour.GetSize(), 4);
}

TEST(DoubleToFixed, TruncatesValueTimes65536)
{
    EXPECT_EQ(DoubleToFixed(1.0), 0x10000);
    EXPECT_EQ(DoubleToFixed(0.0), 0);
    EXPECT_EQ(DoubleToFixed(1.5), 98304);
    EXPECT_EQ(DoubleToFixed(-1.5), -98304);
    // The product is 0.9, which truncates to 0; rounding to nearest would give 1.
    EXPECT_EQ(DoubleToFixed(1.0 / 65536.0 * 0.9), 0);
}

// The walk over a real font.
struct Walked {
    std::vector<CPOINTARRAY> contours;
};

Walked walk(const std::string& text, int extra = 20)
{
    ContourListGuard guard;
    EXPECT_TRUE(WalkGlyphs(text, "Arial", 100, extra, nullptr));
    // A finished walk must have handed its last contour over to g_Contours.
    EXPECT_TRUE(g_CurrentContour.IsEmpty());
    Walked w;
    for (int i = 0; i < g_Contours.GetSize(); ++i)
        w.contours.push_back(g_Contours[i]);
    return w;
}

double minX(const CPOINTARRAY& c)
{
    // Needs a contour with at least one point, as the first one seeds the minimum.
    double m = c[0].x;
    for (int i = 1; i < c.GetSize(); ++i)
        m = std::min(m, c[i].x);
    return m;
}

// True when b is a moved by dx along x, with y unchanged. Exact comparison works because contour
// coordinates and advances are whole numbers, which a double adds without rounding.
bool sameContours(const Walked& a, const Walked& b, double dx = 0)
{
    if (a.contours.size() != b.contours.size())
        return false;
    for (size_t i = 0; i < a.contours.size(); ++i) {
        if (a.contours[i].GetSize() != b.contours[i].GetSize())
            return false;
        for (int k = 0; k < a.contours[i].GetSize(); ++k) {
            if (a.contours[i][k].x + dx != b.contours[i][k].x || a.contours[i][k].y != b.contours[i][k].y)
                return false;
        }
    }
    return true;
}

int advanceOf(char32_t c)
{
    std::unique_ptr<vsys::GlyphFont> f = vsys::GlyphFont::create({"Arial", 100});
    vsys::GlyphMetrics m;
    // With no buffer the call still fills the metrics, and the advance is all that is wanted here.
    f->nativeOutline(c, m, 0, nullptr);
    return m.cellIncX;
}

TEST(GlyphWalk, ContoursAreClosedWholeUnitsInZZero)
{
    const Walked o = walk("O");
    // One contour for the outer edge and one for the hole.
    ASSERT_EQ(o.contours.size(), 2u);
    for (const CPOINTARRAY& c : o.contours) {
        ASSERT_GE(c.GetSize(), 4);
        EXPECT_EQ(c[0].x, c[c.GetSize() - 1].x);
        EXPECT_EQ(c[0].y, c[c.GetSize() - 1].y);
        for (int k = 0; k < c.GetSize(); ++k) {
            // The cast drops any fraction, so equality holds for whole numbers only.
            EXPECT_EQ(c[k].x, double(int(c[k].x)));
            EXPECT_EQ(c[k].z, 0.0);
            if (k > 0) {
                EXPECT_FALSE(c[k].x == c[k - 1].x && c[k].y == c[k - 1].y);
            }
        }
    }
}

TEST(GlyphWalk, PenAdvancesByTheCellIncrementPlusTheExtra)
{
    const Walked l = walk("l"), ll = walk("ll"), ll5 = walk("ll", 5);
    ASSERT_EQ(ll.contours.size(), 2u);
    // The same letter twice has the same left bearing, so the distance between left edges is
    // purely the pen's advance.
    const double step = minX(ll.contours[1]) - minX(ll.contours[0]);
    EXPECT_EQ(step, advanceOf(U'l') + 20);
    EXPECT_EQ(minX(ll5.contours[1]) - minX(ll5.contours[0]), advanceOf(U'l') + 5);
    // Blanks have no contours but move the pen.
    const Walked blank = walk("   ");
    EXPECT_TRUE(blank.contours.empty());
    Walked after = walk("  l");
    // Each of the two blanks moves the pen by its own advance plus the extra of 20.
    EXPECT_TRUE(sameContours(l, after, 2.0 * (advanceOf(U' ') + 20)));
}

TEST(GlyphWalk, MultiByteCharacterIsOneGlyphAndOneAdvance)
{
    std::unique_ptr<vsys::GlyphFont> f = vsys::GlyphFont::create({"Arial", 100});
    vsys::GlyphMetrics m;
    // The first call returns the size of the outline data, the second fills a buffer of that size.
    const int size = f->nativeOutline(U'\u00E9', m, 0, nullptr);
    std::vector<uint8_t> buf(static_cast<size_t>(size));
    f->nativeOutline(U'\u00E9', m, buf.size(), buf.data());
    size_t polygons = 0;
    // Each polygon begins with its own length in bytes, so adding that value steps to the next
    // one.
    for (size_t at = 0; at < buf.size(); at += vsys::readU32(&buf[at]))
        ++polygons;

    const Walked e = walk("\xC3\xA9");
    EXPECT_EQ(e.contours.size(), polygons);
    const Walked el = walk("\xC3\xA9l");
    Walked lAlone = walk("l");
    Walked lAfter;
    // The accented letter's contours come first; what follows them belongs to the l.
    lAfter.contours.assign(el.contours.begin() + long(polygons), el.contours.end());
    EXPECT_TRUE(sameContours(lAlone, lAfter, advanceOf(U'\u00E9') + 20));
}

// A lead byte at the end reads nothing past the text; a lone 8-bit letter
// (an accented letter of a single-byte code page) never takes the next
// character with it; both are skipped without moving the pen.
TEST(GlyphWalk, IllFormedBytesAreSkippedAlone)
{
    const Walked o = walk("O");
    EXPECT_TRUE(sameContours(o, walk("O\xC3")));
    // A three-byte lead with one continuation byte: still incomplete at the end of the text.
    EXPECT_TRUE(sameContours(o, walk("O\xE2\x82")));
    // As UTF-8, 0xE9 announces two more bytes, but O is not a continuation byte and must survive.
    // The zero shift also proves that the pen stayed put.
    EXPECT_TRUE(sameContours(o, walk("\xE9O")));
    EXPECT_TRUE(sameContours(o, walk("\xC3O")));
    EXPECT_TRUE(sameContours(o, walk("\x80\xBFO")));
    // walk() expects success as well, so a text with nothing to draw is not a failure, unlike a
    // font that cannot be made.
    EXPECT_TRUE(walk("\xC3").contours.empty());
}

TEST(GlyphWalk, FontThatCannotBeMadeGivesNoContours)
{
    ContourListGuard guard;
    EXPECT_FALSE(WalkGlyphs("O", "Arial", 0, 20, nullptr));
    EXPECT_TRUE(g_Contours.IsEmpty());
}

} // namespace
