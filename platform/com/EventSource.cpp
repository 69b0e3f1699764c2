/*
 * Keeps a list of event sinks and calls each of them when an event fires. The list owns one
 * reference per sink, taken in advise() and given back in unadvise() or the destructor.
 */
#include "platform/com/EventSource.h"

#include <algorithm>

namespace vsys {

constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);

EventSource::~EventSource()
{
    for (Connection& c : sinks_)
        c.sink->release();
}

HRESULT EventSource::advise(Dispatch* sink, uint32_t& cookie)
{
    if (!sink)
        return E_POINTER;
    sink->addRef();
    cookie = nextCookie_++;
    if (nextCookie_ == 0)
        nextCookie_ = 1;
    sinks_.push_back(Connection{cookie, sink});
    return S_OK;
}

HRESULT EventSource::unadvise(uint32_t cookie)
{
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Connection& c) { return c.cookie == cookie; });
    if (it == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    // The entry leaves the list before the release, because releasing may destroy the sink and run
    // code that comes back to this object.
    Dispatch* sink = it->sink;
    sinks_.erase(it);
    sink->release();
    return S_OK;
}

void EventSource::fire(int32_t dispid, std::initializer_list<Variant> args)
{
    // A sink may unadvise (itself or another) while it runs: fire to a
    // snapshot, holding a reference on each sink for the duration.
    std::vector<Connection> snapshot = sinks_;
    for (Connection& c : snapshot)
        c.sink->addRef();
    for (Connection& c : snapshot) {
        // Each sink gets its own copy, since invoke() may change the variants it is given.
        // Parameters (1, 2, 3) become args 3, 2, 1. The sink's answer is ignored, so a failing
        // sink does not stop the others.
        std::vector<Variant> reversed(args.begin(), args.end());
        std::reverse(reversed.begin(), reversed.end());
        DispParams params;
        params.args = reversed.data();
        params.count = static_cast<uint32_t>(reversed.size());
        c.sink->invoke(dispid, DISPATCH_METHOD, params, nullptr, nullptr);
    }
    for (Connection& c : snapshot)
        c.sink->release();
}

} // namespace vsys
