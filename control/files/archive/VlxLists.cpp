/*
 * Formats and parses the '?'-separated lines of the archive's lists, and joins or splits the list
 * texts around them. Writing goes from a record through VlxTextField and a Format function to
 * JoinVlxList; reading goes from SplitVlxList to a Parse function, which cuts the line with
 * SplitLine.
 */
#include "control/files/archive/VlxLists.h"

#include "platform/runtime/CNumbers.h"

namespace velum {

void SplitLine(std::string_view line, std::vector<std::string>& list, char separator)
{
    size_t start = 0;
    for (;;) {
        const size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            list.emplace_back(line.substr(start));
            return;
        }
        list.emplace_back(line.substr(start, at - start));
        // After a trailing separator start equals line.size(), which substr accepts, so "a?" gives
        // "a" and then "".
        start = at + 1;
    }
}

// Replaces one for one, so the length stays and a CR LF becomes "__"; parsing does not bring the
// old characters back.
std::string VlxTextField(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == kVlxSeparator || c == '\r' || c == '\n')
            c = '_';
    return out;
}

std::string FormatVlxEntityLine(const VlxEntityLine& l)
{
    // The order here is the index order in ParseVlxEntityLine; a field added or moved has to
    // change in both, and in kVlxEntityFields.
    return vsys::cfmt("%d?%s?%d?%s?%s?%d?%d?%f?%f?%f?%f?%f?%f?%f?%f", l.identifier, VlxTextField(l.layer).c_str(),
        l.type, VlxTextField(l.textureFile).c_str(), VlxTextField(l.spareText).c_str(), l.color, l.lineType, l.width,
        l.transparency, l.scaleU, l.scaleV, l.repeatU, l.repeatV, l.originU, l.originV);
}

std::string FormatVlxLayerLine(const VlxLayerLine& l)
{
    return vsys::cfmt("%s?%d?%d?%f", VlxTextField(l.name).c_str(), l.lineType, l.color, l.width);
}

std::optional<VlxEntityLine> ParseVlxEntityLine(std::string_view line)
{
    std::vector<std::string> f;
    f.reserve(kVlxEntityFields);
    SplitLine(line, f, kVlxSeparator);
    if (f.size() != static_cast<size_t>(kVlxEntityFields))
        return std::nullopt;
    VlxEntityLine l;
    l.identifier = vsys::cAtoi(f[0]);
    l.layer = f[1];
    l.type = vsys::cAtoi(f[2]);
    l.textureFile = f[3];
    l.spareText = f[4];
    l.color = vsys::cAtoi(f[5]);
    l.lineType = vsys::cAtoi(f[6]);
    l.width = vsys::cAtof(f[7]);
    // An empty field gives 0 here, not the struct's default of -1.
    l.transparency = vsys::cAtof(f[8]);
    l.scaleU = vsys::cAtof(f[9]);
    l.scaleV = vsys::cAtof(f[10]);
    l.repeatU = vsys::cAtof(f[11]);
    l.repeatV = vsys::cAtof(f[12]);
    l.originU = vsys::cAtof(f[13]);
    l.originV = vsys::cAtof(f[14]);
    return l;
}

std::optional<VlxLayerLine> ParseVlxLayerLine(std::string_view line)
{
    std::vector<std::string> f;
    SplitLine(line, f, kVlxSeparator);
    if (f.size() != static_cast<size_t>(kVlxLayerFields))
        return std::nullopt;
    VlxLayerLine l;
    l.name = f[0];
    l.lineType = vsys::cAtoi(f[1]);
    l.color = vsys::cAtoi(f[2]);
    l.width = vsys::cAtof(f[3]);
    return l;
}

std::string JoinVlxList(const std::vector<std::string>& lines)
{
    size_t size = 0;
    // The 2 is for the CR LF added to each line below.
    for (const std::string& l : lines)
        size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> SplitVlxList(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // npos + 1 would wrap to 0 and restart the scan, so an unended last line moves on to
        // text.size() instead.
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // "a\r\n\r\nb" gives "a" and "b": the middle line is empty once its CR is gone. Empty
        // strings passed to JoinVlxList therefore do not come back.
        if (!line.empty())
            out.emplace_back(line);
        start = next;
    }
    return out;
}

} // namespace velum
