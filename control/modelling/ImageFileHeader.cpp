#include "control/modelling/ImageFileHeader.h"

#include "control/modelling/XwdReader.h"

#include <cstdlib>
#include <cstring>

namespace velum {
namespace {

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The size of a signed 32-bit BMP field: a negative height marks rows stored from the top.
uint32_t bmpSide(uint32_t field)
{
    const int64_t v = static_cast<int32_t>(field);
    return static_cast<uint32_t>(v < 0 ? -v : v);
}

} // namespace

std::optional<DeclaredImageSize> DeclaredSizeOf(const uint8_t* head, size_t size)
{
    // BMP: the file header (14 bytes), then the bitmap header whose own size
    // tells the old 16-bit form (12) from the later 32-bit ones.
    if (size >= 26 && head[0] == 'B' && head[1] == 'M') {
        if (le32(head + 14) == 12)
            return DeclaredImageSize{le16(head + 18), le16(head + 20)};
        return DeclaredImageSize{bmpSide(le32(head + 18)), bmpSide(le32(head + 22))};
    }
    // PNG: the signature, then the IHDR chunk first.
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0)
        return DeclaredImageSize{be32(head + 16), be32(head + 20)};
    // GIF: the logical screen the frames are drawn on.
    if (size >= 10 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0))
        return DeclaredImageSize{le16(head + 6), le16(head + 8)};
    // XWD: the pixmap's fields, in the header's byte order.
    if (size >= 24 && LooksLikeXwd(head, size)) {
        const bool big = be32(head + 4) == 7;
        return big ? DeclaredImageSize{be32(head + 16), be32(head + 20)}
                   : DeclaredImageSize{le32(head + 16), le32(head + 20)};
    }
    return std::nullopt;
}

} // namespace velum
