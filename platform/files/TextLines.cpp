/*
 * Writes and reads whole text files as vectors of lines. Both functions use binary mode and handle
 * the line ends themselves.
 */
#include "platform/files/TextLines.h"

#include <cstdio>

namespace vsys {

bool writeTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = true;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fwrite("\r\n", 1, 2, f) != 2) {
            ok = false;
            break;
        }
    }
    // fclose writes out what is still buffered, so an error such as a full disk may show only
    // here.
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

bool readTextLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string current;
    // True while text has followed the last LF: "a\nb" gives two lines, "a\n" just one.
    bool pending = false;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            char c = buf[i];
            if (c == '\n') {
                // One CR before the LF is dropped; a CR elsewhere stays in the line.
                if (!current.empty() && current.back() == '\r')
                    current.pop_back();
                lines.push_back(std::move(current));
                current.clear();
                pending = false;
            } else {
                current.push_back(c);
                pending = true;
            }
        }
    }
    // The error flag must be read before fclose ends the stream; lines read before an error stay
    // in `lines`.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (pending) {
        if (!current.empty() && current.back() == '\r')
            current.pop_back();
        lines.push_back(std::move(current));
    }
    return ok;
}

} // namespace vsys
