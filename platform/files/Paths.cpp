/*
 * Turns paths with drive letters and backslashes into native ones, splits paths and tests files.
 * nativePath replaces a drive prefix with the folder that driveFolder takes from the environment,
 * with homeDataFolder behind it as the default. Splitting works on the text alone and accepts both
 * separators.
 */
#include "platform/files/Paths.h"

#include "platform/runtime/AsciiCase.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsys {

namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string homeDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}
} // namespace

std::string hostProgramFolder()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

std::string driveFolder(char letter)
{
    char upper = asciiUpper(letter);
    std::string var = std::string("VELUM_DRIVE_") + upper;
    const char* v = std::getenv(var.c_str());
    std::string folder = (v && *v) ? v : homeDataFolder() + "/velum/" + asciiLower(letter);
    // nativePath appends the rest of the path with its own leading separator, so trailing slashes
    // go; a lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string nativePath(std::string_view path)
{
    std::string out;
    size_t i = 0;
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && isSeparator(path[2])) {
        out = driveFolder(path[0]);
        // Resuming at index 2 keeps the separator after the colon: with VELUM_DRIVE_C=/data,
        // "c:\a\b" becomes "/data/a/b". A path such as "c:a" has no separator there and is not
        // mapped.
        i = 2;
    }
    out.reserve(out.size() + path.size());
    for (; i < path.size(); ++i)
        out.push_back(path[i] == '\\' ? '/' : path[i]);
    return out;
}

std::string fileNamePart(std::string_view path)
{
    size_t pos = path.find_last_of("\\/");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string directoryPart(std::string_view path)
{
    size_t pos = path.find_last_of("\\/");
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

bool fileReadable(const std::string& path)
{
    if (path.empty())
        return false;
    // Without O_NONBLOCK a FIFO that no one writes would hold the call forever.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    // A directory can also be opened read-only, so the type is checked, on the descriptor already
    // open.
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular;
}

} // namespace vsys
