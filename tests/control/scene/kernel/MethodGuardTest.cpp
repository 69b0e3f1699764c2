// The methods' guard: a kernel or library failure in a method's body is
// false and one line on stderr naming the method; other throws pass on.
#include "control/scene/MethodGuard.h"

#include <gp_Dir.hxx>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace velum;

namespace {

TEST(MethodGuard, AFailureIsFalseAndReportedUnderTheMethodsName)
{
    struct Case {
        const char* name;
        void (*body)();
        const char* line;
    };
    const Case cases[] = {
        {"kernel", [] { gp_Dir(0.0, 0.0, 0.0); }, "Velum: AddBox failed: gp_Dir() - input vector has zero norm\n"},
        {"allocation", [] { throw std::bad_alloc(); }, "Velum: AddBox failed: std::bad_alloc\n"},
        {"library", [] { throw std::out_of_range("index 9"); }, "Velum: AddBox failed: index 9\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const bool ran = guarded("AddBox", c.body);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.name;
        EXPECT_FALSE(ran) << c.name;
    }
    int runs = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(guarded("AddBox", [&] { ++runs; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(guarded("AddBox", [] { throw 3; }), int);
}

} // namespace
