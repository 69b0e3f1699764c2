#include "platform/zip/ZipReader.h"

#include "platform/zip/ZipMemberName.h"

#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace vsys {

namespace {

struct OpenedFile {
    FILE* file = nullptr;
};

voidpf ZCALLBACK openOpened(voidpf opaque, const void*, int)
{
    return static_cast<OpenedFile*>(opaque)->file;
}

int ZCALLBACK closeOpened(voidpf opaque, voidpf stream)
{
    static_cast<OpenedFile*>(opaque)->file = nullptr;
    return std::fclose(static_cast<FILE*>(stream)) == 0 ? 0 : -1;
}

// A regular file opened for reading; without O_NONBLOCK a FIFO would block here.
FILE* openRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

struct Entry {
    unz64_file_pos pos {};
    uint32_t crc = 0;
};

} // namespace

struct ZipReader::State {
    OpenedFile opened;
    unzFile zip = nullptr;
    ZipLimits limits;
    std::vector<ZipMember> members;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<size_t>> byName; // plain names only
    uint64_t totalRead = 0;
    std::string error;

    void close()
    {
        if (zip)
            unzClose(zip);
        zip = nullptr;
        if (opened.file)
            std::fclose(opened.file);
        opened.file = nullptr;
        members.clear();
        entries.clear();
        byName.clear();
        totalRead = 0;
    }
};

ZipReader::ZipReader() : s_(new State) {}

ZipReader::~ZipReader() { s_->close(); }

const std::vector<ZipMember>& ZipReader::members() const { return s_->members; }

const std::string& ZipReader::error() const { return s_->error; }

bool ZipReader::open(const std::string& path, const ZipLimits& limits)
{
    s_->close();
    s_->limits = limits;
    s_->error.clear();
    s_->opened.file = openRegularFile(path);
    if (!s_->opened.file) {
        s_->error = "not a readable regular file";
        return false;
    }
    zlib_filefunc64_def funcs;
    fill_fopen64_filefunc(&funcs);
    funcs.zopen64_file = openOpened;
    funcs.zclose_file = closeOpened;
    funcs.opaque = &s_->opened;
    s_->zip = unzOpen2_64(path.c_str(), &funcs);
    if (!s_->zip) {
        // minizip has closed the file on its failure paths; make sure.
        if (s_->opened.file)
            std::fclose(s_->opened.file);
        s_->opened.file = nullptr;
        s_->error = "not a ZIP archive";
        return false;
    }
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(s_->zip, &global) != UNZ_OK) {
        s_->error = "unreadable central directory";
        s_->close();
        return false;
    }
    if (global.number_entry > limits.maxMembers) {
        s_->error = "too many members";
        s_->close();
        return false;
    }
    std::vector<char> name(65536 + 1);
    int rc = unzGoToFirstFile(s_->zip);
    while (rc == UNZ_OK) {
        if (s_->members.size() >= limits.maxMembers) {
            s_->error = "too many members";
            s_->close();
            return false;
        }
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(s_->zip, &info, name.data(), static_cast<uLong>(name.size() - 1), nullptr, 0,
                nullptr, 0) != UNZ_OK) {
            s_->error = "unreadable central directory entry";
            s_->close();
            return false;
        }
        ZipMember m;
        const size_t length = info.size_filename < name.size() - 1 ? info.size_filename : name.size() - 1;
        m.name.assign(name.data(), length);
        m.plainName = isPlainMemberName(m.name);
        m.size = info.uncompressed_size;
        m.compressedSize = info.compressed_size;
        m.method = static_cast<int>(info.compression_method);
        m.encrypted = (info.flag & 1u) != 0;
        Entry e;
        e.crc = static_cast<uint32_t>(info.crc);
        if (unzGetFilePos64(s_->zip, &e.pos) != UNZ_OK) {
            s_->error = "unreadable central directory entry";
            s_->close();
            return false;
        }
        if (m.plainName)
            s_->byName[m.name].push_back(s_->members.size());
        s_->members.push_back(std::move(m));
        s_->entries.push_back(e);
        rc = unzGoToNextFile(s_->zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        s_->error = "broken central directory";
        s_->close();
        return false;
    }
    return true;
}

std::vector<size_t> ZipReader::find(std::string_view name) const
{
    auto it = s_->byName.find(std::string(name));
    return it == s_->byName.end() ? std::vector<size_t>() : it->second;
}

bool ZipReader::read(size_t index, std::string& out)
{
    out.clear();
    if (!s_->zip || index >= s_->members.size()) {
        s_->error = "no such member";
        return false;
    }
    const ZipMember& m = s_->members[index];
    if (m.encrypted || (m.method != 0 && m.method != Z_DEFLATED)) {
        s_->error = "member " + m.name + ": unsupported method or encrypted";
        return false;
    }
    const uint64_t left = s_->limits.maxTotalSize > s_->totalRead ? s_->limits.maxTotalSize - s_->totalRead : 0;
    if (m.size > s_->limits.maxMemberSize || m.size > left) {
        s_->error = "member " + m.name + ": too large";
        return false;
    }
    if (unzGoToFilePos64(s_->zip, &s_->entries[index].pos) != UNZ_OK || unzOpenCurrentFile(s_->zip) != UNZ_OK) {
        s_->error = "member " + m.name + ": cannot be opened";
        return false;
    }
    out.reserve(static_cast<size_t>(m.size));
    char buf[65536];
    bool good = true;
    for (;;) {
        const int n = unzReadCurrentFile(s_->zip, buf, sizeof buf);
        if (n < 0) {
            good = false;
            break;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<size_t>(n) > m.size) {
            good = false; // more data than the directory admits
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    // The CRC is checked on close once every byte has been read.
    const int closed = unzCloseCurrentFile(s_->zip);
    if (!good || closed != UNZ_OK || out.size() != m.size) {
        s_->error = "member " + m.name + ": data does not match its size or CRC";
        out.clear();
        return false;
    }
    s_->totalRead += m.size;
    return true;
}

} // namespace vsys
