/*
 * Walks a text character by character and gathers the glyph outlines as closed contours in
 * g_Contours. WalkGlyphs fetches the raw outline bytes, walkOutline splits them into polygons and
 * curve records, GlyphCurveToPoints turns a record into points, and AppendContourPoint stores
 * these in g_CurrentContour until the polygon is closed. Both lists are process-wide and
 * WalkGlyphs does not empty them first, so a caller must start with them empty and keep a
 * ContourListGuard alive until it has finished with the contours.
 */
#include "control/text/GlyphWalk.h"

#include "control/geometry/PlanarGeometry.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"
#include "platform/automation/CodePage.h"
#include "platform/gdi/GlyphFont.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

CPOINTARRAY g_CurrentContour;
CPolylineList g_Contours;

// 1.0 becomes 65536 and 0.5 becomes 32768. The value must stay below 32768 in magnitude, or the
// result does not fit 32 bits.
int32_t DoubleToFixed(double value) { return static_cast<int32_t>(value * 65536.0); }

void AppendContourPoint(double x, double y)
{
    const int n = g_CurrentContour.GetSize();
    if (n > 0) {
        const CPOINTRECORD& last = g_CurrentContour[n - 1];
        if (std::fabs(last.x - x) <= 1e-7 && std::fabs(last.y - y) <= 1e-7)
            return;
    }
    g_CurrentContour.Add(CPOINTRECORD(x, y, 0.0));
}

namespace {

struct IntPoint {
    int64_t x;
    int64_t y;
};

// Each control point but the last gives one curve, from the contour's last point to the midpoint
// between this control point and the next. The quadratic is raised to a cubic: from (0,0) with
// control (30,60) and next point (60,0), the end is (45,30) and the inner controls are (20,40) and
// (35,50).
void sampleQuadratic(const std::vector<IntPoint>& p, double step)
{
    const size_t n = p.size();
    for (size_t k = 0; k + 1 < n; ++k) {
        const int cur = g_CurrentContour.GetSize();
        const IntPoint b = p[k];
        IntPoint p0 = b;
        if (cur > 0) {
            p0.x = static_cast<int64_t>(std::trunc(g_CurrentContour[cur - 1].x));
            p0.y = static_cast<int64_t>(std::trunc(g_CurrentContour[cur - 1].y));
        }
        const IntPoint c{(p[k].x + p[k + 1].x) / 2, (p[k].y + p[k + 1].y) / 2};
        // Integer division drops each remainder separately: with 10 for both coordinates the
        // result is 3 + 6 = 9, not 10.
        const IntPoint p1{p0.x / 3 + (2 * b.x) / 3, p0.y / 3 + (2 * b.y) / 3};
        const IntPoint p2{c.x / 3 + (2 * b.x) / 3, c.y / 3 + (2 * b.y) / 3};
        // The step must be positive or the loop would not end. A step that does not divide 1 stops
        // short of c: with 0.3 the last sample is near 0.9, and the next curve starts from there.
        for (double t = 0.0; t <= 1.0; t += step) {
            const double u = 1.0 - t;
            const double w0 = u * u * u, w1 = 3.0 * t * u * u, w2 = 3.0 * t * t * u, w3 = t * t * t;
            AppendContourPoint(
                w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * c.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * c.y);
        }
    }
    // The curves stop at midpoints, so the record's final point has to be added separately.
    if (n > 0)
        AppendContourPoint(static_cast<double>(p[n - 1].x), static_cast<double>(p[n - 1].y));
}

} // namespace

void GlyphCurveToPoints(int kind, int count, const vsys::PointFx* points, int penX, int penY, double curveStep)
{
    if (kind != vsys::TT_PRIM_LINE && kind != vsys::TT_PRIM_QSPLINE) {
        if (g_pPromptBar)
            g_pPromptBar->SetPrompt("Can't support the font");
        return;
    }
    if (count <= 0 || !points)
        return;
    std::vector<IntPoint> p(static_cast<size_t>(count));
    // The fraction is dropped before the pen is added, and the sum is 64-bit so that it cannot
    // overflow.
    for (int k = 0; k < count; ++k)
        p[static_cast<size_t>(k)] =
            IntPoint{int64_t(FixedToInt(points[k].x)) + penX, int64_t(FixedToInt(points[k].y)) + penY};
    if (kind == vsys::TT_PRIM_LINE || curveStep == -1.0) {
        for (const IntPoint& q : p)
            AppendContourPoint(static_cast<double>(q.x), static_cast<double>(q.y));
        return;
    }
    // Only the three steps of the rules reach here; anything else samples
    // the ends alone rather than looping without end.
    sampleQuadratic(p, curveStep > 0.0 ? curveStep : 1.0);
}

namespace {

// Reads the polygons of one glyph's outline; a record or polygon whose
// length does not fit the buffer ends the walk of that glyph.
void walkOutline(const std::vector<uint8_t>& buf, int penX, int penY, double step)
{
    size_t at = 0;
    std::vector<vsys::PointFx> points;
    while (at + vsys::kPolygonHeaderSize <= buf.size()) {
        const uint32_t cb = vsys::readU32(&buf[at]);
        // The lower bound guarantees progress, since a length of 0 would repeat the same polygon
        // forever. Nothing has been appended yet, so returning leaves no half-built contour.
        if (cb < vsys::kPolygonHeaderSize || cb > buf.size() - at)
            return;
        const double sx = double(FixedToInt(vsys::readI32(&buf[at + 8]))) + penX;
        const double sy = double(FixedToInt(vsys::readI32(&buf[at + 12]))) + penY;
        AppendContourPoint(sx, sy);
        const size_t end = at + cb;
        size_t c = at + vsys::kPolygonHeaderSize;
        while (c + vsys::kCurveHeaderSize <= end) {
            const int kind = vsys::readU16(&buf[c]);
            const size_t n = vsys::readU16(&buf[c + 2]);
            c += vsys::kCurveHeaderSize;
            // Dividing the remaining bytes avoids reading past the polygon. An oversized record
            // ends only this polygon: the points gathered so far are still closed and stored, and
            // the walk goes on at end.
            if (n > (end - c) / vsys::kPointFxSize)
                break;
            points.resize(n);
            for (size_t k = 0; k < n; ++k, c += vsys::kPointFxSize)
                points[k] = vsys::PointFx{vsys::readI32(&buf[c]), vsys::readI32(&buf[c + 4])};
            GlyphCurveToPoints(kind, static_cast<int>(n), points.data(), penX, penY, step);
        }
        // Repeats the start point, which the area and edge tests on contours depend on. If the
        // last curve already ended there, AppendContourPoint drops the duplicate.
        AppendContourPoint(sx, sy);
        g_Contours.Add(g_CurrentContour);
        g_CurrentContour.RemoveAll();
        at = end;
    }
}

} // namespace

bool WalkGlyphs(const std::string& text, const std::string& face, int cellHeight, int extraAdvance, CurveStepRule rule)
{
    vsys::FontRequest request;
    request.face = face;
    request.height = cellHeight;
    request.weight = 400;
    std::unique_ptr<vsys::GlyphFont> font = vsys::GlyphFont::create(request);
    if (!font)
        return false;
    vsys::FixedMatrix identity;
    identity.m11 = DoubleToFixed(1.0);
    identity.m12 = DoubleToFixed(0.0);
    identity.m21 = DoubleToFixed(0.0);
    identity.m22 = DoubleToFixed(1.0);

    int64_t penX = 0, penY = 0;
    std::vector<uint8_t> buf;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = 0;
        bool valid = false;
        const size_t used = vsys::decodeUtf8(text, pos, code, valid);
        if (used == 0)
            break;
        pos += used;
        if (!valid)
            continue;
        const double step = rule ? rule(face, code, used > 1) : 1.0;
        vsys::GlyphMetrics m;
        // The first call, without a buffer, asks for the size and the second fills it. A glyph
        // without an outline adds no contour but still moves the pen.
        const int size = font->nativeOutline(code, m, 0, nullptr, identity);
        if (size > 0) {
            buf.assign(static_cast<size_t>(size), 0);
            if (font->nativeOutline(code, m, buf.size(), buf.data(), identity) > 0)
                walkOutline(buf, static_cast<int>(penX), static_cast<int>(penY), step);
        }
        // With an increment of 10 and extraAdvance 2, the second glyph starts at 12 and the third
        // at 24 if their increments match.
        penX += m.cellIncX + extraAdvance;
        penY += m.cellIncY;
        // Pen positions stay 32-bit, as the outline's coordinates are.
        if (penX > INT32_MAX / 2 || penX < INT32_MIN / 2 || penY > INT32_MAX / 2 || penY < INT32_MIN / 2)
            break;
    }
    return true;
}

ContourListGuard::~ContourListGuard()
{
    // Being a destructor, this also runs when an exception such as the Standard_Failure from
    // FacesWithHoles leaves the caller's scope.
    g_CurrentContour.RemoveAll();
    g_Contours.RemoveAll();
}
