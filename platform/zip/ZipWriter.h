#pragma once
// Writes a ZIP archive the way the native archive needs it: every member
// deflated at level 8, plain member names, no archive or member comment, no
// encryption. The archive is written to a new file beside the target and
// put in its place only once it is complete, central directory included, and
// on disk; until then, and after any failure, the target is as it was. What
// the target may be, and how the archive takes its place, is the savers' one
// rule (platform/files/SaveTarget.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vsys {

constexpr int kZipDeflateLevel = 8;

class ZipWriter {
public:
    // Prepares an archive that commit() puts at `target` (a native path); not
    // ok() for a target the rule refuses.
    explicit ZipWriter(const std::string& target);
    // Without a successful commit the file beside the target is removed.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // The file beside the target is open and nothing has failed so far.
    bool ok() const;

    // Appends one member. False for a name that is not plain
    // (isPlainMemberName) or a failed write; after a failed write every later
    // call fails too.
    bool addMember(std::string_view name, const void* data, size_t size);
    bool addMember(std::string_view name, std::string_view data) { return addMember(name, data.data(), data.size()); }

    // Writes the central directory, closes and syncs the file and puts it in
    // place. False when any step, or any earlier one, failed.
    bool commit();

    // What failed, for logs; empty while nothing has.
    const std::string& error() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace vsys
