#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/HResult.h"
#include "platform/automation/VarType.h"

namespace vsys {

class Variant;

struct SafeArrayBound {
    uint32_t count;
    int32_t lowerBound;
};

// Multi-dimensional automation array with any lower bound per dimension. Elements lie
// in one block, dimension 1 varying fastest; every element is kept as a Variant of the
// element type (VT_VARIANT arrays hold any variant). Index lists name dimension 1 first.
class SafeArray {
public:
    // nullptr for an element type no array may hold, no dimensions, a bound whose upper
    // end leaves the 32-bit range, more than 2^32-1 elements in all, or no memory.
    static std::unique_ptr<SafeArray> create(VarType elementType, std::vector<SafeArrayBound> bounds);
    static std::unique_ptr<SafeArray> createVector(VarType elementType, int32_t lowerBound, uint32_t count);

    ~SafeArray();
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;

    VarType elementType() const { return elementType_; }
    int dims() const { return static_cast<int>(bounds_.size()); }

    // dim is 1-based; DISP_E_BADINDEX for a dimension the array lacks. The upper bound of
    // an empty dimension is its lower bound minus one.
    HRESULT lowerBound(int dim, int32_t& out) const;
    HRESULT upperBound(int dim, int32_t& out) const;
    uint32_t elementCount() const; // all dimensions

    // Access counting: lock() before holding on to element references, unlock() after.
    // E_UNEXPECTED when unlocking an unlocked array or past 65535 locks.
    HRESULT lock();
    HRESULT unlock();
    int lockCount() const { return locks_; }

    // Element by flat index. Out of range throws std::out_of_range. The mutable form is
    // for VT_VARIANT arrays only (std::logic_error otherwise: it could change the element
    // type); the const form and elementAt read any array.
    Variant& variantAt(uint32_t flat);
    const Variant& variantAt(uint32_t flat) const;
    const Variant& elementAt(uint32_t flat) const { return variantAt(flat); }

    // Flat index of an index list (one entry per dimension, dimension 1 first);
    // DISP_E_BADINDEX for a wrong count or an index out of its bounds.
    HRESULT flatIndex(const std::vector<int32_t>& idx, uint32_t& flat) const;

    // Copies the element into `out`. DISP_E_BADINDEX as for flatIndex.
    HRESULT getElement(const std::vector<int32_t>& idx, Variant& out) const;
    // Stores a copy of `value`; a typed array first converts it to the element type
    // (changeType) and returns that conversion's failure.
    HRESULT putElement(const std::vector<int32_t>& idx, const Variant& value);

    std::unique_ptr<SafeArray> clone() const; // deep copy, unlocked

private:
    SafeArray(VarType elementType, std::vector<SafeArrayBound> bounds, size_t total);

    VarType elementType_;
    std::vector<SafeArrayBound> bounds_;
    std::vector<Variant> elements_;
    int locks_ = 0;
};

} // namespace vsys

#include "platform/automation/Variant.h"
