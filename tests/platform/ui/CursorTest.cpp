/*
 * Checks that cursors built from AND/XOR mask pairs, standard shapes or images come out as the
 * right Qt cursor. The mask test reads the bitmap and mask back pixel by pixel, and input that
 * cannot form a cursor must give the arrow.
 */
#include "platform/ui/Cursors.h"

#include <QtGui/QBitmap>
#include <gtest/gtest.h>

using namespace vsys;

TEST(CursorMasks, AndXorPairsBecomeQtBitmapAndMask)
{
    // A 8 x 2 cursor: row 0 holds the four AND/XOR combinations twice.
    const uint8_t andBits[] = {0b00110011, 0xFF};
    // The highest bit is the leftmost pixel. Pixels 0 to 3 therefore pair AND 0, 0, 1, 1 with XOR
    // 0, 1, 0, 1, and pixels 4 to 7 repeat them.
    const uint8_t xorBits[] = {0b01010101, 0x00};
    const QCursor c = cursorFromMasks(andBits, xorBits, 8, 2, 9, -3);
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(7, 0)); // clamped into the image
    const QImage bits = c.bitmap().toImage();
    const QImage mask = c.mask().toImage();
    ASSERT_EQ(bits.size(), QSize(8, 2));
    // AND 0 XOR 0 black, 0/1 white, 1/0 transparent, 1/1 inverted.
    const bool expBit[] = {true, false, false, true};
    const bool expMask[] = {true, true, false, false};
    for (int x = 0; x < 8; ++x) {
        const int k = x % 4;
        // Looks the colour up through the image's colour table, since a set bit means black only
        // if the table says so. The inverted pixel differs from the transparent one only here, as
        // both are clear in the mask.
        EXPECT_EQ(bits.pixelIndex(x, 0) != 0 ? bits.color(bits.pixelIndex(x, 0)) == qRgb(0, 0, 0) : false, expBit[k])
            << "bitmap x " << x;
        EXPECT_EQ(mask.color(mask.pixelIndex(x, 0)) == qRgb(0, 0, 0), expMask[k]) << "mask x " << x;
    }
    // Row 1 is all transparent.
    for (int x = 0; x < 8; ++x)
        EXPECT_NE(mask.color(mask.pixelIndex(x, 1)), qRgb(0, 0, 0));

    EXPECT_EQ(cursorFromMasks(nullptr, xorBits, 8, 2, 0, 0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(cursorFromMasks(andBits, xorBits, 0, 2, 0, 0).shape(), Qt::ArrowCursor);
}

TEST(CursorShapes, StandardShapesAndImages)
{
    EXPECT_EQ(standardCursor(CursorShape::Cross).shape(), Qt::CrossCursor);
    EXPECT_EQ(standardCursor(CursorShape::SizeAll).shape(), Qt::SizeAllCursor);
    EXPECT_EQ(standardCursor(CursorShape::Hand).shape(), Qt::PointingHandCursor);
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QCursor c = cursorFromImage(img, 15, 15);
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(15, 15));
    EXPECT_EQ(cursorFromImage(QImage(), 0, 0).shape(), Qt::ArrowCursor);
}
