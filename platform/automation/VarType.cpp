/*
 * Classifies type codes by numeric range and flag bits, with the full check building on the scalar
 * and array-element checks.
 */
#include "platform/automation/VarType.h"

namespace vsys {

bool isScalarVarType(uint16_t base)
{
    // Code 15 lies in the gap between the two ranges and is refused.
    return base <= VT_DECIMAL ? base != VT_VARIANT : (base >= VT_I1 && base <= VT_UINT);
}

bool isArrayElementType(uint16_t base)
{
    return base == VT_VARIANT || (isScalarVarType(base) && base != VT_EMPTY && base != VT_NULL);
}

bool isValidVarType(uint16_t vt)
{
    const uint16_t flags = vt & static_cast<uint16_t>(~VT_TYPEMASK);
    const uint16_t base = vt & VT_TYPEMASK;
    if (flags & ~(VT_ARRAY | VT_BYREF))
        return false; // VT_VECTOR, reserved bits
    // Tested before VT_BYREF, so a by-reference array is judged by its element type.
    if (flags & VT_ARRAY)
        return isArrayElementType(base);
    if (flags & VT_BYREF)
        return base == VT_VARIANT || (isScalarVarType(base) && base != VT_EMPTY && base != VT_NULL);
    return isScalarVarType(base);
}

} // namespace vsys
