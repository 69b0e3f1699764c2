/*
 * Serves lines and groups from a file through one window of bytes. Reading moves position_
 * forward, and advance and seekTo refill the window whenever the position leaves it, so between
 * calls the position lies inside the window or at the end of the data. A failed read lowers
 * fileSize_ instead of raising an error, which makes atEnd true and lets the loops finish. line_
 * counts along with the position because findGroup uses its parity, so whoever moves the position
 * back must restore both.
 */
#include "control/dxf/DxfGroupReader.h"

#include "platform/runtime/CNumbers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

CDxfGroupReader* CDxfGroupReader::open(const char* path)
{
    if (!path || !*path)
        return nullptr;
    // Non-blocking open so that a FIFO or device path cannot hang us before
    // the regular-file check.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // The flag was needed for the open only; reads should block normally from here on.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Until this succeeds the descriptor has to be closed by hand; afterwards fclose closes it
    // together with the stream.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    // The window is our only buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // If the size cannot be determined it stays 0 and the reader behaves like one on an empty
    // file.
    int64_t size = 0;
    if (::fseeko(file, 0, SEEK_END) == 0) {
        off_t end = ::ftello(file);
        size = end > 0 ? static_cast<int64_t>(end) : 0;
    }
    std::rewind(file);
    CDxfGroupReader* reader = new (std::nothrow) CDxfGroupReader(file, size);
    if (!reader) {
        std::fclose(file);
        return nullptr;
    }
    return reader;
}

CDxfGroupReader::CDxfGroupReader(std::FILE* file, int64_t size) : file_(file), fileSize_(size) { fill(); }

CDxfGroupReader::~CDxfGroupReader() { closeFile(); }

bool CDxfGroupReader::closeFile()
{
    if (!file_)
        return false;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    // Ending the data at the current position makes atEnd true, so later reads return empty lines
    // without touching the closed stream.
    fileSize_ = position_;
    windowCount_ = 0;
    return ok;
}

void CDxfGroupReader::fill()
{
    windowCount_ = 0;
    if (file_ && windowStart_ < fileSize_) {
        ++fileReads_;
        if (::fseeko(file_, static_cast<off_t>(windowStart_), SEEK_SET) == 0)
            windowCount_ = static_cast<int>(std::fread(window_, 1, kWindowSize, file_));
    }
    // The file ended before the size measured at open (it shrank, or a read
    // failed): the data ends here, so no byte outside the window is ever taken.
    if (windowCount_ == 0 && fileSize_ > windowStart_)
        fileSize_ = std::max(windowStart_, position_);
}

void CDxfGroupReader::advance(int64_t n)
{
    position_ += n;
    if (position_ - windowStart_ >= windowCount_) {
        // Steps by the bytes actually read, not by kWindowSize, so a short read leaves no gap.
        // Callers never advance past the end of the window.
        windowStart_ += windowCount_;
        fill();
    }
}

void CDxfGroupReader::seekTo(int64_t pos)
{
    position_ = pos;
    // Going back within the window costs no file access; otherwise the new window starts exactly
    // at pos.
    if (pos >= windowStart_ && pos < windowStart_ + windowCount_)
        return;
    windowStart_ = pos;
    fill();
}

namespace {

inline bool isLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// First CR or LF in [p, end), or end. Works in blocks so that a long run of
// dropped bytes goes at memchr speed while a short line costs little.
const unsigned char* findLineEnd(const unsigned char* p, const unsigned char* end)
{
    constexpr ptrdiff_t kBlock = 256;
    while (p < end) {
        const ptrdiff_t n = std::min(end - p, kBlock);
        const void* lf = std::memchr(p, '\n', static_cast<size_t>(n));
        // CR is searched only in front of the LF, so the earlier of the two is returned: in
        // "ab\r\n" the LF is at 3 and the CR at 2 wins.
        const ptrdiff_t limit = lf ? static_cast<const unsigned char*>(lf) - p : n;
        const void* cr = std::memchr(p, '\r', static_cast<size_t>(limit));
        if (cr)
            return static_cast<const unsigned char*>(cr);
        if (lf)
            return p + limit;
        p += n;
    }
    return end;
}

} // namespace

void CDxfGroupReader::readLine(char* buffer, int capacity)
{
    if (position_ < fileSize_)
        ++line_;
    // A null buffer or a capacity below 1 gives limit 0: the line is skipped in full and nothing
    // is written.
    const int limit = (buffer && capacity > 0) ? capacity - 1 : 0;
    int stored = 0;
    while (position_ < fileSize_) {
        const int64_t offset = position_ - windowStart_;
        const unsigned char* const start = window_ + offset;
        const unsigned char* const end = start + std::min<int64_t>(windowCount_ - offset, fileSize_ - position_);
        const unsigned char* p = start;
        // Copy while the buffer has room, then only look for the line end.
        const unsigned char* const copyEnd = p + std::min<int64_t>(end - p, limit - stored);
        char* out = buffer + stored;
        while (p < copyEnd && !isLineEnd(*p))
            *out++ = static_cast<char>(*p++);
        stored += static_cast<int>(p - start);
        if (p < end && !isLineEnd(*p))
            p = findLineEnd(p, end);
        if (p == end) {
            advance(end - start); // the line goes on in the next window (or the data ends)
            continue;
        }
        const unsigned char c = *p;
        advance(p - start + 1);
        // The CR has been stepped over already, so the window may have been refilled. With the CR
        // in the last byte of a full window, the LF is found at index 0 of the next one and still
        // belongs to this line end.
        if (c == '\r' && position_ < fileSize_ && window_[position_ - windowStart_] == '\n')
            advance(1);
        break;
    }
    if (buffer && capacity > 0)
        buffer[stored] = '\0';
}

void CDxfGroupReader::readGroup(int32_t& code, char* value, int capacity)
{
    char codeLine[kCodeCapacity];
    readLine(codeLine, kCodeCapacity);
    code = vsys::cAtoi(codeLine);
    readLine(value, capacity);
}

CDxfGroupReader::FailedSearch* CDxfGroupReader::failedSearch(int32_t code, const char* value)
{
    for (FailedSearch& f : failedSearches_)
        if (f.code == code && f.value == value)
            return &f;
    // When the list is full the search still runs; its failure just is not remembered.
    if (failedSearches_.size() >= kMaxFailedSearches)
        return nullptr;
    failedSearches_.push_back({code, value, {INT64_MAX, INT64_MAX}});
    return &failedSearches_.back();
}

bool CDxfGroupReader::findGroup(int32_t code, const char* value)
{
    if (!value)
        return false;
    FailedSearch* failed = failedSearch(code, value);
    const int parity = static_cast<int>(line_ & 1);
    if (failed && line_ >= failed->fromLine[parity])
        return false;
    const int64_t start = position_, startLine = line_;
    char buffer[kValueCapacity];
    int32_t c = 0;
    while (!atEnd()) {
        readGroup(c, buffer, kValueCapacity);
        if (c == code && std::strcmp(buffer, value) == 0)
            return true;
    }
    seekTo(start);
    line_ = startLine;
    // The early return above did not apply, so startLine is below the remembered line and a plain
    // assignment lowers it.
    if (failed)
        failed->fromLine[parity] = startLine;
    return false;
}
