#pragma once
#include "platform/com/Dispatch.h"

#include <initializer_list>
#include <vector>

namespace vsys {

// One connection point: sinks advise and unadvise, and every firing calls each
// sink synchronously, in advise order.
class EventSource {
public:
    EventSource() = default;
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    // Holds a reference on the sink; the cookie is never 0.
    HRESULT advise(Dispatch* sink, uint32_t& cookie);
    HRESULT unadvise(uint32_t cookie);
    size_t sinkCount() const { return sinks_.size(); }

    // Arguments in parameter order (first parameter first); the sinks receive
    // them last-first, as every dispatch call does.
    void fire(int32_t dispid, std::initializer_list<Variant> args);

private:
    struct Connection {
        uint32_t cookie;
        Dispatch* sink;
    };
    std::vector<Connection> sinks_;
    uint32_t nextCookie_ = 1;
};

} // namespace vsys
