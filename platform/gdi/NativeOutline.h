#pragma once
// The byte layout of a native glyph outline, as the glyph service writes it
// and the glyph walk reads it: a run of polygons, each a 16-byte header
// (byte length of the polygon with its header, type 24, start point) followed
// by curve records (kind, point count n, n points: 4 + 8 n bytes) until the
// polygon's length is used up. Coordinates are 16.16 fixed point, in pixels
// from the pen point on the baseline, y up. All fields little-endian.
#include <cstddef>
#include <cstdint>

namespace vsys {

constexpr uint32_t TT_POLYGON_TYPE = 24;
constexpr uint16_t TT_PRIM_LINE = 1;
constexpr uint16_t TT_PRIM_QSPLINE = 2;
constexpr uint16_t TT_PRIM_CSPLINE = 3;

constexpr size_t kPolygonHeaderSize = 16;
constexpr size_t kCurveHeaderSize = 4;
constexpr size_t kPointFxSize = 8;

// A point of two 16.16 values.
struct PointFx {
    int32_t x = 0;
    int32_t y = 0;
};

inline uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t readU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
        (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t readI32(const uint8_t* p) { return static_cast<int32_t>(readU32(p)); }

inline void writeU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void writeU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace vsys
