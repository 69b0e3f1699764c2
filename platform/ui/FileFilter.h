#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vsys {

struct FileFilter {
    std::string label;                 // shown as given
    std::vector<std::string> patterns; // blanks trimmed, never empty
};

// Parses "Text (*.txt)|*.txt|All (*.*)|*.*||": label and pattern list in
// pairs, patterns separated by ';', "||" (or the end) closes the list. A
// label without patterns, or whose patterns are all blank, is dropped.
std::vector<FileFilter> parseFileFilter(std::string_view mfcFilter);

// Wildcard match ('*', '?') ignoring ASCII case, as file names compare on
// the reference platform; "*.*" matches every name, also one without a dot.
bool matchFilePattern(std::string_view pattern, std::string_view fileName);
bool matchFileFilter(const FileFilter& filter, std::string_view fileName);

// The filter as a Qt name filter: the label verbatim when its last
// parenthesis already lists the same patterns, else with them appended.
std::string qtNameFilter(const FileFilter& filter);

// Appends ".ext" when the file name (after the last '/' or '\') has no dot;
// an empty or wildcard extension leaves the path as it is.
std::string applyDefaultExtension(const std::string& path, std::string_view defaultExt);

} // namespace vsys
