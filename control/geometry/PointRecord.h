#pragma once
#include <cstdint>
#include <memory>

// One vertex as it travels through buffers, click lists, grids, polylines and
// glyph contours. A new record is all zeros.
struct CPOINTRECORD {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
    int32_t row = 0;
    int32_t column = 0;

    CPOINTRECORD() = default;
    CPOINTRECORD(double px, double py, double pz, double b = 0.0, int32_t r = 0, int32_t c = 0)
        : x(px), y(py), z(pz), bulge(b), row(r), column(c)
    {
    }
};

// A growable array of point records in insertion order. Growth follows a
// fixed rule (see add) so that memory use matches the rest of the system;
// indices are 0-based and checked by the accessors that return a bool.
class CPOINTARRAY {
public:
    CPOINTARRAY() = default;
    CPOINTARRAY(const CPOINTARRAY& other);
    CPOINTARRAY& operator=(const CPOINTARRAY& other);
    CPOINTARRAY(CPOINTARRAY&& other) noexcept;
    CPOINTARRAY& operator=(CPOINTARRAY&& other) noexcept;
    ~CPOINTARRAY() = default;

    int GetSize() const { return size_; }
    int GetCount() const { return size_; }
    int GetUpperBound() const { return size_ - 1; }
    bool IsEmpty() const { return size_ == 0; }
    int GetCapacity() const { return capacity_; }

    // 0 means "no step of its own": an eighth of the count, kept within 4..1024.
    void SetGrowBy(int step) { growBy_ = step > 0 ? step : 0; }
    int GetGrowBy() const { return growBy_; }

    // Appends a copy and returns its index, or -1 when the array is full
    // (32-bit count) or storage cannot be had.
    int Add(const CPOINTRECORD& record);
    // Appends copies of every record of the source (the source may be this array).
    int Append(const CPOINTARRAY& source);

    // Sets the count; new slots are zeroed records. false when n is negative or
    // storage cannot be had (the array is then unchanged).
    bool SetSize(int n);
    // Empties the array and frees its storage.
    void RemoveAll();
    bool RemoveAt(int index, int count = 1);
    bool InsertAt(int index, const CPOINTRECORD& record);

    // Checked access: false (output untouched) for an index outside 0..count-1.
    bool GetAt(int index, CPOINTRECORD& out) const;
    bool SetAt(int index, const CPOINTRECORD& record);

    // Unchecked access for loops that already hold a valid index.
    CPOINTRECORD& operator[](int index) { return data_[index]; }
    const CPOINTRECORD& operator[](int index) const { return data_[index]; }
    CPOINTRECORD* GetData() { return data_.get(); }
    const CPOINTRECORD* GetData() const { return data_.get(); }

private:
    bool reserveFor(int64_t needed);

    std::unique_ptr<CPOINTRECORD[]> data_;
    int size_ = 0;
    int capacity_ = 0;
    int growBy_ = 0;
};
