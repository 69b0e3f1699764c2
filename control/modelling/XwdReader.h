#pragma once
// Reading back X11 window dumps of the kind the control writes: version 7,
// ZPixmap, a TrueColor visual with 8 bits a channel in 24- or 32-bit pixels,
// header and pixels in either byte order. Everything else (other versions,
// formats, visuals and depths, colour-mapped pixels, sizes past
// kMaxImageSide, a file shorter than its header says) is refused.
#include <Image_PixMap.hxx>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velum {

// The fields of an XWD header that reading needs, checked as above.
struct XwdHeader {
    uint32_t width = 0, height = 0;
    uint32_t bytesPerLine = 0;
    uint32_t bitsPerPixel = 0; // 24 or 32
    bool msbFirst = false;     // the pixels' byte order
    int redShift = 0, greenShift = 0, blueShift = 0;
    uint64_t pixelsAt = 0; // offset of the first row: header, window name and colour map before it
};

// True when the first bytes carry an XWD version 7 header's start in either byte order.
bool LooksLikeXwd(const uint8_t* head, size_t size);

// The header of the first `size` bytes of a file (at least the 100 bytes of
// the fixed fields); nothing when it is not one this reader takes.
std::optional<XwdHeader> ParseXwdHeader(const uint8_t* head, size_t size);

// The image of the file at a native path, as 8-bit RGB rows from the top;
// null when the header is refused or the file is shorter than its pixels.
Handle(Image_PixMap) ReadXwdImage(const std::string& nativePath);

} // namespace velum
