/*
 * Converts dialog units and point sizes into pixels at a fixed 96 DPI. dialogBaseUnits() measures
 * the template font, and the map functions scale rectangles and sizes by that measure, with
 * mulDiv() doing the rounding throughout.
 */
#include "platform/ui/DialogTemplate.h"

#include <QtGui/QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vsys {

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const int64_t num = static_cast<int64_t>(a) * b;
    const int64_t den = c;
    const bool negative = (num < 0) != (den < 0);
    const int64_t n = std::llabs(num);
    const int64_t d = std::llabs(den);
    // Adding half the divisor to the magnitudes rounds halves away from zero: 5 / 2 gives (5 + 1)
    // / 2 = 3, and -5 / 2 gives -3.
    int64_t q = (n + d / 2) / d;
    if (negative)
        q = -q;
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return static_cast<int>(q);
}

int fontPixelHeight(int pointSize) { return mulDiv(pointSize, 96, 72); }

QFont dialogFont(const std::string& face, int pointSize)
{
    QFont f(QString::fromStdString(face));
    f.setPixelSize(std::max(1, fontPixelHeight(pointSize)));
    f.setWeight(QFont::Normal);
    f.setStyleStrategy(QFont::PreferMatch);
    return f;
}

DialogBaseUnits dialogBaseUnits(const std::string& face, int pointSize)
{
    if (face == "System" || face.empty())
        return {8, 16};
    const QFontMetrics fm(dialogFont(face, pointSize));
    const int extent = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBaseUnits b;
    // extent / 26 is twice the average width: an extent of 338 gives 13, and (13 + 1) / 2 rounds
    // up to 7.
    b.x = (extent / 26 + 1) / 2;
    b.y = fm.height();
    return b;
}

QRect mapDialogRect(const QRect& dlu, DialogBaseUnits base)
{
    const int left = mulDiv(dlu.x(), base.x, 4);
    const int top = mulDiv(dlu.y(), base.y, 8);
    // Scaling edges instead of the width keeps neighbours touching. With base.x 6, x 3 and width 3
    // run from 5 to 9, so 4 pixels wide, and a control at x 6 also starts at 9.
    const int right = mulDiv(dlu.x() + dlu.width(), base.x, 4);
    const int bottom = mulDiv(dlu.y() + dlu.height(), base.y, 8);
    return QRect(left, top, right - left, bottom - top);
}

QSize mapDialogSize(const QSize& dlu, DialogBaseUnits base)
{
    return QSize(mulDiv(dlu.width(), base.x, 4), mulDiv(dlu.height(), base.y, 8));
}

} // namespace vsys
