// The kernel guard: which exceptions it turns into a failure, under each of
// its catch sets, what it says of the failure, and which it lets through.
#include "control/kernel/KernelGuard.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

using namespace velum;

namespace {

// What a body throws, and what becomes of it under each catch set.
enum class Outcome { Caught, PassesThrough };

struct Thrower {
    const char* name;
    std::function<void()> body;
    Outcome kernelOnly, andMemory, andStd;
    KernelFault::Kind kind;
    const char* type;
    const char* text;
};

const Thrower kThrowers[] = {
    {"the kernel refusing a zero direction", [] { gp_Dir(0.0, 0.0, 0.0); }, Outcome::Caught, Outcome::Caught,
        Outcome::Caught, KernelFault::Kind::Kernel, "Standard_ConstructionError",
        "gp_Dir() - input vector has zero norm"},
    {"a kernel failure with no message", [] { throw Standard_Failure(); }, Outcome::Caught, Outcome::Caught,
        Outcome::Caught, KernelFault::Kind::Kernel, "Standard_Failure", ""},
    {"an allocation failure", [] { throw std::bad_alloc(); }, Outcome::PassesThrough, Outcome::Caught, Outcome::Caught,
        KernelFault::Kind::Memory, "", "std::bad_alloc"},
    {"a library failure", [] { throw std::runtime_error("no room"); }, Outcome::PassesThrough, Outcome::PassesThrough,
        Outcome::Caught, KernelFault::Kind::Std, "", "no room"},
    {"something that is no exception class", [] { throw 7; }, Outcome::PassesThrough, Outcome::PassesThrough,
        Outcome::PassesThrough, KernelFault::Kind::Kernel, "", ""},
};

TEST(KernelGuard, EachCatchSetTurnsItsFailuresIntoFalseAndLetsTheRestThrough)
{
    for (const Thrower& t : kThrowers) {
        for (const auto& [catches, outcome] : {std::pair{KernelCatch::KernelOnly, t.kernelOnly},
                 std::pair{KernelCatch::AndMemory, t.andMemory}, std::pair{KernelCatch::AndStd, t.andStd}}) {
            const std::string label = std::string(t.name) + ", catch set " + std::to_string(int(catches));
            if (outcome == Outcome::PassesThrough) {
                bool thrown = false;
                try {
                    KernelGuard(catches, t.body);
                } catch (...) {
                    thrown = true;
                }
                EXPECT_TRUE(thrown) << label;
                continue;
            }
            EXPECT_FALSE(KernelGuard(catches, t.body)) << label;
            KernelFault fault;
            EXPECT_FALSE(KernelGuard(catches, t.body, &fault)) << label;
            EXPECT_EQ(fault.kind, t.kind) << label;
            EXPECT_EQ(fault.type, t.type) << label;
            EXPECT_EQ(fault.text, t.text) << label;
        }
    }
}

TEST(KernelGuard, ABodyThatRunsThroughIsTrueAndLeavesTheFaultAlone)
{
    int runs = 0;
    KernelFault fault;
    fault.text = "untouched";
    EXPECT_TRUE(KernelGuard(
        KernelCatch::AndStd, [&] { ++runs; }, &fault));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fault.text, "untouched");
}

TEST(KernelGuard, AValueIsTheBodysOrValueInitialisedOnFailure)
{
    const TopoDS_Shape box =
        KernelGuardValue(KernelCatch::KernelOnly, [] { return BRepPrimAPI_MakeBox(1, 2, 3).Shape(); });
    EXPECT_FALSE(box.IsNull());
    const TopoDS_Shape none = KernelGuardValue(KernelCatch::KernelOnly, []() -> TopoDS_Shape {
        BRepPrimAPI_MakeBox maker(1, 2, 3);
        gp_Dir(0.0, 0.0, 0.0);
        return maker.Shape();
    });
    EXPECT_TRUE(none.IsNull());

    EXPECT_EQ(KernelGuardValue(KernelCatch::AndMemory, [] { return std::optional<int>(4); }), std::optional<int>(4));
    KernelFault fault;
    const std::optional<int> lost = KernelGuardValue(
        KernelCatch::AndMemory, []() -> std::optional<int> { throw std::bad_alloc(); }, &fault);
    EXPECT_FALSE(lost.has_value());
    EXPECT_EQ(fault.kind, KernelFault::Kind::Memory);
    EXPECT_EQ(KernelGuardValue(KernelCatch::AndStd, []() -> bool { throw std::runtime_error("x"); }), false);
    EXPECT_THROW(
        KernelGuardValue(KernelCatch::AndMemory, []() -> bool { throw std::runtime_error("x"); }), std::runtime_error);
}

// A failure the guard lets through is the one thrown, not a copy or another.
TEST(KernelGuard, WhatPassesThroughIsTheExceptionThrown)
{
    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    try {
        KernelGuard(KernelCatch::AndMemory, [] { throw Refusal("refused"); });
        ADD_FAILURE() << "nothing passed through";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "refused");
    }
}

} // namespace
