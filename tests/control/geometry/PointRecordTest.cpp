/*
 * Checks a point record and the growable array that holds it, from copying and growth to insertion
 * and removal. One helper builds a record whose fields depend on an index, another compares two
 * records field by field, so a test can tell which element sits in a slot. The growth tests watch
 * the capacity as elements arrive, and the aliasing tests hand the array, or one of its own
 * elements, back to itself. Each test builds its own arrays, so their order does not matter.
 */
#include "control/geometry/PointRecord.h"

#include <gtest/gtest.h>

namespace {

bool same(const CPOINTRECORD& a, const CPOINTRECORD& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.bulge == b.bulge && a.row == b.row && a.column == b.column;
}

// Each field follows its own rule, so a swapped or missed one shows: numbered(4) passes 4, -4, 8,
// 1, 5, 6. Quarters are exact in binary, which lets same() compare with ==.
CPOINTRECORD numbered(int i) { return CPOINTRECORD(i, -i, 2.0 * i, i / 4.0, i + 1, i + 2); }

} // namespace

TEST(CPOINTRECORD, NewRecordIsZeroAndAssignmentCopiesAllFields)
{
    CPOINTRECORD r;
    EXPECT_TRUE(same(r, CPOINTRECORD(0, 0, 0, 0, 0, 0)));
    CPOINTRECORD s(1.5, 2.5, 3.5, -0.25, 7, 9);
    r = s;
    EXPECT_TRUE(same(r, s));
}

TEST(CPOINTARRAY, AppendsKeepOrder)
{
    CPOINTARRAY a;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Add(numbered(i)), i);
    ASSERT_EQ(a.GetSize(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(same(a[i], numbered(i))) << i;
}

TEST(CPOINTARRAY, GrowthFollowsTheStepRule)
{
    // Without a step of its own: an eighth of the count, kept within 4..1024.
    CPOINTARRAY a;
    std::vector<int> capacities;
    for (int i = 0; i < 200; ++i) {
        const int before = a.GetCapacity();
        a.Add(numbered(i));
        if (a.GetCapacity() != before)
            capacities.push_back(a.GetCapacity());
    }
    // The step is the count divided by 8, rounded down: at 40 it is 5, giving 45, and at 194 it is
    // 24, giving 218. Below 32 the quotient is under 4, so the minimum applies.
    const std::vector<int> expected = {
        4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63, 70, 78, 87, 97, 109, 122, 137, 154, 173, 194, 218};
    EXPECT_EQ(capacities, expected);

    CPOINTARRAY big;
    ASSERT_TRUE(big.SetSize(20000));
    const int cap = big.GetCapacity();
    // An eighth of 20000 is 2500, so this growth meets the upper limit.
    big.Add(CPOINTRECORD());
    EXPECT_EQ(big.GetCapacity(), cap + 1024); // the step stops at 1024

    CPOINTARRAY stepped;
    stepped.SetGrowBy(100);
    stepped.Add(CPOINTRECORD());
    EXPECT_EQ(stepped.GetCapacity(), 100);
    ASSERT_TRUE(stepped.SetSize(350)); // the needed size wins over capacity + step
    EXPECT_EQ(stepped.GetCapacity(), 350);
}

TEST(CPOINTARRAY, NewSlotsAreZeroed)
{
    CPOINTARRAY a;
    for (int i = 0; i < 10; ++i)
        a.Add(numbered(i + 1));
    ASSERT_TRUE(a.SetSize(3));
    ASSERT_TRUE(a.SetSize(12)); // slots 3..11 held data before
    for (int i = 3; i < 12; ++i)
        EXPECT_TRUE(same(a[i], CPOINTRECORD())) << i;
    EXPECT_TRUE(same(a[2], numbered(3)));
    EXPECT_FALSE(a.SetSize(-1));
    EXPECT_EQ(a.GetSize(), 12);
}

TEST(CPOINTARRAY, AssignmentReplacesAndSelfAssignmentDoesNothing)
{
    CPOINTARRAY a, b;
    for (int i = 0; i < 5; ++i)
        a.Add(numbered(i));
    for (int i = 0; i < 9; ++i)
        b.Add(numbered(100 + i));
    b = a;
    ASSERT_EQ(b.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(same(b[i], numbered(i)));
    b[0].x = 42; // a deep copy
    EXPECT_EQ(a[0].x, 0);

    CPOINTARRAY& alias = a;
    // Clearing the target before copying would lose all five records here.
    a = alias;
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_TRUE(same(a[4], numbered(4)));

    CPOINTARRAY c(a);
    EXPECT_EQ(c.GetSize(), 5);
    a.Append(a); // appending itself doubles, reading the old contents
    ASSERT_EQ(a.GetSize(), 10);
    EXPECT_TRUE(same(a[9], numbered(4)));
}

TEST(CPOINTARRAY, AddOfOwnElementSurvivesGrowth)
{
    CPOINTARRAY a;
    for (int i = 0; i < 4; ++i)
        a.Add(numbered(i));
    ASSERT_EQ(a.GetCapacity(), 4);
    a.Add(a[1]); // storage moves during this call
    EXPECT_TRUE(same(a[4], numbered(1)));
}

TEST(CPOINTARRAY, CheckedAccessAndRemoval)
{
    CPOINTARRAY a;
    for (int i = 0; i < 6; ++i)
        a.Add(numbered(i));
    CPOINTRECORD out(7, 7, 7);
    // A refused read must leave the sevens in out untouched.
    EXPECT_FALSE(a.GetAt(6, out));
    EXPECT_FALSE(a.GetAt(-1, out));
    EXPECT_TRUE(same(out, CPOINTRECORD(7, 7, 7)));
    EXPECT_FALSE(a.SetAt(6, out));
    EXPECT_TRUE(a.GetAt(5, out));
    EXPECT_TRUE(same(out, numbered(5)));

    EXPECT_TRUE(a.RemoveAt(1, 2));
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_TRUE(same(a[1], numbered(3)));
    // Four elements remain, so from index 3 there is one to remove, not two.
    EXPECT_FALSE(a.RemoveAt(3, 2));
    EXPECT_TRUE(a.InsertAt(0, numbered(50)));
    EXPECT_TRUE(same(a[0], numbered(50)));
    EXPECT_TRUE(same(a[1], numbered(0)));
    EXPECT_FALSE(a.InsertAt(7, numbered(1)));

    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_TRUE(a.IsEmpty());
}
