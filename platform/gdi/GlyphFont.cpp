/*
 * Turns characters of a matched font into native outline bytes. GlyphFont::create finds and opens
 * the font file and sets its pixel size; nativeOutline then has load() fetch the hinted glyph and
 * encode its contours one after another. The last encoded glyph is kept in the object, so a size
 * query followed by the real request encodes it once. All fonts share one FreeType library, made
 * on first use.
 */
#include "platform/gdi/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <limits>

namespace vsys {

namespace {

// One FreeType library for the process. The TrueType interpreter runs in its
// classic mode, whose grid fitting is the nearest to the platform's hinted
// outlines.
FT_Library library()
{
    struct Holder {
        FT_Library lib = nullptr;
        Holder()
        {
            if (FT_Init_FreeType(&lib) != 0) {
                lib = nullptr;
                return;
            }
            // The result of setting the property is ignored, so a FreeType build without this
            // interpreter version keeps its default.
            FT_UInt version = TT_INTERPRETER_VERSION_35;
            FT_Property_Set(lib, "truetype", "interpreter-version", &version);
        }
        ~Holder()
        {
            if (lib)
                FT_Done_FreeType(lib);
        }
    };
    // Built once, on the first call. If FreeType cannot start, the null handle stays for the whole
    // process and every create() returns null.
    static Holder holder;
    return holder.lib;
}

// a * b / c rounded half away from zero, for positive values.
int scaleRounded(int64_t a, int64_t b, int64_t c) { return static_cast<int>((a * b + c / 2) / c); }

// The design height of the cell: Windows ascent plus descent from the OS/2
// table, else the horizontal header's, else the face's own.
int cellUnits(FT_Face face)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. A sum of 0 also moves on to the
    // next source.
    if (os2 && os2->version != 0xFFFF) {
        const int units = static_cast<int>(os2->usWinAscent) + static_cast<int>(os2->usWinDescent);
        if (units > 0)
            return units;
    }
    // The descender is normally negative here, so subtracting adds its depth: 1900 and -500 give
    // 2400.
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea && hhea->Ascender - hhea->Descender > 0)
        return hhea->Ascender - hhea->Descender;
    if (face->ascender - face->descender > 0)
        return face->ascender - face->descender;
    return face->units_per_EM;
}

// Ten more fraction bits mean a factor of 1024: 96 (1.5 pixels) becomes 98304.
PointFx fixedPoint(const FT_Vector& v)
{
    // 26.6 to 16.16.
    return PointFx{static_cast<int32_t>(v.x * 1024), static_cast<int32_t>(v.y * 1024)};
}

struct Record {
    uint16_t kind = TT_PRIM_LINE;
    std::vector<PointFx> points;
    bool awaitingOn = false; // a spline record not yet ended by an on-curve point
};

// One contour as a start point and records: runs of on-curve points are line
// records; off-curve points up to the next on-curve point a quadratic record
// (implied midpoints left implied); cubic segments one cubic record. The
// closing line back to the start is implicit.
void encodeContour(const FT_Outline& o, int first, int last, std::vector<uint8_t>& out)
{
    const int n = last - first + 1;
    if (n <= 0)
        return;
    auto point = [&](int i) { return fixedPoint(o.points[first + i]); };
    auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[first + i]); };

    // The walk has to begin at an on-curve point, or a curve running across the contour's first
    // index would be cut in two.
    int s = -1;
    for (int i = 0; i < n; ++i) {
        if (tag(i) == FT_CURVE_TAG_ON) {
            s = i;
            break;
        }
    }
    PointFx start;
    std::vector<Record> records;
    if (s < 0) {
        // Only off-curve points: the contour starts at the implied point
        // between the last and the first.
        const PointFx a = point(n - 1), b = point(0);
        // The sum is taken in 64 bits so that two large coordinates cannot overflow.
        start = PointFx{static_cast<int32_t>((int64_t(a.x) + b.x) / 2), static_cast<int32_t>((int64_t(a.y) + b.y) / 2)};
        Record r;
        r.kind = TT_PRIM_QSPLINE;
        for (int i = 0; i < n; ++i)
            r.points.push_back(point(i));
        r.points.push_back(start);
        records.push_back(std::move(r));
    } else {
        start = point(s);
        // Goes once round the contour and ends on the start point, treated as on-curve, which
        // completes a curve still open there. With n = 4 and s = 1 the order is 2, 3, 0, 1.
        for (int k = 1; k <= n; ++k) {
            const int i = (s + k) % n;
            const PointFx p = k == n ? start : point(i);
            const int t = k == n ? FT_CURVE_TAG_ON : tag(i);
            Record* open = records.empty() ? nullptr : &records.back();
            if (t == FT_CURVE_TAG_CONIC) {
                // Neighbouring off-curve points share a record. Once an on-curve point has ended
                // it, the next off-curve point opens a new one.
                if (!open || open->kind != TT_PRIM_QSPLINE || !open->awaitingOn) {
                    records.push_back(Record{TT_PRIM_QSPLINE, {}, true});
                    open = &records.back();
                }
                open->points.push_back(p);
            } else if (t == FT_CURVE_TAG_CUBIC) {
                // Unlike a quadratic record, a finished cubic one is reopened by the next control
                // point, so two cubic segments in a row give one record of six points.
                if (!open || open->kind != TT_PRIM_CSPLINE) {
                    records.push_back(Record{TT_PRIM_CSPLINE, {}, true});
                    open = &records.back();
                }
                open->awaitingOn = true;
                open->points.push_back(p);
            } else if (open && open->awaitingOn) {
                open->points.push_back(p);
                open->awaitingOn = false;
            } else if (open && open->kind == TT_PRIM_LINE) {
                open->points.push_back(p);
            } else {
                records.push_back(Record{TT_PRIM_LINE, {p}, false});
            }
        }
        // A trailing line record ends with the start point again, which the implicit closing line
        // makes redundant. A square of four on-curve points keeps three; a contour of a single
        // point loses its only record and is written as a bare header.
        Record& lastRecord = records.back();
        if (lastRecord.kind == TT_PRIM_LINE) {
            lastRecord.points.pop_back();
            if (lastRecord.points.empty())
                records.pop_back();
        }
    }

    // The size is computed first because the header stores it; it covers the header itself and all
    // records of this contour.
    size_t bytes = kPolygonHeaderSize;
    for (const Record& r : records)
        bytes += kCurveHeaderSize + kPointFxSize * r.points.size();
    // Appends behind the contours already encoded. The write pointer is taken after the resize,
    // which may move the storage.
    const size_t at = out.size();
    out.resize(at + bytes);
    uint8_t* p = out.data() + at;
    writeU32(p, static_cast<uint32_t>(bytes));
    writeU32(p + 4, TT_POLYGON_TYPE);
    writeU32(p + 8, static_cast<uint32_t>(start.x));
    writeU32(p + 12, static_cast<uint32_t>(start.y));
    p += kPolygonHeaderSize;
    for (const Record& r : records) {
        writeU16(p, r.kind);
        writeU16(p + 2, static_cast<uint16_t>(r.points.size()));
        p += kCurveHeaderSize;
        for (const PointFx& q : r.points) {
            writeU32(p, static_cast<uint32_t>(q.x));
            writeU32(p + 4, static_cast<uint32_t>(q.y));
            p += kPointFxSize;
        }
    }
}

int16_t pixels16(FT_Pos v26_6)
{
    // Adding half a pixel (32) before the shift rounds to the nearest: 96 (1.5 pixels) gives 2.
    const FT_Pos px = (v26_6 + 32) >> 6;
    return static_cast<int16_t>(
        std::clamp<FT_Pos>(px, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

struct GlyphFont::Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// Defined here, where Face is complete, because destroying the unique_ptr needs its destructor.
GlyphFont::~GlyphFont() = default;

std::unique_ptr<GlyphFont> GlyphFont::create(const FontRequest& request)
{
    if (request.height <= 0)
        return nullptr;
    FT_Library lib = library();
    if (!lib)
        return nullptr;
    std::optional<MatchedFont> matched = matchFont(request.face, request.weight, request.italic);
    if (!matched)
        return nullptr;
    std::unique_ptr<GlyphFont> font(new GlyphFont);
    font->m_font = *matched;
    font->m_face = std::make_unique<Face>();
    if (FT_New_Face(lib, matched->file.c_str(), matched->index, &font->m_face->face) != 0) {
        // Keeps ~Face from closing a face that was never opened.
        font->m_face->face = nullptr;
        return nullptr;
    }
    FT_Face face = font->m_face->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        // Symbol fonts map their 8-bit codes at U+F000.
        if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
            font->m_symbol = true;
    }
    // The request is a cell height, while FreeType is given an em size. For height 16, an em of
    // 2048 units and a cell of 2300, the result is 14. The lower bound keeps very small requests
    // from rounding to 0.
    font->m_ppem = std::max(1, scaleRounded(request.height, face->units_per_EM, cellUnits(face)));
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->m_ppem)) != 0)
        return nullptr;
    return font;
}

bool GlyphFont::load(char32_t code)
{
    if (m_haveLast && m_lastCode == code)
        return true;
    // Cleared before any work and set again only at the end, so a failed load never leaves
    // half-replaced data looking valid.
    m_haveLast = false;
    FT_Face face = m_face->face;
    FT_UInt index = 0;
    // In a symbol font 0x41 is first looked up as U+F041, then as itself. If both fail, index 0
    // loads the font's default glyph.
    if (m_symbol && code < 0x100)
        index = FT_Get_Char_Index(face, 0xF000 + code);
    if (index == 0)
        index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    m_lastMetrics.cellIncX = pixels16(slot->advance.x);
    m_lastMetrics.cellIncY = pixels16(slot->advance.y);
    m_lastBytes.clear();
    const FT_Outline& o = slot->outline;
    // FreeType stores only each contour's last point index: ends 3 and 7 mean points 0 to 3 and 4
    // to 7.
    int first = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        const int last = o.contours[c];
        encodeContour(o, first, last, m_lastBytes);
        first = last + 1;
    }
    m_lastCode = code;
    m_haveLast = true;
    return true;
}

int GlyphFont::nativeOutline(
    char32_t code, GlyphMetrics& metrics, size_t size, uint8_t* buffer, const FixedMatrix& matrix)
{
    if (!matrix.isIdentity() || !load(code))
        return GDI_ERROR;
    // Set before the buffer checks, so the caller gets the metrics from a size query and even when
    // the buffer is too small.
    metrics = m_lastMetrics;
    if (m_lastBytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return GDI_ERROR;
    const int needed = static_cast<int>(m_lastBytes.size());
    if (!buffer || size == 0)
        return needed;
    if (size < m_lastBytes.size())
        return GDI_ERROR;
    // A blank glyph has no bytes, and data() of an empty vector may be null, so the copy is
    // skipped.
    if (needed > 0)
        std::memcpy(buffer, m_lastBytes.data(), m_lastBytes.size());
    return needed;
}

} // namespace vsys
