#pragma once
// What an exchange reader gives before any entity is made: the shapes of the
// file in file order, or why there are none. Readers take a native path
// (vsys::nativePath) and open only a regular file that can be read; every
// kernel failure inside a reader becomes an error here, never an exception.
#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace velum {

using ShapeList = std::vector<TopoDS_Shape>;

struct ShapeReadResult {
    ShapeList shapes;  // never holds a null shape
    std::string error; // empty when the file was read

    bool ok() const { return error.empty(); }
    static ShapeReadResult failure(std::string why)
    {
        ShapeReadResult r;
        r.error = why.empty() ? std::string("unreadable") : std::move(why);
        return r;
    }
};

// The shapes as one: the shape itself for exactly one, otherwise a compound of
// every shape that is not null (an empty compound for none).
TopoDS_Shape ShapesAsOne(const ShapeList& shapes);

} // namespace velum
