/*
 * Manages what a variant owns: a string or an array behind a raw pointer, with the type code
 * deciding which one gets freed. Copies duplicate that data, moves hand the pointer over and empty
 * the source, and the type code and payload must therefore change together.
 */
#include "platform/automation/Variant.h"

#include <new>

namespace vsys {

namespace {
const Bstr kNullBstr;
}

Variant::Variant(const Variant& other) { copyFrom(other); }

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other); // a failed deep copy leaves this variant as it was
        *this = std::move(copy);
    }
    return *this;
}

Variant::Variant(Variant&& other) noexcept : vt_(other.vt_), u_(other.u_)
{
    // Without this both variants would own the same pointer and free it twice.
    other.vt_ = VT_EMPTY;
    other.zero();
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        // Frees the old data before the payload is overwritten, as the pointer would otherwise be
        // lost.
        release();
        vt_ = other.vt_;
        u_ = other.u_;
        other.vt_ = VT_EMPTY;
        other.zero();
    }
    return *this;
}

void Variant::copyFrom(const Variant& other)
{
    vt_ = other.vt_;
    u_ = other.u_;
    if (other.ownsBstr() && other.u_.bstr) {
        // The copied pointer still belongs to the other variant, so it is dropped before an
        // allocation that may throw.
        u_.bstr = nullptr;
        u_.bstr = new Bstr(*other.u_.bstr);
    } else if (other.ownsArray() && other.u_.array) {
        u_.array = nullptr;
        std::unique_ptr<SafeArray> copy = other.u_.array->clone();
        // clone reports lack of memory as null, which is turned into an exception here.
        if (!copy) {
            vt_ = VT_EMPTY;
            throw std::bad_alloc();
        }
        u_.array = copy.release();
    }
}

void Variant::release() noexcept
{
    if (ownsBstr())
        delete u_.bstr;
    else if (ownsArray())
        delete u_.array;
    vt_ = VT_EMPTY;
    zero();
}

void Variant::clear() { release(); }

Variant Variant::bstr(Bstr s)
{
    Variant r = scalar(VT_BSTR);
    if (!s.isNull())
        r.u_.bstr = new Bstr(std::move(s)); // null stays a null pointer, as on the reference platform
    return r;
}

Variant Variant::str(std::string_view utf8) { return bstr(Bstr::fromUtf8(utf8)); }

Variant Variant::array(std::unique_ptr<SafeArray> a)
{
    if (!a)
        return Variant();
    // Reads the element type while the pointer still holds the array; ownership passes on the next
    // line.
    Variant r = scalar(static_cast<uint16_t>(VT_ARRAY | a->elementType()));
    r.u_.array = a.release();
    return r;
}

Variant Variant::byRef(uint16_t baseVt, void* target)
{
    Variant r = scalar(static_cast<uint16_t>(VT_BYREF | baseVt));
    r.u_.ptr = target;
    return r;
}

const Bstr& Variant::asBstr() const { return (vt_ == VT_BSTR && u_.bstr) ? *u_.bstr : kNullBstr; }

std::unique_ptr<SafeArray> Variant::releaseArray()
{
    if (!ownsArray())
        return nullptr;
    std::unique_ptr<SafeArray> a(u_.array);
    // Emptied so that the destructor does not free the array the caller now owns.
    vt_ = VT_EMPTY;
    zero();
    return a;
}

} // namespace vsys
