#pragma once
// Reads a ZIP archive that came from outside: the central directory first,
// then single members into memory on request, each checked against bounds
// given up front, so that a hostile archive (a ZIP bomb, a flood of members,
// a lying size) fails cleanly instead of filling memory or disk. Nothing is
// ever written to disk, so member names cannot place files anywhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vsys {

struct ZipLimits {
    size_t maxMembers = size_t(1) << 20;          // entries of the central directory
    uint64_t maxMemberSize = uint64_t(256) << 20; // bytes of one member, uncompressed
    uint64_t maxTotalSize = uint64_t(2) << 30;    // bytes of all members read, uncompressed
};

struct ZipMember {
    std::string name;       // as stored (bytes)
    bool plainName = false; // isPlainMemberName
    uint64_t size = 0;      // uncompressed size the directory gives
    uint64_t compressedSize = 0;
    int method = 0;         // 0 stored, 8 deflated; others are not read
    bool encrypted = false; // not read
};

class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive at a native path and reads its central directory.
    // False for a path that is not a regular file (a FIFO or device is never
    // opened for reading), a file that is not a ZIP archive, or more members
    // than the limit allows.
    bool open(const std::string& path, const ZipLimits& limits = ZipLimits());

    // The members in archive order.
    const std::vector<ZipMember>& members() const;
    // Positions of the members with a plain name equal to `name`, in archive order.
    std::vector<size_t> find(std::string_view name) const;

    // Reads a whole member. False, `out` emptied, for a member stored with
    // another method than stored or deflate, an encrypted one, one larger than
    // the member limit or than what is left of the total, or one whose data
    // does not match its size or CRC.
    bool read(size_t index, std::string& out);

    // What failed last, for logs.
    const std::string& error() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace vsys
