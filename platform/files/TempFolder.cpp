/*
 * Makes uniquely named temporary folders and files, and deletes folder trees. A TempFolder that
 * could not be created keeps an empty path, which ok() reports and the destructor checks before it
 * calls removeTree.
 */
#include "platform/files/TempFolder.h"

#include <cstdlib>
#include <ftw.h>
#include <unistd.h>
#include <vector>

namespace vsys {

std::string tempRoot()
{
    const char* t = std::getenv("TMPDIR");
    std::string root = (t && *t) ? t : "/tmp";
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = tempRoot() + "/" + prefix + "XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()))
        path_ = buf.data();
}

TempFolder::~TempFolder()
{
    if (!path_.empty())
        removeTree(path_);
}

std::string makeTempFile(const std::string& folder, const std::string& prefix)
{
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd < 0)
        return {};
    close(fd);
    return buf.data();
}

namespace {
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path) == 0 ? 0 : -1; }
} // namespace

// FTW_DEPTH visits contents before their folder, which must be empty to be removed. The first
// failed removal stops the walk and gives false.
bool removeTree(const std::string& path) { return nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0; }

} // namespace vsys
