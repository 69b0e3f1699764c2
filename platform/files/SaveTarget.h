#pragma once
// The one rule every saver follows for what it finds at the path it saves to.
// A save writes a complete file beside the target first; how that file then
// takes the target's place depends on what the target is:
// - nothing: the new file is renamed into place;
// - a regular file with one name: replaced by rename, keeping its permissions;
// - a symbolic link (or a chain of them) to a regular file: that file is the
//   target, as above; the link stays a link;
// - a regular file with more than one name (hard links): the new content is
//   copied into the file itself, so that every name sees it. Its disk space
//   is reserved before the first byte changes, so only a failing disk or a
//   crash during the copy can leave it part written;
// - anything else (a device, FIFO, socket or folder, a link that leads to
//   one of these or nowhere): refused and left as it is; it is never opened,
//   so a FIFO without a reader cannot make a save wait.
#include <string>
#include <sys/types.h>

namespace vsys {

struct SaveTarget {
    enum class Kind { Refused, Rename, InPlace };
    Kind kind = Kind::Refused;
    std::string path; // the file the save goes to: a link's final target
    mode_t mode = 0;  // permissions of the saved file
    std::string why;  // why a target is refused
};

// What the rule makes of a native path now.
SaveTarget saveTargetOf(const std::string& path);

// Puts the complete file `temp` (in the target's folder) in the place of
// `path` by the rule, looking at the target again; `temp` is gone after a
// copy in place and stays for the caller after a failure. False, the target
// untouched, when the target is refused or a step fails (`error` says which).
bool putSavedFile(const std::string& temp, const std::string& path, std::string& error);

} // namespace vsys
