/*
 * Stores the records in one owned block that reserveFor alone enlarges, replacing it and copying
 * the records across. Slots below size_ are live, and those up to capacity_ are spare and may hold
 * old records. A call that grows the array therefore invalidates pointers and references into it.
 * Shrinking keeps the block; RemoveAll releases it.
 */
#include "control/geometry/PointRecord.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {
constexpr int64_t kMaxCount = std::numeric_limits<int>::max();
}

CPOINTARRAY::CPOINTARRAY(const CPOINTARRAY& other) : growBy_(other.growBy_) { Append(other); }

// Keeps this array's own growth step, whereas the move assignment takes over the source's. The
// self test matters because RemoveAll would empty the source.
CPOINTARRAY& CPOINTARRAY::operator=(const CPOINTARRAY& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    Append(other);
    return *this;
}

CPOINTARRAY::CPOINTARRAY(CPOINTARRAY&& other) noexcept
    : data_(std::move(other.data_)), size_(other.size_), capacity_(other.capacity_), growBy_(other.growBy_)
{
    // The source no longer owns a block, so its capacity must drop to 0 or its next Add would
    // write through a null pointer.
    other.size_ = 0;
    other.capacity_ = 0;
}

CPOINTARRAY& CPOINTARRAY::operator=(CPOINTARRAY&& other) noexcept
{
    if (this != &other) {
        data_ = std::move(other.data_);
        size_ = other.size_;
        capacity_ = other.capacity_;
        growBy_ = other.growBy_;
        other.size_ = 0;
        other.capacity_ = 0;
    }
    return *this;
}

bool CPOINTARRAY::reserveFor(int64_t needed)
{
    if (needed <= capacity_)
        return true;
    if (needed > kMaxCount)
        return false;
    int64_t step = growBy_;
    if (step == 0)
        step = std::clamp<int64_t>(size_ / 8, 4, 1024);
    // Grows by at least one step: 100 full slots and one more needed give a step of 100 / 8 = 12
    // and 112 slots, while an empty array starts with 4.
    int64_t target = std::min(std::max(needed, static_cast<int64_t>(capacity_) + step), kMaxCount);
    std::unique_ptr<CPOINTRECORD[]> grown(new (std::nothrow) CPOINTRECORD[static_cast<size_t>(target)]);
    if (!grown)
        return false;
    std::copy(data_.get(), data_.get() + size_, grown.get());
    data_ = std::move(grown);
    capacity_ = static_cast<int>(target);
    return true;
}

int CPOINTARRAY::Add(const CPOINTRECORD& record)
{
    // Copy first: the record may live in this array's storage.
    const CPOINTRECORD copy = record;
    if (!reserveFor(static_cast<int64_t>(size_) + 1))
        return -1;
    data_[size_] = copy;
    return size_++;
}

// Returns the index of the first record appended; for an empty source that is the current count,
// where no record exists yet.
int CPOINTARRAY::Append(const CPOINTARRAY& source)
{
    const int first = size_;
    const int n = source.size_;
    if (n == 0)
        return first;
    if (&source == this) {
        // The copy is a different object, so the nested call does not come back here.
        CPOINTARRAY copy(source);
        return Append(copy);
    }
    if (!reserveFor(static_cast<int64_t>(size_) + n))
        return -1;
    std::copy(source.data_.get(), source.data_.get() + n, data_.get() + size_);
    size_ += n;
    return first;
}

bool CPOINTARRAY::SetSize(int n)
{
    if (n < 0)
        return false;
    if (n > size_) {
        if (!reserveFor(n))
            return false;
        // Slots left over from an earlier, larger count still hold their old records and must be
        // cleared.
        std::fill(data_.get() + size_, data_.get() + n, CPOINTRECORD());
    }
    size_ = n;
    return true;
}

void CPOINTARRAY::RemoveAll()
{
    data_.reset();
    size_ = 0;
    capacity_ = 0;
}

bool CPOINTARRAY::RemoveAt(int index, int count)
{
    // Comparing count with size_ - index avoids the overflow index + count could have. Removing 0
    // records at the end is valid.
    if (index < 0 || count < 0 || index > size_ || count > size_ - index)
        return false;
    std::copy(data_.get() + index + count, data_.get() + size_, data_.get() + index);
    size_ -= count;
    return true;
}

bool CPOINTARRAY::InsertAt(int index, const CPOINTRECORD& record)
{
    if (index < 0 || index > size_)
        return false;
    const CPOINTRECORD copy = record;
    if (!reserveFor(static_cast<int64_t>(size_) + 1))
        return false;
    // The ranges overlap and move up, so copying starts from the last record.
    std::copy_backward(data_.get() + index, data_.get() + size_, data_.get() + size_ + 1);
    data_[index] = copy;
    ++size_;
    return true;
}

bool CPOINTARRAY::GetAt(int index, CPOINTRECORD& out) const
{
    if (index < 0 || index >= size_)
        return false;
    out = data_[index];
    return true;
}

bool CPOINTARRAY::SetAt(int index, const CPOINTRECORD& record)
{
    if (index < 0 || index >= size_)
        return false;
    data_[index] = record;
    return true;
}
