// Numeric variants and numeric conversions must not touch the heap: the dispatch layer
// handles every argument through them.
#include "platform/automation/ChangeType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
// Gates the counter, so that allocations by the test framework and by the set-up stay out of it.
// Both variables are plain, so counting expects one thread.
bool g_counting = false;
long g_allocations = 0;
} // namespace

// GCC takes free() inside a replaced operator delete for a mismatch when it inlines.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    if (g_counting)
        ++g_allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Goes through the single form, so array allocations are counted too.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

using namespace vsys;

TEST(Allocation, NumericVariantsAndConversionsStayOffTheHeap)
{
    int16_t colour = 22;
    int32_t id = 1001;
    double length = 2.5;
    Variant boxed = Variant::r8(12.5);
    // Built before counting starts. The last four are given the addresses of the locals above,
    // which must outlive them.
    const Variant sources[] = {Variant::i2(3), Variant::i4(70000), Variant::r8(2.5), Variant::r4(1.5f),
        Variant::boolean(true), Variant::cy(Currency{12345}), Variant::decimal(Decimal{2, false, 0, 12345}),
        Variant::decimal(Decimal{20, true, 7, 123456789}), Variant::ui1(7), Variant::i8(-5), Variant(),
        Variant::refI2(&colour), Variant::refI4(&id), Variant::refR8(&length), Variant::refVariant(&boxed)};
    const uint16_t targets[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_I8, VT_UI8, VT_R4,
        VT_R8, VT_CY, VT_DECIMAL, VT_BOOL, VT_EMPTY};

    g_allocations = 0;
    g_counting = true;
    int converted = 0;
    for (const Variant& in : sources) {
        // Copying, moving, assigning and clearing all happen while the gate is open, so they are
        // checked along with the conversions.
        Variant copy = in;
        Variant moved = std::move(copy);
        for (uint16_t t : targets) {
            Variant out = Variant::i4(0);
            if (succeeded(changeType(out, moved, t)))
                ++converted;
        }
        moved = Variant::r8(1.0);
        moved.clear();
    }
    // Closed before the checks, which may allocate themselves.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    // 15 sources times 16 targets make 240 attempts; some may fail, such as 70000 into 16 bits.
    EXPECT_GT(converted, 150); // the loop did run real conversions
}
