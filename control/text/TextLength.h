#pragma once
// How many characters a text entity may hold. The glyph walk, the nesting of
// the outlines and the faces of a 3D text grow faster than the count: a 3D
// text of 2,000 characters takes 40 s, a 2D text of 70,000 longer than 30.
#include "platform/automation/CodePage.h"

#include <cstddef>
#include <string>

constexpr std::size_t kMaxTextCharacters = 10000;
constexpr std::size_t kMaxText3DCharacters = 256;

// The characters of a UTF-8 text, as the glyph walk steps through them (an
// ill-formed sequence counts once).
inline std::size_t TextCharacterCount(const std::string& utf8)
{
    std::size_t n = 0;
    char32_t cp = 0;
    bool valid = false;
    for (std::size_t pos = 0, used = 0; (used = vsys::decodeUtf8(utf8, pos, cp, valid)) > 0; pos += used)
        ++n;
    return n;
}
