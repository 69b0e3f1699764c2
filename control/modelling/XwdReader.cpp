/*
 * Turns an X11 window dump into an RGB image, checking the header and file size before it reserves
 * memory for pixels. ParseXwdHeader finds the header's byte order, tests the fields that reading
 * relies on and works out where the pixels start. ReadXwdImage compares that with the real file
 * size, seeks past the window name and colour map, and unpacks row by row. The pixels' byte order
 * is separate from the header's and comes from a field of its own.
 */
#include "control/modelling/XwdReader.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/ImageFileHeader.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace velum {
namespace {

// XWDFileHeader: 25 fields of 32 bits.
constexpr size_t kFixedHeader = 100;
constexpr uint32_t kFileVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr size_t kColorSize = 12;
// Beyond any window name a writer gives.
constexpr uint32_t kMaxHeaderSize = kFixedHeader + 4096;
constexpr uint32_t kMaxColors = 65536;

// The order is the file's: each value is the index of a 32-bit field, so an entry inserted or
// moved shifts the ones after it. PixmapWidth is 4 and is read from bytes 16 to 19.
enum Field {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    NColors,
};

uint32_t field(const uint8_t* head, int index, bool big)
{
    const uint8_t* p = head + 4 * index;
    return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
               : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The shift of a channel mask of eight contiguous bits; -1 for any other mask.
int shiftOf(uint32_t mask)
{
    // 0x00FF0000 gives 16 and 0x000000FF gives 0; a 5-bit mask such as 0xF800 matches no shift and
    // gives -1.
    for (int s = 0; s <= 24; ++s)
        if (mask == (0xFFu << s))
            return s;
    return -1;
}

bool headerBigEndian(const uint8_t* head, bool& big)
{
    // No field names the header's own byte order, so both are tried. Version 7 reads as 7 in one
    // order and as 0x07000000 in the other, so at most one can match. Only the first 8 bytes are
    // used, which is why LooksLikeXwd asks for no more.
    for (bool b : {true, false})
        if (field(head, FileVersion, b) == kFileVersion && field(head, HeaderSize, b) >= kFixedHeader) {
            big = b;
            return true;
        }
    return false;
}

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool LooksLikeXwd(const uint8_t* head, size_t size)
{
    bool big = false;
    return size >= 8 && headerBigEndian(head, big);
}

std::optional<XwdHeader> ParseXwdHeader(const uint8_t* head, size_t size)
{
    bool big = false;
    if (size < kFixedHeader || !headerBigEndian(head, big))
        return std::nullopt;
    auto f = [&](int index) { return field(head, index, big); };
    XwdHeader h;
    h.width = f(PixmapWidth);
    h.height = f(PixmapHeight);
    h.bytesPerLine = f(BytesPerLine);
    h.bitsPerPixel = f(BitsPerPixel);
    h.redShift = shiftOf(f(RedMask));
    h.greenShift = shiftOf(f(GreenMask));
    h.blueShift = shiftOf(f(BlueMask));
    const uint32_t byteOrder = f(ByteOrder);
    h.msbFirst = byteOrder == 1;
    const uint32_t depth = f(PixmapDepth);
    if (f(HeaderSize) > kMaxHeaderSize || f(PixmapFormat) != kZPixmap || f(VisualClass) != kTrueColor ||
        f(XOffset) != 0 || byteOrder > 1 || (depth != 24 && depth != 32) ||
        (h.bitsPerPixel != 24 && h.bitsPerPixel != 32) || h.width == 0 || h.height == 0 || h.width > kMaxImageSide ||
        h.height > kMaxImageSide || h.redShift < 0 || h.greenShift < 0 || h.blueShift < 0 ||
        h.redShift == h.greenShift || h.greenShift == h.blueShift || h.redShift == h.blueShift ||
        f(NColors) > kMaxColors)
        return std::nullopt;
    // Every channel within the pixel's bits, every row's pixels within the row.
    if (h.bitsPerPixel == 24 && (h.redShift > 16 || h.greenShift > 16 || h.blueShift > 16))
        return std::nullopt;
    // Computed in 64 bits so that the product cannot wrap. Padding is allowed: 101 pixels of 24
    // bits need 303 bytes, and a row of 304 passes. The pixel loop relies on this to stay inside
    // its row buffer.
    if (uint64_t(h.bytesPerLine) < uint64_t(h.width) * (h.bitsPerPixel / 8))
        return std::nullopt;
    // A header of 107 bytes with 256 colours puts the first row at 107 + 256 * 12 = 3179. The
    // limits on both fields keep the offset below 800,000, so the cast to long for fseek loses
    // nothing.
    h.pixelsAt = uint64_t(f(HeaderSize)) + uint64_t(f(NColors)) * kColorSize;
    return h;
}

Handle(Image_PixMap) ReadXwdImage(const std::string& nativePath)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(nativePath.c_str(), "rb"));
    // Asks the handle already open, not the path again, so the type and size are those of the file
    // being read.
    struct stat st { };
    if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return Handle(Image_PixMap)();
    uint8_t head[kFixedHeader];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head)
        return Handle(Image_PixMap)();
    const std::optional<XwdHeader> h = ParseXwdHeader(head, sizeof head);
    // The whole of the pixels must be there before anything is allocated for them.
    if (!h || uint64_t(st.st_size) < h->pixelsAt + uint64_t(h->bytesPerLine) * h->height ||
        std::fseek(file.get(), static_cast<long>(h->pixelsAt), SEEK_SET) != 0)
        return Handle(Image_PixMap)();
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        Handle(Image_PixMap) image = new Image_PixMap();
        if (!image->InitTrash(Image_Format_RGB, h->width, h->height))
            return Handle(Image_PixMap)();
        // Holds a whole row with its padding, so that each read ends where the next row begins.
        std::vector<uint8_t> row(h->bytesPerLine);
        const size_t step = h->bitsPerPixel / 8;
        for (uint32_t y = 0; y < h->height; ++y) {
            // The size was checked earlier, but a read can still fail or the file shrink
            // meanwhile; a partly filled image is dropped.
            if (std::fread(row.data(), 1, row.size(), file.get()) != row.size())
                return Handle(Image_PixMap)();
            Standard_Byte* out = image->ChangeRow(y);
            for (uint32_t x = 0; x < h->width; ++x) {
                const uint8_t* p = row.data() + size_t(x) * step;
                uint32_t v = 0;
                // Builds the pixel value the masks refer to. With 3 bytes, the first is shifted by
                // 16 when the most significant comes first, and by 0 otherwise.
                for (size_t i = 0; i < step; ++i)
                    v |= uint32_t(p[i]) << (8 * (h->msbFirst ? step - 1 - i : i));
                // The cast keeps the low 8 bits: 0x123456 with a red shift of 16 gives 0x12, and
                // with a green shift of 8 gives 0x34.
                out[3 * x] = static_cast<Standard_Byte>(v >> h->redShift);
                out[3 * x + 1] = static_cast<Standard_Byte>(v >> h->greenShift);
                out[3 * x + 2] = static_cast<Standard_Byte>(v >> h->blueShift);
            }
        }
        return image;
    });
}

} // namespace velum
