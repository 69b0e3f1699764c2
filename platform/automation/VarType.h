#pragma once
#include <cstdint>

namespace vsys {

// Variant type codes, numbered as on the reference platform so that hosts and
// tests can use the same numbers.
enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF
};

using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// A scalar type a variant may hold by value (VT_EMPTY ... VT_UINT, without VT_VARIANT
// and the type-description codes 24-31).
bool isScalarVarType(uint16_t base);

// A type a safe array may hold: the scalars except VT_EMPTY/VT_NULL, plus VT_VARIANT.
bool isArrayElementType(uint16_t base);

// A complete type code a variant may legally carry: a scalar by value, VT_BYREF of a
// scalar or of VT_VARIANT, VT_ARRAY (optionally VT_BYREF) of an element type.
// VT_VECTOR, VT_LPSTR/VT_LPWSTR and the codes 24-29 never are.
bool isValidVarType(uint16_t vt);

} // namespace vsys
