#include "platform/automation/ExactNumber.h"

#include <charconv>
#include <cmath>

namespace vsys {
namespace exact {

namespace {

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Once the exponent reaches this limit further digits are no longer added, so it stays below 10^10
// and cannot overflow int64_t.
constexpr int64_t kExponentClamp = 1000000000; // far past any representable magnitude

// Scans once and builds two forms together: the digits in t, and in text a copy for
// std::from_chars. That function rejects a leading plus sign, so the sign is consumed but not
// copied.
template <typename CharT> bool parseImpl(std::basic_string_view<CharT> s, DigitText& out, std::string& ascii)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    s = s.substr(b, e - b);

    DigitText t;
    std::string text;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        t.negative = s[i] == '-';
        if (t.negative)
            text += '-';
        ++i;
    }
    size_t digitCount = 0;
    int64_t fraction = 0;
    auto takeDigit = [&](CharT c) {
        // Counts leading zeros although they are not stored, so that "0" is a number while "." is
        // not.
        ++digitCount;
        if (!(t.digits.empty() && c == '0'))
            t.digits += static_cast<char>(c);
    };
    while (i < s.size() && isDigit(s[i])) {
        takeDigit(s[i]);
        text += static_cast<char>(s[i++]);
    }
    if (i < s.size() && s[i] == '.') {
        text += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            takeDigit(s[i]);
            // Counts zeros that were not stored as well: "0.05" keeps the digit "5" with a
            // fraction of 2, hence exp10 = -2.
            ++fraction;
            text += static_cast<char>(s[i++]);
        }
    }
    if (digitCount == 0)
        return false;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negExp = s[i] == '-';
            if (negExp)
                text += '-';
            ++i;
        }
        if (i >= s.size() || !isDigit(s[i]))
            return false;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < kExponentClamp)
                exponent = exponent * 10 + (s[i] - '0');
            text += static_cast<char>(s[i++]);
        }
        if (negExp)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    t.exp10 = exponent - fraction;
    // Moves trailing zeros into the exponent: "1.500" goes from 1500 and -3 to 15 and -1.
    // roundDigits relies on the last digit being nonzero.
    while (!t.digits.empty() && t.digits.back() == '0') {
        t.digits.pop_back();
        ++t.exp10;
    }
    if (t.digits.empty())
        t.exp10 = 0;
    out = std::move(t);
    ascii = std::move(text);
    return true;
}

// Magnitudes are kept below 10^38, which leaves room under the 128-bit maximum of about 3.4 *
// 10^38.
const u128 kLimit = pow10(38);

} // namespace

// Valid up to n = 38; 10^39 no longer fits in 128 bits and would wrap.
u128 pow10(int n)
{
    u128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

bool parseNumberText(std::u16string_view text, DigitText& out, std::string& ascii)
{
    return parseImpl(text, out, ascii);
}

bool parseNumberText(std::string_view text, DigitText& out, std::string& ascii) { return parseImpl(text, out, ascii); }

// Computes the number times 10^shift, rounded half to even. "2.675" with shift 2 takes 267, finds
// a lone '5' behind it and, as 267 is odd, rounds up to 268.
bool roundDigits(const DigitText& t, int shift, u128& mag)
{
    const int64_t len = static_cast<int64_t>(t.digits.size());
    if (len == 0) {
        mag = 0;
        return true;
    }
    const int64_t e = t.exp10 + shift;
    // Number of digits before the point after shifting. Zero means a value from 0.1 up to 1, which
    // may still round up; a negative count means less than 0.1, which becomes 0.
    const int64_t intLen = len + e;
    if (intLen > 38)
        return false;
    u128 value = 0;
    const int64_t take = intLen < len ? intLen : len;
    for (int64_t i = 0; i < take; ++i)
        value = value * 10 + static_cast<unsigned>(t.digits[static_cast<size_t>(i)] - '0');
    if (e >= 0) {
        // e is at most 37 here, because intLen is at most 38 and there is at least one digit.
        value *= pow10(static_cast<int>(e));
    } else if (intLen >= 0) {
        const char first = t.digits[static_cast<size_t>(intLen)];
        const bool more = intLen + 1 < len; // trailing zeros are stripped, so "more" is nonzero
        if (first > '5' || (first == '5' && (more || (value & 1))))
            ++value;
    }
    // Rounding up can carry 38 nines to 10^38, so the limit is tested again.
    if (value >= kLimit)
        return false;
    mag = value;
    return true;
}

u128 dropDigits(u128 mag, int drop)
{
    if (drop <= 0)
        return mag;
    // Half of 10^39 already exceeds any 128-bit value, so everything rounds to 0, and pow10 is
    // kept within its range.
    if (drop > 38)
        return 0;
    const u128 p = pow10(drop);
    u128 q = mag / p;
    const u128 r = mag % p;
    const u128 half = p / 2;
    if (r > half || (r == half && (q & 1)))
        ++q;
    return q;
}

bool rescale(const Scaled& v, int to, u128& mag)
{
    if (to >= v.scale) {
        const u128 mul = pow10(to - v.scale);
        // Dividing the limit tests the product before it is formed, when it could already have
        // wrapped.
        if (v.mag != 0 && v.mag > (kLimit - 1) / mul)
            return false;
        mag = v.mag * mul;
        return true;
    }
    mag = dropDigits(v.mag, v.scale - to);
    return true;
}

double toDouble(const Scaled& v)
{
    // 10^22 is the largest power of ten that a double holds exactly, hence the scale limit of 22
    // below.
    static const double kExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
        1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double r;
    if (v.scale == 0) {
        r = static_cast<double>(v.mag);
    } else if (v.mag <= (static_cast<u128>(1) << 53) && v.scale <= 22) {
        // Both operands exact: one correctly rounded division.
        r = static_cast<double>(v.mag) / kExactPowers[v.scale];
    } else {
        // The exact decimal text, read back correctly rounded.
        Scaled m = v;
        // The sign is left out of the text and applied once at the end, for all three branches.
        m.negative = false;
        char buf[kMaxScaledText];
        const size_t n = formatScaled(m, buf);
        r = 0.0;
        std::from_chars(buf, buf + n, r);
    }
    return v.negative ? -r : r;
}

// Starts with as many fraction digits as the number has, at most 28, and gives them up one at a
// time until the mantissa fits 96 bits. Each try rounds the original digits again, so rounding
// errors do not add up.
bool digitsToDecimal(const DigitText& t, Decimal& out)
{
    int scale = 0;
    if (t.exp10 < 0)
        scale = t.exp10 < -static_cast<int64_t>(kMaxDecimalScale) ? kMaxDecimalScale : static_cast<int>(-t.exp10);
    for (;; --scale) {
        u128 mag;
        if (roundDigits(t, scale, mag) && mag <= kMaxDecimalMantissa) {
            // Rounding can leave trailing zeros: 0.999... with 29 nines becomes 10^28 at scale 28
            // and is reduced to 1 at scale 0.
            while (scale > 0 && mag % 10 == 0) {
                mag /= 10;
                --scale;
            }
            out = makeDecimal(t.negative && mag != 0, mag, scale);
            return true;
        }
        if (scale == 0)
            return false;
    }
}

// Writes no terminator and returns the length; the buffer must hold kMaxScaledText characters.
size_t formatScaled(const Scaled& v, char* out)
{
    char digits[48]; // least significant first
    int n = 0;
    u128 m = v.mag;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    // Pads so that one digit always stands before the point: 5 with scale 2 becomes "0.05".
    while (n <= v.scale)
        digits[n++] = '0';
    size_t k = 0;
    if (v.negative && v.mag != 0)
        out[k++] = '-';
    for (int i = n - 1; i >= v.scale; --i)
        out[k++] = digits[i];
    int last = 0; // lowest fraction digit kept
    // Trailing fraction zeros are skipped, and the point with them if none remain: at scale 4,
    // 12500 prints as "1.25" and 30000 as "3".
    while (last < v.scale && digits[last] == '0')
        ++last;
    if (last < v.scale) {
        out[k++] = '.';
        for (int i = v.scale - 1; i >= last; --i)
            out[k++] = digits[i];
    }
    return k;
}

std::string formatScaled(const Scaled& v)
{
    char buf[kMaxScaledText];
    return std::string(buf, formatScaled(v, buf));
}

double roundHalfEven(double x)
{
    const double fl = std::floor(x);
    const double d = x - fl;
    if (d > 0.5)
        return fl + 1.0;
    if (d < 0.5)
        return fl;
    // Exact ties go to the even neighbour, also below zero: 2.5 gives 2, and -2.5 has floor -3,
    // which is odd, so the result is -2.
    return std::fmod(fl, 2.0) != 0.0 ? fl + 1.0 : fl;
}

} // namespace exact
} // namespace vsys
