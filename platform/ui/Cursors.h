#pragma once
#include <QtGui/QCursor>
#include <QtGui/QImage>

#include <cstdint>

namespace vsys {

enum class CursorShape { Arrow, Cross, Wait, Hand, SizeAll, IBeam };

QCursor standardCursor(CursorShape shape);

// A cursor from a colour image with alpha; the hot spot is clamped into it.
QCursor cursorFromImage(const QImage& image, int hotX, int hotY);

// A monochrome cursor from an AND mask and an XOR mask, rows packed
// most-significant bit first, (width + 7) / 8 bytes a row: AND 1 XOR 0 is
// transparent, 0/0 black, 0/1 white, 1/1 inverts the screen.
QCursor cursorFromMasks(const uint8_t* andMask, const uint8_t* xorMask, int width, int height, int hotX, int hotY);

} // namespace vsys
