/*
 * Converts between UTF-16 and UTF-8 without ever failing: bad input is replaced, not reported.
 * utf16ToCodePage joins surrogate pairs and has appendUtf8 write each code point. codePageToUtf16
 * runs the other way, calling decodeUtf8 in a loop and advancing by the byte count it returns.
 */
#include "platform/automation/CodePage.h"

namespace vsys {

namespace {

// Expects a code point up to U+10FFFF that is no surrogate, which its caller ensures. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

} // namespace

std::string utf16ToCodePage(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits above the 0x10000 base: D83D DE00 gives 0x10000 + 0xF400
            // + 0x200 = U+1F600. The extra increment then skips the low half.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only the lone unit is replaced; whatever follows it is examined on its own in the
            // next pass.
            out += '?';
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

size_t decodeUtf8(std::string_view s, size_t pos, char32_t& cp, bool& valid)
{
    if (pos >= s.size()) {
        valid = false;
        cp = 0;
        return 0;
    }
    const unsigned char b0 = static_cast<unsigned char>(s[pos]);
    // Failure is the preset outcome, so every early return below reports U+FFFD without setting it
    // again.
    valid = false;
    cp = 0xFFFD;
    if (b0 < 0x80) {
        valid = true;
        cp = b0;
        return 1;
    }
    size_t need;
    char32_t value;
    // Narrowing just the second byte is enough to shut out overlong forms, surrogates and values
    // past the Unicode limit. ED A0 80 fails at A0, so only ED is covered by that call.
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        value = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // past U+10FFFF
    } else {
        return 1; // C0, C1, F5..FF or a stray continuation byte
    }
    size_t i = 1;
    for (; i <= need; ++i) {
        // Text that ends inside a sequence yields the bytes seen so far: a final E2 82 returns 2
        // and becomes one U+FFFD.
        if (pos + i >= s.size())
            return i;
        const unsigned char b = static_cast<unsigned char>(s[pos + i]);
        const bool ok = i == 1 ? (b >= lo && b <= hi) : isContinuation(b);
        // The offending byte is not counted, so decoding resumes on it: E2 41 gives U+FFFD and
        // then 'A'.
        if (!ok)
            return i;
        value = (value << 6) | (b & 0x3F);
    }
    valid = true;
    cp = value;
    return i;
}

std::u16string codePageToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, since no sequence produces more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp;
        bool valid;
        // At least one byte is consumed while text remains, which guarantees that the loop ends.
        pos += decodeUtf8(text, pos, cp, valid);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace vsys
