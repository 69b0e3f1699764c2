/*
 * Packs shapes or an error text into a length-prefixed frame and moves frames over a socket. A
 * result leaves through AnswerFrame, which uses WriteShapes and Frame; at the other end
 * ReceiveFrame gathers one frame and AnswerResult undoes it with SplitFrame and ReadShapes. Kernel
 * reads and writes run inside kernelStep, so their failures come back as text. Nothing is
 * remembered between calls, so a socket stays in step only while both ends send and take whole
 * frames.
 */
#include "control/kernel/ShapeFrames.h"

#include "control/kernel/KernelGuard.h"

#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace velum {
namespace {

// The kind byte and eight length bytes. bodyLength reads all nine positions, so callers check the
// frame has this many first.
constexpr size_t kHeader = 9;

uint64_t bodyLength(const std::string& frame)
{
    uint64_t length = 0;
    // The step through unsigned char stops a byte of 0x80 or more from sign-extending over the
    // higher bits. Bytes 2C 01 and six zeros give 44 + 1 * 256 = 300.
    for (int i = 0; i < 8; ++i)
        length |= static_cast<uint64_t>(static_cast<unsigned char>(frame[1 + i])) << (8 * i);
    return length;
}

// body(), or false and the failure's text.
template <class F> bool kernelStep(F&& body, std::string& error)
{
    KernelFault fault;
    if (KernelGuard(KernelCatch::AndStd, body, &fault))
        return true;
    // The error is written only here, so a caller that finds another fault after a successful step
    // must supply its own text.
    error = FaultText(fault);
    return false;
}

// Milliseconds left to the deadline (at least 0), or -1 (wait without end) when there is none.
int msLeft(const Clock::time_point* deadline)
{
    if (!deadline)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    // The cast above drops fractions, so under a millisecond left counts as 0. The upper bound
    // keeps the value within int; a longer wait is simply split over several polls by the loop in
    // ready().
    return static_cast<int>(std::clamp<long long>(left, 0, 1000000));
}

// Waits until the socket is ready for the events; false at the deadline.
bool ready(int fd, short events, const Clock::time_point* deadline)
{
    for (;;) {
        const int wait = msLeft(deadline);
        // At 0 the answer is false without a poll, even if the socket happens to be ready. A poll
        // that times out or is interrupted comes back here and measures the time left anew.
        if (wait == 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, wait);
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // the read or write that follows reports the fault
    }
}

} // namespace

std::string Frame(char kind, const std::string& body)
{
    std::string frame(1, kind);
    for (int i = 0; i < 8; ++i)
        frame.push_back(static_cast<char>((static_cast<uint64_t>(body.size()) >> (8 * i)) & 0xFF));
    return frame + body;
}

bool SplitFrame(const std::string& frame, char& kind, std::string& body)
{
    // The size test must come first, as bodyLength would read past the end of a shorter frame. On
    // false, kind and body keep their old values.
    if (frame.size() < kHeader || bodyLength(frame) != frame.size() - kHeader)
        return false;
    kind = frame[0];
    body = frame.substr(kHeader);
    return true;
}

bool WriteShapes(const std::vector<TopoDS_Shape>& shapes, bool withMeshes, std::string& bytes, std::string& error)
{
    std::ostringstream out(std::ios::binary);
    const bool written = kernelStep(
        [&] {
            // Shapes are added in list order, which is the order ReadShapes walks them in.
            TopoDS_Compound all;
            BRep_Builder builder;
            builder.MakeCompound(all);
            for (const TopoDS_Shape& s : shapes)
                builder.Add(all, s);
            BinTools::Write(all, out, withMeshes, Standard_False, BinTools_FormatVersion_CURRENT);
        },
        error);
    // A failed stream throws nothing, so it is tested apart and given a text.
    if (!written || !out) {
        if (error.empty())
            error = "the shapes could not be passed on";
        return false;
    }
    bytes = out.str();
    return true;
}

bool ReadShapes(const std::string& bytes, std::vector<TopoDS_Shape>& shapes, std::string& error)
{
    TopoDS_Shape all;
    const bool ran = kernelStep(
        [&] {
            std::istringstream in(bytes, std::ios::binary);
            BinTools::Read(all, in);
        },
        error);
    if (!ran || all.IsNull()) {
        if (error.empty())
            error = "the shapes could not be read";
        return false;
    }
    // Cleared only after a good read: on failure the caller's list is untouched.
    shapes.clear();
    // Visits direct children only, so a shape that is itself a compound comes back as one shape.
    for (TopoDS_Iterator it(all); it.More(); it.Next())
        if (!it.Value().IsNull())
            shapes.push_back(it.Value());
    return true;
}

std::string AnswerFrame(const ChildShapes& result)
{
    if (!result.ok())
        return Frame('E', result.error);
    std::string bytes, error;
    // A result that cannot be written becomes an error answer, so the peer still receives a frame
    // instead of waiting for one.
    if (!WriteShapes(result.shapes, true, bytes, error))
        return Frame('E', error);
    return Frame('S', bytes);
}

ChildShapes AnswerResult(const std::string& frame)
{
    char kind = 0;
    std::string body;
    if (frame.empty())
        return ChildShapes::failure("the work gave no answer");
    if (!SplitFrame(frame, kind, body))
        return ChildShapes::failure("the work's answer was cut short");
    if (kind == 'E')
        return ChildShapes::failure(body);
    if (kind != 'S')
        return ChildShapes::failure("the work's answer is not understood");
    ChildShapes r;
    std::string error;
    if (!ReadShapes(body, r.shapes, error))
        return ChildShapes::failure("the work's shapes could not be read: " + error);
    return r;
}

bool SendAll(int fd, const std::string& bytes, const Clock::time_point* deadline)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // With no deadline there is no poll, and the wait happens inside send() on a blocking
        // socket.
        if (deadline && !ready(fd, POLLOUT, deadline))
            return false;
        // No SIGPIPE for a peer that is gone: the host's own handling of it stays the host's.
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        // send() may take only part of the bytes; the next round goes on from here.
        done += static_cast<size_t>(n);
    }
    return true;
}

FrameRead ReceiveFrame(int fd, std::string& frame, const Clock::time_point* deadline)
{
    frame.clear();
    char buf[65536];
    for (;;) {
        // Read no further than this frame: what follows belongs to the next one.
        size_t want = sizeof buf;
        // The header is read first, then the body in pieces. A body of 100000 bytes makes a total
        // of 100009: after the 9 header bytes the largest reads are 65536 and then 34464.
        if (frame.size() >= kHeader) {
            const uint64_t total = bodyLength(frame) + kHeader;
            if (frame.size() >= total)
                return FrameRead::Whole;
            want = static_cast<size_t>(std::min<uint64_t>(want, total - frame.size()));
        } else {
            want = kHeader - frame.size();
        }
        if (deadline && !ready(fd, POLLIN, deadline))
            return FrameRead::TimedOut;
        const ssize_t n = read(fd, buf, want);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Zero means the peer closed its end; other read errors are reported the same way.
        if (n <= 0)
            return FrameRead::Closed;
        frame.append(buf, static_cast<size_t>(n));
    }
}

} // namespace velum
