#pragma once
// A file written beside its target and put in its place only when complete:
// the temporary file lies in the target's folder (so the final rename cannot
// cross file systems) and keeps the target's extension (writers that choose a
// format by extension see the right one). Until commit() the target is not
// touched; a writer that fails half way leaves no trace. What the target may
// be, and how the file takes its place, is the savers' one rule
// (platform/files/SaveTarget.h).
#include <string>

namespace velum {

class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when no temporary file could be made (a missing or read-only
    // folder) or the rule refuses the target (a device, FIFO, folder ...).
    bool ok() const { return !m_temp.empty(); }
    // Where the writer writes.
    const std::string& path() const { return m_temp; }
    // Flushes the written file to disk, gives it the target's permissions (an
    // existing file's, else those a new file gets) and puts it in place by the
    // rule. False, the target unchanged, when any step fails (the target a
    // folder, for one) or the writer left no file.
    bool commit();

private:
    std::string m_target;
    std::string m_temp;
    bool m_committed = false;
};

} // namespace velum
