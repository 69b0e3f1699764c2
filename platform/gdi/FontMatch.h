#pragma once
// Finding the font file for a face name, as the platform's font mapper does:
// the name is one family name (never parsed as a pattern), asked for at the
// given weight, roman, scalable; metric-compatible substitutes ("Arial" gives
// Liberation Sans) come from the font configuration, and a face that nothing
// matches falls back to a sans-serif one. No error is reported for a
// substitute.
#include <optional>
#include <string>

namespace vsys {

struct MatchedFont {
    std::string file;   // font file path
    int index = 0;      // face index inside the file
    std::string family; // the family actually used
    std::string format; // fontconfig's font format ("TrueType", "CFF", ...)
};

// Weight on the 100..900 scale (400 regular). nullopt only when no scalable
// font is installed at all. Results are kept per request for the process.
std::optional<MatchedFont> matchFont(const std::string& face, int weight = 400, bool italic = false);

} // namespace vsys
