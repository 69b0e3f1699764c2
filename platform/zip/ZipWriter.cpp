#include "platform/zip/ZipWriter.h"

#include "platform/zip/ZipMemberName.h"

#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vsys {

namespace {

// The archive file's handle for minizip: opened by us (mkstemp), completed,
// flushed and synced to disk on close so that a failed close is seen before
// the rename.
struct OpenedFile {
    FILE* file = nullptr;
    uint64_t members = 0;
};

void put(std::string& out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t get(const unsigned char* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// minizip 1.1 counts 65,535 or more members as 0xFFFF in the end record but
// adds the Zip64 end record (where the real count goes) only for archives past
// 4 GB; readers then miss the directory. The missing records go in before the
// end record. True when nothing needed doing or the records were written.
bool completeZip64End(FILE* f, uint64_t members)
{
    if (members < 0xffff)
        return true;
    unsigned char end[22];
    if (std::fseek(f, -22, SEEK_END) != 0 || std::fread(end, 1, sizeof end, f) != sizeof end ||
        get(end, 4) != 0x06054b50u)
        return false;
    const uint64_t cdSize = get(end + 12, 4), cdOffset = get(end + 16, 4);
    if (cdOffset == 0xffffffffu)
        return true; // minizip wrote the Zip64 records itself
    const uint64_t recordAt = cdOffset + cdSize;
    std::string tail;
    put(tail, 0x06064b50u, 4);
    put(tail, 44, 8);
    put(tail, 45, 2);
    put(tail, 45, 2);
    put(tail, 0, 4);
    put(tail, 0, 4);
    put(tail, members, 8);
    put(tail, members, 8);
    put(tail, cdSize, 8);
    put(tail, cdOffset, 8);
    put(tail, 0x07064b50u, 4);
    put(tail, 0, 4);
    put(tail, recordAt, 8);
    put(tail, 1, 4);
    put(tail, 0x06054b50u, 4);
    put(tail, 0, 2);
    put(tail, 0, 2);
    put(tail, 0xffff, 2);
    put(tail, 0xffff, 2);
    put(tail, cdSize, 4);
    put(tail, cdOffset, 4);
    put(tail, 0, 2);
    return std::fseek(f, static_cast<long>(recordAt), SEEK_SET) == 0 &&
        std::fwrite(tail.data(), 1, tail.size(), f) == tail.size() && std::ftell(f) == static_cast<long>(recordAt + tail.size());
}

voidpf ZCALLBACK openOpened(voidpf opaque, const void*, int)
{
    return static_cast<OpenedFile*>(opaque)->file;
}

int ZCALLBACK closeOpened(voidpf opaque, voidpf stream)
{
    FILE* f = static_cast<FILE*>(stream);
    OpenedFile* opened = static_cast<OpenedFile*>(opaque);
    bool ok = completeZip64End(f, opened->members);
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    opened->file = nullptr;
    return ok ? 0 : -1;
}

mode_t newFileMode(const std::string& target)
{
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string resolvedTarget(const std::string& target)
{
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return target;
    char buf[PATH_MAX];
    return realpath(target.c_str(), buf) ? std::string(buf) : target;
}

tm_zip nowForZip()
{
    std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    tm_zip z {};
    z.tm_sec = static_cast<uInt>(local.tm_sec);
    z.tm_min = static_cast<uInt>(local.tm_min);
    z.tm_hour = static_cast<uInt>(local.tm_hour);
    z.tm_mday = static_cast<uInt>(local.tm_mday);
    z.tm_mon = static_cast<uInt>(local.tm_mon);
    z.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return z;
}

} // namespace

struct ZipWriter::State {
    std::string target;
    std::string temp;
    OpenedFile opened;
    zipFile zip = nullptr;
    bool failed = false;
    bool committed = false;
    std::string error;
    tm_zip date {};

    void fail(const std::string& what)
    {
        if (!failed)
            error = what;
        failed = true;
    }
};

ZipWriter::ZipWriter(const std::string& target) : s_(new State)
{
    s_->target = resolvedTarget(target);
    s_->date = nowForZip();
    const size_t slash = s_->target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : s_->target.substr(0, slash);
    std::string name = slash == std::string::npos ? s_->target : s_->target.substr(slash + 1);
    if (name.size() > 200)
        name.resize(200);
    std::string pattern = (folder.empty() ? std::string() : folder) + "/." + name + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        s_->fail("cannot create a file beside " + s_->target + ": " + std::strerror(errno));
        return;
    }
    s_->temp = buf.data();
    fchmod(fd, newFileMode(s_->target));
    s_->opened.file = fdopen(fd, "w+b");
    if (!s_->opened.file) {
        close(fd);
        s_->fail("cannot open " + s_->temp);
        return;
    }
    zlib_filefunc64_def funcs;
    fill_fopen64_filefunc(&funcs);
    funcs.zopen64_file = openOpened;
    funcs.zclose_file = closeOpened;
    funcs.opaque = &s_->opened;
    s_->zip = zipOpen2_64(s_->temp.c_str(), APPEND_STATUS_CREATE, nullptr, &funcs);
    if (!s_->zip)
        s_->fail("cannot start the archive " + s_->temp);
}

ZipWriter::~ZipWriter()
{
    if (s_->zip)
        zipClose(s_->zip, nullptr);
    if (s_->opened.file)
        std::fclose(s_->opened.file);
    if (!s_->committed && !s_->temp.empty())
        unlink(s_->temp.c_str());
}

bool ZipWriter::ok() const { return s_->zip && !s_->failed; }

const std::string& ZipWriter::error() const { return s_->error; }

bool ZipWriter::addMember(std::string_view name, const void* data, size_t size)
{
    if (!ok())
        return false;
    if (!isPlainMemberName(name)) {
        s_->error = "not a plain member name";
        return false;
    }
    const std::string member(name);
    zip_fileinfo info {};
    info.tmz_date = s_->date;
    const int zip64 = size >= 0xffffffffu ? 1 : 0;
    if (zipOpenNewFileInZip64(s_->zip, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
            kZipDeflateLevel, zip64) != ZIP_OK) {
        s_->fail("cannot add member " + member);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool written = true;
    while (left > 0 && written) {
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        written = zipWriteInFileInZip(s_->zip, p, chunk) == ZIP_OK;
        p += chunk;
        left -= chunk;
    }
    const bool closed = zipCloseFileInZip(s_->zip) == ZIP_OK;
    if (!written || !closed) {
        s_->fail("cannot write member " + member);
        return false;
    }
    ++s_->opened.members;
    return true;
}

bool ZipWriter::commit()
{
    if (!ok()) {
        if (!s_->temp.empty() && !s_->committed)
            unlink(s_->temp.c_str());
        return false;
    }
    const int closed = zipClose(s_->zip, nullptr);
    s_->zip = nullptr;
    if (closed != ZIP_OK || s_->opened.file) {
        s_->fail("cannot finish the archive " + s_->temp);
        unlink(s_->temp.c_str());
        return false;
    }
    if (std::rename(s_->temp.c_str(), s_->target.c_str()) != 0) {
        s_->fail("cannot put the archive at " + s_->target + ": " + std::strerror(errno));
        unlink(s_->temp.c_str());
        return false;
    }
    s_->committed = true;
    // The rename itself reaches the disk with the folder.
    const size_t slash = s_->target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : s_->target.substr(0, slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

} // namespace vsys
