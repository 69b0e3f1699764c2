#pragma once
// What the modelling builders share: the checks a builder's result passes
// before it is used.
#include <TopoDS_Shape.hxx>

namespace velum {

// The maker's shape when it is done and not null; a null shape otherwise.
template <class Maker> TopoDS_Shape DoneShape(Maker& maker)
{
    if (!maker.IsDone())
        return {};
    return maker.Shape();
}

// True when the shape holds at least one face.
bool HasFace(const TopoDS_Shape& shape);
// True when it also passes the kernel's checker.
bool IsSoundBody(const TopoDS_Shape& shape);

// A compound that holds exactly one shape, for a source that was not a
// compound, gives that shape: a modified solid stays a solid, a shell a shell.
TopoDS_Shape KeepKindOf(const TopoDS_Shape& source, const TopoDS_Shape& result);

} // namespace velum
