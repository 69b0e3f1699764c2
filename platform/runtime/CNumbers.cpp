/*
 * Formats and parses numbers by the rules of the "C" locale, whatever locale the program has set.
 * cfmt switches the calling thread for the length of the call, while cParseDouble passes the
 * locale straight to strtod_l; both use the one locale object made by cLocale. cAtoi reads its
 * digits by hand and needs no locale.
 */
#include "platform/runtime/CNumbers.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

namespace vsys {

namespace {

locale_t cLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the object.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(cLocale())) { }
    ~ScopedCLocale() { uselocale(previous_); }
    // A copy would restore the previous locale a second time, at the wrong moment.
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string cfmt(const char* fmt, ...)
{
    ScopedCLocale guard;
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The first vsnprintf uses up args, so the copy for a possible second pass must be made before
    // it.
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    // n leaves out the terminator: 255 characters still fit the small buffer, 256 need the large
    // one.
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, again);
        out.assign(big.data(), static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

double cParseDouble(std::string_view s, size_t* used)
{
    // Find the longest prefix of the atof form ourselves, then hand exactly
    // that to strtod_l: no locale, no hex floats, no "inf"/"nan" words.
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or "." is no number. Nothing counts as used then, not even the blanks skipped
    // before it.
    if (digits == 0) {
        if (used)
            *used = 0;
        return 0.0;
    }
    // The exponent is taken only if a digit follows: "2e+3" is read whole as 2000, while "2e+"
    // gives 2 with one character used.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    // The copy supplies the terminator strtod_l needs, which a string_view may lack.
    std::string number(s.substr(start, i - start));
    double value = strtod_l(number.c_str(), nullptr, cLocale());
    // The count includes leading blanks: " 1.5x" gives 4.
    if (used)
        *used = i;
    return value;
}

double cAtof(std::string_view text) { return cParseDouble(text, nullptr); }
double cAtof(const char* text) { return text ? cParseDouble(text, nullptr) : 0.0; }

int32_t cAtoi(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // One above the largest int32_t, so that -2147483648 can be reached. Clamping after each digit
    // keeps the 64-bit value from overflowing on long input.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    while (i < s.size() && isDigit(s[i])) {
        value = value * 10 + (s[i] - '0');
        if (value > limit)
            value = limit;
        ++i;
    }
    if (negative)
        value = -value;
    // Only the positive side can still be too large: "2147483648" gives 2147483647, while
    // "-9999999999" has already stopped at -2147483648.
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t cAtoi(const char* text) { return text ? cAtoi(std::string_view(text)) : 0; }

} // namespace vsys
