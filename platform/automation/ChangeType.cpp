/*
 * Converts one Variant to another type without touching the destination until the conversion has
 * succeeded. changeType first has makeView resolve references into a View, which borrows strings
 * and arrays from the source instead of copying them. convert then settles bad targets, same-type
 * copies and the types that do not mix, and has classify sort what is left into an exact scaled
 * integer, a real or unparsed text. The integer, real, currency, decimal, boolean and text
 * routines each switch on that kind, so rounding and range rules live with the target. Strings are
 * parsed only there, because targets read them differently.
 */
#include "platform/automation/ChangeType.h"

#include "platform/automation/ExactNumber.h"
#include "platform/runtime/AsciiCase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>

namespace vsys {

namespace {

using exact::u128;

// The value a conversion reads, by value, whether `in` held it directly or by reference.
struct View {
    uint16_t vt = VT_EMPTY;
    Variant scalar;                   // numbers, booleans, dates, errors, interface pointers
    // Borrowed, like the array pointer below: it points into the source variant or the memory that
    // refers to, so the View must not outlive the source or be read after it changes.
    const Bstr* text = nullptr;       // VT_BSTR
    const SafeArray* array = nullptr; // VT_ARRAY | ...
};

// Does no checking: the type code alone vouches that p addresses a live T.
template <typename T> const T& at(void* p) { return *static_cast<const T*>(p); }

// Loads the value behind a by-reference variant, with base being the type code without VT_BYREF.
// v.vt is set only once the type is recognised, so a refused type leaves it at VT_EMPTY.
HRESULT readThrough(uint16_t base, void* p, View& v)
{
    switch (base) {
    case VT_I1: v.scalar = Variant::i1(at<int8_t>(p)); break;
    case VT_UI1: v.scalar = Variant::ui1(at<uint8_t>(p)); break;
    case VT_I2: v.scalar = Variant::i2(at<int16_t>(p)); break;
    case VT_UI2: v.scalar = Variant::ui2(at<uint16_t>(p)); break;
    case VT_I4: v.scalar = Variant::i4(at<int32_t>(p)); break;
    case VT_UI4: v.scalar = Variant::ui4(at<uint32_t>(p)); break;
    case VT_INT: v.scalar = Variant::intVal(at<int32_t>(p)); break;
    case VT_UINT: v.scalar = Variant::uintVal(at<uint32_t>(p)); break;
    case VT_I8: v.scalar = Variant::i8(at<int64_t>(p)); break;
    case VT_UI8: v.scalar = Variant::ui8(at<uint64_t>(p)); break;
    case VT_R4: v.scalar = Variant::r4(at<float>(p)); break;
    case VT_R8: v.scalar = Variant::r8(at<double>(p)); break;
    // Any nonzero stored value counts as true and is normalised here, so later code sees only true
    // or false.
    case VT_BOOL: v.scalar = Variant::boolean(at<VARIANT_BOOL>(p) != 0); break;
    case VT_CY: v.scalar = Variant::cy(at<Currency>(p)); break;
    case VT_DECIMAL: v.scalar = Variant::decimal(at<Decimal>(p)); break;
    case VT_DATE: v.scalar = Variant::date(at<double>(p)); break;
    case VT_ERROR: v.scalar = Variant::error(at<int32_t>(p)); break;
    case VT_DISPATCH: v.scalar = Variant::dispatch(at<void*>(p)); break;
    case VT_UNKNOWN: v.scalar = Variant::unknown(at<void*>(p)); break;
    // Strings are not copied, only pointed to; copyOf or the text parser reads them later.
    case VT_BSTR: v.text = static_cast<const Bstr*>(p); break;
    default: return DISP_E_BADVARTYPE;
    }
    v.vt = base;
    return S_OK;
}

// Fills v from a direct value, a reference, or a reference to a variant. throughVariant is true
// only in the recursive call, which is what limits the depth to one extra step.
HRESULT makeView(const Variant& in, View& v, bool throughVariant)
{
    const uint16_t vt = in.vt();
    // Must come first: the flag tests and accessors below rely on a valid combination of type
    // bits.
    if (!isValidVarType(vt))
        return DISP_E_BADVARTYPE;
    if (!in.isByRef()) {
        v.vt = vt;
        if (in.isArray())
            v.array = in.asArray();
        else if (vt == VT_BSTR)
            v.text = &in.asBstr();
        else
            v.scalar = in;
        return S_OK;
    }
    void* p = in.asRef();
    if (!p)
        return E_POINTER;
    const uint16_t base = vt & static_cast<uint16_t>(~VT_BYREF);
    if (base == VT_VARIANT) {
        // One level of indirection through a variant; a reference to a reference to a
        // variant is refused, so reading always ends.
        const Variant& target = *static_cast<const Variant*>(p);
        if (throughVariant || target.vt() == (VT_BYREF | VT_VARIANT))
            return E_INVALIDARG;
        // The target goes through the same checks as a top-level source, so it may hold a plain
        // value or itself refer to a scalar or an array.
        return makeView(target, v, true);
    }
    if (base & VT_ARRAY) {
        v.vt = base;
        // A by-reference array is a pointer to an array pointer. The inner pointer may be null,
        // which copyOf handles.
        v.array = *static_cast<SafeArray* const*>(p);
        return S_OK;
    }
    return readThrough(base, p, v);
}

// The value a numeric target reads: an exact scaled integer, a real or text.
enum class Kind { Exact, Real, Text, Refused };

// Only the member matching kind is meaningful: exactValue for Exact, real for Real, neither for
// Text. isR4 remembers that a real began as a float, which changes how toText prints it.
struct Number {
    Kind kind = Kind::Refused;
    exact::Scaled exactValue;
    double real = 0.0;
    bool isR4 = false;
};

// Reduces the many numeric source types to one kind. A string is only tagged as Text, so
// DISP_E_TYPEMISMATCH for unreadable text comes later, from the target's routine.
HRESULT classify(const View& v, Number& n)
{
    const Variant& s = v.scalar;
    auto setSigned = [&](int64_t x) {
        n.kind = Kind::Exact;
        n.exactValue.negative = x < 0;
        // Negating the lowest int64_t directly would overflow. For -9223372036854775808, x + 1
        // negates to 9223372036854775807 and the final + 1 is done in 128 bits, giving
        // 9223372036854775808.
        n.exactValue.mag = x < 0 ? static_cast<u128>(-(x + 1)) + 1 : static_cast<u128>(x);
    };
    auto setUnsigned = [&](uint64_t x) {
        n.kind = Kind::Exact;
        n.exactValue.mag = x;
    };
    switch (v.vt) {
    case VT_EMPTY: setUnsigned(0); break;
    case VT_I1: setSigned(s.asI1()); break;
    case VT_I2: setSigned(s.asI2()); break;
    case VT_I4:
    case VT_INT: setSigned(s.asI4()); break;
    case VT_I8: setSigned(s.asI8()); break;
    // True becomes magnitude 1 with a negative sign, so fitInt later refuses it for unsigned
    // targets, whose negLimit is 0.
    case VT_BOOL: setSigned(s.asBool() ? -1 : 0); break;
    case VT_UI1: setUnsigned(s.asUI1()); break;
    case VT_UI2: setUnsigned(s.asUI2()); break;
    case VT_UI4:
    case VT_UINT: setUnsigned(s.asUI4()); break;
    case VT_UI8: setUnsigned(s.asUI8()); break;
    case VT_CY:
        setSigned(s.asCy().value);
        // The stored integer counts ten-thousandths, so 12500 with scale 4 stands for 1.25.
        n.exactValue.scale = 4;
        break;
    case VT_DECIMAL: {
        const Decimal d = s.asDecimal();
        // Rejects a scale outside 0..28 before the value reaches the exact arithmetic, which sizes
        // its powers of ten and buffers by the scale.
        if (d.scale > kMaxDecimalScale)
            return E_INVALIDARG;
        n.kind = Kind::Exact;
        n.exactValue = exact::fromDecimal(d);
        break;
    }
    case VT_R4:
        n.kind = Kind::Real;
        n.real = s.asR4();
        n.isR4 = true;
        break;
    case VT_R8:
        n.kind = Kind::Real;
        n.real = s.asR8();
        break;
    case VT_BSTR: n.kind = Kind::Text; break;
    default: return DISP_E_TYPEMISMATCH; // NULL, DATE, ERROR, interfaces, arrays
    }
    return S_OK;
}

struct IntRange {
    uint64_t negLimit; // largest magnitude of a negative value
    uint64_t max;
};

// Doubles as the test for an integer target: convert sends a type to toInteger exactly when this
// returns true.
bool intRange(uint16_t target, IntRange& r)
{
    switch (target) {
    case VT_I1: r = {128, 127}; return true;
    case VT_UI1: r = {0, 255}; return true;
    case VT_I2: r = {32768, 32767}; return true;
    case VT_UI2: r = {0, 65535}; return true;
    case VT_I4:
    case VT_INT: r = {2147483648u, 2147483647u}; return true;
    case VT_UI4:
    case VT_UINT: r = {0, 4294967295u}; return true;
    case VT_I8: r = {9223372036854775808u, 9223372036854775807u}; return true;
    case VT_UI8: r = {0, std::numeric_limits<uint64_t>::max()}; return true;
    default: return false;
    }
}

// Expects a magnitude that fitInt has already checked against the target's range; the narrowing
// casts below would silently cut off anything larger.
Variant makeInt(uint16_t target, bool negative, uint64_t mag)
{
    // Negates in unsigned arithmetic, which wraps instead of overflowing, so magnitude
    // 9223372036854775808 turns into the lowest int64_t.
    const int64_t s = negative ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
    switch (target) {
    case VT_I1: return Variant::i1(static_cast<int8_t>(s));
    case VT_UI1: return Variant::ui1(static_cast<uint8_t>(mag));
    case VT_I2: return Variant::i2(static_cast<int16_t>(s));
    case VT_UI2: return Variant::ui2(static_cast<uint16_t>(mag));
    case VT_I4: return Variant::i4(static_cast<int32_t>(s));
    case VT_INT: return Variant::intVal(static_cast<int32_t>(s));
    case VT_UI4: return Variant::ui4(static_cast<uint32_t>(mag));
    case VT_UINT: return Variant::uintVal(static_cast<uint32_t>(mag));
    case VT_I8: return Variant::i8(s);
    default: return Variant::ui8(mag);
    }
}

// Last step of the integer conversions. The magnitude is compared in 128 bits before it is
// narrowed to 64, so a large value cannot wrap into range.
HRESULT fitInt(uint16_t target, const IntRange& r, bool negative, u128 mag, Variant& out)
{
    // A value that rounded to zero loses its sign: -0.4 is accepted by an unsigned target as 0.
    if (mag == 0)
        negative = false;
    if (mag > (negative ? r.negLimit : r.max))
        return DISP_E_OVERFLOW;
    out = makeInt(target, negative, static_cast<uint64_t>(mag));
    return S_OK;
}

// On success t holds the digits for exact arithmetic and ascii the same number in a form
// std::from_chars accepts, without blanks or a plus sign.
HRESULT parseText(const Bstr& text, exact::DigitText& t, std::string& ascii)
{
    return exact::parseNumberText(std::u16string_view(text.str()), t, ascii) ? S_OK : DISP_E_TYPEMISMATCH;
}

// A parsed number the float parser called out of range: too large, or too small to be
// anything but zero.
bool textOverflows(const exact::DigitText& t)
{
    // The sum is the position of the leading digit relative to the decimal point, positive when
    // the magnitude is at least 1. "1e400" gives 1 + 400 and is an overflow; "1e-400" gives 1 -
    // 400 and is an underflow.
    return !t.digits.empty() && static_cast<int64_t>(t.digits.size()) + t.exp10 > 0;
}

HRESULT toInteger(uint16_t target, const View& v, const Number& n, Variant& out)
{
    IntRange r;
    // The result needs no check, since convert calls toInteger only after the same lookup
    // succeeded.
    intRange(target, r);
    switch (n.kind) {
    case Kind::Exact:
        // Drops the fraction digits, rounding half to even: currency 2.5 is magnitude 25000 with
        // scale 4 and gives 2, while 3.5 gives 4.
        return fitInt(target, r, n.exactValue.negative, exact::dropDigits(n.exactValue.mag, n.exactValue.scale), out);
    case Kind::Real: {
        // NaN has to be caught here, because it would pass both range comparisons below and then
        // reach an undefined cast to integer.
        if (!std::isfinite(n.real))
            return DISP_E_OVERFLOW;
        const double x = exact::roundHalfEven(n.real);
        // An exclusive bound stays exact where the maximum itself is no double. For VT_I8, 2^63 -
        // 1 becomes 2^63 on conversion and adding 1.0 leaves it there, so x = 2^63 is refused; for
        // VT_I1 the bound is simply 128.
        const double hiExclusive = static_cast<double>(r.max) + 1.0;
        if (x >= hiExclusive || x < -static_cast<double>(r.negLimit))
            return DISP_E_OVERFLOW;
        const bool negative = x < 0;
        // The range test guarantees that the magnitude fits uint64_t, even 2^63 for the lowest
        // VT_I8 value.
        return fitInt(target, r, negative, static_cast<u128>(static_cast<uint64_t>(negative ? -x : x)), out);
    }
    case Kind::Text: {
        exact::DigitText t;
        std::string ascii;
        HRESULT hr = parseText(*v.text, t, ascii);
        if (failed(hr))
            return hr;
        u128 mag;
        // Rounds from the decimal digits rather than through a double, so a long 64-bit integer in
        // text keeps every digit. It fails from 10^38 upwards, beyond any integer target.
        if (!exact::roundDigits(t, 0, mag))
            return DISP_E_OVERFLOW;
        return fitInt(target, r, t.negative, mag, out);
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Text bound for VT_R4 returns early from its own branch; every other combination produces a
// double and meets the shared code at the end.
HRESULT toReal(uint16_t target, const View& v, const Number& n, Variant& out)
{
    double value;
    switch (n.kind) {
    case Kind::Exact: value = exact::toDouble(n.exactValue); break;
    case Kind::Real: value = n.real; break;
    case Kind::Text: {
        exact::DigitText t;
        std::string ascii;
        HRESULT hr = parseText(*v.text, t, ascii);
        if (failed(hr))
            return hr;
        const char* b = ascii.data();
        const char* e = b + ascii.size();
        // Parses straight to float. Going through double would round twice and could land on a
        // neighbouring float.
        if (target == VT_R4) {
            float f = 0.0f;
            const auto res = std::from_chars(b, e, f);
            if (res.ec == std::errc::result_out_of_range) {
                if (textOverflows(t))
                    return DISP_E_OVERFLOW;
                // from_chars leaves f unset by the text when the result is out of range, so an
                // underflow is turned into a zero with the sign of the text.
                f = t.negative ? -0.0f : 0.0f;
            } else if (res.ec != std::errc() || res.ptr != e) {
                return DISP_E_TYPEMISMATCH;
            }
            out = Variant::r4(f);
            return S_OK;
        }
        const auto res = std::from_chars(b, e, value);
        if (res.ec == std::errc::result_out_of_range) {
            if (textOverflows(t))
                return DISP_E_OVERFLOW;
            value = t.negative ? -0.0 : 0.0;
        } else if (res.ec != std::errc() || res.ptr != e) {
            return DISP_E_TYPEMISMATCH;
        }
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    if (target == VT_R8) {
        out = Variant::r8(value);
        return S_OK;
    }
    const float f = static_cast<float>(value);
    // Only a finite double that became infinite is an overflow; a source that is already infinite
    // or NaN passes through to VT_R4.
    if (std::isinf(f) && !std::isinf(value))
        return DISP_E_OVERFLOW;
    out = Variant::r4(f);
    return S_OK;
}

HRESULT fitCurrency(bool negative, u128 mag, Variant& out)
{
    // The negative side reaches one further, to 2^63, as two's complement does. The narrowing and
    // wrapping negation below depend on this check.
    const u128 limit = negative ? (static_cast<u128>(1) << 63) : (static_cast<u128>(1) << 63) - 1;
    if (mag > limit)
        return DISP_E_OVERFLOW;
    const uint64_t m = static_cast<uint64_t>(mag);
    out = Variant::cy(Currency{negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m)});
    return S_OK;
}

HRESULT toCurrency(const View& v, const Number& n, Variant& out)
{
    switch (n.kind) {
    case Kind::Exact: {
        u128 mag;
        // Brings the value to four fraction digits: integer 3 becomes 30000, and decimal 1.23456
        // (123456, scale 5) loses one digit and becomes 12346, that is 1.2346.
        if (!exact::rescale(n.exactValue, 4, mag))
            return DISP_E_OVERFLOW;
        return fitCurrency(n.exactValue.negative, mag, out);
    }
    case Kind::Real: {
        Currency c;
        HRESULT hr = currencyFromDouble(n.real, c);
        if (failed(hr))
            return hr;
        out = Variant::cy(c);
        return S_OK;
    }
    case Kind::Text: {
        exact::DigitText t;
        std::string ascii;
        HRESULT hr = parseText(*v.text, t, ascii);
        if (failed(hr))
            return hr;
        u128 mag;
        // A shift of 4 yields ten-thousandths directly: "1.25" gives 12500.
        if (!exact::roundDigits(t, 4, mag))
            return DISP_E_OVERFLOW;
        return fitCurrency(t.negative, mag, out);
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT toDecimal(const View& v, const Number& n, Variant& out)
{
    Decimal d;
    switch (n.kind) {
    case Kind::Exact:
        if (n.exactValue.mag > exact::kMaxDecimalMantissa)
            return DISP_E_OVERFLOW;
        // Zero is stored without a sign. The scale is taken over as it is, so currency 1.5 becomes
        // 15000 with scale 4, whereas text and reals go through digitsToDecimal, which strips
        // trailing zeros.
        d = exact::makeDecimal(n.exactValue.negative && n.exactValue.mag != 0, n.exactValue.mag, n.exactValue.scale);
        break;
    case Kind::Real: {
        HRESULT hr = decimalFromDouble(n.real, d);
        if (failed(hr))
            return hr;
        break;
    }
    case Kind::Text: {
        exact::DigitText t;
        std::string ascii;
        HRESULT hr = parseText(*v.text, t, ascii);
        if (failed(hr))
            return hr;
        if (!exact::digitsToDecimal(t, d))
            return DISP_E_OVERFLOW;
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    out = Variant::decimal(d);
    return S_OK;
}

// Strips blanks at both ends and reports whether the rest is pure ASCII. An empty result also
// counts as ASCII, so the caller has to test the length.
std::u16string trimmedAscii(const std::u16string& s, bool& ascii)
{
    auto blank = [](char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    ascii = true;
    for (size_t i = b; i < e; ++i)
        ascii = ascii && s[i] < 0x80;
    return s.substr(b, e - b);
}

HRESULT toBool(const View& v, const Number& n, Variant& out)
{
    bool value;
    switch (n.kind) {
    case Kind::Exact: value = n.exactValue.mag != 0; break;
    case Kind::Real: value = n.real != 0.0; break; // NaN is true, as nonzero
    case Kind::Text: {
        bool ascii;
        const std::u16string word = trimmedAscii(v.text->str(), ascii);
        // The ASCII test must precede the narrowing below, which keeps only the low byte: U+0174
        // would turn into 't' and make a foreign word read as "true".
        if (ascii && (word.size() == 4 || word.size() == 5)) {
            const std::string narrow(word.begin(), word.end());
            if (asciiEqualNoCase(narrow, "true")) {
                out = Variant::boolean(true);
                return S_OK;
            }
            if (asciiEqualNoCase(narrow, "false")) {
                out = Variant::boolean(false);
                return S_OK;
            }
        }
        exact::DigitText t;
        std::string text;
        HRESULT hr = parseText(*v.text, t, text);
        if (failed(hr))
            return hr;
        // The parser drops leading zeros, so no digits are left exactly when the number is zero.
        // "0.00" is false and "0.01" true, and no exponent is too large, as no value is computed.
        value = !t.digits.empty();
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    out = Variant::boolean(value);
    return S_OK;
}

HRESULT toText(const View& v, const Number& n, Variant& out)
{
    // Has to come before the switch, because classify turned VT_EMPTY into the number 0, which
    // would print as "0". The result is an empty string, not a null one.
    if (v.vt == VT_EMPTY) {
        out = Variant::bstr(Bstr(std::u16string()));
        return S_OK;
    }
    std::string text;
    switch (n.kind) {
    case Kind::Exact: text = exact::formatScaled(n.exactValue); break;
    case Kind::Real: {
        char buf[64];
        const double x = n.real == 0.0 ? 0.0 : n.real; // "0", never "-0"
        // A float is printed as a float: 0.1f gives "0.1", while its value widened to double would
        // need many more digits to read back the same.
        const auto res = n.isR4 ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(x))
                                : std::to_chars(buf, buf + sizeof buf, x);
        if (res.ec != std::errc())
            return E_FAIL;
        text.assign(buf, res.ptr);
        break;
    }
    default: return DISP_E_TYPEMISMATCH;
    }
    out = Variant::bstr(Bstr(std::u16string(text.begin(), text.end())));
    return S_OK;
}

// Produces the same-type result. It is the only path on which arrays, dates, errors and interface
// pointers come out with their value.
HRESULT copyOf(const View& v, Variant& out)
{
    if (v.vt & VT_ARRAY) {
        if (!v.array) {
            // A null array pointer has nothing to clone; the result keeps just the array's type
            // code.
            out = Variant::raw(v.vt);
            return S_OK;
        }
        std::unique_ptr<SafeArray> copy = v.array->clone();
        if (!copy)
            return E_OUTOFMEMORY;
        out = Variant::array(std::move(copy));
        return S_OK;
    }
    if (v.vt == VT_BSTR) {
        out = Variant::bstr(*v.text);
        return S_OK;
    }
    out = v.scalar;
    return S_OK;
}

// The order of the tests matters: invalid targets are refused first, then equal types are copied,
// and only then do the per-type refusals apply.
HRESULT convert(const View& v, uint16_t target, Variant& out)
{
    if (target & (VT_BYREF | VT_VECTOR))
        return DISP_E_BADVARTYPE;
    if (target & VT_ARRAY) {
        if (!isValidVarType(target))
            return DISP_E_BADVARTYPE;
        // Arrays are never converted element by element; the complete type code, element type
        // included, has to match.
        return target == v.vt ? copyOf(v, out) : DISP_E_TYPEMISMATCH;
    }
    if (!isScalarVarType(target))
        return DISP_E_BADVARTYPE;
    // Stands before the switch so that a date, error or interface pointer can still be copied to
    // its own type, which the cases below would refuse.
    if (target == v.vt)
        return copyOf(v, out);
    switch (target) {
    case VT_EMPTY: out = Variant(); return S_OK;
    case VT_NULL:
        if (v.vt != VT_EMPTY)
            return DISP_E_TYPEMISMATCH;
        out = Variant::null();
        return S_OK;
    case VT_DATE:
    case VT_ERROR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return DISP_E_TYPEMISMATCH;
    default: break;
    }
    Number n;
    // VT_NULL, dates, errors, interface pointers and array sources stop here with
    // DISP_E_TYPEMISMATCH.
    HRESULT hr = classify(v, n);
    if (failed(hr))
        return hr;
    IntRange r;
    if (intRange(target, r))
        return toInteger(target, v, n, out);
    switch (target) {
    case VT_R4:
    case VT_R8: return toReal(target, v, n, out);
    case VT_CY: return toCurrency(v, n, out);
    case VT_DECIMAL: return toDecimal(v, n, out);
    case VT_BOOL: return toBool(v, n, out);
    case VT_BSTR: return toText(v, n, out);
    default: return DISP_E_BADVARTYPE;
    }
}

} // namespace

HRESULT changeType(Variant& out, const Variant& in, uint16_t targetVt)
{
    View v;
    HRESULT hr = makeView(in, v, false);
    if (failed(hr))
        return hr;
    // The view may still point into `in`, and `out` may be that same variant, so the result is
    // built separately and moved over only when nothing reads the view any more.
    Variant result;
    try {
        hr = convert(v, targetVt, result);
    } catch (const std::bad_alloc&) {
        // Text and array results allocate; running out of memory is reported as a code and leaves
        // `out` unchanged.
        return E_OUTOFMEMORY;
    }
    if (succeeded(hr))
        out = std::move(result);
    return hr;
}

} // namespace vsys
