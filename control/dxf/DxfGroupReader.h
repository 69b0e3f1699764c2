#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads an ASCII DXF file as groups (a code line, then a value line) through
// one buffered window, with a read position that can be remembered and
// restored. Offsets are 64-bit, so files past 2 GiB read like small ones.
class CDxfGroupReader {
public:
    static constexpr int kWindowSize = 32768;
    static constexpr int kCodeCapacity = 32;
    static constexpr int kValueCapacity = 2048;
    static constexpr int kSectionNameCapacity = 32;

    // Null when the path is not a readable regular file or memory is short.
    static CDxfGroupReader* open(const char* path);
    ~CDxfGroupReader();
    CDxfGroupReader(const CDxfGroupReader&) = delete;
    CDxfGroupReader& operator=(const CDxfGroupReader&) = delete;

    // Closes the file; true when that succeeded. Later reads see the end of the data.
    bool closeFile();

    // The next line: CR LF, CR alone and LF alone all end a line; bytes past
    // capacity - 1 are dropped; empty at the end of the data.
    void readLine(char* buffer, int capacity);
    // A code line (atoi rules) and a value line; (0, "") at the end of the data.
    void readGroup(int32_t& code, char* value, int capacity = kValueCapacity);
    // The current group of the entity walk.
    void readCurrentGroup() { readGroup(groupCode, groupValue, kValueCapacity); }

    // Reads on until a group with this code and exactly this value; the
    // position then stands after it. Not found: false, position unchanged.
    bool findGroup(int32_t code, const char* value);

    void storePos()
    {
        savedPosition_ = position_;
        savedLine_ = line_;
    }
    void restorePos()
    {
        seekTo(savedPosition_);
        line_ = savedLine_;
    }
    bool atEnd() const { return position_ >= fileSize_; }

    int64_t position() const { return position_; }
    int64_t savedPosition() const { return savedPosition_; }
    int64_t fileSize() const { return fileSize_; }
    int64_t windowStart() const { return windowStart_; }
    int windowCount() const { return windowCount_; }
    // How many times the window was filled from the file (for the tests of the window rule).
    int64_t fileReads() const { return fileReads_; }

    // Walk state and the current group (the last group the entity walk read).
    int section = 0;
    int table = 0;
    int32_t groupCode = 0;
    char groupValue[kValueCapacity] = {};

private:
    explicit CDxfGroupReader(std::FILE* file, int64_t size);

    void seekTo(int64_t pos);
    void fill();
    void advance(int64_t n);

    // A search that found nothing from line L to the end of the data finds
    // nothing from any later line of the same parity either: from there it
    // reads a tail of the same groups. Remembering the lowest such line per
    // parity keeps repeated failing searches (an empty table's entry search)
    // from reading the rest of the file each time.
    struct FailedSearch {
        int32_t code;
        std::string value;
        int64_t fromLine[2];
    };
    FailedSearch* failedSearch(int32_t code, const char* value);
    static constexpr size_t kMaxFailedSearches = 16;

    std::FILE* file_ = nullptr;
    int64_t fileSize_ = 0;
    int64_t savedPosition_ = 0;
    int64_t windowStart_ = 0;
    int64_t position_ = 0;
    int windowCount_ = 0;
    int64_t fileReads_ = 0;
    // Lines read from the start of the file to the position (and to the saved one).
    int64_t line_ = 0;
    int64_t savedLine_ = 0;
    std::vector<FailedSearch> failedSearches_;
    unsigned char window_[kWindowSize];
};
