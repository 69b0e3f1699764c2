#pragma once
// Points and directions as hosts pass them: one variant holding an array of
// variants whose first three elements, counted from the array's lower bound,
// are x, y and z. The readers never change the argument or its array.
//
// Every method reads all of its point arguments, in parameter order, before
// it builds or changes anything, and returns its failure value when a reader
// gives false.
#include "platform/automation/Variant.h"

#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdint>
#include <optional>

namespace velum {

// A copy of element `index` (0-based from the lower bound of dimension 1).
// False when the argument is not exactly VT_ARRAY|VT_VARIANT (a by-reference
// array counts as none), its array is null or has no dimension 1, or the index
// is negative or not below the element count.
bool GetVariantArrayItem(const vsys::Variant& argument, int32_t index, vsys::Variant& out);

// The element's value: empty and null 0; integers of 1, 2 and 4 bytes; a
// boolean -1 or 0; reals; currency and decimals by the platform's conversion;
// strings by the atof rules (0 when they hold no number). False, `out`
// untouched, for every other type (dates, errors, interfaces, variants, 8-byte
// and unsized integers, every by-reference, array or vector form, LPSTR/LPWSTR).
bool VariantToDouble(const vsys::Variant& element, double& out);

// x, y, z in order; a missing element (or an argument that is no array) is
// 0.0. False as soon as an element cannot be converted, and also when a
// coordinate is not finite (a string such as "1e999", a real NaN), so no such
// number reaches the kernel.
bool ReadPointArgument(const vsys::Variant& argument, double& x, double& y, double& z);
std::optional<gp_Pnt> ReadPoint(const vsys::Variant& argument);

// A point argument read as a vector and made the kernel's unit direction;
// empty for an unreadable argument or a vector of length at most
// 2.2250738585072014e-308, which the kernel refuses.
std::optional<gp_Dir> ReadVector(const vsys::Variant& argument);

// The frame of a point and a direction: its X and Y axes are the ones the
// kernel derives from the direction alone.
inline gp_Ax2 FrameOf(const gp_Pnt& origin, const gp_Dir& direction) { return gp_Ax2(origin, direction); }

// True when every value is finite: scalar arguments pass through this before
// they reach a builder.
template <class... T> bool AllFinite(T... values) { return (... && std::isfinite(static_cast<double>(values))); }

} // namespace velum
