/*
 * Creates an empty temporary file in the constructor, lets a writer fill it by name, and moves it
 * over the target in commit(). An empty m_temp marks a failed start, and m_committed decides
 * whether the destructor deletes the file.
 */
#include "control/files/exchange/ReplacingFile.h"

#include "platform/files/Paths.h"
#include "platform/files/SaveTarget.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velum {

ReplacingFile::ReplacingFile(const std::string& target) : m_target(target)
{
    // The temporary file goes beside the file the save reaches (a link's
    // target), and a target the rule refuses gets none.
    const vsys::SaveTarget place = vsys::saveTargetOf(target);
    const std::string name = vsys::fileNamePart(target);
    if (name.empty() || place.kind == vsys::SaveTarget::Kind::Refused)
        return;
    const size_t dot = name.rfind('.');
    const std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot);
    // For a target named part.step the suffix is .step and the pattern ends in
    // .part.step-XXXXXX.step; mkstemps needs the suffix length to find the X's before it.
    std::string pattern = vsys::directoryPart(place.path) + "." + name + "-XXXXXX" + suffix;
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
    const vsys::SaveTarget place = vsys::saveTargetOf(m_target);
    // mkstemps makes the file private to its owner, so the mode is set here, before fsync, which
    // then flushes it too.
    const bool synced = place.kind != vsys::SaveTarget::Kind::Refused && fchmod(fd, place.mode) == 0 && fsync(fd) == 0;
    close(fd);
    std::string error;
    if (!synced || !vsys::putSavedFile(m_temp, m_target, error))
        return false;
    // Set after the move succeeded, so a failed commit still leaves the file to the destructor.
    m_committed = true;
    return true;
}

} // namespace velum
