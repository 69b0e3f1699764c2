#pragma once
// How many characters a text entity may hold. The glyph walk, the nesting of
// the outlines and the faces of a 3D text grow faster than the count: a 3D
// text of 2,000 characters takes 40 s, a 2D text of 70,000 longer than 30.
#include <cstddef>
#include <string>

constexpr std::size_t kMaxTextCharacters = 10000;
constexpr std::size_t kMaxText3DCharacters = 256;

// The characters of a UTF-8 text (its bytes less the continuation bytes).
inline std::size_t TextCharacterCount(const std::string& utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
