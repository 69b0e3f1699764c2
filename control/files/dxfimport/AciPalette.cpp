/*
 * Turns a colour index into palette RGB or, through that RGB, into the control's own colour
 * number; both lookups check the range before indexing the table.
 */
#include "control/files/dxfimport/AciPalette.h"

#include "control/legacy/LegacyColors.h"

namespace {

const AciRgb kPalette[256] = {
#include "control/files/dxfimport/AciPalette.inc"
};

} // namespace

const AciRgb& AciPaletteEntry(int index)
{
    if (index < 0 || index > 255)
        return kPalette[7];
    return kPalette[index];
}

int AciToNamedColor(int index)
{
    if (index < 0 || index > 255)
        return velum::kLegacyWhite;
    const AciRgb& c = kPalette[index];
    return velum::legacyColorIndexFromRgb255(c.red, c.green, c.blue);
}
