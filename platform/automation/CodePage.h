#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vsys {

// The system's 8-bit code page is UTF-8: automation strings (UTF-16) become UTF-8
// bytes for the control, and 8-bit results go back to UTF-16.

// UTF-16 to UTF-8. An unpaired surrogate becomes '?', as an unmappable character does
// on the reference platform.
std::string utf16ToCodePage(std::u16string_view text);

// UTF-8 to UTF-16. Each ill-formed sequence (stray continuation byte, truncated or
// overlong sequence, encoded surrogate, value past U+10FFFF) becomes one U+FFFD per
// maximal invalid subpart; nothing is skipped.
std::u16string codePageToUtf16(std::string_view text);

// Decodes one character of UTF-8 text at `pos`. Returns the number of bytes it covers
// (at least 1 while pos < text.size(), 0 at the end). `valid` tells whether they formed
// a well-formed character; when not, `cp` is U+FFFD and the count covers the maximal
// invalid subpart, so a caller that skips bad sequences steps over exactly those bytes.
size_t decodeUtf8(std::string_view text, size_t pos, char32_t& cp, bool& valid);

} // namespace vsys
