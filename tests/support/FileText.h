/*
 * Both functions move bytes unchanged through binary-mode streams, and neither reports an error: a
 * path that cannot be opened for reading gives empty text.
 */
#pragma once
// Whole-file reads and writes for fixtures.
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace testsupport
