#pragma once
#include <QtGui/QColor>

#include <cstdint>

namespace vsys {

// Colours cross the control's interface packed as red + 256 green + 65536 blue.
inline QColor colorFromRef(uint32_t ref)
{
    return QColor(
        static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}

inline uint32_t colorRefOf(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
        (static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace vsys
