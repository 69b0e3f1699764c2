/*
 * Checks how EventSource delivers events to the sinks connected to it. Sinks that share one log
 * record what they receive, so the order of the log lines is the order of delivery. advise hands
 * out a cookie and takes a reference on the sink, and unadvise with that cookie undoes both. The
 * second test disconnects a sink from inside its own callback.
 */
#include "platform/com/EventSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vsys;

namespace {

// A sink that logs "name:dispid:args..." with the arguments in parameter order.
class Sink final : public Dispatch {
public:
    Sink(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) { }
    HRESULT queryInterface(const Guid&, void**) override { return E_NOINTERFACE; }
    uint32_t addRef() override { return ++refs; }
    // Only counts and never deletes, because the sinks are local variables of the tests.
    uint32_t release() override { return --refs; }
    HRESULT idOfName(std::string_view, int32_t&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT invoke(int32_t id, uint16_t, DispParams& p, Variant*, uint32_t*) override
    {
        std::string line = name_ + ":" + std::to_string(id);
        // Events arrive with the last parameter first, so counting down restores parameter order.
        // With no arguments the loop body doesn't run.
        for (uint32_t i = p.count; i-- > 0;)
            line += ":" + std::to_string(p.args[i].vt() == VT_I2 ? p.args[i].asI2() : p.args[i].asI4());
        log_.push_back(line);
        if (onCall)
            onCall();
        return S_OK;
    }
    // Runs inside invoke, after the line is logged, which lets a test call back into the source
    // while it is firing.
    std::function<void()> onCall;
    // Starts at 1 for the test's own reference, so a connected sink shows 2.
    int refs = 1;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

} // namespace

TEST(EventSource, FiresSynchronouslyInAdviseOrder)
{
    std::vector<std::string> log;
    Sink a("a", log), b("b", log);
    EventSource src;
    uint32_t ca = 0, cb = 0;
    // b is connected before a, so the expected order can't come from names or from the order of
    // declaration.
    ASSERT_EQ(src.advise(&b, cb), S_OK);
    ASSERT_EQ(src.advise(&a, ca), S_OK);
    EXPECT_NE(ca, 0u);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(a.refs, 2);
    src.fire(-605, {Variant::i2(1), Variant::i2(0), Variant::i4(320), Variant::i4(-4)});
    EXPECT_EQ(log, (std::vector<std::string>{"b:-605:1:0:320:-4", "a:-605:1:0:320:-4"}));

    ASSERT_EQ(src.unadvise(cb), S_OK);
    EXPECT_EQ(b.refs, 1);
    // A cookie works once. Using it again fails, as does one that was never handed out.
    EXPECT_NE(src.unadvise(cb), S_OK);
    EXPECT_NE(src.unadvise(12345), S_OK);
    log.clear();
    src.fire(-600, {});
    EXPECT_EQ(log, (std::vector<std::string>{"a:-600"}));
    EXPECT_EQ(src.advise(nullptr, cb), E_POINTER);
}

TEST(EventSource, SinkMayUnadviseWhileFiring)
{
    std::vector<std::string> log;
    Sink a("a", log), b("b", log);
    EventSource src;
    uint32_t ca = 0, cb = 0;
    src.advise(&a, ca);
    src.advise(&b, cb);
    a.onCall = [&] { src.unadvise(ca); };
    src.fire(-601, {});
    src.fire(-601, {});
    // The first event still reaches b after a has disconnected itself, and the second reaches b
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-601", "b:-601", "b:-601"}));
    EXPECT_EQ(a.refs, 1);
}
