#pragma once
#include "control/dxf/DxfGroupReader.h"

#include "platform/runtime/CNumbers.h"

#include <cstdint>

// Value conversions and group loops shared by the record readers.
namespace dxfvalues {

inline double real(const char* v) { return vsys::cAtof(v); }
inline int32_t integer(const char* v) { return vsys::cAtoi(v); }
// Narrow fields keep the low bits of the integer.
inline int16_t low16(const char* v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(integer(v))));
}
inline uint16_t lowU16(const char* v) { return static_cast<uint16_t>(static_cast<uint32_t>(integer(v))); }
inline int8_t low8(const char* v)
{
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(integer(v))));
}
inline uint8_t lowU8(const char* v) { return static_cast<uint8_t>(static_cast<uint32_t>(integer(v))); }

// Entity groups go through the reader's current group, the position
// remembered before each; ends on the group with code 0.
template <typename Visit> void forEntityGroups(CDxfGroupReader* r, Visit&& visit)
{
    for (;;) {
        r->storePos();
        r->readCurrentGroup();
        if (r->groupCode == 0)
            return;
        visit(r->groupCode, r->groupValue);
    }
}

// Table entries and block headers read into a buffer of their own; ends with
// the ending group in that buffer and the position remembered before it.
template <typename Visit> void forOwnGroups(CDxfGroupReader* r, char* buffer, Visit&& visit)
{
    int32_t code = 0;
    for (;;) {
        r->storePos();
        r->readGroup(code, buffer, CDxfGroupReader::kValueCapacity);
        if (code == 0)
            return;
        visit(code, buffer);
    }
}

} // namespace dxfvalues
