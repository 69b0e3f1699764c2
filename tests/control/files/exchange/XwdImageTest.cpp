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

const uint8_t kColors[2][3][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{1, 2, 3}, {255, 255, 255}, {128, 64, 32}},
};

// The colours above laid into a pixmap of the format, rows from the top however the rows are stored.
void fill(Image_PixMap& image, Image_Format format, bool topDown)
{
    ASSERT_TRUE(image.InitZero(format, 3, 2));
    image.SetTopDown(topDown);
    const bool bgr = format == Image_Format_BGR || format == Image_Format_BGRA || format == Image_Format_BGR32;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Standard_Byte* p = image.ChangeRow(y) + x * image.SizePixelBytes();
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
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << Image_PixMap::ImageFormatToString(format) << " top-down " << topDown);
            Image_PixMap image;
            fill(image, format, topDown);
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
    const std::string what = runCommand("file -b '" + t.file("image.xwd") + "'", status);
    EXPECT_NE(what.find("X-Window screen dump image data, version X11"), std::string::npos) << what;
    EXPECT_NE(what.find("3x2x24"), std::string::npos) << what;
}

TEST(XwdImage, UnsupportedOrEmptyImagesGiveNothing)
{
    Image_PixMap empty;
    EXPECT_TRUE(EncodeXwd(empty, "Velum").empty());
    Image_PixMap floats;
    ASSERT_TRUE(floats.InitZero(Image_Format_RGBF, 2, 2));
    EXPECT_TRUE(EncodeXwd(floats, "Velum").empty());
}

TEST(XwdImage, TheKernelsImageReaderCannotReadOneBack)
{
    // Textures and inserted images load through the kernel's image files
    // (FreeImage), which have no XWD reader: an XWD picture of the view cannot
    // be used as a texture.
    vsys::TempFolder t;
    Image_PixMap image;
    fill(image, Image_Format_RGB, true);
    const std::vector<uint8_t> bytes = EncodeXwd(image, "Velum");
    testsupport::writeFile(t.file("image.xwd"), std::string(bytes.begin(), bytes.end()));
    Image_AlienPixMap loaded;
    EXPECT_FALSE(loaded.Load(TCollection_AsciiString(t.file("image.xwd").c_str())));
    EXPECT_TRUE(LoadTextureImage(t.file("image.xwd")).IsNull());
}
