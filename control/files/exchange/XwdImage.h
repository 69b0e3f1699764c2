#pragma once
// X11 window dump files (the format xwd writes and xwud, xwdtopnm read):
// version 7, ZPixmap, a 24-bit TrueColor visual with 32-bit pixels stored
// most significant byte first, and the visual's 256-entry colour map.
#include <Image_PixMap.hxx>

#include <cstdint>
#include <string>
#include <vector>

namespace velum {

// The dump of an image: its pixels from the top row down, each as 0x00RRGGBB
// in display (sRGB) values. Empty for an empty image or a pixel format other
// than 8-bit RGB, BGR, RGBA, BGRA, RGB32, BGR32 or grey.
std::vector<uint8_t> EncodeXwd(const Image_PixMap& image, const std::string& windowName);

} // namespace velum
