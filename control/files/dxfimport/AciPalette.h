#pragma once
// The AutoCAD Color Index and its mapping onto the control's colour numbers.
#include <cstdint>

struct AciRgb {
    uint8_t red, green, blue;
};

// Entries 0 to 255; an index outside them gives entry 7 (white).
const AciRgb& AciPaletteEntry(int index);

// The control's colour number nearest an ACI entry (compared in sRGB, the first
// of equals wins). Below 0 or above 255 (a LAYER entry may hold such a value)
// gives white, 516.
int AciToNamedColor(int index);
