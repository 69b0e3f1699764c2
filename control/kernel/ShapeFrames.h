#pragma once
// What kernel work and the host pass each other across a process boundary:
// frames of a kind byte, the length of the body (8 bytes, lowest first) and
// the body. The length lets a reader see a cut frame before it hands any of
// it to the kernel's binary shape reader. Shapes travel as one compound in the
// kernel's binary form.
#include <TopoDS_Shape.hxx>

#include <chrono>
#include <string>
#include <vector>

namespace velum {

struct ChildShapes {
    std::vector<TopoDS_Shape> shapes; // never holds a null shape
    std::string error;                // empty when the work gave its shapes
    bool timedOut = false;            // the work was ended at its time limit

    bool ok() const { return error.empty(); }
    static ChildShapes failure(std::string why)
    {
        ChildShapes r;
        r.error = why.empty() ? std::string("the work failed") : std::move(why);
        return r;
    }
};

std::string Frame(char kind, const std::string& body);

// The kind and body of a whole frame; false for anything else (cut, longer, empty).
bool SplitFrame(const std::string& frame, char& kind, std::string& body);

// The shapes as one binary compound (meshes included when asked); false and
// the kernel's text when they cannot be written.
bool WriteShapes(const std::vector<TopoDS_Shape>& shapes, bool withMeshes, std::string& bytes, std::string& error);
// The shapes of such a compound, in order; false and a text when it cannot be read.
bool ReadShapes(const std::string& bytes, std::vector<TopoDS_Shape>& shapes, std::string& error);

// The answer frame of a result: 'S' and its shapes (with their meshes), or 'E' and its error.
std::string AnswerFrame(const ChildShapes& result);
// The result an answer frame stands for; a failure for a frame that is not one.
ChildShapes AnswerResult(const std::string& frame);

using Clock = std::chrono::steady_clock;

// Writes all bytes to a socket, within the deadline when one is given (the
// socket is then non-blocking); false when the peer is gone or time ran out.
bool SendAll(int fd, const std::string& bytes, const Clock::time_point* deadline);

enum class FrameRead { Whole, Closed, TimedOut };
// Reads one frame from a socket, within the deadline when one is given.
// Closed: the peer closed it before a whole frame came (what did come is in frame).
FrameRead ReceiveFrame(int fd, std::string& frame, const Clock::time_point* deadline);

} // namespace velum
