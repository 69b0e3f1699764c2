/*
 * Moves Bstr text to and from UTF-8; fromUtf8 gives a non-null string even for empty input.
 */
#include "platform/automation/Bstr.h"

#include "platform/automation/CodePage.h"

namespace vsys {

Bstr Bstr::fromUtf8(std::string_view utf8) { return Bstr(codePageToUtf16(utf8)); }

std::string Bstr::toUtf8() const { return utf16ToCodePage(text_); }

} // namespace vsys
