#pragma once
// Colour numbers as hosts, archives and DXF mapping use them: the kernel's older named-colour
// order (0 black ... 516 white). The installed kernel renumbered that enumeration, so every
// number is translated by name and never cast to Quantity_NameOfColor.
#include <Quantity_Color.hxx>
#include <Quantity_NameOfColor.hxx>

#include <optional>

namespace velum {

constexpr int kLegacyColorCount = 517;
constexpr int kLegacyBlack = 0;
constexpr int kLegacyWhite = 516;

// True for a number the table knows (0 to 516) whose name the kernel resolves.
bool isLegacyColor(int index);

// The upper-case colour name of a legacy number; nullptr outside the table.
const char* legacyColorName(int index);

// The kernel's own enumeration value and colour of a legacy number; empty outside the table.
std::optional<Quantity_NameOfColor> legacyColorKernelName(int index);
std::optional<Quantity_Color> legacyColor(int index);

// The 8-bit sRGB components of a legacy number; false outside the table.
bool legacyColorRgb255(int index, int& red, int& green, int& blue);

// Nearest legacy number to sRGB components given from 0 to 255 (squared distance in sRGB, the
// first minimum in legacy order wins); -1 when a component is below 0, above 255 or not a number.
int legacyColorIndexFromRgb255(double red, double green, double blue);

// Nearest legacy number to a kernel colour, compared in sRGB; never -1.
int legacyColorIndexOf(const Quantity_Color& color);

// Legacy number of a colour name (ASCII case ignored); -1 for an unknown name.
int legacyColorIndexOfName(const char* name);

// First legacy number whose name is the kernel's value (aliases share one value); -1 if none.
int legacyColorIndexOfKernelName(Quantity_NameOfColor kernelName);

} // namespace velum
