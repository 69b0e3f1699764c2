/*
 * Stores a multi-dimensional array as one flat vector of variants plus a list of bounds. Creation
 * checks the bounds once, so later index arithmetic can rely on them fitting 32 bits. Element
 * reads and writes by index list go through flatIndex, which turns the list into a position, and
 * writes to typed arrays convert the value first. The lock count is only bookkeeping here: no
 * element access consults it.
 */
#include "platform/automation/SafeArray.h"

#include "platform/automation/ChangeType.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace vsys {

namespace {
constexpr int kMaxLocks = 65535;
}

SafeArray::SafeArray(VarType elementType, std::vector<SafeArrayBound> bounds, size_t total)
    : elementType_(elementType), bounds_(std::move(bounds))
{
    // Typed arrays keep each element as a variant of the element type, zero-valued.
    elements_.resize(total, elementType == VT_VARIANT ? Variant() : Variant::raw(elementType));
}

SafeArray::~SafeArray() = default;

std::unique_ptr<SafeArray> SafeArray::create(VarType elementType, std::vector<SafeArrayBound> bounds)
{
    // The element type must be a bare type code; one carrying VT_ARRAY or VT_BYREF bits is
    // refused.
    if (!isArrayElementType(elementType) || bounds.empty())
        return nullptr;
    uint64_t total = 1;
    for (const SafeArrayBound& b : bounds) {
        // Computed in 64 bits because the sum can leave the 32-bit range. Lower bound -2 with
        // count 5 ends at 2; count 0 gives the lower bound minus one, so an empty dimension
        // starting at the smallest int32 is refused.
        const int64_t upper = static_cast<int64_t>(b.lowerBound) + static_cast<int64_t>(b.count) - 1;
        if (upper > std::numeric_limits<int32_t>::max() || upper < std::numeric_limits<int32_t>::min())
            return nullptr;
        // Cannot overflow: the running total and the count are each below 2^32 here, so the
        // product fits 64 bits. An empty dimension makes the total 0.
        total *= b.count;
        if (total > std::numeric_limits<uint32_t>::max())
            return nullptr;
    }
    try {
        return std::unique_ptr<SafeArray>(new SafeArray(elementType, std::move(bounds), static_cast<size_t>(total)));
    } catch (const std::bad_alloc&) {
        // Running out of memory, or a size the vector cannot represent, is reported as a null
        // result instead of an exception.
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

std::unique_ptr<SafeArray> SafeArray::createVector(VarType elementType, int32_t lowerBound, uint32_t count)
{
    return create(elementType, {SafeArrayBound{count, lowerBound}});
}

HRESULT SafeArray::lowerBound(int dim, int32_t& out) const
{
    if (dim < 1 || dim > dims())
        return DISP_E_BADINDEX;
    out = bounds_[static_cast<size_t>(dim - 1)].lowerBound;
    return S_OK;
}

HRESULT SafeArray::upperBound(int dim, int32_t& out) const
{
    if (dim < 1 || dim > dims())
        return DISP_E_BADINDEX;
    const SafeArrayBound& b = bounds_[static_cast<size_t>(dim - 1)];
    // The narrowing is lossless because create refused bounds whose upper end leaves int32.
    out = static_cast<int32_t>(static_cast<int64_t>(b.lowerBound) + static_cast<int64_t>(b.count) - 1);
    return S_OK;
}

uint32_t SafeArray::elementCount() const { return static_cast<uint32_t>(elements_.size()); }

HRESULT SafeArray::lock()
{
    if (locks_ >= kMaxLocks)
        return E_UNEXPECTED;
    ++locks_;
    return S_OK;
}

HRESULT SafeArray::unlock()
{
    if (locks_ == 0)
        return E_UNEXPECTED;
    --locks_;
    return S_OK;
}

Variant& SafeArray::variantAt(uint32_t flat)
{
    // Writing through the reference could give a typed element another type code, so only
    // VT_VARIANT arrays hand one out.
    if (elementType_ != VT_VARIANT)
        throw std::logic_error("SafeArray::variantAt: writable access needs a VT_VARIANT array");
    if (flat >= elements_.size())
        throw std::out_of_range("SafeArray::variantAt: index out of range");
    return elements_[flat];
}

const Variant& SafeArray::variantAt(uint32_t flat) const
{
    if (flat >= elements_.size())
        throw std::out_of_range("SafeArray::variantAt: index out of range");
    return elements_[flat];
}

HRESULT SafeArray::flatIndex(const std::vector<int32_t>& idx, uint32_t& flat) const
{
    if (idx.size() != bounds_.size())
        return DISP_E_BADINDEX;
    // The stride is the product of the counts of the dimensions already handled. With counts 3 and
    // 4 and lower bounds 1 and 0, index (2, 3) has offsets 1 and 3 and gives 1 + 3 * 3 = 10.
    uint64_t result = 0, stride = 1;
    for (size_t d = 0; d < bounds_.size(); ++d) {
        const int64_t offset = static_cast<int64_t>(idx[d]) - bounds_[d].lowerBound;
        // In an empty dimension every offset fails this test, so no index is valid there.
        if (offset < 0 || offset >= static_cast<int64_t>(bounds_[d].count))
            return DISP_E_BADINDEX;
        result += static_cast<uint64_t>(offset) * stride;
        stride *= bounds_[d].count;
    }
    flat = static_cast<uint32_t>(result);
    return S_OK;
}

HRESULT SafeArray::getElement(const std::vector<int32_t>& idx, Variant& out) const
{
    uint32_t flat;
    const HRESULT hr = flatIndex(idx, flat);
    if (failed(hr))
        return hr;
    out = elements_[flat];
    return S_OK;
}

HRESULT SafeArray::putElement(const std::vector<int32_t>& idx, const Variant& value)
{
    uint32_t flat;
    const HRESULT hr = flatIndex(idx, flat);
    if (failed(hr))
        return hr;
    // A matching type code needs no conversion; a by-reference value carries extra bits and so
    // takes the conversion path.
    if (elementType_ == VT_VARIANT || value.vt() == elementType_) {
        elements_[flat] = value;
        return S_OK;
    }
    return changeType(elements_[flat], value, elementType_);
}

std::unique_ptr<SafeArray> SafeArray::clone() const
{
    try {
        // Built with no elements because the next assignment replaces them; the lock count starts
        // again at zero.
        std::unique_ptr<SafeArray> copy(new SafeArray(elementType_, bounds_, 0));
        copy->elements_ = elements_;
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace vsys
