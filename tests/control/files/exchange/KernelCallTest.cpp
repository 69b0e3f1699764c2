// A reader's or writer's kernel step: each failure it stops becomes false and
// the text the exchange reports, and a step that runs through leaves the text.
#include "control/files/exchange/KernelCall.h"

#include <gp_Dir.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace velum;

namespace {

TEST(KernelCall, EachFailureBecomesFalseAndItsText)
{
    struct Case {
        const char* name;
        std::function<void()> step;
        const char* error;
    };
    const Case cases[] = {
        {"kernel", [] { gp_Dir(0.0, 0.0, 0.0); },
            "kernel failure: Standard_ConstructionError: gp_Dir() - input vector has zero norm"},
        {"allocation", [] { throw std::bad_alloc(); }, "failure: std::bad_alloc"},
        {"library", [] { throw std::runtime_error("stream cut short"); }, "failure: stream cut short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(kernelCall(c.step, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    std::string error = "earlier";
    EXPECT_TRUE(kernelCall([] {}, error));
    EXPECT_EQ(error, "earlier");
}

} // namespace
