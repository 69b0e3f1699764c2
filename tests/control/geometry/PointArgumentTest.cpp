// Point and vector arguments as hosts pass them: every element type, any lower
// bound, short, nested and by-reference arrays, strings with blanks and junk.
#include "control/geometry/PointArgument.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace vsys;
using velum::ReadPointArgument;
using velum::ReadVector;
using velum::VariantToDouble;

namespace {

// Builds the argument as a host would: a one-dimensional array of variants. The elements are
// stored by position from 0, whatever the lower bound is. With bound -5, three elements have the
// indices -5, -4 and -3 for a host but the positions 0, 1 and 2 for variantAt.
Variant pointOf(std::vector<Variant> elements, int32_t lowerBound = 0)
{
    auto a = SafeArray::createVector(VT_VARIANT, lowerBound, static_cast<uint32_t>(elements.size()));
    for (size_t i = 0; i < elements.size(); ++i)
        a->variantAt(static_cast<uint32_t>(i)) = elements[i];
    // The array is held by a unique pointer, so it has to be moved; from here on the variant owns
    // it.
    return Variant::array(std::move(a));
}

Variant xyz(double x, double y, double z) { return pointOf({Variant::r8(x), Variant::r8(y), Variant::r8(z)}); }

struct Read {
    bool ok;
    double x, y, z;
};

Read read(const Variant& v)
{
    // The sevens mark outputs that were not written. A refused point must leave them, while a
    // missing element must replace them with 0, so the two results can't be confused.
    Read r{false, 7, 7, 7};
    r.ok = ReadPointArgument(v, r.x, r.y, r.z);
    return r;
}

} // namespace

// Runs each variant type through the conversion. An accepted type must give its value, and a
// refused one must return false and leave the output alone.
TEST(VariantToDouble, EveryElementType)
{
    struct Case {
        const char* what;
        Variant element;
        std::optional<double> value; // empty: refused
    };
    // Lends its address to the object, interface and by-reference cases. It is declared before the
    // table so that those pointers stay valid while the loop runs.
    int32_t i4 = 5;
    // Some values follow from the storage form. A currency counts ten-thousandths, so 12345 is
    // 1.2345; a decimal with scale 3, negative sign and digits 12345 is -12.345; a true boolean is
    // stored as -1, not 1.
    const Case cases[] = {
        {"empty", Variant(), 0.0},
        {"null", Variant::null(), 0.0},
        {"I1", Variant::i1(-5), -5.0},
        {"UI1", Variant::ui1(250), 250.0},
        {"I2", Variant::i2(-32768), -32768.0},
        {"UI2", Variant::ui2(65535), 65535.0},
        {"I4", Variant::i4(-2000000000), -2000000000.0},
        {"INT", Variant::intVal(123456), 123456.0},
        {"UI4", Variant::ui4(4000000000u), 4000000000.0},
        {"BOOL true", Variant::boolean(true), -1.0},
        {"BOOL false", Variant::boolean(false), 0.0},
        {"R4", Variant::r4(2.5f), 2.5},
        {"R8", Variant::r8(-1.25e10), -1.25e10},
        {"CY", Variant::cy(Currency{12345}), 1.2345},
        {"DECIMAL", Variant::decimal(Decimal{3, true, 0, 12345}), -12.345},
        {"BSTR number and junk", Variant::str("12.5abc"), 12.5},
        {"BSTR junk", Variant::str("abc"), 0.0},
        {"BSTR empty", Variant::str(""), 0.0},
        {"BSTR null", Variant::bstr(Bstr()), 0.0},
        {"BSTR blanks, sign, exponent", Variant::str("  -3e2 mm"), -300.0},
        {"BSTR comma is no decimal point", Variant::str("1,5"), 1.0},
        {"DATE", Variant::date(45000.5), std::nullopt},
        {"ERROR", Variant::error(static_cast<int32_t>(0x80020004)), std::nullopt},
        {"DISPATCH", Variant::dispatch(&i4), std::nullopt},
        {"UNKNOWN", Variant::unknown(&i4), std::nullopt},
        {"I8", Variant::i8(5), std::nullopt},
        {"UI8", Variant::ui8(5), std::nullopt},
        {"UINT", Variant::uintVal(5), std::nullopt},
        {"LPSTR", Variant::raw(VT_LPSTR), std::nullopt},
        {"LPWSTR", Variant::raw(VT_LPWSTR), std::nullopt},
        {"by-reference I4", Variant::refI4(&i4), std::nullopt},
        {"array", xyz(1, 2, 3), std::nullopt},
        {"vector type code", Variant::raw(VT_VECTOR | VT_I4), std::nullopt},
    };
    for (const Case& c : cases) {
        // No accepted case yields 99, so finding it afterwards proves that the output was not
        // touched.
        double out = 99.0;
        const bool ok = VariantToDouble(c.element, out);
        EXPECT_EQ(ok, c.value.has_value()) << c.what;
        if (c.value)
            EXPECT_DOUBLE_EQ(out, *c.value) << c.what;
        else
            EXPECT_EQ(out, 99.0) << c.what << ": written on failure";
    }
}

TEST(ReadPointArgument, AnyLowerBoundGivesTheFirstThreeElements)
{
    for (int32_t lb : {0, 1, -5}) {
        // The fourth element, 99, must not show up in any coordinate. With bound -5 the indices
        // run from -5 to -2, so a reader that used the fixed indices 0 to 2 would miss the array
        // altogether.
        const Read r = read(pointOf({Variant::i2(1), Variant::r8(2.5), Variant::str("3"), Variant::r8(99)}, lb));
        ASSERT_TRUE(r.ok) << lb;
        EXPECT_EQ(r.x, 1.0) << lb;
        EXPECT_EQ(r.y, 2.5) << lb;
        EXPECT_EQ(r.z, 3.0) << lb;
    }
}

// The same point in three encodings must give the same doubles. Exact comparison is valid because
// 60, 70 and 20 have exact float and double forms.
TEST(ReadPointArgument, IntegersDoublesAndMixedAgree)
{
    const Read a = read(pointOf({Variant::i2(60), Variant::i2(70), Variant::i2(20)}));
    const Read b = read(xyz(60, 70, 20));
    const Read c = read(pointOf({Variant::ui1(60), Variant::str(" 70"), Variant::r4(20.0f)}));
    for (const Read& r : {a, b, c}) {
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.x, 60.0);
        EXPECT_EQ(r.y, 70.0);
        EXPECT_EQ(r.z, 20.0);
    }
}

// Absent coordinates count as 0, and an argument that is not an array of variants reads as the
// origin. In both cases the call succeeds, unlike with an element that cannot be converted.
TEST(ReadPointArgument, MissingElementsAndNonArraysAreZero)
{
    struct Case {
        const char* what;
        Variant argument;
        double x, y, z;
    };
    auto noElements = SafeArray::createVector(VT_VARIANT, 0, 0);
    auto doubles = SafeArray::createVector(VT_R8, 0, 3);
    // The first double is 1, so a result of x = 0 shows that the array was passed over, not that
    // it was read and happened to hold zeros. The 5 and the (4, 5, 6) below do the same for the
    // by-reference cases.
    ASSERT_EQ(doubles->putElement({0}, Variant::r8(1)), S_OK);
    // The by-reference variant gets the address of this pointer, while target keeps ownership of
    // the array. Both must outlive the loop over the cases.
    SafeArray* referenced = nullptr;
    std::unique_ptr<SafeArray> target = SafeArray::createVector(VT_VARIANT, 0, 3);
    target->variantAt(0) = Variant::r8(5);
    referenced = target.get();
    Variant inner = xyz(4, 5, 6);
    const Case cases[] = {
        {"two elements", pointOf({Variant::r8(1), Variant::r8(2)}), 1, 2, 0},
        {"one element, lower bound -5", pointOf({Variant::r8(1)}, -5), 1, 0, 0},
        {"no elements", Variant::array(std::move(noElements)), 0, 0, 0},
        {"plain number", Variant::r8(12.0), 0, 0, 0},
        {"empty variant", Variant(), 0, 0, 0},
        {"string", Variant::str("1,2,3"), 0, 0, 0},
        {"array of doubles", Variant::array(std::move(doubles)), 0, 0, 0},
        {"array by reference", Variant::byRef(VT_ARRAY | VT_VARIANT, &referenced), 0, 0, 0},
        {"variant by reference", Variant::refVariant(&inner), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Read r = read(c.argument);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(r.x, c.x) << c.what;
        EXPECT_EQ(r.y, c.y) << c.what;
        EXPECT_EQ(r.z, c.z) << c.what;
    }
}

TEST(ReadPointArgument, OnlyDimensionOneIsRead)
{
    // 2 x 2 from (1, 1): dimension 1 varies fastest, so its elements are (1,1) and (2,1).
    auto a = SafeArray::create(VT_VARIANT, {{2, 1}, {2, 1}});
    // The first index belongs to dimension 1. In storage order the four values are 10, 20, 30, 40,
    // so a reader that ran on through memory would return z = 30 instead of the expected 0.
    ASSERT_EQ(a->putElement({1, 1}, Variant::r8(10)), S_OK);
    ASSERT_EQ(a->putElement({2, 1}, Variant::r8(20)), S_OK);
    ASSERT_EQ(a->putElement({1, 2}, Variant::r8(30)), S_OK);
    ASSERT_EQ(a->putElement({2, 2}, Variant::r8(40)), S_OK);
    const Read r = read(Variant::array(std::move(a)));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.x, 10.0);
    EXPECT_EQ(r.y, 20.0);
    EXPECT_EQ(r.z, 0.0);
}

// One bad element among the first three refuses the whole point; it is not replaced by 0 as a
// missing element is. Infinity and NaN count as bad, including the infinity that the text 1e999
// overflows to.
TEST(ReadPointArgument, AnUnconvertibleOrNonFiniteElementRefusesThePoint)
{
    int32_t object = 0;
    double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Variant argument;
    };
    const Case cases[] = {
        {"date", pointOf({Variant::r8(1), Variant::date(2.0), Variant::r8(3)})},
        {"object", pointOf({Variant::dispatch(&object)})},
        {"error code", pointOf({Variant::r8(1), Variant::r8(2), Variant::error(5)})},
        {"nested array", pointOf({xyz(1, 2, 3), Variant::r8(2), Variant::r8(3)})},
        {"element by reference", pointOf({Variant::refI4(&object)})},
        {"NaN", xyz(1, nan, 3)},
        {"infinity", xyz(1, 2, -HUGE_VAL)},
        {"string past the double range", pointOf({Variant::str("1e999")})},
    };
    for (const Case& c : cases) {
        const Read r = read(c.argument);
        EXPECT_FALSE(r.ok) << c.what;
        // In the date case x would be 1 and converts well before y fails. That it is still 7 shows
        // that coordinates are stored after all of them have been accepted, not one by one.
        EXPECT_EQ(r.x, 7.0) << c.what << ": written on failure";
    }
    // A bad element past the third is never looked at.
    EXPECT_TRUE(read(pointOf({Variant::r8(1), Variant::r8(2), Variant::r8(3), Variant::date(1)})).ok);
}

TEST(ReadPointArgument, LeavesTheHostsArrayAsItWas)
{
    // The strings hold trailing junk, leading blanks and a null pointer, so a conversion done in
    // place would visibly change their type or text.
    Variant arg = pointOf({Variant::str("12.5abc"), Variant::str("  7"), Variant::bstr(Bstr())}, 1);
    const Read r = read(arg);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.x, 12.5);
    EXPECT_EQ(r.y, 7.0);
    EXPECT_EQ(r.z, 0.0);
    const SafeArray* a = arg.asArray();
    ASSERT_NE(a, nullptr);
    // A lock left on the array would keep the host from resizing or destroying it, so each lock
    // taken while reading must be released.
    EXPECT_EQ(a->lockCount(), 0);
    EXPECT_EQ(a->variantAt(0).vt(), VT_BSTR);
    EXPECT_EQ(a->variantAt(0).asBstr().toUtf8(), "12.5abc");
    EXPECT_EQ(a->variantAt(1).asBstr().toUtf8(), "  7");
    EXPECT_TRUE(a->variantAt(2).asBstr().isNull());
    int32_t lb = 0;
    ASSERT_EQ(a->lowerBound(1, lb), S_OK);
    EXPECT_EQ(lb, 1);
}

TEST(ReadVector, UnitDirectionOrRefusal)
{
    // The length of (0, 3, 4) is 5, which gives the direction (0, 0.6, 0.8).
    const auto d = ReadVector(xyz(0, 3, 4));
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->Y(), 0.6, 1e-15);
    EXPECT_NEAR(d->Z(), 0.8, 1e-15);
    EXPECT_FALSE(ReadVector(xyz(0, 0, 0)));
    EXPECT_FALSE(ReadVector(Variant::r8(1.0))) << "no array is the zero vector";
    EXPECT_FALSE(ReadVector(xyz(DBL_MIN, 0, 0))) << "a length at most the smallest normal double";
    // The square of 1e-300 underflows to zero, and the square of 1e300 below overflows. Accepting
    // both therefore needs a length that is not taken from the plain sum of squares.
    EXPECT_TRUE(ReadVector(xyz(1e-300, 0, 0)));
    // Long vectors keep their direction instead of overflowing.
    const auto big = ReadVector(xyz(1e300, 1e300, 0));
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->X(), std::sqrt(0.5), 1e-15);
    // A point that cannot be read gives no vector either; the refusal is passed on instead of
    // becoming a zero vector.
    EXPECT_FALSE(ReadVector(pointOf({Variant::date(1)})));
}
