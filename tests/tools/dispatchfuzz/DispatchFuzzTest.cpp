// The fuzzer against a stand-in control that misbehaves in one known way at a
// time: each way must be found, named, cut down to the calls that cause it,
// and replayed the same way from the printed command.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

// The status stays -1 when the command could not be started or was ended by a signal, so it cannot
// be confused with an exit code, which lies in 0 to 255.
struct Outcome {
    std::string out;
    int status = -1;
};

Outcome run(const std::string& command)
{
    Outcome r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    const int s = pclose(p);
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return r;
}

std::string fuzz(const std::string& fault, const std::string& extra = "")
{
    return "VELUM_FAULT=" + fault + " " + VELUM_DISPATCHFUZZ + " --module " + FAULTY_MODULE +
        " --seed 7 --episodes 4 --jobs 2 --steps 150 --limit 3 " + extra;
}

struct Case {
    const char* fault;
    const char* signature;
    const char* culprit; // a call the cut-down steps must hold
    const char* steps;
};

// GoogleTest finds this by argument-dependent lookup and shows the fault's name instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.fault; }

class FoundFault : public ::testing::TestWithParam<Case> { };

TEST_P(FoundFault, IsNamedCutDownAndReplayable)
{
    const Case& c = GetParam();
    const Outcome r = run(fuzz(c.fault));
    ASSERT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(std::string("FAILURE ") + c.signature + " in episode"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("cut down to ") + c.steps + " step(s):"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.culprit), std::string::npos) << r.out;
    // Several of the four episodes may hit the fault, yet they must be reported as one failure.
    EXPECT_NE(r.out.find("1 distinct failure(s)"), std::string::npos) << r.out;

    // The printed replay fails the same way in one process.
    const size_t at = r.out.find("  replay: ");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The marker is 10 characters long, so the command starts at + 10 and runs to the end of that
    // line.
    const std::string replay = r.out.substr(at + 10, r.out.find('\n', at) - at - 10);
    const Outcome again = run("VELUM_FAULT=" + std::string(c.fault) + " " + replay);
    // Any nonzero status will do, including the -1 that run gives for a process ended by a signal.
    EXPECT_NE(again.status, 0) << again.out;
    // An episode prints "fail <step> <signature> | <detail>", so the blank and the bar make this
    // match the whole signature.
    EXPECT_NE(again.out.find(std::string(" ") + c.signature + " | "), std::string::npos) << again.out;
}

INSTANTIATE_TEST_SUITE_P(StandIn, FoundFault,
    ::testing::Values(Case{"crash", "crash:SIGSEGV:ViewRotate", "ViewRotate(", "1"},
        Case{"hang", "hang:SetGridOn", "SetGridValue(", "2"}, Case{"throw", "exception:ZoomWin", "ZoomWin(", "1"},
        Case{"layers", "invariant:layer-count", "DeleteLayer(BSTR \"0\")", "1"},
        Case{"missing", "missing-entity:GetEntColor", "GetEntColor(I4", "1"},
        Case{"camera", "invariant:camera", "Zoom(", "1"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.fault); });

TEST(DispatchFuzz, AWellBehavedControlPasses)
{
    const Outcome r = run(fuzz("none"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("0 failing episode(s), 0 distinct failure(s)"), std::string::npos) << r.out;
    // Every built row was called: the stand-in builds 12 of the contract's rows.
    EXPECT_NE(r.out.find("12 of 164 rows built"), std::string::npos) << r.out;
}

// The crash fault is armed here and only ViewRotate can set it off, so the exclusion is tested
// against a control that would otherwise fail.
TEST(DispatchFuzz, AMethodLeftOutIsNeverCalled)
{
    const Outcome r = run(fuzz("crash", "--exclude ViewRotate"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("leaving out ViewRotate"), std::string::npos) << r.out;
}

TEST(DispatchFuzz, TheSameSeedGivesTheSameCalls)
{
    const std::string list =
        std::string(VELUM_DISPATCHFUZZ) + " --module " + FAULTY_MODULE + " --seed 11 --replay 3 --steps 80 --list";
    const Outcome a = run("VELUM_FAULT=none " + list);
    const Outcome b = run("VELUM_FAULT=none " + list);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("step 79: "), std::string::npos) << a.out;
    const Outcome other = run("VELUM_FAULT=none " + std::string(VELUM_DISPATCHFUZZ) + " --module " + FAULTY_MODULE +
        " --seed 12 --replay 3 --steps 80 --list");
    EXPECT_NE(a.out, other.out);
}

} // namespace
