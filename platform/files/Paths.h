#pragma once
#include <string>
#include <string_view>

namespace vsys {

// Folder of the running executable (not of a loaded module), with a trailing '/'.
std::string hostProgramFolder();

// A path from a host, an archive or a DXF file: '\' and '/' both separate; a
// leading drive "c:\" or "c:/" (any letter, any case) maps to the folder
// VELUM_DRIVE_<LETTER>, default $XDG_DATA_HOME/velum/<letter>. Nothing else
// is rewritten.
std::string nativePath(std::string_view path);

// The folder a drive letter maps to, without a trailing '/'.
std::string driveFolder(char letter);

// The part after the last separator ('\' or '/'); the whole text when none.
std::string fileNamePart(std::string_view path);
// The part up to and including the last separator; empty when none.
std::string directoryPart(std::string_view path);

// True for an existing regular file that can be opened for reading.
bool fileReadable(const std::string& path);

} // namespace vsys
