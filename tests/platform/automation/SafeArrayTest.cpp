/*
 * Exercises SafeArray through creation, element access, locking and cloning. Elements are reached
 * in two ways: putElement, getElement and flatIndex take one index per dimension counted from its
 * lower bound, while variantAt and elementAt take a zero-based flat position, and several tests
 * write one way and read the other to tie them together. Bad indices come back as status codes,
 * refused shapes as a null pointer, and misuse of variantAt as an exception.
 */
#include "platform/automation/SafeArray.h"

#include "VariantMatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vsys;
using vtest::sameValue;

// The parameter is the lower bound of the vector under test.
class VectorBounds : public ::testing::TestWithParam<int32_t> { };

TEST_P(VectorBounds, BoundsAndElementsCountFromTheLowerBound)
{
    const int32_t lb = GetParam();
    std::unique_ptr<SafeArray> a = SafeArray::createVector(VT_VARIANT, lb, 3);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dims(), 1);
    EXPECT_EQ(a->elementType(), VT_VARIANT);
    EXPECT_EQ(a->elementCount(), 3u);
    // Start values that no tested bound equals, so a call that reports success without writing is
    // noticed.
    int32_t lo = 99, hi = 99;
    ASSERT_EQ(a->lowerBound(1, lo), S_OK);
    ASSERT_EQ(a->upperBound(1, hi), S_OK);
    EXPECT_EQ(lo, lb);
    // The upper bound is inclusive: three elements from -5 end at -3.
    EXPECT_EQ(hi, lb + 2);
    EXPECT_EQ(hi - lo + 1, 3);

    for (int32_t i = 0; i < 3; ++i)
        ASSERT_EQ(a->putElement({lb + i}, Variant::i2(static_cast<int16_t>(10 + i))), S_OK);
    // Reads by position what was written by index, showing that the lower bound maps to position
    // 0.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(sameValue(a->variantAt(i), Variant::i2(static_cast<int16_t>(10 + i))));
    Variant e;
    // One below the range, one above it, then two indices for a single dimension. The output must
    // still be empty after all three.
    EXPECT_EQ(a->getElement({lb - 1}, e), DISP_E_BADINDEX);
    EXPECT_EQ(a->getElement({lb + 3}, e), DISP_E_BADINDEX);
    EXPECT_EQ(a->getElement({lb, 0}, e), DISP_E_BADINDEX);
    EXPECT_EQ(e.vt(), VT_EMPTY);

    // Dimensions are numbered from 1, so 0 is as wrong as 2 for a vector.
    for (int dim : {0, 2, -1})
        EXPECT_EQ(a->lowerBound(dim, lo), DISP_E_BADINDEX) << dim;
    EXPECT_EQ(a->upperBound(2, hi), DISP_E_BADINDEX);
}

// The usual two starting points and a negative one, where mixing up index and position would show.
INSTANTIATE_TEST_SUITE_P(LowerBounds, VectorBounds, ::testing::Values(0, 1, -5));

TEST(SafeArray, TwoDimensionsDimensionOneFastest)
{
    // 3 x 2, dimension 1 from 1..3, dimension 2 from -1..0.
    std::unique_ptr<SafeArray> a = SafeArray::create(VT_I4, {{3, 1}, {2, -1}});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dims(), 2);
    EXPECT_EQ(a->elementCount(), 6u);
    int32_t lo, hi;
    ASSERT_EQ(a->lowerBound(2, lo), S_OK);
    ASSERT_EQ(a->upperBound(2, hi), S_OK);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 0);
    // Each value encodes its own indices as i * 10 + j, so the flat order can be read from the
    // numbers: 9, 19, 29 for j = -1, then 10, 20, 30 for j = 0.
    for (int32_t j = -1; j <= 0; ++j)
        for (int32_t i = 1; i <= 3; ++i)
            ASSERT_EQ(a->putElement({i, j}, Variant::i4(i * 10 + j)), S_OK);
    const int32_t expected[] = {9, 19, 29, 10, 20, 30};
    for (uint32_t flat = 0; flat < 6; ++flat)
        EXPECT_EQ(a->elementAt(flat).asI4(), expected[flat]) << flat;
    uint32_t flat = 0;
    // (2 - 1) + 3 * (0 - (-1)) = 4, with 3 being the length of dimension 1.
    ASSERT_EQ(a->flatIndex({2, 0}, flat), S_OK);
    EXPECT_EQ(flat, 4u);
    // First index too high, then second index too high, then one index missing.
    EXPECT_EQ(a->flatIndex({4, 0}, flat), DISP_E_BADINDEX);
    EXPECT_EQ(a->flatIndex({1, 1}, flat), DISP_E_BADINDEX);
    EXPECT_EQ(a->flatIndex({1}, flat), DISP_E_BADINDEX);
}

TEST(SafeArray, TypedArraysKeepTheirElementType)
{
    std::unique_ptr<SafeArray> a = SafeArray::createVector(VT_I2, 0, 2);
    ASSERT_TRUE(a);
    Variant e;
    ASSERT_EQ(a->getElement({0}, e), S_OK);
    // New elements start as zero of the array's own type, not as empty variants.
    EXPECT_TRUE(sameValue(e, Variant::i2(0)));
    // putElement converts to the element type, with the same half-to-even rounding as changeType.
    ASSERT_EQ(a->putElement({0}, Variant::r8(2.5)), S_OK);
    ASSERT_EQ(a->getElement({0}, e), S_OK);
    EXPECT_TRUE(sameValue(e, Variant::i2(2)));
    EXPECT_EQ(a->putElement({1}, Variant::str("abc")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(a->putElement({1}, Variant::i4(40000)), DISP_E_OVERFLOW);
    // Both refused writes must leave the element at its initial zero.
    EXPECT_TRUE(sameValue(a->elementAt(1), Variant::i2(0)));
    EXPECT_THROW(a->variantAt(0), std::logic_error); // writable access would let the type change
    const SafeArray& ca = *a;
    // Positions are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(ca.variantAt(2), std::out_of_range);

    std::unique_ptr<SafeArray> strings = SafeArray::createVector(VT_BSTR, 0, 1);
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->getElement({0}, e), S_OK);
    EXPECT_EQ(e.vt(), VT_BSTR);
    // An unset string element is a null Bstr, not an empty one.
    EXPECT_TRUE(e.asBstr().isNull());
}

TEST(SafeArray, LockCounting)
{
    std::unique_ptr<SafeArray> a = SafeArray::createVector(VT_VARIANT, 0, 1);
    ASSERT_TRUE(a);
    // Nothing is locked yet, so this must fail without taking the count below zero.
    EXPECT_EQ(a->unlock(), E_UNEXPECTED);
    EXPECT_EQ(a->lock(), S_OK);
    EXPECT_EQ(a->lock(), S_OK);
    EXPECT_EQ(a->lockCount(), 2);
    // The source holds two locks at this point; a clone starts unlocked.
    EXPECT_EQ(a->clone()->lockCount(), 0);
    EXPECT_EQ(a->unlock(), S_OK);
    EXPECT_EQ(a->unlock(), S_OK);
    EXPECT_EQ(a->unlock(), E_UNEXPECTED);
    EXPECT_EQ(a->lockCount(), 0);
}

TEST(SafeArray, CloneIsDeep)
{
    std::unique_ptr<SafeArray> a = SafeArray::create(VT_VARIANT, {{2, -5}, {1, 3}});
    ASSERT_TRUE(a);
    // Each pair is a length and a lower bound, so position 1 is index {-4, 3}.
    a->variantAt(1) = Variant::str("kept");
    std::unique_ptr<SafeArray> b = a->clone();
    ASSERT_TRUE(b);
    int32_t lo;
    ASSERT_EQ(b->lowerBound(1, lo), S_OK);
    EXPECT_EQ(lo, -5);
    ASSERT_EQ(b->lowerBound(2, lo), S_OK);
    EXPECT_EQ(lo, 3);
    b->variantAt(1) = Variant::str("changed");
    EXPECT_EQ(a->variantAt(1).asBstr().toUtf8(), "kept");
}

TEST(SafeArray, RefusedShapes)
{
    EXPECT_FALSE(SafeArray::create(VT_I4, {}));
    EXPECT_FALSE(SafeArray::createVector(VT_EMPTY, 0, 3));
    EXPECT_FALSE(SafeArray::createVector(VT_NULL, 0, 3));
    EXPECT_FALSE(SafeArray::createVector(VT_LPSTR, 0, 3));
    EXPECT_FALSE(SafeArray::createVector(VarType(VT_ARRAY | VT_I4), 0, 3));
    // The last index would be 2147483647 + 2 - 1 = 2147483648. With a single element, as at the
    // end of this test, the same lower bound is accepted.
    EXPECT_FALSE(SafeArray::createVector(VT_I4, 2147483647, 2)); // upper bound past 32 bits
    // 65536 * 65536 is 2^32, which a 32-bit count can't hold; a wrapped product would look like an
    // empty array.
    EXPECT_FALSE(SafeArray::create(VT_I2, {{65536, 0}, {65536, 0}}));
    // Empty dimension: upper bound is one below the lower bound.
    std::unique_ptr<SafeArray> empty = SafeArray::createVector(VT_VARIANT, 1, 0);
    ASSERT_TRUE(empty);
    int32_t hi;
    // 1 + 0 - 1 = 0, so the length computed as upper - lower + 1 still comes out as 0.
    ASSERT_EQ(empty->upperBound(1, hi), S_OK);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(empty->elementCount(), 0u);
    EXPECT_TRUE(SafeArray::createVector(VT_I4, 2147483647, 1));
}
