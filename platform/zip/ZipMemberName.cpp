/*
 * Judges a member name by its bytes alone, without touching the file system.
 */
#include "platform/zip/ZipMemberName.h"

namespace vsys {

bool isPlainMemberName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 4 keeps the NUL in the searched set.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

} // namespace vsys
