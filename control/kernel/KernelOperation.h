#pragma once
// Kernel work the guarded path runs, by name. The work runs in a worker
// process forked from the host (KernelWorker.h), which has the host's code
// but none of the shapes made since: a job carries what its operation needs,
// shapes and numbers, and the worker finds the operation's body by its name.
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace velum {

// What an operation is handed: its shapes, in order, and its numbers (points
// and directions as three numbers each, flags as 0 or 1).
struct KernelJob {
    std::vector<TopoDS_Shape> shapes;
    std::vector<double> numbers;

    // True when the job has exactly this many shapes and numbers.
    bool holds(size_t shapeCount, size_t numberCount) const
    {
        return shapes.size() == shapeCount && numbers.size() == numberCount;
    }
};

// An operation's body: its shape, or a null shape when it refuses. It may
// throw the kernel's failures. It uses nothing but the job and the range.
using KernelBody = TopoDS_Shape (*)(const KernelJob& job, const Message_ProgressRange& range);

// A named body, registered when the object is made. Operations are objects
// of static storage, made when the module loads, so the worker forked later
// knows every one.
class KernelOperation {
public:
    KernelOperation(const char* name, KernelBody body);
    ~KernelOperation();
    KernelOperation(const KernelOperation&) = delete;
    KernelOperation& operator=(const KernelOperation&) = delete;

    const char* Name() const { return m_name; }
    KernelBody Body() const { return m_body; }

    // The operation registered under the name; null when none is.
    static const KernelOperation* Find(const std::string& name);

private:
    const char* m_name;
    KernelBody m_body;
};

} // namespace velum
