#pragma once
// The two text lists of the native archive, as pure format and parse steps.
//
// "solidid.lst" holds one VlxEntityLine per entity, "layer.lst" one
// VlxLayerLine per layer; every line ends with CR LF and its fields are
// separated by '?', without quoting. Integers are written "%d", reals "%f"
// (six decimals), never through the process locale; they are read by the
// atoi/atof rules (leading blanks, the longest number prefix, 0 when none).
//
// The format cannot hold a '?' or a line break inside a field. The writer
// puts '_' in their place (VlxTextField), so a name holding them still
// gives a line of the right shape, and its entity and layer lines agree on
// the name. The reader takes only lines with exactly the format's number of
// fields; any other line is skipped, never read out of range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velum {

constexpr char kVlxSeparator = '?';
constexpr int kVlxEntityFields = 15;
constexpr int kVlxLayerFields = 4;

// "%ld?%s?%d?%s?%s?%d?%d?%f?%f?%f?%f?%f?%f?%f?%f"
struct VlxEntityLine {
    int32_t identifier = 0;
    std::string layer;
    int type = 0;
    std::string textureFile; // full path as the record holds it; empty when none
    std::string spareText;
    int color = 0;
    int lineType = 0;           // the marker of a point entity
    double width = 0.0;         // the marker scale of a point entity
    double transparency = -1.0; // -1 when never set
    double scaleU = 1.0, scaleV = 1.0, repeatU = 1.0, repeatV = 1.0, originU = 1.0, originV = 1.0;
};

// "%s?%d?%d?%f"
struct VlxLayerLine {
    std::string name;
    int lineType = 0;
    int color = 0;
    double width = 0.0;
};

// Appends to the list (not emptied first) the texts between successive
// separators; empty pieces count, and the text after the last separator is
// always appended (an empty line gives one empty piece).
void SplitLine(std::string_view line, std::vector<std::string>& list, char separator);

// A text as a field of a list line: '?', CR and LF become '_'.
std::string VlxTextField(std::string_view text);

// One line, without its line end.
std::string FormatVlxEntityLine(const VlxEntityLine& line);
std::string FormatVlxLayerLine(const VlxLayerLine& line);

// One line (without its line end); empty for a line without exactly the
// format's number of fields.
std::optional<VlxEntityLine> ParseVlxEntityLine(std::string_view line);
std::optional<VlxLayerLine> ParseVlxLayerLine(std::string_view line);

// The text of a list member: every line followed by CR LF.
std::string JoinVlxList(const std::vector<std::string>& lines);
// The non-empty lines of a list member's text; lines end with CR LF or LF
// (a last line without an end counts too).
std::vector<std::string> SplitVlxList(std::string_view text);

} // namespace velum
