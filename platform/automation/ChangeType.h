#pragma once
#include <cstdint>

#include "platform/automation/HResult.h"
#include "platform/automation/Variant.h"

namespace vsys {

// Converts `in` to `targetVt` and stores the result in `out` (which may be `in` itself);
// `out` is left as it was on failure.
//
// Targets: VT_I1, UI1, I2, UI2, I4, UI4, INT, UINT, I8, UI8, R4, R8, CY, DECIMAL, BOOL,
// BSTR, EMPTY, NULL; any valid type to itself is a deep copy. By-reference sources are
// read through their pointer first: a null pointer gives E_POINTER, a reference to a
// variant that is itself a reference to a variant E_INVALIDARG (no endless chains).
// - reals to integers and currency round half to even; a value outside the target's
//   range, NaN or infinity gives DISP_E_OVERFLOW;
// - VT_BOOL reads as -1 / 0 (so true does not fit an unsigned target); numbers to
//   VT_BOOL: nonzero is VARIANT_TRUE;
// - VT_BSTR to a number: blanks, sign, digits with an optional point, optional exponent,
//   blanks, never the process locale; anything else DISP_E_TYPEMISMATCH (an empty or
//   null string too). VT_BSTR to VT_BOOL also takes "True"/"False" in any ASCII case;
// - numbers to VT_BSTR: integers in decimal, reals in the shortest form that reads back
//   to the same value, currency and decimals exactly, booleans "-1" / "0"; '.' always;
// - VT_EMPTY: 0, false, "" ; VT_NULL converts to VT_NULL and VT_EMPTY only;
// - VT_DATE, VT_ERROR, interface pointers and arrays convert to nothing else but VT_EMPTY:
//   DISP_E_TYPEMISMATCH; a decimal with a scale above 28 gives E_INVALIDARG;
// - type codes no variant may carry (24-31, VT_VECTOR, VT_VARIANT by value, by-reference
//   VT_EMPTY, bad flag combinations), as source or target: DISP_E_BADVARTYPE.
// Conversions between numeric types do not allocate.
HRESULT changeType(Variant& out, const Variant& in, uint16_t targetVt);

} // namespace vsys
