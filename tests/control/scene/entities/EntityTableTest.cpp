// The entity table and its identifier index, against a plain linear model of
// the same table.
#include "control/scene/EntityRecord.h"
#include "platform/runtime/Random15.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The tag goes into the type field and tells apart records that share an identifier, so a test can
// see which of them moved or went.
CENTITYRECORD rec(int32_t id, int tag = 0)
{
    CENTITYRECORD r;
    r.identifier = id;
    r.type = tag;
    return r;
}

CEntityArray tableOf(const std::vector<int32_t>& ids)
{
    CEntityArray t;
    for (int32_t id : ids)
        t.Add(rec(id));
    return t;
}

// What the table must answer, by scanning as the reference does.
struct Linear {
    // Kept in the same order as the table, so positions can be compared directly.
    std::vector<CENTITYRECORD> r;
    int first(int32_t id) const
    {
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].identifier == id)
                return static_cast<int>(i);
        return -1;
    }
    std::vector<int> all(int32_t id) const
    {
        std::vector<int> out;
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].identifier == id)
                out.push_back(static_cast<int>(i));
        return out;
    }
    // Draw, then add one and rescan from the first record after each collision.
    int32_t firstFree(int32_t id) const
    {
        // Ends at the first value no record holds: with 17 and 18 stored, 17 gives 19. Zero is an
        // ordinary value here, while NextFreeEntityId turns a drawn 0 into 1 on an empty table.
        while (first(id) >= 0)
            ++id;
        return id;
    }
};

// Compares the records position by position, then the three lookups for every identifier from lo
// to hi. A failed assertion leaves only this function, so a caller that loops has to check
// HasFatalFailure.
void expectSame(const CEntityArray& t, const Linear& m, int32_t lo, int32_t hi)
{
    ASSERT_EQ(t.GetSize(), static_cast<int>(m.r.size()));
    for (int i = 0; i < t.GetSize(); ++i) {
        ASSERT_EQ(t[i].identifier, m.r[static_cast<size_t>(i)].identifier) << "position " << i;
        ASSERT_EQ(t[i].type, m.r[static_cast<size_t>(i)].type) << "position " << i;
    }
    for (int32_t id = lo; id <= hi; ++id) {
        ASSERT_EQ(t.FindFirst(id), m.first(id)) << "id " << id;
        ASSERT_EQ(t.PositionsOf(id), m.all(id)) << "id " << id;
        // The -999 stands for no answer and lies outside the range tested, so an empty optional
        // cannot pass as a match.
        ASSERT_EQ(t.FirstFreeAtOrAbove(id).value_or(-999), m.firstFree(id)) << "id " << id;
    }
}

} // namespace

struct IdCase {
    const char* what;
    std::vector<int32_t> ids;
    int32_t drawn;
    int32_t expected;
};

// The search goes upwards and steps over zero: with -1, 0 and 1 stored, a drawn 0 gives 2. With
// INT32_MAX taken nothing higher exists, so it starts again above zero, finds 1 taken and gives 2.
TEST(EntityIds, FirstFreeAtOrAboveTheDrawnValueAndNeverZero)
{
    const IdCase cases[] = {
        {"empty table: the value drawn", {}, 4711, 4711},
        {"collision with a run", {17, 18}, 17, 19},
        {"collision inside a run", {17, 18}, 18, 19},
        {"just below a run", {17, 18}, 16, 16},
        {"run with a gap above", {3, 4, 6}, 3, 5},
        {"table order does not matter", {18, 5, 17}, 17, 19},
        {"duplicate identifiers", {9, 9, 10}, 9, 11},
        {"largest draw taken", {32767}, 32767, 32768},
        {"zero drawn, empty table", {}, 0, 1},
        {"zero drawn, one taken", {1, 2}, 0, 3},
        {"zero held by a stored entity", {0}, 0, 1},
        {"negative stored identifiers", {-1, 0, 1}, 0, 2},
        {"top of the range taken: lowest free above zero", {INT32_MAX, 1}, INT32_MAX, 2},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextFreeEntityId(tableOf(c.ids), c.drawn), c.expected);
    }
}

TEST(EntityTable, FirstMatchInTableOrderThroughRemovalsAndRewrites)
{
    CEntityArray t;
    t.Add(rec(5, 1));
    t.Add(rec(7, 2));
    t.Add(rec(5, 3));
    EXPECT_EQ(t.FindFirst(5), 0);
    EXPECT_EQ(t.PositionsOf(5), (std::vector<int>{0, 2}));
    EXPECT_EQ(t.FindFirst(6), -1);

    // Removal closes the gap: the later record with 5 is now first, at 1.
    t.RemoveAt(0);
    EXPECT_EQ(t.FindFirst(5), 1);
    EXPECT_EQ(t[1].type, 3);

    // An identifier written through the table is found under its new value.
    t[0].identifier = 5;
    // The write went through a plain reference, so the index must notice it without being told; a
    // stale one would still find 7 at position 0.
    EXPECT_EQ(t.FindFirst(7), -1);
    EXPECT_EQ(t.FindFirst(5), 0);
    EXPECT_EQ(t.PositionsOf(5), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.FirstFreeAtOrAbove(7).value_or(-1), 7);

    // Whole-record assignment counts as a write too.
    t[1] = rec(40, 9);
    EXPECT_EQ(t.FindFirst(40), 1);
    EXPECT_EQ(t.PositionsOf(5), (std::vector<int>{0}));

    // Copies carry their own index.
    CEntityArray copy = t;
    copy.RemoveAt(0);
    // Removing the first record moves 40 from 1 to 0 in the copy, while the source still has it at
    // 1.
    EXPECT_EQ(copy.FindFirst(40), 0);
    EXPECT_EQ(t.FindFirst(40), 1);

    t.RemoveAll();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.FindFirst(5), -1);
    EXPECT_EQ(t.FirstFreeAtOrAbove(5).value_or(-1), 5);
    t.Add(rec(5));
    EXPECT_EQ(t.FindFirst(5), 0);
}

TEST(EntityTable, RandomOperationsAgreeWithALinearScan)
{
    // Small identifiers force duplicates, runs and gaps.
    vsys::Random15 rng(12345);
    CEntityArray t;
    Linear m;
    for (int step = 0; step < 4000; ++step) {
        // Out of 100 values, 45 add, 15 remove one record, 8 remove a group, 20 rewrite one
        // identifier, 11 rewrite three and 1 clears the table. An empty table always gets an add,
        // because the other branches take a remainder by n.
        const int op = rng.next() % 100;
        // For draws of zero or more this gives -3 to 36, so the range -5 to 45 compared below also
        // asks for identifiers that are never stored.
        const int32_t id = rng.next() % 40 - 3;
        const int n = t.GetSize();
        if (op < 45 || n == 0) {
            t.Add(rec(id, step));
            m.r.push_back(rec(id, step));
        } else if (op < 60) {
            const int at = rng.next() % n;
            t.RemoveAt(at);
            m.r.erase(m.r.begin() + at);
        } else if (op < 68) {
            std::vector<int> doomed;
            for (int i = 0; i < n; ++i)
                if (rng.next() % 4 == 0)
                    doomed.push_back(i);
            t.RemovePositions(doomed);
            // The model erases from the back, so the positions still to come stay valid: for 1 and
            // 3, erasing 1 first would move the record at 3 to 2.
            for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
                m.r.erase(m.r.begin() + *it);
        } else if (op < 88) {
            const int at = rng.next() % n;
            t[at].identifier = id;
            m.r[static_cast<size_t>(at)].identifier = id;
        } else if (op < 99) {
            // Several writes through the table before the next lookup.
            for (int k = 0; k < 3; ++k) {
                const int at = rng.next() % n;
                const int32_t other = rng.next() % 40 - 3;
                t[at].identifier = other;
                m.r[static_cast<size_t>(at)].identifier = other;
            }
        } else {
            t.RemoveAll();
            m.r.clear();
        }
        // Each comparison scans the model for 51 identifiers. Later on only every seventh step is
        // compared, which also lets several changes pile up between lookups.
        if (step < 1500 || step % 7 == 0) {
            SCOPED_TRACE(step);
            expectSame(t, m, -5, 45);
            if (HasFatalFailure())
                return;
        }
    }
    // Step 3997 is the last one compared inside the loop, so this covers the two after it.
    expectSame(t, m, -5, 45);
}
