/*
 * Gives scripts a message box, files beside the program and paths on a drive letter. drivePath
 * makes the drive's folder first and then leaves the mapping to nativePath.
 */
#include "platform/forms/FormServices.h"

#include "platform/files/Paths.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <cerrno>
#include <sys/stat.h>

namespace vsys {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// mkdir -p; folders made here are private to the user.
void makeFolders(const std::string& folder)
{
    // Starting at 1 skips a leading "/": "/a/b" makes "/a", then "/a/b".
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == '/') {
            std::string part = folder.substr(0, pos);
            // Any failure but an existing entry ends the work silently; drivePath returns its path
            // regardless.
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return;
        }
    }
}

} // namespace

void msgBoxOk(const std::string& text, const std::string& caption)
{
    ModalService::messageBox(nullptr, text, caption, MB_OK);
}

std::string programFile(const std::string& name)
{
    // hostProgramFolder() ends with the separator already.
    return hostProgramFolder() + name;
}

std::string drivePath(std::string_view path)
{
    // Only the drive's own folder is made: for "c:\a\b.txt" the folder "a" must already exist.
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        makeFolders(driveFolder(path[0]));
    return nativePath(path);
}

} // namespace vsys
