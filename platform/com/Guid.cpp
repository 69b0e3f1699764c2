/*
 * Converts identifiers between their text form and the fields of Guid. parse() checks the length
 * and the dashes first, then reads each group of hex digits at its fixed position; str() writes
 * the braced form that parse() accepts.
 */
#include "platform/com/Guid.h"

#include <cstdio>

namespace vsys {

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads no further than the caller has checked: pos + digits must lie within s.
bool readHex(std::string_view s, size_t pos, size_t digits, uint64_t& out)
{
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        int v = hexValue(s[pos + i]);
        if (v < 0)
            return false;
        out = (out << 4) | static_cast<uint64_t>(v);
    }
    return true;
}
} // namespace

std::optional<Guid> Guid::parse(std::string_view s)
{
    // Braces count only as a pair; with just one of them the length is 37 and the text is refused.
    if (s.size() == 38 && s.front() == '{' && s.back() == '}')
        s = s.substr(1, 36);
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-')
        return std::nullopt;
    Guid g;
    uint64_t v = 0;
    if (!readHex(s, 0, 8, v))
        return std::nullopt;
    g.data1 = static_cast<uint32_t>(v);
    if (!readHex(s, 9, 4, v))
        return std::nullopt;
    g.data2 = static_cast<uint16_t>(v);
    if (!readHex(s, 14, 4, v))
        return std::nullopt;
    g.data3 = static_cast<uint16_t>(v);
    // The gap from 21 to 24 steps over the dash at 23. In a text ending "-C000-000000000046",
    // data4[0] is 0xC0 and data4[7] is 0x46.
    const size_t bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(s, bytePos[i], 2, v))
            return std::nullopt;
        g.data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

std::string Guid::str() const
{
    // The text takes 38 characters and the terminating zero.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3, data4[0],
        data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return buf;
}

bool Guid::isNull() const { return *this == Guid{}; }

} // namespace vsys
