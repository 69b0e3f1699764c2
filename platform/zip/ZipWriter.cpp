#include "platform/zip/ZipWriter.h"

#include "platform/files/SaveTarget.h"
#include "platform/zip/ZipFileIo.h"
#include "platform/zip/ZipMemberName.h"

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vsys {

namespace {

// Appends the low bytes of v, least significant first, as ZIP stores numbers: 0x06054b50 in 4
// bytes becomes 50 4b 05 06.
void put(std::string& out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The reverse of put: starts at the last byte, the most significant. Works at any alignment.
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
bool completeZip64End(ZipFileIo& io, void* data)
{
    const uint64_t members = *static_cast<const uint64_t*>(data);
    if (members < 0xffff)
        return true;
    // An end record without a comment is 22 bytes, and the archive is closed without one, so it is
    // exactly the file's tail.
    unsigned char end[22];
    if (io.size() < sizeof end || !io.readAt(io.size() - sizeof end, end, sizeof end) || get(end, 4) != 0x06054b50u)
        return false;
    const uint64_t cdSize = get(end + 12, 4), cdOffset = get(end + 16, 4);
    if (cdOffset == 0xffffffffu)
        return true; // minizip wrote the Zip64 records itself
    // The directory ends where the end record begins, so the new records overwrite that one and a
    // fresh copy follows them. With the directory at 5,000,000 and 4,000,000 bytes long, writing
    // starts at 9,000,000 and the file grows from 9,000,022 to 9,000,098 bytes.
    const uint64_t recordAt = cdOffset + cdSize;
    std::string tail;
    put(tail, 0x06064b50u, 4);
    // The record's length without its signature and this field: 56 - 12 = 44.
    put(tail, 44, 8);
    put(tail, 45, 2);
    put(tail, 45, 2);
    put(tail, 0, 4);
    put(tail, 0, 4);
    put(tail, members, 8);
    put(tail, members, 8);
    put(tail, cdSize, 8);
    put(tail, cdOffset, 8);
    // The locator, which sits right before the end record and leads readers back to the Zip64
    // record.
    put(tail, 0x07064b50u, 4);
    put(tail, 0, 4);
    put(tail, recordAt, 8);
    put(tail, 1, 4);
    put(tail, 0x06054b50u, 4);
    put(tail, 0, 2);
    put(tail, 0, 2);
    // 0xffff in both counts sends readers to the Zip64 record for the real number.
    put(tail, 0xffff, 2);
    put(tail, 0xffff, 2);
    put(tail, cdSize, 4);
    put(tail, cdOffset, 4);
    put(tail, 0, 2);
    // Nothing is written unless the directory ends exactly at the old end record.
    return recordAt + sizeof end == io.size() && io.writeAt(recordAt, tail.data(), tail.size());
}

tm_zip nowForZip()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    tm_zip z{};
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
    std::unique_ptr<ZipFileIo> io;
    uint64_t members = 0;
    zipFile zip = nullptr;
    bool failed = false;
    bool committed = false;
    std::string error;
    tm_zip date{};
    std::string packed; // the last member's deflated bytes
    z_stream z{};       // one deflater for every member
    bool zReady = false;

    ~State()
    {
        if (zReady)
            deflateEnd(&z);
    }

    // Raw deflate at the archive's level into `packed`.
    bool deflate(const void* data, size_t size)
    {
        if (!zReady) {
            if (deflateInit2(&z, kZipDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            zReady = true;
        } else if (deflateReset(&z) != Z_OK) {
            return false;
        }
        // Room for the whole output, so the loop never has to grow the buffer. deflateBound needs
        // the stream set up first.
        packed.resize(static_cast<size_t>(deflateBound(&z, static_cast<uLong>(size))) + 64);
        z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        size_t inLeft = size, outLeft = packed.size();
        int rc = Z_OK;
        // zlib counts in 32-bit pieces: feed it in pieces it can take.
        while (rc == Z_OK) {
            const uInt inStep = inLeft > (1u << 30) ? (1u << 30) : static_cast<uInt>(inLeft);
            const uInt outStep = outLeft > (1u << 30) ? (1u << 30) : static_cast<uInt>(outLeft);
            z.avail_in = inStep;
            z.avail_out = outStep;
            // Z_FINISH goes with the last piece only. For 2.5 GiB the steps are 1 GiB, 1 GiB and
            // 0.5 GiB, and the third ends the stream. Empty input finishes at once and still gives
            // a short valid stream.
            rc = ::deflate(&z, inStep == inLeft ? Z_FINISH : Z_NO_FLUSH);
            inLeft -= inStep - z.avail_in;
            outLeft -= outStep - z.avail_out;
            // Without progress the same call would repeat forever.
            if (rc == Z_OK && inStep == z.avail_in && outStep == z.avail_out)
                return false;
        }
        if (rc != Z_STREAM_END)
            return false;
        packed.resize(packed.size() - outLeft);
        return true;
    }

    // Keeps the first failure's text, as later ones tend to follow from it.
    void fail(const std::string& what)
    {
        if (!failed)
            error = what;
        failed = true;
    }
};

ZipWriter::ZipWriter(const std::string& target) : s_(new State)
{
    s_->target = target;
    s_->date = nowForZip();
    // The file beside the one the save reaches (a link's target); none for a
    // target the savers' rule refuses.
    const SaveTarget place = saveTargetOf(target);
    if (place.kind == SaveTarget::Kind::Refused) {
        s_->fail("cannot save to " + target + ": " + place.why);
        return;
    }
    const size_t slash = place.path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : place.path.substr(0, slash);
    std::string name = slash == std::string::npos ? place.path : place.path.substr(slash + 1);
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
    fchmod(fd, place.mode);
    // Completed, flushed and synced to disk on close, so that a failed close
    // is seen before the archive is put in place.
    s_->io = std::make_unique<ZipFileIo>(fd, true);
    s_->io->setBeforeClose(completeZip64End, &s_->members);
    zlib_filefunc64_def funcs = s_->io->functions();
    s_->zip = zipOpen2_64(s_->temp.c_str(), APPEND_STATUS_CREATE, nullptr, &funcs);
    if (!s_->zip)
        s_->fail("cannot start the archive " + s_->temp);
}

ZipWriter::~ZipWriter()
{
    // Closing an unfinished archive releases minizip's handle, and has to come before io goes,
    // since the callbacks use it.
    if (s_->zip)
        zipClose(s_->zip, nullptr);
    s_->io.reset();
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
    // Deflated here with one reused stream, and handed to minizip as raw data
    // with its CRC and size: the member is the same, the set-up per member is not.
    if (!s_->deflate(data, size)) {
        s_->fail("cannot compress member " + member);
        return false;
    }
    uLong crc = crc32_z(0L, Z_NULL, 0);
    crc = crc32_z(crc, static_cast<const Bytef*>(data), size);
    zip_fileinfo info{};
    info.tmz_date = s_->date;
    const int zip64 = size >= 0xffffffffu || s_->packed.size() >= 0xffffffffu ? 1 : 0;
    if (zipOpenNewFileInZip2_64(s_->zip, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
            kZipDeflateLevel, 1, zip64) != ZIP_OK) {
        s_->fail("cannot add member " + member);
        return false;
    }
    const char* p = s_->packed.data();
    size_t left = s_->packed.size();
    bool written = true;
    while (left > 0 && written) {
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        written = zipWriteInFileInZip(s_->zip, p, chunk) == ZIP_OK;
        p += chunk;
        left -= chunk;
    }
    const bool closed = zipCloseFileInZipRaw64(s_->zip, size, crc) == ZIP_OK;
    if (!written || !closed) {
        s_->fail("cannot write member " + member);
        return false;
    }
    ++s_->members;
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
    if (closed != ZIP_OK || s_->io->open()) {
        s_->fail("cannot finish the archive " + s_->temp);
        unlink(s_->temp.c_str());
        return false;
    }
    std::string error;
    if (!putSavedFile(s_->temp, s_->target, error)) {
        s_->fail("cannot put the archive in place: " + error);
        unlink(s_->temp.c_str());
        return false;
    }
    s_->committed = true;
    return true;
}

} // namespace vsys
