#pragma once
// A font made for outlining, as a font selected into a device context is:
// matched by face name (see FontMatch.h), sized so that its cell (ascent plus
// descent from the font's own metrics) is the requested height in pixels,
// hinted, and asked for the native outline of one character at a time.
#include "platform/gdi/FontMatch.h"
#include "platform/gdi/NativeOutline.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vsys {

struct FontRequest {
    std::string face;
    int height = 0; // cell height in pixels; must be above 0
    int weight = 400;
    bool italic = false;
};

// The pen advance of a glyph, in whole pixels.
struct GlyphMetrics {
    int16_t cellIncX = 0;
    int16_t cellIncY = 0;
};

// A 2 x 2 transformation in 16.16 fixed point; only the identity is taken.
struct FixedMatrix {
    int32_t m11 = 0x10000;
    int32_t m12 = 0;
    int32_t m21 = 0;
    int32_t m22 = 0x10000;
    bool isIdentity() const { return m11 == 0x10000 && m12 == 0 && m21 == 0 && m22 == 0x10000; }
};

constexpr int GDI_ERROR = -1;

class GlyphFont {
public:
    // Null when the request's height is not above 0 or no font can be loaded.
    static std::unique_ptr<GlyphFont> create(const FontRequest& request);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // The native outline of one character (a Unicode code point; a character
    // the font lacks gives the font's default glyph). With no buffer or a
    // size of 0: the byte count the outline needs. Otherwise the outline is
    // written into the buffer and its byte count returned. 0 for a glyph
    // without contours (a blank); GDI_ERROR when the glyph cannot be loaded,
    // the buffer is too small or the matrix is not the identity. The metrics
    // are written whenever the glyph loads.
    int nativeOutline(
        char32_t code, GlyphMetrics& metrics, size_t size, uint8_t* buffer, const FixedMatrix& matrix = FixedMatrix());

    const MatchedFont& font() const { return m_font; }
    int pixelsPerEm() const { return m_ppem; }

private:
    GlyphFont() = default;
    bool load(char32_t code);

    MatchedFont m_font;
    struct Face;
    std::unique_ptr<Face> m_face;
    int m_ppem = 0;
    bool m_symbol = false;
    // The last glyph asked for: a size query is followed by the same request.
    bool m_haveLast = false;
    char32_t m_lastCode = 0;
    GlyphMetrics m_lastMetrics;
    std::vector<uint8_t> m_lastBytes;
};

} // namespace vsys
