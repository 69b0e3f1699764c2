#include "control/files/exchange/XwdImage.h"

namespace velum {
namespace {

// XWDFileHeader values.
constexpr uint32_t kFileVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kMsbFirst = 1;
constexpr uint32_t kTrueColor = 4;
constexpr uint32_t kHeaderFields = 25;
constexpr uint32_t kColormapEntries = 256;
// An XWDColor: pixel (32 bits), red, green, blue (16 bits each), flags, pad.
constexpr size_t kColorSize = 12;
constexpr uint8_t kDoRedGreenBlue = 7;

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Byte offsets of red, green and blue within one pixel; false for other formats.
bool channelOffsets(Image_Format format, int& r, int& g, int& b)
{
    switch (format) {
    case Image_Format_RGB:
    case Image_Format_RGBA:
    case Image_Format_RGB32: r = 0, g = 1, b = 2; return true;
    case Image_Format_BGR:
    case Image_Format_BGRA:
    case Image_Format_BGR32: r = 2, g = 1, b = 0; return true;
    case Image_Format_Gray: r = g = b = 0; return true;
    default: return false;
    }
}

} // namespace

std::vector<uint8_t> EncodeXwd(const Image_PixMap& image, const std::string& windowName)
{
    std::vector<uint8_t> out;
    int ro = 0, go = 0, bo = 0;
    if (image.IsEmpty() || !channelOffsets(image.Format(), ro, go, bo))
        return out;
    const uint32_t width = static_cast<uint32_t>(image.SizeX());
    const uint32_t height = static_cast<uint32_t>(image.SizeY());
    const uint32_t bytesPerLine = width * 4;
    const uint32_t headerSize = kHeaderFields * 4 + static_cast<uint32_t>(windowName.size()) + 1;
    out.reserve(headerSize + kColormapEntries * kColorSize + size_t(bytesPerLine) * height);

    const uint32_t header[kHeaderFields] = {
        headerSize,       // header size
        kFileVersion,     // file version
        kZPixmap,         // pixmap format
        24,               // pixmap depth
        width,            // pixmap width
        height,           // pixmap height
        0,                // x offset
        kMsbFirst,        // byte order
        32,               // bitmap unit
        kMsbFirst,        // bitmap bit order
        32,               // bitmap pad
        32,               // bits per pixel
        bytesPerLine,     // bytes per line
        kTrueColor,       // visual class
        0xFF0000,         // red mask
        0x00FF00,         // green mask
        0x0000FF,         // blue mask
        8,                // bits per rgb
        kColormapEntries, // colour map entries
        kColormapEntries, // colours that follow the header
        width,            // window width
        height,           // window height
        0,                // window x
        0,                // window y
        0,                // window border width
    };
    for (uint32_t v : header)
        put32(out, v);
    out.insert(out.end(), windowName.begin(), windowName.end());
    out.push_back(0);

    // A TrueColor visual's colour map, as xwd writes it: entry i is intensity i on every channel.
    for (uint32_t i = 0; i < kColormapEntries; ++i) {
        put32(out, i);
        const uint16_t level = static_cast<uint16_t>(i * 257);
        put16(out, level);
        put16(out, level);
        put16(out, level);
        out.push_back(kDoRedGreenBlue);
        out.push_back(0);
    }

    const size_t bpp = image.SizePixelBytes();
    for (uint32_t y = 0; y < height; ++y) {
        const Standard_Byte* row = image.Row(y);
        for (uint32_t x = 0; x < width; ++x) {
            const Standard_Byte* p = row + x * bpp;
            out.push_back(0);
            out.push_back(p[ro]);
            out.push_back(p[go]);
            out.push_back(p[bo]);
        }
    }
    return out;
}

} // namespace velum
