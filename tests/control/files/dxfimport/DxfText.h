/*
 * Builds a DXF file as text and puts it in a temporary folder for an importer to read. The content
 * stays a flat list of groups until the end: dxfFile wraps the layer table and the entities with
 * section, joins them, adds the EOF group and has text write it out. The caller then passes that
 * string to write and gets back the path to import. Values go in as given, without a check.
 */
#pragma once
// Small DXF files written by the tests: groups given as (code, value) pairs.
#include "platform/files/TempFolder.h"

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

using Groups = std::vector<std::pair<int, std::string>>;

inline std::string text(const Groups& groups)
{
    std::string s;
    // A group takes two lines, the code and then the value: (62, "1") becomes "62\n1\n".
    for (const auto& [code, value] : groups)
        s += std::to_string(code) + "\n" + value + "\n";
    return s;
}

inline Groups section(const char* name, const Groups& body)
{
    Groups g = {{0, "SECTION"}, {2, name}};
    g.insert(g.end(), body.begin(), body.end());
    g.push_back({0, "ENDSEC"});
    return g;
}

inline Groups layerTable(std::initializer_list<std::pair<std::string, int>> layers)
{
    // Group 70 of the table gives the number of layers that follow.
    Groups g = {{0, "TABLE"}, {2, "LAYER"}, {70, std::to_string(layers.size())}};
    for (const auto& [name, colour] : layers) {
        Groups entry = {{0, "LAYER"}, {2, name}, {70, "0"}, {62, std::to_string(colour)}, {6, "CONTINUOUS"}};
        g.insert(g.end(), entry.begin(), entry.end());
    }
    g.push_back({0, "ENDTAB"});
    return g;
}

// A file with a LAYER table and the entities given, each a list of groups starting at 0/<kind>.
inline std::string dxfFile(
    std::initializer_list<std::pair<std::string, int>> layers, const std::vector<Groups>& entities)
{
    Groups all = section("TABLES", layerTable(layers));
    Groups body;
    for (const Groups& e : entities)
        body.insert(body.end(), e.begin(), e.end());
    Groups ents = section("ENTITIES", body);
    all.insert(all.end(), ents.begin(), ents.end());
    all.push_back({0, "EOF"});
    return text(all);
}

inline std::string write(const vsys::TempFolder& dir, const std::string& name, const std::string& content)
{
    const std::string path = dir.path() + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned. Binary mode keeps the line ends as built.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace dxftest
