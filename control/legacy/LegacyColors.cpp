/*
 * Translates between legacy colour numbers and kernel colours through a table built once, on first
 * need, by asking the kernel for each listed name. Lookups by number go through entry(), and
 * searches by colour go through nearest(). A name the kernel does not resolve keeps its place, so
 * later numbers do not shift, but it yields no colour.
 */
#include "control/legacy/LegacyColors.h"

#include "platform/runtime/AsciiCase.h"

#include <array>
#include <cmath>

namespace velum {
namespace {

// A name's position is its legacy number, so the order must not change.
const char* const kNames[kLegacyColorCount] = {
#include "control/legacy/LegacyColors.inc"
};

struct Entry {
    // While false, the other fields hold black defaults, so readers test this first or an
    // unresolved entry would pass for black.
    bool resolved = false;
    Quantity_NameOfColor kernel = Quantity_NOC_BLACK;
    Quantity_Color color;
    int rgb[3] = {0, 0, 0};
};

using Table = std::array<Entry, kLegacyColorCount>;

Table buildTable()
{
    Table table;
    for (int i = 0; i < kLegacyColorCount; ++i) {
        Entry& e = table[i];
        if (!Quantity_Color::ColorFromName(kNames[i], e.kernel)) {
            continue;
        }
        e.resolved = true;
        e.color = Quantity_Color(e.kernel);
        double c[3];
        e.color.Values(c[0], c[1], c[2], Quantity_TOC_sRGB);
        // The named colours are 8-bit sRGB definitions; rounding undoes the float round trip.
        for (int k = 0; k < 3; ++k) {
            // A component of 0.50196 gives 127.9998 and rounds to 128, where plain truncation
            // would give 127.
            e.rgb[k] = static_cast<int>(std::lround(c[k] * 255.0));
        }
    }
    return table;
}

const Table& table()
{
    // Initialised once even if several threads arrive together, and constant afterwards.
    static const Table t = buildTable();
    return t;
}

const Entry* entry(int index)
{
    if (index < 0 || index >= kLegacyColorCount) {
        return nullptr;
    }
    const Entry& e = table()[index];
    return e.resolved ? &e : nullptr;
}

int nearest(double red, double green, double blue)
{
    // Black is the answer if no entry wins below.
    int best = kLegacyBlack;
    double bestDist = HUGE_VAL;
    const Table& t = table();
    for (int i = 0; i < kLegacyColorCount; ++i) {
        if (!t[i].resolved) {
            continue;
        }
        const double dr = red - t[i].rgb[0];
        const double dg = green - t[i].rgb[1];
        const double db = blue - t[i].rgb[2];
        // The square root is not needed to compare: (250, 10, 0) is 25 + 100 = 125 from (255, 0,
        // 0).
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDist) { // strict: the first minimum wins
            bestDist = d;
            best = i;
        }
    }
    return best;
}

bool inByteRange(double v) { return v >= 0.0 && v <= 255.0; } // false for NaN too

} // namespace

bool isLegacyColor(int index) { return entry(index) != nullptr; }

// Reads the name list alone, so it also names a number that isLegacyColor() rejects because the
// kernel does not resolve it.
const char* legacyColorName(int index) { return (index >= 0 && index < kLegacyColorCount) ? kNames[index] : nullptr; }

std::optional<Quantity_NameOfColor> legacyColorKernelName(int index)
{
    const Entry* e = entry(index);
    if (!e) {
        return std::nullopt;
    }
    return e->kernel;
}

std::optional<Quantity_Color> legacyColor(int index)
{
    const Entry* e = entry(index);
    if (!e) {
        return std::nullopt;
    }
    return e->color;
}

bool legacyColorRgb255(int index, int& red, int& green, int& blue)
{
    const Entry* e = entry(index);
    if (!e) {
        // The three outputs are left untouched.
        return false;
    }
    red = e->rgb[0];
    green = e->rgb[1];
    blue = e->rgb[2];
    return true;
}

int legacyColorIndexFromRgb255(double red, double green, double blue)
{
    if (!inByteRange(red) || !inByteRange(green) || !inByteRange(blue)) {
        return -1;
    }
    return nearest(red, green, blue);
}

int legacyColorIndexOf(const Quantity_Color& color)
{
    double r = 0.0, g = 0.0, b = 0.0;
    color.Values(r, g, b, Quantity_TOC_sRGB);
    // Scaled to the table's range but not rounded, so a shade between two 8-bit values is compared
    // as it is.
    return nearest(r * 255.0, g * 255.0, b * 255.0);
}

int legacyColorIndexOfName(const char* name)
{
    if (!name) {
        return -1;
    }
    // Unresolved names are matched too, so the number returned may still have no colour.
    for (int i = 0; i < kLegacyColorCount; ++i) {
        if (vsys::asciiEqualNoCase(name, kNames[i])) {
            return i;
        }
    }
    return -1;
}

int legacyColorIndexOfKernelName(Quantity_NameOfColor kernelName)
{
    const Table& t = table();
    for (int i = 0; i < kLegacyColorCount; ++i) {
        if (t[i].resolved && t[i].kernel == kernelName) {
            return i;
        }
    }
    return -1;
}

} // namespace velum
