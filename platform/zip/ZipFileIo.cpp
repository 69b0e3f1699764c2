#include "platform/zip/ZipFileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vsys {

namespace {
constexpr size_t kWriteBuffer = size_t(1) << 20;
// Also the size from which zread() bypasses the windows.
constexpr size_t kReadWindow = size_t(256) << 10;
} // namespace

ZipFileIo::ZipFileIo(int fd, bool writing) : fd_(fd), writing_(writing)
{
    if (writing_)
        buf_.resize(kWriteBuffer);
    struct stat st { };
    if (fd_ >= 0 && fstat(fd_, &st) == 0)
        size_ = static_cast<uint64_t>(st.st_size);
}

ZipFileIo::~ZipFileIo()
{
    if (fd_ >= 0)
        ::close(fd_);
}

zlib_filefunc64_def ZipFileIo::functions()
{
    zlib_filefunc64_def f{};
    f.zopen64_file = zopen;
    f.zread_file = zread;
    f.zwrite_file = zwrite;
    f.ztell64_file = ztell;
    f.zseek64_file = zseek;
    f.zclose_file = zclose;
    f.zerror_file = zerror;
    f.opaque = this;
    return f;
}

bool ZipFileIo::readAt(uint64_t at, void* out, size_t n)
{
    char* p = static_cast<char*>(out);
    while (n > 0) {
        const ssize_t got = pread(fd_, p, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        // End of file is a failure here, not a short read, so the hooks clip their requests to
        // size_ first.
        if (got <= 0)
            return false;
        p += got;
        at += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool ZipFileIo::writeAt(uint64_t at, const void* data, size_t n)
{
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = pwrite(fd_, p, n, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        p += put;
        at += static_cast<uint64_t>(put);
        n -= static_cast<size_t>(put);
    }
    // Only growth counts: with size_ 100, ten bytes written at 20 leave it at 100, while ten at 95
    // make it 105.
    if (at > size_)
        size_ = at;
    return true;
}

bool ZipFileIo::flush()
{
    if (!writing_ || bufLen_ == 0)
        return true;
    const bool ok = writeAt(bufStart_, buf_.data(), bufLen_);
    // The run is given up even when the write failed; failed_ then makes zwrite() refuse further
    // data.
    bufStart_ += bufLen_;
    bufLen_ = 0;
    if (!ok)
        failed_ = true;
    return ok;
}

voidpf ZCALLBACK ZipFileIo::zopen(voidpf opaque, const void*, int)
{
    ZipFileIo* io = static_cast<ZipFileIo*>(opaque);
    // The file is already open, so name and mode are ignored and the object itself serves as the
    // stream. Null, as after closeNow(), means that opening failed.
    return io->fd_ >= 0 ? io : nullptr;
}

uLong ZCALLBACK ZipFileIo::zread(voidpf opaque, voidpf, void* out, uLong size)
{
    ZipFileIo* io = static_cast<ZipFileIo*>(opaque);
    char* p = static_cast<char*>(out);
    if (io->writing_) {
        // Only the close hook reads back, and it reads what is flushed.
        if (!io->flush())
            return 0;
        // A position at or past the end gives 0 bytes without setting failed_, so it reads as end
        // of file and not as an error.
        const uint64_t n = io->pos_ < io->size_ ? std::min<uint64_t>(size, io->size_ - io->pos_) : 0;
        if (n > 0 && !io->readAt(io->pos_, p, static_cast<size_t>(n))) {
            io->failed_ = true;
            return 0;
        }
        io->pos_ += n;
        return static_cast<uLong>(n);
    }
    uLong done = 0;
    while (done < size && io->pos_ < io->size_) {
        const uint64_t want = std::min<uint64_t>(size - done, io->size_ - io->pos_);
        Window* hit = nullptr;
        for (Window& w : io->windows_)
            if (io->pos_ >= w.start && io->pos_ < w.start + w.length)
                hit = &w;
        if (!hit && want >= kReadWindow) {
            // Large reads go straight to the caller.
            if (!io->readAt(io->pos_, p + done, static_cast<size_t>(want))) {
                io->failed_ = true;
                break;
            }
            io->pos_ += want;
            done += static_cast<uLong>(want);
            continue;
        }
        if (!hit) {
            // The window used longer ago is refilled, so a reader that alternates between two
            // places keeps both loaded.
            hit = io->windows_[0].used <= io->windows_[1].used ? &io->windows_[0] : &io->windows_[1];
            const uint64_t n = std::min<uint64_t>(kReadWindow, io->size_ - io->pos_);
            hit->data.resize(kReadWindow);
            if (!io->readAt(io->pos_, hit->data.data(), static_cast<size_t>(n))) {
                // The failed read may have overwritten part of the data; a length of 0 makes the
                // window match no position.
                hit->length = 0;
                io->failed_ = true;
                break;
            }
            hit->start = io->pos_;
            hit->length = static_cast<size_t>(n);
        }
        hit->used = ++io->clock_;
        const size_t offset = static_cast<size_t>(io->pos_ - hit->start);
        // A read may cross the end of a window: with start 1000, length 262144 and pos_ 263000,
        // the offset is 262000, so 144 of 500 wanted bytes are copied and the loop fetches the
        // rest.
        const size_t n = std::min<size_t>(hit->length - offset, static_cast<size_t>(want));
        std::memcpy(p + done, hit->data.data() + offset, n);
        io->pos_ += n;
        done += static_cast<uLong>(n);
    }
    return done;
}

uLong ZCALLBACK ZipFileIo::zwrite(voidpf opaque, voidpf, const void* data, uLong size)
{
    ZipFileIo* io = static_cast<ZipFileIo*>(opaque);
    if (!io->writing_ || io->failed_)
        return 0;
    // The buffer holds one run of unwritten bytes. A write inside or just
    // after it (a header patched in place, data appended) joins it; any other
    // write sends the run out first and starts a new one.
    if (io->bufLen_ == 0)
        io->bufStart_ = io->pos_;
    else if (io->pos_ < io->bufStart_ || io->pos_ > io->bufStart_ + io->bufLen_) {
        if (!io->flush())
            return 0;
        io->bufStart_ = io->pos_;
    }
    const char* p = static_cast<const char*>(data);
    uLong done = 0;
    while (done < size) {
        size_t offset = static_cast<size_t>(io->pos_ - io->bufStart_);
        // Reached when the run fills the whole buffer and pos_ stands just behind it: the run goes
        // out and a new one starts at pos_.
        if (offset >= io->buf_.size()) {
            if (!io->flush())
                return done;
            io->bufStart_ = io->pos_;
            offset = 0;
        }
        const size_t n = std::min<size_t>(io->buf_.size() - offset, size - done);
        std::memcpy(io->buf_.data() + offset, p + done, n);
        // A patch inside the run must not shorten it: with bufLen_ 500, four bytes at offset 14
        // leave it at 500.
        io->bufLen_ = std::max(io->bufLen_, offset + n);
        io->pos_ += n;
        done += static_cast<uLong>(n);
    }
    // Bytes still in the buffer count as part of the file, so a seek from the end lands behind
    // them.
    io->size_ = std::max(io->size_, io->pos_);
    return done;
}

ZPOS64_T ZCALLBACK ZipFileIo::ztell(voidpf opaque, voidpf) { return static_cast<ZipFileIo*>(opaque)->pos_; }

long ZCALLBACK ZipFileIo::zseek(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    ZipFileIo* io = static_cast<ZipFileIo*>(opaque);
    uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = io->pos_; break;
    case ZLIB_FILEFUNC_SEEK_END: base = io->size_; break;
    default: return -1;
    }
    // Seeking only moves pos_; whether the buffered run has to go out is decided by the next
    // zwrite().
    io->pos_ = base + offset;
    return 0;
}

bool ZipFileIo::closeNow()
{
    bool ok = flush() && !failed_;
    // The hook comes after the flush, so it can read everything written, and before fsync(), which
    // then covers its own writes. Here and below, ok stands last in each && so that every step
    // runs even after a failure; put first, it would skip close() and leave the descriptor open.
    if (writing_ && beforeClose_)
        ok = beforeClose_(*this, beforeCloseData_) && ok;
    if (writing_)
        ok = fsync(fd_) == 0 && ok;
    ok = ::close(fd_) == 0 && ok;
    // Cleared even when close() reports an error, so the destructor cannot close a number the
    // system may have given to another file.
    fd_ = -1;
    return ok;
}

int ZCALLBACK ZipFileIo::zclose(voidpf opaque, voidpf) { return static_cast<ZipFileIo*>(opaque)->closeNow() ? 0 : -1; }

int ZCALLBACK ZipFileIo::zerror(voidpf opaque, voidpf) { return static_cast<ZipFileIo*>(opaque)->failed_ ? 1 : 0; }

} // namespace vsys
