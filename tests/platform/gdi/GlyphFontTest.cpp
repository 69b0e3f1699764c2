// The glyph service against FreeType read directly: the outline records of
// real glyphs hold exactly the font's own contour points, in order, with line
// records over on-curve points and spline records ending on one; the cell
// height and the advances are those the font's tables give.
#include "platform/gdi/GlyphFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using vsys::GlyphFont;
using vsys::GlyphMetrics;
using vsys::PointFx;

// One record of a contour as read from the buffer; the contour's start point is not among these
// points but in Polygon.
struct Curve {
    uint16_t kind = 0;
    std::vector<PointFx> points;
};
struct Polygon {
    uint32_t type = 0;
    PointFx start;
    std::vector<Curve> curves;
};

bool operator==(const PointFx& a, const PointFx& b) { return a.x == b.x && a.y == b.y; }

// Reads the buffer by the layout alone; fails the test on any inconsistency.
std::vector<Polygon> parse(const std::vector<uint8_t>& buf)
{
    std::vector<Polygon> out;
    size_t at = 0;
    while (at < buf.size()) {
        EXPECT_LE(at + vsys::kPolygonHeaderSize, buf.size());
        // The contour's length in bytes, its own header included, so adding it to the position
        // leads to the next contour.
        const uint32_t cb = vsys::readU32(&buf[at]);
        EXPECT_GE(cb, vsys::kPolygonHeaderSize);
        EXPECT_LE(at + cb, buf.size());
        // The expectations above only report and go on. Without this return a length of 0 would
        // loop for ever, and one too long would lead past the buffer.
        if (cb < vsys::kPolygonHeaderSize || at + cb > buf.size())
            return out;
        Polygon p;
        p.type = vsys::readU32(&buf[at + 4]);
        p.start = {vsys::readI32(&buf[at + 8]), vsys::readI32(&buf[at + 12])};
        size_t c = at + vsys::kPolygonHeaderSize;
        while (c < at + cb) {
            Curve curve;
            curve.kind = vsys::readU16(&buf[c]);
            const uint16_t n = vsys::readU16(&buf[c + 2]);
            c += vsys::kCurveHeaderSize;
            for (uint16_t k = 0; k < n; ++k, c += vsys::kPointFxSize)
                curve.points.push_back({vsys::readI32(&buf[c]), vsys::readI32(&buf[c + 4])});
            p.curves.push_back(curve);
        }
        // The curve records must fill the contour exactly; a point count that is too large
        // overshoots this position.
        EXPECT_EQ(c, at + cb);
        out.push_back(p);
        at += cb;
    }
    return out;
}

// FreeType on its own, loaded and sized by the platform's rule for a cell height.
class Reference {
public:
    Reference(const std::string& file, int index, int cellHeight)
    {
        EXPECT_EQ(FT_Init_FreeType(&lib_), 0);
        // Hinted points and advances depend on the bytecode interpreter. Version 35 also carries
        // out horizontal instructions, which the newer one largely ignores, so the coordinates
        // compared below rest on this choice.
        FT_UInt v = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(lib_, "truetype", "interpreter-version", &v);
        EXPECT_EQ(FT_New_Face(lib_, file.c_str(), index, &face_), 0);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        EXPECT_NE(os2, nullptr);
        const double cell = double(os2->usWinAscent) + double(os2->usWinDescent);
        // The cell height covers ascent plus descent, not the em square, so it is scaled by units
        // per em over that sum and rounded to whole pixels.
        ppem_ = static_cast<int>(std::lround(cellHeight * double(face_->units_per_EM) / cell));
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem_));
    }
    // The face goes first, because it belongs to the library.
    ~Reference()
    {
        FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    int ppem() const { return ppem_; }
    FT_Face face() const { return face_; }
    // The slot returned belongs to the face and is overwritten by the next load, so use it before
    // loading another glyph. Embedded bitmaps are ruled out so that an outline comes back.
    FT_GlyphSlot load(char32_t c)
    {
        EXPECT_EQ(FT_Load_Char(face_, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP), 0);
        return face_->glyph;
    }
    // Advance from the horizontal metrics table, scaled to the size (pixels).
    double designAdvance(char32_t c)
    {
        // The advance is fetched in font units and scaled here in floating point, so neither
        // hinting nor rounding is in it.
        FT_Fixed units = 0;
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_SCALE, &units);
        return double(units) * ppem_ / face_->units_per_EM;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    int ppem_ = 0;
};

// The first call, with no buffer, asks for the size; the second fills a buffer of that size and
// must report the same number. A negative error code is raised to 0 before the conversion, as it
// would otherwise become a huge unsigned size.
std::vector<uint8_t> outlineOf(GlyphFont& font, char32_t c, GlyphMetrics& m)
{
    const int size = font.nativeOutline(c, m, 0, nullptr);
    EXPECT_GE(size, 0);
    std::vector<uint8_t> buf(static_cast<size_t>(std::max(size, 0)));
    if (size > 0) {
        EXPECT_EQ(font.nativeOutline(c, m, buf.size(), buf.data()), size);
    }
    return buf;
}

PointFx fx(const FT_Vector& v) { return {int32_t(v.x * 1024), int32_t(v.y * 1024)}; }

struct GlyphCase {
    char32_t code;
    int contours;
    bool splines;
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failure for the
// letter O reads "U+4f".
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << "U+" << std::hex << uint32_t(c.code); }

class LiberationSansGlyphs : public ::testing::TestWithParam<GlyphCase> { };

TEST_P(LiberationSansGlyphs, RecordsHoldTheFontsContoursAndAdvance)
{
    const GlyphCase gc = GetParam();
    std::unique_ptr<GlyphFont> font = GlyphFont::create({"Arial", 100});
    ASSERT_TRUE(font);
    ASSERT_EQ(font->font().family, "Liberation Sans");
    Reference ref(font->font().file, font->font().index, 100);
    EXPECT_EQ(font->pixelsPerEm(), ref.ppem());

    GlyphMetrics m;
    const std::vector<Polygon> polys = parse(outlineOf(*font, gc.code, m));
    FT_GlyphSlot slot = ref.load(gc.code);
    const FT_Outline& o = slot->outline;

    EXPECT_EQ(m.cellIncX, slot->advance.x >> 6);
    // A hinted advance is a whole number of pixels, so the shift by 6 above loses nothing. The
    // unhinted advance below may differ from it by the rounding, hence the tolerance of one pixel.
    EXPECT_EQ(slot->advance.x % 64, 0);
    EXPECT_NEAR(m.cellIncX, ref.designAdvance(gc.code), 1.0);
    EXPECT_EQ(m.cellIncY, 0);

    ASSERT_EQ(int(polys.size()), gc.contours);
    ASSERT_EQ(o.n_contours, gc.contours);
    bool sawSpline = false;
    int first = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        // FreeType stores the index of each contour's last point, inclusive, so the next contour
        // starts one after it.
        const int last = o.contours[c];
        const int n = last - first + 1;
        const Polygon& p = polys[size_t(c)];
        EXPECT_EQ(p.type, vsys::TT_POLYGON_TYPE);
        // The font's points, from its first on-curve point, with their tags.
        int s = first;
        // A TrueType contour may begin with an off-curve point, but the records must start on the
        // curve. At least one on-curve point is needed, or the assertion ends the test.
        while (s <= last && FT_CURVE_TAG(o.tags[s]) != FT_CURVE_TAG_ON)
            ++s;
        ASSERT_LE(s, last);
        std::vector<PointFx> want;
        std::vector<bool> on;
        for (int k = 0; k < n; ++k) {
            // The contour is read as a ring from s. With first 10, last 13 and s 12 the order is
            // 12, 13, 10, 11.
            const int i = first + (s - first + k) % n;
            want.push_back(fx(o.points[i]));
            on.push_back(FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON);
        }
        // Ours: the start, then every record point; a closing spline ends on the start again.
        std::vector<PointFx> got{p.start};
        for (const Curve& curve : p.curves) {
            ASSERT_FALSE(curve.points.empty());
            EXPECT_TRUE(curve.kind == vsys::TT_PRIM_LINE || curve.kind == vsys::TT_PRIM_QSPLINE);
            const size_t base = got.size();
            got.insert(got.end(), curve.points.begin(), curve.points.end());
            for (size_t k = 0; k < curve.points.size(); ++k) {
                // The remainder brings the closing point back to index 0: with four points in the
                // contour, a fifth one is checked against the tag of the start.
                const size_t at = (base + k) % want.size();
                const bool lastOfRecord = k + 1 == curve.points.size();
                // Line records hold on-curve points alone. In a spline record just the last point
                // is on the curve, so a run of off-curve points stays together, with no midpoints
                // added between them.
                if (curve.kind == vsys::TT_PRIM_LINE)
                    EXPECT_TRUE(on[at]) << "line point " << k;
                else
                    EXPECT_EQ(on[at], lastOfRecord) << "spline point " << k;
            }
            sawSpline = sawSpline || curve.kind == vsys::TT_PRIM_QSPLINE;
        }
        // The repeated start is dropped after the check, so both lists hold each point once and
        // can be compared by index.
        if (got.size() == want.size() + 1) {
            EXPECT_TRUE(got.back() == want.front());
            got.pop_back();
        }
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_TRUE(got[k] == want[k]) << "point " << k;
        first = last + 1;
    }
    EXPECT_EQ(sawSpline, gc.splines);
}

// The letter l is one contour of straight lines, O has an outer and an inner contour, and S is a
// single curved one.
INSTANTIATE_TEST_SUITE_P(Letters, LiberationSansGlyphs,
    ::testing::Values(GlyphCase{U'l', 1, false}, GlyphCase{U'O', 2, true}, GlyphCase{U'S', 1, true}));

TEST(GlyphFont, CellHeightScalesTheFont)
{
    std::unique_ptr<GlyphFont> big = GlyphFont::create({"Liberation Sans", 200});
    std::unique_ptr<GlyphFont> small = GlyphFont::create({"Liberation Sans", 100});
    ASSERT_TRUE(big && small);
    // 100 * 2048 / (1854 + 434) for Liberation Sans.
    EXPECT_EQ(small->pixelsPerEm(), 90);
    // 200 * 2048 / 2288 is 179.02, which rounds to 179. This is not twice 90, since 89.51 was
    // rounded up for the smaller size.
    EXPECT_EQ(big->pixelsPerEm(), 179);
}

TEST(GlyphFont, BlankGlyphHasNoOutlineButAnAdvance)
{
    std::unique_ptr<GlyphFont> font = GlyphFont::create({"Arial", 100});
    ASSERT_TRUE(font);
    GlyphMetrics m;
    // A marker value: it must still be there after the call that offers a one-byte buffer, which
    // shows that nothing was written for a blank glyph.
    uint8_t byte = 0xAB;
    EXPECT_EQ(font->nativeOutline(U' ', m, 0, nullptr), 0);
    EXPECT_EQ(font->nativeOutline(U' ', m, 1, &byte), 0);
    EXPECT_EQ(byte, 0xAB);
    EXPECT_GT(m.cellIncX, 0);
}

TEST(GlyphFont, RefusesWhatItCannotGive)
{
    EXPECT_FALSE(GlyphFont::create({"Arial", 0}));
    EXPECT_FALSE(GlyphFont::create({"Arial", -100}));
    std::unique_ptr<GlyphFont> font = GlyphFont::create({"Arial", 100});
    ASSERT_TRUE(font);
    GlyphMetrics m;
    const int size = font->nativeOutline(U'O', m, 0, nullptr);
    ASSERT_GT(size, 0);
    // One byte too few must be refused as a whole, not filled in part.
    std::vector<uint8_t> buf(size_t(size) - 1);
    EXPECT_EQ(font->nativeOutline(U'O', m, buf.size(), buf.data()), vsys::GDI_ERROR);
    vsys::FixedMatrix turned;
    // The matrix entries are 16.16 fixed point, so this is 1.0 off the diagonal. The buffer is
    // brought to its full size before the call, leaving the matrix as the only reason to refuse.
    turned.m12 = 0x10000;
    buf.resize(size_t(size));
    EXPECT_EQ(font->nativeOutline(U'O', m, buf.size(), buf.data(), turned), vsys::GDI_ERROR);
    // The same font must still deliver after both refusals.
    EXPECT_EQ(font->nativeOutline(U'O', m, buf.size(), buf.data()), size);
}

TEST(GlyphFont, CharacterTheFontLacksGivesItsDefaultGlyph)
{
    std::unique_ptr<GlyphFont> font = GlyphFont::create({"Liberation Sans", 100});
    ASSERT_TRUE(font);
    Reference ref(font->font().file, font->font().index, 100);
    GlyphMetrics m;
    const std::vector<Polygon> polys = parse(outlineOf(*font, U'\u4E2D', m));
    // Glyph index 0 is the one a font shows for characters it lacks. Loading it directly gives the
    // contour count and advance that the missing character must match.
    ASSERT_EQ(FT_Load_Glyph(ref.face(), 0, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP), 0);
    EXPECT_EQ(int(polys.size()), ref.face()->glyph->outline.n_contours);
    EXPECT_EQ(m.cellIncX, ref.face()->glyph->advance.x >> 6);
}

TEST(GlyphFont, PostScriptOutlinesGiveCubicRecords)
{
    std::unique_ptr<GlyphFont> font = GlyphFont::create({"TeX Gyre Heros", 100});
    ASSERT_TRUE(font);
    // Asking for a font that is not installed gives a fallback face instead of a failure, so the
    // family is checked before anything is concluded from the outlines.
    ASSERT_EQ(font->font().family, "TeX Gyre Heros") << "fonts-texgyre is not installed";
    EXPECT_EQ(font->font().format, "CFF");
    GlyphMetrics m;
    const std::vector<Polygon> o = parse(outlineOf(*font, U'O', m));
    ASSERT_EQ(o.size(), 2u);
    int cubic = 0;
    for (const Polygon& p : o) {
        for (const Curve& c : p.curves) {
            EXPECT_NE(c.kind, vsys::TT_PRIM_QSPLINE);
            if (c.kind == vsys::TT_PRIM_CSPLINE) {
                ++cubic;
                // Each cubic segment adds two control points and an end point, so a record may
                // join several segments but its count stays a multiple of three.
                EXPECT_EQ(c.points.size() % 3, 0u);
            }
        }
    }
    EXPECT_GT(cubic, 0);
    // Straight strokes stay line records.
    const std::vector<Polygon> t = parse(outlineOf(*font, U'T', m));
    ASSERT_EQ(t.size(), 1u);
    for (const Curve& c : t[0].curves)
        EXPECT_EQ(c.kind, vsys::TT_PRIM_LINE);
}

} // namespace
