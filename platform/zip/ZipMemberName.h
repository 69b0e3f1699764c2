#pragma once
// Member names of the native archive: plain file names only.
#include <string_view>

namespace vsys {

// True for a name with no folder part: not empty, not "." or "..", and without
// '/', '\', ':' (a drive) or a NUL byte.
bool isPlainMemberName(std::string_view name);

} // namespace vsys
