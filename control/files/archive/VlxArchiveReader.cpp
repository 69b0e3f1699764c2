/*
 * Reads an archive into layer lines and entities that each carry their shape. Both lists are read
 * first; then each entity line is matched to a BREP member by its identifier and its rank among
 * the lines sharing it, and that member's text becomes the shape. A failure in a list ends the
 * reading, while one in a member costs only its entity. The result is built aside and handed over
 * last, so a caller that gets false holds empty content.
 */
#include "control/files/archive/VlxArchiveReader.h"

#include "control/files/archive/VlxBrep.h"
#include "platform/runtime/CNumbers.h"

#include <cstdio>
#include <unordered_map>

namespace {

using velum::VlxEntityLine;

// The text of the last member with the name; `present` false when none.
bool readList(vsys::ZipReader& zip, const char* name, std::string& text, bool& present)
{
    text.clear();
    const std::vector<size_t> at = zip.find(name);
    present = !at.empty();
    // A missing list returns true as well; false means a list that is there but cannot be read.
    return !present || zip.read(at.back(), text);
}

} // namespace

bool ReadVlxArchive(const std::string& nativePath, VlxArchiveContent& content, const vsys::ZipLimits& limits)
{
    content = VlxArchiveContent();
    vsys::ZipReader zip;
    if (!zip.open(nativePath, limits))
        return false;
    std::string layerText, entityText;
    bool hasLayers = false, hasEntities = false;
    if (!readList(zip, "layer.lst", layerText, hasLayers) || !readList(zip, "solidid.lst", entityText, hasEntities)) {
        std::fprintf(stderr, "Velum: archive %s: %s\n", nativePath.c_str(), zip.error().c_str());
        return false;
    }
    if (!hasLayers && !hasEntities)
        return false;

    VlxArchiveContent out;
    for (const std::string& l : velum::SplitVlxList(layerText))
        if (std::optional<velum::VlxLayerLine> line = velum::ParseVlxLayerLine(l))
            out.layers.push_back(std::move(*line));

    const std::vector<std::string> entityLines = velum::SplitVlxList(entityText);
    std::vector<VlxEntityLine> lines;
    lines.reserve(entityLines.size());
    for (const std::string& l : entityLines)
        if (std::optional<VlxEntityLine> line = velum::ParseVlxEntityLine(l))
            lines.push_back(std::move(*line));

    // Lines per identifier, to pair the k-th line with the right member.
    std::unordered_map<int32_t, size_t> lineCount;
    for (const VlxEntityLine& l : lines)
        ++lineCount[l.identifier];
    std::unordered_map<int32_t, size_t> seen;

    std::string text;
    std::string skipped;
    for (VlxEntityLine& line : lines) {
        // The rank advances even if the member then proves unreadable, so the next line of this
        // identifier keeps its own member.
        const size_t k = seen[line.identifier]++;
        const std::vector<size_t> members = zip.find(vsys::cfmt("%d.brep", line.identifier));
        const size_t n = lineCount[line.identifier];
        // With fewer lines than members, later members replace earlier ones.
        const size_t skip = members.size() > n ? members.size() - n : 0;
        // With identifier 7 on two lines and three members "7.brep", skip is 1: k = 0 takes
        // members[1] and k = 1 takes members[2]. With a single member, skip is 0 and the second
        // line gets none.
        if (skip + k >= members.size())
            continue;
        // A member that cannot be read, or reads only in part, makes no
        // entity; the others still load.
        const size_t member = members[skip + k];
        TopoDS_Shape shape;
        // The shape stays null when the read fails, so the test below covers both failures.
        if (zip.read(member, text))
            shape = velum::ShapeFromBrepMember(text);
        if (shape.IsNull()) {
            skipped += (skipped.empty() ? "" : ", ") + zip.members()[member].name;
            continue;
        }
        out.entities.push_back({std::move(line), std::move(shape)});
    }
    if (!skipped.empty())
        std::fprintf(
            stderr, "Velum: archive %s: members skipped, not readable: %s\n", nativePath.c_str(), skipped.c_str());
    content = std::move(out);
    return true;
}
