#pragma once
// Exact decimal arithmetic behind the currency, decimal and string conversions.
// Internal to the automation layer.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/Currency.h"

namespace vsys {
namespace exact {

__extension__ typedef unsigned __int128 u128;

// value = (negative ? -1 : 1) * mag / 10^scale, scale 0..28.
struct Scaled {
    bool negative = false;
    u128 mag = 0;
    int scale = 0;
};

// A number as written: value = (negative ? -1 : 1) * digits * 10^exp10, digits without
// leading zeros ("" is zero).
struct DigitText {
    bool negative = false;
    std::string digits;
    int64_t exp10 = 0;
};

u128 pow10(int n); // n in 0..38

// The strict number form: blanks, optional sign, digits with an optional point (at least
// one digit), optional exponent, blanks. `ascii` receives the number without blanks and
// without a leading '+', ready for std::from_chars. False for anything else.
bool parseNumberText(std::u16string_view text, DigitText& out, std::string& ascii);
bool parseNumberText(std::string_view text, DigitText& out, std::string& ascii);

// round_half_even(value * 10^shift) into `mag`; false when it reaches 10^38.
bool roundDigits(const DigitText& t, int shift, u128& mag);

// round_half_even(mag / 10^drop).
u128 dropDigits(u128 mag, int drop);

// Re-expresses `v` at scale `to`: rounds half to even when `to` is smaller, multiplies
// otherwise; false when the result reaches 10^38.
bool rescale(const Scaled& v, int to, u128& mag);

double toDouble(const Scaled& v);

// Fits a digit text into a decimal: as many fraction digits as scale 28 and the 96-bit
// mantissa allow. False past the 96-bit range.
bool digitsToDecimal(const DigitText& t, Decimal& out);

constexpr u128 kMaxDecimalMantissa = (static_cast<u128>(1) << 96) - 1;

inline Scaled fromDecimal(const Decimal& d)
{
    Scaled s;
    s.negative = d.negative;
    s.mag = (static_cast<u128>(d.hi32) << 64) | d.lo64;
    s.scale = d.scale;
    return s;
}

inline Decimal makeDecimal(bool negative, u128 mag, int scale)
{
    Decimal d;
    d.scale = static_cast<uint8_t>(scale);
    d.negative = negative;
    d.hi32 = static_cast<uint32_t>(mag >> 64);
    d.lo64 = static_cast<uint64_t>(mag);
    return d;
}

// Exact decimal text: integer digits, then a point and the fraction without trailing zeros.
// The buffer form writes at most kMaxScaledText characters and returns the count.
constexpr size_t kMaxScaledText = 80;
size_t formatScaled(const Scaled& v, char* out);
std::string formatScaled(const Scaled& v);

// round half to even of a finite double.
double roundHalfEven(double x);

} // namespace exact
} // namespace vsys
