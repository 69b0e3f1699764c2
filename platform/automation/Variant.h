#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/automation/Bstr.h"
#include "platform/automation/Currency.h"
#include "platform/automation/SafeArray.h"
#include "platform/automation/VarType.h"

namespace vsys {

// Automation value: a type code and a payload. Numbers, booleans, currency, decimals and
// dates live in the object itself (no heap); a BSTR and an array are owned through a
// pointer and copied deeply; by-reference values and interface pointers are plain
// pointers, copied as pointers and never owned.
class Variant {
public:
    Variant() { zero(); }
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { release(); }

    uint16_t vt() const { return vt_; } // including VT_ARRAY / VT_BYREF bits

    static Variant null() { return scalar(VT_NULL); }
    static Variant i1(int8_t v)
    {
        Variant r = scalar(VT_I1);
        r.u_.i1 = v;
        return r;
    }
    static Variant ui1(uint8_t v)
    {
        Variant r = scalar(VT_UI1);
        r.u_.ui1 = v;
        return r;
    }
    static Variant i2(int16_t v)
    {
        Variant r = scalar(VT_I2);
        r.u_.i2 = v;
        return r;
    }
    static Variant ui2(uint16_t v)
    {
        Variant r = scalar(VT_UI2);
        r.u_.ui2 = v;
        return r;
    }
    static Variant i4(int32_t v)
    {
        Variant r = scalar(VT_I4);
        r.u_.i4 = v;
        return r;
    }
    static Variant ui4(uint32_t v)
    {
        Variant r = scalar(VT_UI4);
        r.u_.ui4 = v;
        return r;
    }
    static Variant i8(int64_t v)
    {
        Variant r = scalar(VT_I8);
        r.u_.i8 = v;
        return r;
    }
    static Variant ui8(uint64_t v)
    {
        Variant r = scalar(VT_UI8);
        r.u_.ui8 = v;
        return r;
    }
    static Variant intVal(int32_t v)
    {
        Variant r = scalar(VT_INT);
        r.u_.i4 = v;
        return r;
    }
    static Variant uintVal(uint32_t v)
    {
        Variant r = scalar(VT_UINT);
        r.u_.ui4 = v;
        return r;
    }
    static Variant r4(float v)
    {
        Variant r = scalar(VT_R4);
        r.u_.r4 = v;
        return r;
    }
    static Variant r8(double v)
    {
        Variant r = scalar(VT_R8);
        r.u_.r8 = v;
        return r;
    }
    static Variant boolean(bool v)
    {
        Variant r = scalar(VT_BOOL);
        r.u_.b = v ? VARIANT_TRUE : VARIANT_FALSE;
        return r;
    }
    static Variant cy(Currency v)
    {
        Variant r = scalar(VT_CY);
        r.u_.cy = v;
        return r;
    }
    static Variant decimal(Decimal v)
    {
        Variant r = scalar(VT_DECIMAL);
        r.u_.dec = v;
        return r;
    }
    static Variant date(double v)
    {
        Variant r = scalar(VT_DATE);
        r.u_.r8 = v;
        return r;
    }
    static Variant error(int32_t scode)
    {
        Variant r = scalar(VT_ERROR);
        r.u_.i4 = scode;
        return r;
    }
    static Variant bstr(Bstr s);
    static Variant str(std::string_view utf8);
    // vt = VT_ARRAY | element type; a null array gives VT_EMPTY.
    static Variant array(std::unique_ptr<SafeArray> a);
    // vt = VT_BYREF | baseVt. The target's type follows baseVt: int16_t* for VT_I2,
    // double* for VT_R8, Bstr* for VT_BSTR, Variant* for VT_VARIANT, Decimal* for
    // VT_DECIMAL, SafeArray** for VT_ARRAY | ..., and so on.
    static Variant byRef(uint16_t baseVt, void* target);
    static Variant refI2(int16_t* p) { return byRef(VT_I2, p); }
    static Variant refI4(int32_t* p) { return byRef(VT_I4, p); }
    static Variant refR8(double* p) { return byRef(VT_R8, p); }
    static Variant refVariant(Variant* p) { return byRef(VT_VARIANT, p); }
    static Variant unknown(void* p)
    {
        Variant r = scalar(VT_UNKNOWN);
        r.u_.ptr = p;
        return r;
    }
    static Variant dispatch(void* p)
    {
        Variant r = scalar(VT_DISPATCH);
        r.u_.ptr = p;
        return r;
    }
    // Any type code with a zero payload (a null BSTR, a null array, a null reference);
    // for type codes a host may send that the layer refuses.
    static Variant raw(uint16_t vt) { return scalar(vt); }

    // Accessors of the stored value. They never convert: on any other type code they
    // give 0, a null Bstr or a null pointer. asI4/asUI4 also read VT_INT/VT_UINT.
    int8_t asI1() const { return vt_ == VT_I1 ? u_.i1 : 0; }
    uint8_t asUI1() const { return vt_ == VT_UI1 ? u_.ui1 : 0; }
    int16_t asI2() const { return vt_ == VT_I2 ? u_.i2 : 0; }
    uint16_t asUI2() const { return vt_ == VT_UI2 ? u_.ui2 : 0; }
    int32_t asI4() const { return (vt_ == VT_I4 || vt_ == VT_INT) ? u_.i4 : 0; }
    uint32_t asUI4() const { return (vt_ == VT_UI4 || vt_ == VT_UINT) ? u_.ui4 : 0; }
    int32_t asInt() const { return asI4(); }
    uint32_t asUInt() const { return asUI4(); }
    int64_t asI8() const { return vt_ == VT_I8 ? u_.i8 : 0; }
    uint64_t asUI8() const { return vt_ == VT_UI8 ? u_.ui8 : 0; }
    float asR4() const { return vt_ == VT_R4 ? u_.r4 : 0.0f; }
    double asR8() const { return vt_ == VT_R8 ? u_.r8 : 0.0; }
    VARIANT_BOOL asBool() const { return vt_ == VT_BOOL ? u_.b : VARIANT_FALSE; }
    Currency asCy() const { return vt_ == VT_CY ? u_.cy : Currency{0}; }
    Decimal asDecimal() const { return vt_ == VT_DECIMAL ? u_.dec : Decimal{0, false, 0, 0}; }
    double asDate() const { return vt_ == VT_DATE ? u_.r8 : 0.0; }
    int32_t asError() const { return vt_ == VT_ERROR ? u_.i4 : 0; }
    const Bstr& asBstr() const;
    SafeArray* asArray() const { return (isArray() && !isByRef()) ? u_.array : nullptr; }
    void* asRef() const { return isByRef() ? u_.ptr : nullptr; }
    void* asUnknown() const { return vt_ == VT_UNKNOWN ? u_.ptr : nullptr; }
    void* asDispatch() const { return vt_ == VT_DISPATCH ? u_.ptr : nullptr; }
    int16_t* refI2() const { return vt_ == (VT_BYREF | VT_I2) ? static_cast<int16_t*>(u_.ptr) : nullptr; }
    int32_t* refI4() const { return vt_ == (VT_BYREF | VT_I4) ? static_cast<int32_t*>(u_.ptr) : nullptr; }
    double* refR8() const { return vt_ == (VT_BYREF | VT_R8) ? static_cast<double*>(u_.ptr) : nullptr; }
    Variant* refVariant() const { return vt_ == (VT_BYREF | VT_VARIANT) ? static_cast<Variant*>(u_.ptr) : nullptr; }

    // Takes the owned array out (the variant becomes VT_EMPTY); null when none.
    std::unique_ptr<SafeArray> releaseArray();

    void clear(); // back to VT_EMPTY, frees owned data
    bool isByRef() const { return (vt_ & VT_BYREF) != 0; }
    bool isArray() const { return (vt_ & VT_ARRAY) != 0; }
    bool isEmpty() const { return vt_ == VT_EMPTY; }

private:
    static Variant scalar(uint16_t vt)
    {
        Variant r;
        r.vt_ = vt;
        return r;
    }
    bool ownsBstr() const { return vt_ == VT_BSTR; }
    bool ownsArray() const { return (vt_ & (VT_ARRAY | VT_BYREF)) == VT_ARRAY; }
    void zero() noexcept { std::memset(static_cast<void*>(&u_), 0, sizeof u_); } // padding too: pointers overlay it
    void release() noexcept;
    void copyFrom(const Variant& other);

    union Payload {
        int8_t i1;
        uint8_t ui1;
        int16_t i2;
        uint16_t ui2;
        int32_t i4;
        uint32_t ui4;
        int64_t i8;
        uint64_t ui8;
        float r4;
        double r8;
        VARIANT_BOOL b;
        Currency cy;
        Decimal dec;
        Bstr* bstr;
        SafeArray* array;
        void* ptr;
    };

    uint16_t vt_ = VT_EMPTY;
    Payload u_;
};

} // namespace vsys
