#pragma once
// An independent count over the raw group structure of a DXF file: lines are
// paired (code, value), codes trimmed, sections and tables tracked by their
// 0/SECTION, 0/TABLE, 0/ENDTAB and 0/ENDSEC groups. It shares no code with the
// reader, so the two can be compared.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct DxfRawCount {
    std::vector<std::string> layers;     // 2 of every 0/LAYER in the LAYER table
    std::map<std::string, int> entities; // 0/<name> inside ENTITIES
    long lwVertices = 0;                 // groups 10 inside LWPOLYLINE entities
    double lineChecksum = 0.0;           // x1 + y2 over every LINE (last value wins)
};

inline std::vector<std::string> dxfRawLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty())
        lines.push_back(cur);
    return lines;
}

inline double dxfRawNumber(const std::string& s)
{
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0.0;
    if (s[i] == '+')
        ++i;
    double v = 0.0;
    std::from_chars(s.data() + i, s.data() + s.size(), v);
    return v;
}

inline DxfRawCount dxfRawCount(const std::string& text)
{
    DxfRawCount out;
    const std::vector<std::string> lines = dxfRawLines(text);
    std::string section, table, entity;
    double x1 = 0, y2 = 0;
    bool inLayerEntry = false;
    auto endEntity = [&]() {
        if (entity == "LINE")
            out.lineChecksum += x1 + y2;
        entity.clear();
        x1 = y2 = 0;
    };
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        const std::string& value = lines[i + 1];
        if (code == 0) {
            endEntity();
            inLayerEntry = false;
            if (value == "SECTION" && i + 3 < lines.size()) {
                section = lines[i + 3];
                i += 2;
                continue;
            }
            if (value == "ENDSEC") {
                section.clear();
                table.clear();
                continue;
            }
            if (section == "TABLES") {
                if (value == "TABLE" && i + 3 < lines.size()) {
                    table = lines[i + 3];
                    i += 2;
                } else if (value == "ENDTAB") {
                    table.clear();
                } else if (table == "LAYER" && value == "LAYER") {
                    inLayerEntry = true;
                    out.layers.emplace_back();
                }
            } else if (section == "ENTITIES") {
                ++out.entities[value];
                entity = value;
            }
            continue;
        }
        if (inLayerEntry && code == 2)
            out.layers.back() = value;
        if (entity == "LWPOLYLINE" && code == 10)
            ++out.lwVertices;
        if (entity == "LINE" && code == 10)
            x1 = dxfRawNumber(value);
        if (entity == "LINE" && code == 21)
            y2 = dxfRawNumber(value);
    }
    endEntity();
    return out;
}

inline std::string dxfReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The .dxf files of Debian's librecad-data, from dpkg's own file list.
inline std::vector<std::string> librecadDxfFiles()
{
    std::vector<std::string> files;
    std::ifstream list("/var/lib/dpkg/info/librecad-data.list");
    std::string line;
    while (std::getline(list, line)) {
        if (line.size() > 4) {
            std::string ext = line.substr(line.size() - 4);
            for (char& c : ext)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (ext == ".dxf")
                files.push_back(line);
        }
    }
    return files;
}
