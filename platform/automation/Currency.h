#pragma once
#include <cstdint>

#include "platform/automation/HResult.h"

namespace vsys {

// Currency: a 64-bit integer counting ten-thousandths (value / 10000).
struct Currency {
    int64_t value;
};
inline bool operator==(Currency a, Currency b) { return a.value == b.value; }
inline bool operator!=(Currency a, Currency b) { return a.value != b.value; }

// Decimal: sign, 96-bit mantissa (hi32:lo64) and a power-of-ten scale 0..28:
// value = (negative ? -1 : 1) * mantissa / 10^scale.
struct Decimal {
    uint8_t scale;
    bool negative;
    uint32_t hi32;
    uint64_t lo64;
};
inline bool operator==(const Decimal& a, const Decimal& b)
{
    return a.scale == b.scale && a.negative == b.negative && a.hi32 == b.hi32 && a.lo64 == b.lo64;
}
inline bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }

constexpr uint8_t kMaxDecimalScale = 28;

double currencyToDouble(Currency c);
// Rounds half to even to the nearest ten-thousandth; DISP_E_OVERFLOW out of range or for NaN.
HRESULT currencyFromDouble(double value, Currency& out);

// E_INVALIDARG for a scale above 28.
HRESULT decimalToDouble(const Decimal& d, double& out);
// The shortest decimal form that reads back as the same double; DISP_E_OVERFLOW past
// the 96-bit range or for NaN and infinities. Digits beyond scale 28 are rounded off.
HRESULT decimalFromDouble(double value, Decimal& out);

} // namespace vsys
