// Our XWD encoder, read back by netpbm's xwdtopnm and named by file(1).
#include "tests/control/files/exchange/ExchangeTestSupport.h"

#include "control/files/exchange/XwdImage.h"
#include "control/modelling/TexturedShape.h"
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"

#include <Image_AlienPixMap.hxx>

#include <gtest/gtest.h>

using namespace velum;
using namespace exchangetest;

namespace {

// Checks the XWD encoder and the texture loader with one 3 x 2 picture of six different colours,
// indexed by row from the top, column, then red, green, blue. The picture is laid into a pixmap
// and encoded, and the bytes are then read by xwdtopnm or by LoadTextureImage and compared with
// this table. Further tests rewrite the encoder's own output, either into other valid layouts that
// must load alike or into damaged dumps that must be refused.
const uint8_t kColors[2][3][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{1, 2, 3}, {255, 255, 255}, {128, 64, 32}},
};

// The colours above laid into a pixmap of the format, rows from the top however the rows are stored.
void fill(Image_PixMap& image, Image_Format format, bool topDown)
{
    // A failed assertion returns from this helper only, and the calling test goes on. InitZero
    // also leaves the fourth byte of the 4-byte formats at 0.
    ASSERT_TRUE(image.InitZero(format, 3, 2));
    // Must come before the pixels are written: ChangeRow finds its row through this setting, so
    // changing it afterwards would turn the picture upside down.
    image.SetTopDown(topDown);
    const bool bgr = format == Image_Format_BGR || format == Image_Format_BGRA || format == Image_Format_BGR32;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Standard_Byte* p = image.ChangeRow(y) + x * image.SizePixelBytes();
            // Red and blue trade places in the BGR formats: pure red is stored as 0, 0, 255 there
            // and as 255, 0, 0 in the RGB ones. Green is in the middle in both.
            p[bgr ? 2 : 0] = kColors[y][x][0];
            p[1] = kColors[y][x][1];
            p[bgr ? 0 : 2] = kColors[y][x][2];
        }
}

} // namespace

TEST(XwdImage, ReadByXwdtopnmWithEveryPixelInPlace)
{
    vsys::TempFolder t;
    for (Image_Format format : {Image_Format_RGB, Image_Format_BGR, Image_Format_RGBA, Image_Format_BGRA,
             Image_Format_RGB32, Image_Format_BGR32}) {
        // Both storage orders must give the same picture, so an encoder that copied rows in memory
        // order would fail one of them.
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << Image_PixMap::ImageFormatToString(format) << " top-down " << topDown);
            Image_PixMap image;
            fill(image, format, topDown);
            // The name takes 6 bytes, five letters and a closing zero, so the expected size is 100
            // + 6 + 3072 + 24 = 3202.
            const std::vector<uint8_t> bytes = EncodeXwd(image, "Velum");
            ASSERT_FALSE(bytes.empty());
            // 100 header bytes and the name, 256 colour entries, 3 x 2 pixels of 4 bytes.
            EXPECT_EQ(bytes.size(), 100u + 6u + 256u * 12u + 24u);
            const std::string path = t.file("image.xwd");
            testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
            const Ppm ppm = readWithNetpbm("xwdtopnm", path);
            ASSERT_TRUE(ppm.ok());
            ASSERT_EQ(ppm.width, 3);
            ASSERT_EQ(ppm.height, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(ppm.at(x, y), (std::array<int, 3>{kColors[y][x][0], kColors[y][x][1], kColors[y][x][2]}))
                        << x << "," << y;
        }
    }
    int status = 0;
    // Looks at the file the last pass of the loop left; the figures expected below are width,
    // height and depth.
    const std::string what = runCommand("file -b '" + t.file("image.xwd") + "'", status);
    EXPECT_NE(what.find("X-Window screen dump image data, version X11"), std::string::npos) << what;
    EXPECT_NE(what.find("3x2x24"), std::string::npos) << what;
}

TEST(XwdImage, UnsupportedOrEmptyImagesGiveNothing)
{
    Image_PixMap empty;
    EXPECT_TRUE(EncodeXwd(empty, "Velum").empty());
    Image_PixMap floats;
    // This image has a size and pixel memory, so the empty result comes from its floating-point
    // format and not from missing data.
    ASSERT_TRUE(floats.InitZero(Image_Format_RGBF, 2, 2));
    EXPECT_TRUE(EncodeXwd(floats, "Velum").empty());
}

namespace {

// Reads four bytes, most significant first; the caller must make sure that at + 3 is inside the
// vector.
uint32_t get32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Overwrites four existing bytes and never grows the vector. With big false, 0x01020304 is stored
// as 4, 3, 2, 1.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v, bool big = true)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * (big ? 3 - i : i)));
}

// Our dump as another writer's: header fields and colour map in the other
// byte order, pixels least significant byte first, or packed in 24 bits.
std::vector<uint8_t> reworded(const std::vector<uint8_t>& ours, bool littleHeader, bool lsbPixels, bool packed)
{
    const uint32_t headerSize = get32(ours, 0), width = get32(ours, 16), height = get32(ours, 20);
    // The header size includes the name, so for these dumps the pixels start at 106 + 3072 = 3178.
    const size_t pixelsAt = headerSize + 256 * 12;
    std::vector<uint8_t> out(ours.begin(), ours.begin() + pixelsAt);
    const uint32_t step = packed ? 3 : 4;
    // Rows are padded to a multiple of 4 bytes: three packed pixels need 9 and get 12, while three
    // of 4 bytes fill 12 exactly.
    const uint32_t bytesPerLine = (width * step + 3) / 4 * 4;
    put32(out, 28, lsbPixels ? 0 : 1);
    put32(out, 44, packed ? 24 : 32);
    put32(out, 48, bytesPerLine);
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> row(bytesPerLine, 0);
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t v = get32(ours, pixelsAt + (size_t(y) * width + x) * 4);
            // Takes the low bytes of the pixel value in the order asked for. Packed and most
            // significant first, the shifts are 16, 8 and 0, so the top byte is dropped.
            for (uint32_t i = 0; i < step; ++i)
                row[x * step + i] = static_cast<uint8_t>(v >> (8 * (lsbPixels ? i : step - 1 - i)));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // Comes last because the fields above were all written big-endian; each is read that way here
    // and stored reversed.
    if (littleHeader)
        for (size_t at = 0; at < 100; at += 4)
            put32(out, at, get32(out, at), false);
    return out;
}

void expectColours(const Handle(Image_PixMap) & image)
{
    ASSERT_FALSE(image.IsNull());
    ASSERT_EQ(image->SizeX(), 3u);
    ASSERT_EQ(image->SizeY(), 2u);
    ASSERT_EQ(image->Format(), Image_Format_RGB);
    // Rows stored bottom first, as textures take them.
    EXPECT_FALSE(image->IsTopDown());
    // Row() counts from the top whatever the storage order, so the table's indices apply
    // unchanged. The format asserted above gives the 3 bytes a pixel.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Standard_Byte* p = image->Row(y) + 3 * x;
            EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}),
                (std::array<int, 3>{kColors[y][x][0], kColors[y][x][1], kColors[y][x][2]}))
                << x << "," << y;
        }
}

} // namespace

TEST(XwdImage, WhatWeWriteReadsBackAsATextureImageInEitherByteOrder)
{
    vsys::TempFolder t;
    Image_PixMap image;
    fill(image, Image_Format_BGRA, false);
    const std::vector<uint8_t> ours = EncodeXwd(image, "Velum");
    // The kernel's own image files have no XWD reader.
    testsupport::writeFile(t.file("ours.xwd"), std::string(ours.begin(), ours.end()));
    Image_AlienPixMap kernel;
    // Shows that the kernel refuses the file, so the loads that follow cannot succeed through its
    // reader.
    EXPECT_FALSE(kernel.Load(TCollection_AsciiString(t.file("ours.xwd").c_str())));
    expectColours(LoadTextureImage(t.file("ours.xwd")));
    for (bool littleHeader : {false, true})
        for (bool lsbPixels : {false, true})
            for (bool packed : {false, true}) {
                SCOPED_TRACE(testing::Message()
                    << "little header " << littleHeader << ", LSB pixels " << lsbPixels << ", 24-bit " << packed);
                const std::vector<uint8_t> other = reworded(ours, littleHeader, lsbPixels, packed);
                testsupport::writeFile(t.file("other.xwd"), std::string(other.begin(), other.end()));
                expectColours(LoadTextureImage(t.file("other.xwd")));
            }
}

// Each case spoils a single field of a dump that is otherwise good, so a refusal can be traced to
// that field.
TEST(XwdImage, DamagedOrForeignHeadersAreRefused)
{
    vsys::TempFolder t;
    Image_PixMap image;
    fill(image, Image_Format_RGB, true);
    const std::vector<uint8_t> ours = EncodeXwd(image, "Velum");
    struct Case {
        const char* what;
        size_t field; // its index in the header
        uint32_t value;
    };
    const Case cases[] = {
        {"header shorter than its fields", 0, 60},
        {"header past any name", 0, 1u << 20},
        {"version 6", 1, 6},
        {"XY pixmap", 2, 1},
        {"depth 8", 3, 8},
        {"width 0", 4, 0},
        {"width 16,385", 4, 16385},
        {"height 40,000", 5, 40000},
        {"height 2^31", 5, 0x80000000u},
        {"x offset", 6, 1},
        {"byte order 2", 7, 2},
        {"16 bits a pixel", 11, 16},
        {"rows shorter than their pixels", 12, 11},
        {"pseudo colour", 13, 3},
        {"direct colour", 13, 5},
        {"red mask of 4 bits", 14, 0xF00000},
        {"green mask on red", 15, 0xFF0000},
        {"blue mask split", 16, 0x0F000F},
        {"colour map past the file", 19, 0xFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = ours;
        // Fields are 4 bytes wide: field 12, the row length, is at byte 48, and its value 11 is
        // one less than the 12 bytes three pixels need.
        put32(bad, 4 * c.field, c.value);
        testsupport::writeFile(t.file("bad.xwd"), std::string(bad.begin(), bad.end()));
        EXPECT_TRUE(LoadTextureImage(t.file("bad.xwd")).IsNull());
    }
    // Cut anywhere: within the fixed fields, the name, the colour map or the last row.
    for (size_t size : {size_t(8), size_t(60), size_t(103), size_t(1000), ours.size() - 1}) {
        // With a total of 3202 bytes, 8 and 60 end in the fixed fields, 103 in the name, 1000 in
        // the colour map, and 3201 lacks only the last pixel byte.
        SCOPED_TRACE(size);
        testsupport::writeFile(t.file("cut.xwd"), std::string(ours.begin(), ours.begin() + size));
        EXPECT_TRUE(LoadTextureImage(t.file("cut.xwd")).IsNull());
    }
    // The untouched dump must still load; otherwise a loader that refused everything would pass
    // all the checks above.
    testsupport::writeFile(t.file("whole.xwd"), std::string(ours.begin(), ours.end()));
    EXPECT_FALSE(LoadTextureImage(t.file("whole.xwd")).IsNull());
}
