#pragma once
#include <string>
#include <vector>

namespace vsys {

// Writes each line followed by CR LF, as the reference platform's text mode does.
bool writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// Reads lines ended by CR LF or LF (a last line without an end counts too);
// the line ends are not kept. Empty lines are kept: callers that skip them do so.
bool readTextLines(const std::string& path, std::vector<std::string>& lines);

} // namespace vsys
