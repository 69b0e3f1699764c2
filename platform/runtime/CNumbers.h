#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vsys {

// Number formatting and parsing that never looks at the process locale
// (Qt sets it from the environment). '.' is always the decimal point.

// printf-style formatting under the "C" locale. Integers for %d/%ld are
// passed as int32_t: the reference platform's long is 32-bit.
std::string cfmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// atof rules: leading blanks, optional sign, digits with an optional point,
// optional exponent; stops at the first misfit; 0.0 when there is no number.
double cAtof(const char* text);
double cAtof(std::string_view text);

// Like cAtof, but tells how many characters made the number (0 when none).
double cParseDouble(std::string_view text, size_t* used);

// atoi rules: leading blanks, optional sign, digits; 0 when none. Values past
// the 32-bit range saturate.
int32_t cAtoi(const char* text);
int32_t cAtoi(std::string_view text);

} // namespace vsys
