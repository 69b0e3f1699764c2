/*
 * Builds Qt cursors from a named shape, a colour image or a pair of monochrome masks. Null images,
 * null masks and empty sizes give the arrow, so callers always get a usable cursor.
 */
#include "platform/ui/Cursors.h"

#include <QtGui/QBitmap>
#include <QtGui/QPixmap>

#include <algorithm>

namespace vsys {

QCursor standardCursor(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Cross: return QCursor(Qt::CrossCursor);
    case CursorShape::Wait: return QCursor(Qt::WaitCursor);
    case CursorShape::Hand: return QCursor(Qt::PointingHandCursor);
    case CursorShape::SizeAll: return QCursor(Qt::SizeAllCursor);
    case CursorShape::IBeam: return QCursor(Qt::IBeamCursor);
    case CursorShape::Arrow: break;
    }
    return QCursor(Qt::ArrowCursor);
}

QCursor cursorFromImage(const QImage& image, int hotX, int hotY)
{
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The null check above has to come first: std::clamp needs its upper bound to be no less than
    // 0, so the width must be at least 1.
    hotX = std::clamp(hotX, 0, image.width() - 1);
    hotY = std::clamp(hotY, 0, image.height() - 1);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

QCursor cursorFromMasks(const uint8_t* andMask, const uint8_t* xorMask, int width, int height, int hotX, int hotY)
{
    if (!andMask || !xorMask || width <= 0 || height <= 0)
        return QCursor(Qt::ArrowCursor);
    const int stride = (width + 7) / 8;
    // Qt's pair: bitmap 1 + mask 1 black, 0 + 1 white, 0 + 0 transparent,
    // 1 + 0 inverted; so bitmap = !(AND ^ XOR), mask = !AND.
    QImage bits(width, height, QImage::Format_MonoLSB);
    QImage mask(width, height, QImage::Format_MonoLSB);
    // QBitmap takes index 0 as white and 1 as black; with this table the indices set below pass
    // through unswapped.
    bits.setColorCount(2);
    mask.setColorCount(2);
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int byte = y * stride + x / 8;
            // The leftmost pixel is the top bit of its byte: x = 0 reads bit 7, x = 9 reads bit 6
            // of the next byte.
            const int bit = 7 - (x % 8);
            const bool a = (andMask[byte] >> bit) & 1;
            const bool o = (xorMask[byte] >> bit) & 1;
            // AND 1 with XOR 0 stores 0 and 0, transparent; AND 0 with XOR 0 stores 1 and 1,
            // black.
            bits.setPixel(x, y, (a ^ o) ? 0 : 1);
            mask.setPixel(x, y, a ? 0 : 1);
        }
    }
    hotX = std::clamp(hotX, 0, width - 1);
    hotY = std::clamp(hotY, 0, height - 1);
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hotX, hotY);
}

} // namespace vsys
