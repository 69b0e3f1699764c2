/*
 * Checks changeType, which turns one Variant into a requested type code, mostly through tables of
 * inputs and expected results. A row goes from runRows to checkAllForms, which repeats it for the
 * plain value, a typed reference and a variant reference, and check makes the call and compares
 * both status and output. Tests outside the tables call changeType directly for cases that depend
 * on identity or state: null and chained references, an output that is also the input, deep copies
 * and the process locale. The reference forms point into a RefStore local to checkAllForms, so
 * they are valid only during that call.
 */
#include "platform/automation/ChangeType.h"

#include "VariantMatch.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace vsys;
using vtest::describe;
using vtest::sameValue;

namespace {

// What one conversion should give: a value, a failure code, or nothing to check.
struct Expect {
    // Value demands S_OK and a matching result, Failure demands one exact code and an untouched
    // output, and Skip returns before changeType is called.
    enum { Value, Failure, Skip } kind;
    // Read only for Value; the other two kinds fill it with an empty Variant.
    Variant want;
    // Read only for Failure, because a Value result is compared with S_OK directly.
    HRESULT hr;
};
Expect v(Variant x) { return {Expect::Value, std::move(x), S_OK}; }
Expect err(HRESULT h) { return {Expect::Failure, Variant(), h}; }
// Type mismatch: the source has no meaning in the target, such as null or "12abc" as a number.
const Expect TM = err(DISP_E_TYPEMISMATCH);
// Overflow: the source is a number but lies outside the target's range, such as 70000 for VT_I2.
const Expect OV = err(DISP_E_OVERFLOW);
// Bad type code: the code itself is refused, whether it is carried by the source or asked for as
// the target.
const Expect BADVT = err(DISP_E_BADVARTYPE);
const Expect SKIP = {Expect::Skip, Variant(), S_OK};

// Builds a text input; S below wraps the same thing as an expected result.
Variant s(const char* utf8) { return Variant::str(utf8); }
Expect T() { return v(Variant::boolean(true)); }
Expect F() { return v(Variant::boolean(false)); }
Expect I2(int16_t x) { return v(Variant::i2(x)); }
Expect I4(int32_t x) { return v(Variant::i4(x)); }
Expect R8(double x) { return v(Variant::r8(x)); }
Expect S(const char* utf8) { return v(s(utf8)); }
// The value is (hi * 2^64 + lo) / 10^scale with a separate sign, so dec(2, false, 0, 12345) is
// 123.45. The scale is passed on unchecked, which lets a row build one above the limit of 28.
Variant dec(uint8_t scale, bool negative, uint32_t hi, uint64_t lo)
{
    return Variant::decimal(Decimal{scale, negative, hi, lo});
}

// Storage for the by-reference form of a value.
struct RefStore {
    // Variant::byRef gets a type code and an address, so each value must sit in storage of exactly
    // the type that its code promises.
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
    // References to text point at this Bstr object, not at its characters, so a null Bstr can be
    // passed by reference too.
    Bstr text;
    void* ptr;
    // Borrowed from the source variant, which must outlive the reference; nothing here frees it.
    SafeArray* array;
    // Target of the variant-reference form, filled with a copy of the input.
    Variant boxed;
};

// The same value passed by reference with its own type; VT_EMPTY when it has no such form.
Variant typedRef(const Variant& x, RefStore& r)
{
    const uint16_t vt = x.vt();
    // An array's code is its element type combined with the VT_ARRAY flag, so it would match no
    // case of the switch and has to be handled first. The reference holds the address of the array
    // pointer, one level more than the pointer itself.
    if (x.isArray()) {
        r.array = x.asArray();
        return Variant::byRef(vt, &r.array);
    }
    switch (vt) {
    case VT_I1: r.i1 = x.asI1(); return Variant::byRef(vt, &r.i1);
    case VT_UI1: r.ui1 = x.asUI1(); return Variant::byRef(vt, &r.ui1);
    case VT_I2: r.i2 = x.asI2(); return Variant::byRef(vt, &r.i2);
    case VT_UI2: r.ui2 = x.asUI2(); return Variant::byRef(vt, &r.ui2);
    case VT_I4:
    // VT_INT shares 32-bit storage with VT_I4, but the reference is built from vt and so keeps the
    // source's own code. VT_UINT and VT_UI4 are paired in the same way.
    case VT_INT: r.i4 = x.asI4(); return Variant::byRef(vt, &r.i4);
    case VT_UI4:
    case VT_UINT: r.ui4 = x.asUI4(); return Variant::byRef(vt, &r.ui4);
    case VT_I8: r.i8 = x.asI8(); return Variant::byRef(vt, &r.i8);
    case VT_UI8: r.ui8 = x.asUI8(); return Variant::byRef(vt, &r.ui8);
    case VT_R4: r.r4 = x.asR4(); return Variant::byRef(vt, &r.r4);
    case VT_R8: r.r8 = x.asR8(); return Variant::byRef(vt, &r.r8);
    // A date is held as a double, so it borrows the VT_R8 slot while its code stays VT_DATE.
    case VT_DATE: r.r8 = x.asDate(); return Variant::byRef(vt, &r.r8);
    case VT_ERROR: r.i4 = x.asError(); return Variant::byRef(vt, &r.i4);
    case VT_BOOL: r.b = x.asBool(); return Variant::byRef(vt, &r.b);
    case VT_CY: r.cy = x.asCy(); return Variant::byRef(vt, &r.cy);
    case VT_DECIMAL: r.dec = x.asDecimal(); return Variant::byRef(vt, &r.dec);
    case VT_BSTR: r.text = x.asBstr(); return Variant::byRef(vt, &r.text);
    case VT_DISPATCH: r.ptr = x.asDispatch(); return Variant::byRef(vt, &r.ptr);
    case VT_UNKNOWN: r.ptr = x.asUnknown(); return Variant::byRef(vt, &r.ptr);
    // VT_EMPTY, VT_NULL and unlisted codes end here. The empty result carries no by-reference
    // flag, and checkAllForms uses that to leave out the typed form.
    default: return Variant();
    }
}

void check(const Variant& in, uint16_t target, const Expect& e, const std::string& form)
{
    // Used where a row doesn't pin down the result, for example the text made from 2.4999999.
    if (e.kind == Expect::Skip)
        return;
    // All tables share the assertions below, so the trace is what tells which row, form and target
    // failed.
    SCOPED_TRACE(form + " " + describe(in) + " -> vt " + std::to_string(target));
    Variant out = Variant::i4(-12345); // must survive a failure
    // The output starts as a value of a known type, so a conversion that reports failure after
    // writing a partial result is caught by the second comparison.
    const HRESULT hr = changeType(out, in, target);
    if (e.kind == Expect::Failure) {
        EXPECT_EQ(hr, e.hr);
        EXPECT_TRUE(sameValue(out, Variant::i4(-12345)));
    } else {
        EXPECT_EQ(hr, S_OK);
        EXPECT_TRUE(sameValue(out, e.want));
    }
}

// Runs one expectation against the value itself, its typed reference and a reference to
// a variant holding it.
void checkAllForms(const Variant& in, uint16_t target, const Expect& e)
{
    check(in, target, e, "value");
    // Declared before the references made from it, since they hold addresses of its members and
    // must not outlive it.
    RefStore store{};
    const Variant ref = typedRef(in, store);
    // False for inputs without a typed form, which are then checked only as a value and through a
    // variant reference.
    if (ref.isByRef())
        check(ref, target, e, "typed ref");
    // The input is copied so that the reference has a mutable Variant to point at; in is const.
    store.boxed = in;
    check(Variant::refVariant(&store.boxed), target, e, "variant ref");
}

// One input with its outcome for five common targets. The tables fill the columns by position, in
// the order VT_I2, VT_I4, VT_R8, VT_BOOL, VT_BSTR, so reordering the fields would silently change
// what the rows mean.
struct Row {
    Variant in;
    Expect toI2, toI4, toR8, toBool, toBstr;
};

// Each row leads to five targets in up to three forms, so a single table line stands for as many
// as 15 conversions.
void runRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        checkAllForms(r.in, VT_I2, r.toI2);
        checkAllForms(r.in, VT_I4, r.toI4);
        checkAllForms(r.in, VT_R8, r.toR8);
        checkAllForms(r.in, VT_BOOL, r.toBool);
        checkAllForms(r.in, VT_BSTR, r.toBstr);
    }
}

// NaN compares unequal to itself with ==, so a row that expects R8(kNaN) relies on sameValue
// matching two NaNs.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Range limits and the odd values. Empty acts as zero, false and empty text, while null converts
// to none of the five targets. True is -1 as a number and "-1" as text. The VT_UI2 value 65535
// exceeds the VT_I2 maximum of 32767 and overflows there but fits VT_I4; 4000000000 is above
// 2147483647 and overflows both. The VT_I2 value -32768 is the exact lower limit and passes.
TEST(ChangeType, IntegersBooleansAndEmpty)
{
    runRows({
        {Variant(), I2(0), I4(0), R8(0), F(), S("")},
        {Variant::null(), TM, TM, TM, TM, TM},
        {Variant::i1(-5), I2(-5), I4(-5), R8(-5), T(), S("-5")},
        {Variant::ui1(250), I2(250), I4(250), R8(250), T(), S("250")},
        {Variant::i2(-32768), I2(-32768), I4(-32768), R8(-32768), T(), S("-32768")},
        {Variant::ui2(65535), OV, I4(65535), R8(65535), T(), S("65535")},
        {Variant::i4(70000), OV, I4(70000), R8(70000), T(), S("70000")},
        {Variant::i4(0), I2(0), I4(0), R8(0), F(), S("0")},
        {Variant::ui4(4000000000u), OV, OV, R8(4e9), T(), S("4000000000")},
        {Variant::intVal(-7), I2(-7), I4(-7), R8(-7), T(), S("-7")},
        {Variant::uintVal(7), I2(7), I4(7), R8(7), T(), S("7")},
        {Variant::i8(std::numeric_limits<int64_t>::min()), OV, OV, R8(-9223372036854775808.0), T(),
            S("-9223372036854775808")},
        {Variant::i8(12), I2(12), I4(12), R8(12), T(), S("12")},
        {Variant::boolean(true), I2(-1), I4(-1), R8(-1), T(), S("-1")},
        {Variant::boolean(false), I2(0), I4(0), R8(0), F(), S("0")},
    });
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the range is applied to the
// rounded number. For VT_I2, 32767.5 becomes 32768 and overflows, whereas 32766.5 becomes 32766
// and fits, and -32768.5 becomes -32768 and fits as well.
TEST(ChangeType, RealsRoundHalfToEven)
{
    // Truth is taken from the unrounded value: 0.5 is true although it rounds to 0, and NaN is
    // true. Negative zero is false and prints as "0", yet stays negative as VT_R8. A float prints
    // with the digits a float needs, so 0.1f gives "0.1" even though widening it to double does
    // not give the double 0.1.
    runRows({
        {Variant::r4(2.5f), I2(2), I4(2), R8(2.5), T(), S("2.5")},
        {Variant::r4(0.1f), I2(0), I4(0), R8(static_cast<double>(0.1f)), T(), S("0.1")},
        {Variant::r8(32767.5), OV, I4(32768), R8(32767.5), T(), S("32767.5")},
        {Variant::r8(32766.5), I2(32766), I4(32766), R8(32766.5), T(), S("32766.5")},
        {Variant::r8(2.5), I2(2), I4(2), R8(2.5), T(), S("2.5")},
        {Variant::r8(3.5), I2(4), I4(4), R8(3.5), T(), S("3.5")},
        {Variant::r8(-2.5), I2(-2), I4(-2), R8(-2.5), T(), S("-2.5")},
        {Variant::r8(-3.5), I2(-4), I4(-4), R8(-3.5), T(), S("-3.5")},
        {Variant::r8(0.5), I2(0), I4(0), R8(0.5), T(), S("0.5")},
        {Variant::r8(2.4999999), I2(2), I4(2), SKIP, T(), SKIP},
        {Variant::r8(-32768.5), I2(-32768), I4(-32768), R8(-32768.5), T(), S("-32768.5")},
        {Variant::r8(-32769.5), OV, I4(-32770), SKIP, T(), SKIP},
        {Variant::r8(2147483647.5), OV, OV, SKIP, T(), S("2147483647.5")},
        {Variant::r8(2147483646.5), OV, I4(2147483646), SKIP, T(), S("2147483646.5")},
        {Variant::r8(0.1), I2(0), I4(0), R8(0.1), T(), S("0.1")},
        {Variant::r8(1.0 / 3.0), I2(0), I4(0), SKIP, T(), S("0.3333333333333333")},
        {Variant::r8(1e21), OV, OV, R8(1e21), T(), S("1e+21")},
        {Variant::r8(0.0), I2(0), I4(0), R8(0.0), F(), S("0")},
        {Variant::r8(-0.0), I2(0), I4(0), R8(-0.0), F(), S("0")},
        {Variant::r8(kNaN), OV, OV, R8(kNaN), T(), SKIP},
        {Variant::r8(kInf), OV, OV, R8(kInf), T(), SKIP},
    });
}

// Currency counts ten-thousandths, so 25000 is 2.5 and rounds to 2, while 25001 is 2.5001, just
// past the tie, and rounds to 3.
TEST(ChangeType, CurrencyAndDecimal)
{
    // Text from a decimal drops trailing zeros: 1500 at scale 3 is 1.500 and prints as "1.5". The
    // smallest step, 1 at scale 28, rounds to 0 as an integer but still counts as true. A scale of
    // 29 is an invalid argument for all five targets, including the boolean and text ones that
    // need no rounding.
    runRows({
        {Variant::cy(Currency{12345}), I2(1), I4(1), R8(1.2345), T(), S("1.2345")},
        {Variant::cy(Currency{25000}), I2(2), I4(2), R8(2.5), T(), S("2.5")},
        {Variant::cy(Currency{35000}), I2(4), I4(4), R8(3.5), T(), S("3.5")},
        {Variant::cy(Currency{-25000}), I2(-2), I4(-2), R8(-2.5), T(), S("-2.5")},
        {Variant::cy(Currency{25001}), I2(3), I4(3), SKIP, T(), S("2.5001")},
        {Variant::cy(Currency{0}), I2(0), I4(0), R8(0), F(), S("0")},
        {Variant::cy(Currency{std::numeric_limits<int64_t>::max()}), OV, OV, R8(922337203685477.5807), T(),
            S("922337203685477.5807")},
        {dec(2, false, 0, 12345), I2(123), I4(123), R8(123.45), T(), S("123.45")},
        {dec(1, true, 0, 25), I2(-2), I4(-2), R8(-2.5), T(), S("-2.5")},
        {dec(3, false, 0, 1500), I2(2), I4(2), R8(1.5), T(), S("1.5")},
        {dec(0, false, 0xFFFFFFFFu, std::numeric_limits<uint64_t>::max()), OV, OV, R8(7.922816251426434e28), T(),
            S("79228162514264337593543950335")},
        {dec(28, false, 0, 1), I2(0), I4(0), R8(1e-28), T(), S("0.0000000000000000000000000001")},
        {dec(0, false, 0, 0), I2(0), I4(0), R8(0), F(), S("0")},
        {dec(29, false, 0, 1), err(E_INVALIDARG), err(E_INVALIDARG), err(E_INVALIDARG), err(E_INVALIDARG),
            err(E_INVALIDARG)},
    });
}

// Blanks and tabs around a number are ignored, but text converted to text keeps them. Digits must
// be ASCII, the separator is a point, and anything left over is a mismatch. The words true and
// false count only for VT_BOOL, in any letter case.
TEST(ChangeType, StringsParseLocaleFreeAndStrictly)
{
    // Integer targets round the decimal digits themselves. "2.50000000000000000001" is above the
    // tie and gives 3, although the nearest double is exactly 2.5 and would give 2. Truth also
    // comes from the digits: "1e400" overflows every number column and "1e-400" becomes 0.0, yet
    // both are true because their digits aren't all zero.
    runRows({
        {s("  12 "), I2(12), I4(12), R8(12), T(), S("  12 ")}, {s("12abc"), TM, TM, TM, TM, S("12abc")},
        {s(""), TM, TM, TM, TM, S("")}, {Variant::bstr(Bstr()), TM, TM, TM, TM, v(Variant::bstr(Bstr()))},
        {s("   "), TM, TM, TM, TM, SKIP}, {s("2.5"), I2(2), I4(2), R8(2.5), T(), SKIP},
        {s("3.5"), I2(4), I4(4), R8(3.5), T(), SKIP}, {s("-2.5"), I2(-2), I4(-2), R8(-2.5), T(), SKIP},
        {s("32767.5"), OV, I4(32768), R8(32767.5), T(), SKIP},
        {s("32766.5"), I2(32766), I4(32766), R8(32766.5), T(), SKIP},
        {s("-32768"), I2(-32768), I4(-32768), R8(-32768), T(), SKIP},
        {s("2.50000000000000000001"), I2(3), I4(3), R8(2.5), T(), SKIP}, // exact decimal rounding
        {s("-0.0"), I2(0), I4(0), R8(-0.0), F(), SKIP}, {s("+7"), I2(7), I4(7), R8(7), T(), SKIP},
        {s("\t1e3\t"), I2(1000), I4(1000), R8(1000), T(), SKIP}, {s("25E-1"), I2(2), I4(2), R8(2.5), T(), SKIP},
        {s(".5"), I2(0), I4(0), R8(0.5), T(), SKIP}, {s("5."), I2(5), I4(5), R8(5), T(), SKIP},
        {s("0"), I2(0), I4(0), R8(0), F(), SKIP}, {s("1e400"), OV, OV, OV, T(), SKIP},
        {s("1e-400"), I2(0), I4(0), R8(0.0), T(), SKIP},
        {s("99999999999999999999999999999999999999999"), OV, OV, R8(1e41), T(), SKIP},
        {s("True"), TM, TM, TM, T(), SKIP}, {s(" fALSe "), TM, TM, TM, F(), SKIP}, {s("yes"), TM, TM, TM, TM, SKIP},
        {s("1,5"), TM, TM, TM, TM, SKIP}, {s("1 5"), TM, TM, TM, TM, SKIP}, {s("."), TM, TM, TM, TM, SKIP},
        {s("1e"), TM, TM, TM, TM, SKIP}, {s("e5"), TM, TM, TM, TM, SKIP}, {s("--1"), TM, TM, TM, TM, SKIP},
        {s("0x10"), TM, TM, TM, TM, SKIP}, {s("inf"), TM, TM, TM, TM, SKIP}, {s("nan"), TM, TM, TM, TM, SKIP},
        {s("\xD9\xA1\xD9\xA2"), TM, TM, TM, TM, SKIP},         // Arabic-Indic digits
        {s("\xEF\xBC\x91\xEF\xBC\x92"), TM, TM, TM, TM, SKIP}, // full-width digits
        {s("12\xC2\xA0"), TM, TM, TM, TM, SKIP},               // no-break space is not a blank
    });
}

TEST(ChangeType, ValuesThatConvertToNothingElse)
{
    // Only its address is used, as the pointer inside the two interface variants. It is a plain
    // int, so the test depends on the conversion not calling through that pointer.
    int object = 0;
    std::unique_ptr<SafeArray> a = SafeArray::createVector(VT_VARIANT, 0, 3);
    ASSERT_TRUE(a);
    std::vector<Row> rows;
    // Elements of an initializer list are const, so x is a copy, and it is that copy which is
    // moved into the row.
    for (Variant x :
        {Variant::date(45000.5), Variant::error(static_cast<int32_t>(DISP_E_PARAMNOTFOUND)), Variant::dispatch(&object),
            Variant::unknown(&object), Variant::array(std::move(a)), Variant::raw(VT_ARRAY | VT_R8)})
        rows.push_back({std::move(x), TM, TM, TM, TM, TM});
    runRows(rows);
}

TEST(ChangeType, TypeCodesNoVariantMayCarry)
{
    std::vector<Row> rows;
    // The casts give the list a single element type. Without them it would mix enumerators with
    // the int results of |, and the loop could not deduce it.
    for (uint16_t vt :
        {uint16_t(VT_LPSTR), uint16_t(VT_LPWSTR), uint16_t(VT_VOID), uint16_t(VT_HRESULT), uint16_t(VT_PTR),
            uint16_t(VT_SAFEARRAY), uint16_t(VT_CARRAY), uint16_t(VT_USERDEFINED), uint16_t(15), uint16_t(32),
            uint16_t(36), uint16_t(VT_VARIANT), uint16_t(VT_VECTOR | VT_I4), uint16_t(VT_VECTOR | VT_BYREF | VT_I4),
            uint16_t(VT_BYREF | VT_EMPTY), uint16_t(VT_BYREF | VT_NULL), uint16_t(VT_ARRAY | VT_EMPTY),
            uint16_t(VT_ARRAY | VT_LPSTR), uint16_t(VT_BYREF | VT_LPWSTR), uint16_t(0x8000 | VT_I4)})
        rows.push_back({Variant::raw(vt), BADVT, BADVT, BADVT, BADVT, BADVT});
    // Two of the five columns are enough here, one numeric target and the text target.
    for (const Row& r : rows) { // a bad code stays bad behind a variant reference too
        checkAllForms(r.in, VT_I2, r.toI2);
        checkAllForms(r.in, VT_BSTR, r.toBstr);
    }
}

// Cases where each row names its own target. Rounding again comes before the range: -0.5 rounds to
// 0 and fits VT_UI1 but -1.0 does not, and 127.5 rounds to 128, one above the VT_I1 maximum.
TEST(ChangeType, OtherTargets)
{
    struct Case {
        Variant in;
        uint16_t target;
        Expect e;
    };
    // As a double this rounds up to 2^64, which is one past the VT_UI8 range. That is why the
    // maximum converts to VT_R8 while the double 18446744073709551616.0 overflows on the way back.
    const uint64_t u64max = std::numeric_limits<uint64_t>::max();
    // Currency rounds to ten-thousandths with ties to even: 0.00025 is 2.5 units and gives 2,
    // 1.23455 is 12345.5 units and gives 12346, and 1.23445 gives 12344. A decimal holds 96 bits,
    // so 79228162514264337593543950335 (2^96 - 1) fits and the next integer overflows. Digits
    // beyond scale 28 are rounded away, so 1.5e-28 becomes 2 at scale 28. A target code that is
    // valid but has no conversion gives a mismatch; one that can't be a result type, by-reference
    // codes included, gives the bad-type error.
    const std::vector<Case> cases = {
        {Variant::r8(-0.5), VT_UI1, v(Variant::ui1(0))},
        {Variant::r8(-1.0), VT_UI1, OV},
        {Variant::boolean(true), VT_UI1, OV},
        {Variant::i2(255), VT_UI1, v(Variant::ui1(255))},
        {Variant::i2(256), VT_UI1, OV},
        {Variant::r8(127.5), VT_I1, OV},
        {Variant::r8(126.5), VT_I1, v(Variant::i1(126))},
        {Variant::r8(-128.5), VT_I1, v(Variant::i1(-128))},
        {Variant::i4(-1), VT_UINT, OV},
        {Variant::i4(-1), VT_UI2, OV},
        {s("65535"), VT_UI2, v(Variant::ui2(65535))},
        {Variant::r8(-2147483648.0), VT_INT, v(Variant::intVal(std::numeric_limits<int32_t>::min()))},
        {Variant::r8(4294967295.0), VT_UI4, v(Variant::ui4(4294967295u))},
        {Variant::ui8(u64max), VT_I8, OV},
        {Variant::ui8(u64max), VT_R8, v(Variant::r8(18446744073709551616.0))},
        {Variant::r8(18446744073709551616.0), VT_UI8, OV},
        {Variant::r8(9223372036854775808.0), VT_I8, OV},
        {Variant::r8(-9223372036854775808.0), VT_I8, v(Variant::i8(std::numeric_limits<int64_t>::min()))},
        {s("18446744073709551615"), VT_UI8, v(Variant::ui8(u64max))},
        {s("18446744073709551616"), VT_UI8, OV},
        {s("-9223372036854775808"), VT_I8, v(Variant::i8(std::numeric_limits<int64_t>::min()))},
        {s("9223372036854775807"), VT_I8, v(Variant::i8(std::numeric_limits<int64_t>::max()))},
        {Variant::i8(std::numeric_limits<int64_t>::max()), VT_BSTR, S("9223372036854775807")},
        {Variant::ui8(u64max), VT_BSTR, S("18446744073709551615")},
        {Variant::r8(3.5e38), VT_R4, OV},
        {Variant::r8(1.5), VT_R4, v(Variant::r4(1.5f))},
        {s("3.4e39"), VT_R4, OV},
        {s("0.1"), VT_R4, v(Variant::r4(0.1f))},
        {Variant::r4(0.1f), VT_BSTR, S("0.1")},
        {Variant::r8(1.23456), VT_CY, v(Variant::cy(Currency{12346}))},
        {Variant::r8(0.00025), VT_CY, v(Variant::cy(Currency{2}))},
        {Variant::r8(kNaN), VT_CY, OV},
        {Variant::i4(-3), VT_CY, v(Variant::cy(Currency{-30000}))},
        {s("922337203685477.5807"), VT_CY, v(Variant::cy(Currency{std::numeric_limits<int64_t>::max()}))},
        {s("922337203685477.5808"), VT_CY, OV},
        {s("-922337203685477.5808"), VT_CY, v(Variant::cy(Currency{std::numeric_limits<int64_t>::min()}))},
        {Variant::i8(std::numeric_limits<int64_t>::max()), VT_CY, OV},
        {dec(6, false, 0, 1234565), VT_CY, v(Variant::cy(Currency{12346}))},
        {dec(5, false, 0, 123455), VT_CY, v(Variant::cy(Currency{12346}))},
        {dec(5, false, 0, 123445), VT_CY, v(Variant::cy(Currency{12344}))},
        {Variant::r8(123.45), VT_DECIMAL, v(dec(2, false, 0, 12345))},
        {Variant::r8(-0.1), VT_DECIMAL, v(dec(1, true, 0, 1))},
        {Variant::r8(1e30), VT_DECIMAL, OV},
        {s("0.1"), VT_DECIMAL, v(dec(1, false, 0, 1))},
        {s("79228162514264337593543950335"), VT_DECIMAL, v(dec(0, false, 0xFFFFFFFFu, u64max))},
        {s("79228162514264337593543950336"), VT_DECIMAL, OV},
        {s("7.9228162514264337593543950335"), VT_DECIMAL, v(dec(28, false, 0xFFFFFFFFu, u64max))},
        {s("0.00000000000000000000000000015"), VT_DECIMAL, v(dec(28, false, 0, 2))},
        {Variant::cy(Currency{12345}), VT_DECIMAL, v(dec(4, false, 0, 12345))},
        {Variant::i4(-7), VT_DECIMAL, v(dec(0, true, 0, 7))},
        {Variant::boolean(true), VT_DECIMAL, v(dec(0, true, 0, 1))},
        {Variant(), VT_NULL, v(Variant::null())},
        {Variant::null(), VT_EMPTY, v(Variant())},
        {Variant::i4(5), VT_NULL, TM},
        {Variant::str("x"), VT_EMPTY, v(Variant())},
        {Variant::date(2.5), VT_DATE, v(Variant::date(2.5))},
        {Variant::i4(2), VT_DATE, TM},
        {Variant::i4(2), VT_ERROR, TM},
        {Variant::i4(2), VT_DISPATCH, TM},
        {Variant::i4(2), VT_UNKNOWN, TM},
        {Variant::i4(2), VT_ARRAY | VT_I4, TM},
        {Variant::i4(2), VT_LPSTR, BADVT},
        {Variant::i4(2), VT_LPWSTR, BADVT},
        {Variant::i4(2), VT_VOID, BADVT},
        {Variant::i4(2), VT_VARIANT, BADVT},
        {Variant::i4(2), VT_BYREF | VT_I4, BADVT},
        {Variant::i4(2), VT_VECTOR | VT_I4, BADVT},
        {Variant::i4(2), VT_ARRAY | VT_EMPTY, BADVT},
        {Variant::i4(2), 0x8000 | VT_I4, BADVT},
        {Variant::i4(2), 40, BADVT},
    };
    for (const Case& c : cases)
        checkAllForms(c.in, c.target, c.e);
}

TEST(ChangeType, ByReferenceEdgeCases)
{
    // A null reference is a clear failure, not a crash.
    for (uint16_t base : {uint16_t(VT_I4), uint16_t(VT_BSTR), uint16_t(VT_VARIANT), uint16_t(VT_ARRAY | VT_VARIANT)}) {
        Variant out;
        // The base type is streamed so that a failure tells which of the four null references was
        // accepted.
        EXPECT_EQ(changeType(out, Variant::byRef(base, nullptr), VT_I4), E_POINTER) << base;
    }
    // A variant reference may lead to a typed reference, not to another variant reference.
    int32_t id = 42;
    // Two hops in all: the outer reference leads to inner, and inner leads to the integer.
    Variant inner = Variant::refI4(&id);
    Variant out;
    ASSERT_EQ(changeType(out, Variant::refVariant(&inner), VT_I2), S_OK);
    EXPECT_TRUE(sameValue(out, Variant::i2(42)));
    Variant self;
    // The variant now refers to itself. Following references until a plain value turns up would
    // never end, so this must be refused.
    self = Variant::refVariant(&self);
    EXPECT_EQ(changeType(out, self, VT_I4), E_INVALIDARG);
    // The same rule without a cycle: the outer reference reaches chained, which is itself a
    // variant reference, and is refused although a real integer lies at the end.
    Variant chained = Variant::refVariant(&inner);
    EXPECT_EQ(changeType(out, Variant::refVariant(&chained), VT_I4), E_INVALIDARG);
    // Reading through a reference never writes to the referenced value.
    double x = 2.5;
    ASSERT_EQ(changeType(out, Variant::refR8(&x), VT_I4), S_OK);
    EXPECT_EQ(out.asI4(), 2);
    EXPECT_EQ(x, 2.5);
}

TEST(ChangeType, OutputMayBeTheInput)
{
    // Source and output are one object, so the conversion has to finish reading the text before it
    // replaces it.
    Variant x = s("  41 ");
    ASSERT_EQ(changeType(x, x, VT_I4), S_OK);
    EXPECT_TRUE(sameValue(x, Variant::i4(41)));
    // The text is now made from the integer, so the blanks of the original string are gone.
    ASSERT_EQ(changeType(x, x, VT_BSTR), S_OK);
    EXPECT_TRUE(sameValue(x, s("41")));
    // A failed conversion must leave the value intact even when the output is also the source.
    EXPECT_EQ(changeType(x, x, VT_DATE), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(sameValue(x, s("41")));
}

TEST(ChangeType, SameTypeIsADeepCopy)
{
    std::unique_ptr<SafeArray> a = SafeArray::createVector(VT_VARIANT, 1, 2);
    ASSERT_TRUE(a);
    // variantAt takes a zero-based position, so 0 is the first element even though the lower bound
    // is 1.
    a->variantAt(0) = s("left");
    Variant original = Variant::array(std::move(a));
    Variant copy;
    ASSERT_EQ(changeType(copy, original, VT_ARRAY | VT_VARIANT), S_OK);
    ASSERT_NE(copy.asArray(), nullptr);
    // Different pointers alone would not prove that the elements were copied, so one is changed in
    // the copy and then read from the original.
    EXPECT_NE(copy.asArray(), original.asArray());
    copy.asArray()->variantAt(0) = s("changed");
    EXPECT_EQ(original.asArray()->variantAt(0).asBstr().toUtf8(), "left");

    // Through a reference to the array too.
    SafeArray* held = original.asArray();
    Variant copy2;
    ASSERT_EQ(changeType(copy2, Variant::byRef(VT_ARRAY | VT_VARIANT, &held), VT_ARRAY | VT_VARIANT), S_OK);
    EXPECT_NE(copy2.asArray(), held);
    // Arrays are copied whole, not converted element by element, so another element type is a
    // mismatch.
    EXPECT_EQ(changeType(copy2, original, VT_ARRAY | VT_I4), DISP_E_TYPEMISMATCH);
}

TEST(ChangeType, CurrencyAndDecimalHelpers)
{
    Currency c{0};
    // 1.23456 is 12345.6 units and rounds to 12346; below, -0.00025 is -2.5 units and goes to the
    // even -2.
    EXPECT_EQ(currencyFromDouble(1.23456, c), S_OK);
    EXPECT_EQ(c.value, 12346);
    EXPECT_EQ(currencyFromDouble(-0.00025, c), S_OK);
    EXPECT_EQ(c.value, -2);
    // 1e16 would need 1e20 units, beyond the 64-bit limit of about 9.22e18.
    EXPECT_EQ(currencyFromDouble(1e16, c), DISP_E_OVERFLOW);
    EXPECT_EQ(currencyFromDouble(kInf, c), DISP_E_OVERFLOW);
    EXPECT_DOUBLE_EQ(currencyToDouble(Currency{-12345}), -1.2345);

    // A marker value, to show that a refused decimal leaves the output alone.
    double d = 7.0;
    EXPECT_EQ(decimalToDouble(Decimal{29, false, 0, 1}, d), E_INVALIDARG);
    EXPECT_EQ(d, 7.0);
    // Going to decimal and back must return exactly the same double for all but the last value.
    // That one is the smallest positive double, far below 1e-28, and turns into zero with S_OK,
    // not an error.
    for (double x : {123.456, 1e-5, -98765.4321, 0.1, 1e20, 4.9e-324}) {
        Decimal dec{};
        ASSERT_EQ(decimalFromDouble(x, dec), S_OK) << x;
        ASSERT_EQ(decimalToDouble(dec, d), S_OK);
        if (x == 4.9e-324)
            EXPECT_EQ(d, 0.0); // below the smallest decimal step
        else
            EXPECT_EQ(d, x);
    }
    Decimal dec{};
    EXPECT_EQ(decimalFromDouble(kNaN, dec), DISP_E_OVERFLOW);
    // Just above the decimal maximum of about 7.92e28.
    EXPECT_EQ(decimalFromDouble(8e28, dec), DISP_E_OVERFLOW);
}

// Qt sets the process locale from the environment; conversions must not follow it.
TEST(ChangeType, IgnoresACommaLocale)
{
    // A null argument only queries the locale. The name is copied into a string because a later
    // setlocale call may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Restores the locale in a destructor because a failing ASSERT returns from the test at once,
    // and later tests in the process would otherwise run with the comma locale.
    struct Restore {
        std::string name;
        ~Restore() { std::setlocale(LC_ALL, name.c_str()); }
    } restore{previous};
    // Proves that the comma is in force; without it the checks below would pass without testing
    // anything.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');

    Variant out;
    ASSERT_EQ(changeType(out, s("1.5"), VT_R8), S_OK);
    EXPECT_EQ(out.asR8(), 1.5);
    // Valid in the current locale but still a mismatch, since the parser accepts only the point.
    EXPECT_EQ(changeType(out, s("1,5"), VT_R8), DISP_E_TYPEMISMATCH);
    ASSERT_EQ(changeType(out, s("2.5"), VT_I2), S_OK);
    EXPECT_EQ(out.asI2(), 2);
    ASSERT_EQ(changeType(out, Variant::r8(1.5), VT_BSTR), S_OK);
    EXPECT_EQ(out.asBstr().toUtf8(), "1.5");
    ASSERT_EQ(changeType(out, Variant::r4(2.25f), VT_BSTR), S_OK);
    EXPECT_EQ(out.asBstr().toUtf8(), "2.25");
    ASSERT_EQ(changeType(out, Variant::cy(Currency{12345}), VT_BSTR), S_OK);
    EXPECT_EQ(out.asBstr().toUtf8(), "1.2345");
    ASSERT_EQ(changeType(out, s("0.1"), VT_DECIMAL), S_OK);
    EXPECT_EQ(out.asDecimal(), (Decimal{1, false, 0, 1}));
}
