#pragma once
#include <string>
#include <string_view>

namespace vsys {

// Case folding of ASCII letters only; every other byte compares as it is.
inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string asciiToLower(std::string_view s);
std::string asciiToUpper(std::string_view s);

// <0, 0, >0 like strcmp, with ASCII letters folded to lower case.
int asciiCompareNoCase(std::string_view a, std::string_view b);
inline bool asciiEqualNoCase(std::string_view a, std::string_view b) { return asciiCompareNoCase(a, b) == 0; }

} // namespace vsys
