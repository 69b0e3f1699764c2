/*
 * Carries one read through the child-process layer: the read's result becomes a ChildShapes inside
 * the child, and what comes back becomes a ShapeReadResult again, an error text winning over
 * shapes.
 */
#include "control/files/exchange/IsolatedRead.h"

#include "control/kernel/ChildProcess.h"

namespace velum {

ShapeReadResult ReadInChildProcess(const std::function<ShapeReadResult()>& read)
{
    const ChildShapes r = RunInChildProcess([&] {
        const ShapeReadResult shapes = read();
        if (!shapes.ok())
            return ChildShapes::failure(shapes.error);
        ChildShapes out;
        out.shapes = shapes.shapes;
        return out;
    });
    if (!r.ok())
        return ShapeReadResult::failure(r.error);
    ShapeReadResult out;
    out.shapes = r.shapes;
    return out;
}

} // namespace velum
