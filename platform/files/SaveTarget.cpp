#include "platform/files/SaveTarget.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsys {
namespace {

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

const char* kindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

void syncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

bool writeAllAt(int fd, const char* data, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

// The bytes of `temp` written over the file `path` from its start, the file
// then cut to their length and synced.
bool copyInto(const std::string& temp, const std::string& path, std::string& error)
{
    const int in = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = "cannot read " + temp + ": " + std::strerror(errno);
        return false;
    }
    // The path was looked at just before; should something else have been put
    // there since, O_NONBLOCK keeps a FIFO from blocking and the check after
    // opening keeps anything but a regular file from being written.
    const int out = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat target { };
    struct stat source { };
    if (out < 0 || fstat(out, &target) != 0 || !S_ISREG(target.st_mode) || fstat(in, &source) != 0) {
        error = "cannot open " + path + " for writing" + (out < 0 ? std::string(": ") + std::strerror(errno) : "");
        if (out >= 0)
            close(out);
        close(in);
        return false;
    }
    const off_t size = source.st_size;
    // Space for the whole content before any of it changes (where the file
    // system can reserve it; the file's size stays as it is).
    if (size > 0 && fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        error = "no space for " + path + ": " + std::strerror(errno);
        close(out);
        close(in);
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    off_t at = 0;
    while (ok && at < size) {
        const ssize_t n = pread(in, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0 && writeAllAt(out, buf, static_cast<size_t>(n), at);
        at += n > 0 ? n : 0;
    }
    ok = ok && ftruncate(out, size) == 0 && fsync(out) == 0;
    if (!ok)
        error = "cannot write " + path + ": " + std::strerror(errno);
    ok = close(out) == 0 && ok;
    close(in);
    return ok;
}

} // namespace

SaveTarget saveTargetOf(const std::string& path)
{
    SaveTarget t;
    struct stat st { };
    if (path.empty()) {
        t.why = "no path";
        return t;
    }
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            t.why = path + ": " + std::strerror(errno);
            return t;
        }
        t.kind = SaveTarget::Kind::Rename;
        t.path = path;
        t.mode = newFileMode();
        return t;
    }
    t.path = path;
    if (S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (!realpath(path.c_str(), buf) || lstat(buf, &st) != 0) {
            t.why = path + " is a link that leads to no file";
            return t;
        }
        t.path = buf;
    }
    if (!S_ISREG(st.st_mode)) {
        t.why = t.path + " is " + kindName(st.st_mode);
        return t;
    }
    t.kind = st.st_nlink > 1 ? SaveTarget::Kind::InPlace : SaveTarget::Kind::Rename;
    t.mode = st.st_mode & 07777;
    return t;
}

bool putSavedFile(const std::string& temp, const std::string& path, std::string& error)
{
    const SaveTarget target = saveTargetOf(path);
    switch (target.kind) {
    case SaveTarget::Kind::Refused: error = "refused: " + target.why; return false;
    case SaveTarget::Kind::Rename:
        if (std::rename(temp.c_str(), target.path.c_str()) != 0) {
            error = "cannot put the file at " + target.path + ": " + std::strerror(errno);
            return false;
        }
        // The rename itself reaches the disk with the folder.
        syncFolderOf(target.path);
        return true;
    case SaveTarget::Kind::InPlace:
        if (!copyInto(temp, target.path, error))
            return false;
        unlink(temp.c_str());
        return true;
    }
    return false;
}

} // namespace vsys
