#include "platform/zip/ZipReader.h"

#include "platform/zip/ZipFileIo.h"
#include "platform/zip/ZipMemberName.h"

#include <unzip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace vsys {

namespace {

// A regular file opened for reading; without O_NONBLOCK a FIFO would block here.
int openRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

struct Entry {
    unz64_file_pos pos{};
    uint32_t crc = 0;
};

} // namespace

struct ZipReader::State {
    std::unique_ptr<ZipFileIo> io;
    unzFile zip = nullptr;
    ZipLimits limits;
    std::vector<ZipMember> members;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::vector<size_t>> byName; // plain names only
    uint64_t totalRead = 0;
    std::string error;
    std::string packed; // a deflated member's bytes, kept for the next one
    z_stream z{};       // one inflater for every member
    bool zReady = false;

    ~State()
    {
        if (zReady)
            inflateEnd(&z);
    }

    // Inflates raw deflate data that must give exactly `size` bytes.
    bool inflate(const std::string& in, size_t size, std::string& out)
    {
        // The first use sets the stream up and later ones only reset it. Negative window bits mean
        // raw deflate without a zlib header, which is how ZIP stores it.
        if (!zReady) {
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return false;
            zReady = true;
        } else if (inflateReset(&z) != Z_OK) {
            return false;
        }
        out.resize(size);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        size_t inLeft = in.size(), outLeft = size;
        int rc = Z_OK;
        // zlib counts in 32-bit pieces: feed it in pieces it can take.
        for (;;) {
            const uInt inStep = inLeft > (1u << 30) ? (1u << 30) : static_cast<uInt>(inLeft);
            const uInt outStep = outLeft > (1u << 30) ? (1u << 30) : static_cast<uInt>(outLeft);
            z.avail_in = inStep;
            z.avail_out = outStep;
            rc = ::inflate(&z, Z_FINISH);
            inLeft -= inStep - z.avail_in;
            outLeft -= outStep - z.avail_out;
            // Z_BUF_ERROR is not final here: under Z_FINISH it also comes when a piece runs out
            // before the stream does, and the next round supplies more.
            if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
                break;
            if (inStep == z.avail_in && outStep == z.avail_out)
                break; // no progress: input ended or output is full
        }
        // Both are needed: a stream may end properly and still give fewer bytes than the directory
        // stated.
        return rc == Z_STREAM_END && outLeft == 0;
    }

    // minizip's callbacks work on io, so the handle is closed before io goes. The error text
    // stays, which lets open() set it and then call this; the inflater and the packed buffer stay
    // for the next archive.
    void close()
    {
        if (zip)
            unzClose(zip);
        zip = nullptr;
        io.reset();
        members.clear();
        entries.clear();
        byName.clear();
        totalRead = 0;
    }
};

ZipReader::ZipReader() : s_(new State) { }

ZipReader::~ZipReader() { s_->close(); }

const std::vector<ZipMember>& ZipReader::members() const { return s_->members; }

const std::string& ZipReader::error() const { return s_->error; }

bool ZipReader::open(const std::string& path, const ZipLimits& limits)
{
    s_->close();
    s_->limits = limits;
    s_->error.clear();
    const int fd = openRegularFile(path);
    if (fd < 0) {
        s_->error = "not a readable regular file";
        return false;
    }
    s_->io = std::make_unique<ZipFileIo>(fd, false);
    zlib_filefunc64_def funcs = s_->io->functions();
    s_->zip = unzOpen2_64(path.c_str(), &funcs);
    if (!s_->zip) {
        s_->io.reset();
        s_->error = "not a ZIP archive";
        return false;
    }
    unz_global_info64 global{};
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
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(
                s_->zip, &info, name.data(), static_cast<uLong>(name.size() - 1), nullptr, 0, nullptr, 0) != UNZ_OK) {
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
    // Deflate grows what it cannot shrink by a little over 0.03 %, stored data not at all.
    const uint64_t packedBound = m.size + m.size / 1000 + 1024;
    if (m.size > s_->limits.maxMemberSize || m.size > left || m.compressedSize > packedBound) {
        s_->error = "member " + m.name + ": too large";
        return false;
    }
    // The member's bytes as stored, then inflated here in one call into a
    // buffer of exactly the size the directory gives: data that would run past
    // it cannot, and data that ends short is caught below.
    int method = 0, level = 0;
    if (unzGoToFilePos64(s_->zip, &s_->entries[index].pos) != UNZ_OK ||
        unzOpenCurrentFile2(s_->zip, &method, &level, 1) != UNZ_OK) {
        s_->error = "member " + m.name + ": cannot be opened";
        return false;
    }
    std::string& packed = m.method == 0 ? out : s_->packed;
    packed.resize(static_cast<size_t>(m.compressedSize));
    size_t got = 0;
    bool good = true;
    while (got < packed.size()) {
        const size_t want = packed.size() - got;
        const int n =
            unzReadCurrentFile(s_->zip, &packed[got], want > (1u << 30) ? (1u << 30) : static_cast<unsigned>(want));
        if (n <= 0) {
            good = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    unzCloseCurrentFile(s_->zip);
    if (good && m.method == Z_DEFLATED)
        good = s_->inflate(packed, static_cast<size_t>(m.size), out);
    if (good)
        good = out.size() == m.size &&
            crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.data()), out.size()) ==
                s_->entries[index].crc;
    if (!good) {
        s_->error = "member " + m.name + ": data does not match its size or CRC";
        out.clear();
        return false;
    }
    s_->totalRead += m.size;
    return true;
}

} // namespace vsys
