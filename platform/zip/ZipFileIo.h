#pragma once
// File access for minizip over a file descriptor of ours, with buffers that
// seek inside themselves. minizip reads and writes headers a few bytes at a
// time and seeks back and forth between a member's header and its data, and,
// reading, between the central directory at the end and the members at the
// front; through stdio every such seek is a system call. Reading keeps two
// windows (the directory's and the data's), writing one run of unwritten
// bytes. Internal to the ZIP module.
#include <ioapi.h>

#include <cstdint>
#include <vector>

namespace vsys {

class ZipFileIo {
public:
    // Takes the descriptor; `writing` for a new archive, else for reading one.
    ZipFileIo(int fd, bool writing);
    ~ZipFileIo();
    ZipFileIo(const ZipFileIo&) = delete;
    ZipFileIo& operator=(const ZipFileIo&) = delete;

    // minizip's callbacks, with this object as their opaque value. The
    // descriptor is flushed (written data synced to disk) and closed by
    // minizip's close call, whose result tells whether that worked.
    zlib_filefunc64_def functions();

    // Still open (minizip has not closed it).
    bool open() const { return fd_ >= 0; }
    // After the last member: called by the close before the data is synced.
    void setBeforeClose(bool (*hook)(ZipFileIo&, void*), void* data)
    {
        beforeClose_ = hook;
        beforeCloseData_ = data;
    }

    // Direct access for the close hook (not buffered through minizip).
    bool readAt(uint64_t at, void* out, size_t n);
    bool writeAt(uint64_t at, const void* data, size_t n);
    uint64_t size() const { return size_; }

private:
    static voidpf ZCALLBACK zopen(voidpf opaque, const void*, int);
    static uLong ZCALLBACK zread(voidpf opaque, voidpf, void* buf, uLong size);
    static uLong ZCALLBACK zwrite(voidpf opaque, voidpf, const void* buf, uLong size);
    static ZPOS64_T ZCALLBACK ztell(voidpf opaque, voidpf);
    static long ZCALLBACK zseek(voidpf opaque, voidpf, ZPOS64_T offset, int origin);
    static int ZCALLBACK zclose(voidpf opaque, voidpf);
    static int ZCALLBACK zerror(voidpf opaque, voidpf);

    bool flush();
    bool closeNow();

    int fd_;
    bool writing_;
    bool failed_ = false;
    uint64_t pos_ = 0;
    uint64_t size_ = 0; // the file's size, written data included
    // Writing: the run of unwritten bytes.
    std::vector<char> buf_;
    uint64_t bufStart_ = 0; // file position of buf_[0]
    size_t bufLen_ = 0;     // unwritten bytes
    // Reading: two windows, the one used less recently refilled on a miss.
    struct Window {
        std::vector<char> data;
        uint64_t start = 0;
        size_t length = 0;
        uint64_t used = 0;
    };
    Window windows_[2];
    uint64_t clock_ = 0;
    bool (*beforeClose_)(ZipFileIo&, void*) = nullptr;
    void* beforeCloseData_ = nullptr;
};

} // namespace vsys
