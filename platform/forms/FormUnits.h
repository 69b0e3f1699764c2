#pragma once
// Form geometry is given in twips (1/1440 inch) and control extents in
// HIMETRIC (1/100 mm); the forms run at a fixed 96 DPI.
#include <QtCore/QRect>
#include <QtCore/QSize>

namespace vsys {

constexpr int kFormDpi = 96;

namespace detail {
constexpr int roundedDiv(long long num, long long den)
{
    return static_cast<int>(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}
} // namespace detail

// 15 twips per pixel at 96 DPI.
constexpr int twipsToPixels(int twips) { return detail::roundedDiv(static_cast<long long>(twips) * kFormDpi, 1440); }
constexpr int himetricToPixels(int himetric)
{
    return detail::roundedDiv(static_cast<long long>(himetric) * kFormDpi, 2540);
}

// A rectangle in twips: left, top, width, height.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QRect pixels() const
    {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    }
};

// A size in HIMETRIC units.
struct HimetricSize {
    int width = 0;
    int height = 0;

    QSize pixels() const { return QSize(himetricToPixels(width), himetricToPixels(height)); }
};

} // namespace vsys
