/*
 * Turns lists of (code, value) pairs into DXF text, writes the bytes to a file in a temporary
 * folder of their own and opens that file with the reader. DxfFixture joins these steps and holds
 * the folder, the path and the reader for the length of a test. dxfReadAllGroups goes the other
 * way, from an open reader back to a list of pairs.
 */
#pragma once
// Small fixtures: DXF text from a list of groups, written to a private temp folder.
#include "control/dxf/DxfReader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using DxfGroups = std::vector<std::pair<int, std::string>>;

inline std::string dxfText(const DxfGroups& groups, const std::string& eol = "\n")
{
    std::string s;
    for (const auto& g : groups)
        s += std::to_string(g.first) + eol + g.second + eol;
    return s;
}

class DxfTempDir {
public:
    DxfTempDir()
    {
        // An unset TMPDIR and an empty one both fall back to /tmp.
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velum-dxf-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
        // NUL.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()))
            path_ = buf.data();
    }
    ~DxfTempDir()
    {
        // rmdir removes only an empty folder, so the files go first. A file that was neither
        // written nor adopted here would keep the folder in place.
        for (const auto& f : files_)
            std::remove(f.c_str());
        if (!path_.empty())
            rmdir(path_.c_str());
    }
    const std::string& path() const { return path_; }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string p = path_ + "/" + name;
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        files_.push_back(p);
        return p;
    }
    // Registers a file made elsewhere for removal.
    std::string adopt(const std::string& name)
    {
        std::string p = path_ + "/" + name;
        files_.push_back(p);
        return p;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

struct DxfReaderCloser {
    void operator()(CDxfGroupReader* r) const { DxfClose(r); }
};
using DxfReaderPtr = std::unique_ptr<CDxfGroupReader, DxfReaderCloser>;

// Opens a file holding exactly these bytes.
class DxfFixture {
public:
    explicit DxfFixture(const std::string& bytes, const std::string& name = "fixture.dxf")
    {
        path_ = dir_.write(name, bytes);
        reader_.reset(DxfOpen(path_.c_str()));
    }
    CDxfGroupReader* reader() const { return reader_.get(); }
    const std::string& path() const { return path_; }

private:
    // Members are destroyed in reverse order: the reader is closed first, and the folder with its
    // file goes last.
    DxfTempDir dir_;
    std::string path_;
    DxfReaderPtr reader_;
};

// Reads every group up to the end of the data.
inline DxfGroups dxfReadAllGroups(CDxfGroupReader* r)
{
    DxfGroups out;
    char value[CDxfGroupReader::kValueCapacity];
    while (!r->atEnd()) {
        int32_t code = -1;
        DxfReadGroup(r, code, value);
        out.emplace_back(code, value);
    }
    return out;
}
