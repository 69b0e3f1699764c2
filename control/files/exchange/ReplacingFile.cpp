/*
 * Makes a uniquely named temporary file beside a target and renames it over the target on commit.
 * An empty m_temp marks a constructor that failed, which both commit() and the destructor test
 * first. Callers construct, check ok(), let the writer finish with path(), and then commit once.
 */
#include "control/files/exchange/ReplacingFile.h"

#include "platform/files/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velum {
namespace {

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
// ~022 = 0644.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target) : m_target(target)
{
    const std::string name = vsys::fileNamePart(target);
    if (name.empty())
        return;
    const size_t dot = name.rfind('.');
    const std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot);
    // For a file named part.stp the last part becomes .part.stp-XXXXXX.stp; mkstemps is told the
    // suffix length, 4, to find the X's in front of it.
    std::string pattern = vsys::directoryPart(target) + "." + name + "-XXXXXX" + suffix;
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemps(buf.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return;
    close(fd);
    m_temp.assign(buf.data());
}

ReplacingFile::~ReplacingFile()
{
    if (!m_temp.empty() && !m_committed)
        unlink(m_temp.c_str());
}

bool ReplacingFile::commit()
{
    if (m_temp.empty() || m_committed)
        return false;
    const int fd = open(m_temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkstemps creates files for their owner alone, so without a new mode the renamed file would
    // be closed to other users.
    struct stat st { };
    mode_t mode = newFileMode();
    if (stat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    // The data is synced before the rename, so the target's name is not given to contents still
    // waiting to be written.
    const bool synced = fchmod(fd, mode) == 0 && fsync(fd) == 0;
    close(fd);
    if (!synced || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}

} // namespace velum
