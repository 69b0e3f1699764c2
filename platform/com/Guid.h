#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vsys {

// A class, library or interface identifier, laid out as on the reference platform.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, hex in any case).
    static std::optional<Guid> parse(std::string_view text);
    // Upper-case hex in braces, the registry's form.
    std::string str() const;
    bool isNull() const;

    bool operator==(const Guid& o) const
    {
        return data1 == o.data1 && data2 == o.data2 && data3 == o.data3 && std::memcmp(data4, o.data4, 8) == 0;
    }
    bool operator!=(const Guid& o) const { return !(*this == o); }
};

constexpr Guid makeGuid(uint32_t d1, uint16_t d2, uint16_t d3, uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e,
    uint8_t f, uint8_t g, uint8_t h)
{
    return Guid{d1, d2, d3, {a, b, c, d, e, f, g, h}};
}

// The standard interface identifiers.
constexpr Guid IID_IUnknown = makeGuid(0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
constexpr Guid IID_IDispatch = makeGuid(0x00020400, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
constexpr Guid IID_IClassFactory = makeGuid(0x00000001, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
constexpr Guid IID_IConnectionPoint =
    makeGuid(0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

} // namespace vsys
