#pragma once
// One large real-world DXF file for the benchmarks: the ENTITIES sections of
// the 300 largest librecad-data files joined into one (about 12 MB), made in a
// private folder and removed at exit.
#include "tests/control/dxf/DxfRawCount.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace dxfbench {

// The group lines between 2/ENTITIES and its 0/ENDSEC, line ends as in the file.
std::string entitiesBody(const std::string& text)
{
    const std::vector<std::string> lines = dxfRawLines(text);
    std::string out;
    bool inside = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        if (!inside) {
            if (code == 0 && lines[i + 1] == "SECTION" && i + 3 < lines.size() && lines[i + 3] == "ENTITIES") {
                inside = true;
                i += 2;
            }
            continue;
        }
        if (code == 0 && lines[i + 1] == "ENDSEC")
            break;
        out += lines[i] + "\r\n" + lines[i + 1] + "\r\n";
    }
    return out;
}

class LargeDxf {
public:
    LargeDxf()
    {
        const std::vector<std::string> files = librecadDxfFiles();
        if (files.empty())
            return;
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velum-dxf-bench-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            return;
        dir_ = buf.data();
        path_ = dir_ + "/large.dxf";
        // The 300 largest entity sections of the package, about 11 MB.
        std::vector<std::string> bodies;
        for (const std::string& file : files)
            bodies.push_back(entitiesBody(dxfReadFileBytes(file)));
        std::sort(bodies.begin(), bodies.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        bodies.resize(std::min<size_t>(bodies.size(), 300));
        std::ofstream out(path_, std::ios::binary);
        out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
        for (const std::string& body : bodies)
            out << body;
        out << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
        out.close();
        size_ = static_cast<int64_t>(dxfReadFileBytes(path_).size());
    }
    ~LargeDxf()
    {
        if (!path_.empty())
            std::remove(path_.c_str());
        if (!dir_.empty())
            rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }
    int64_t size() const { return size_; }

private:
    std::string dir_;
    std::string path_;
    int64_t size_ = 0;
};

const LargeDxf& largeDxf()
{
    static LargeDxf file;
    return file;
}

} // namespace dxfbench
