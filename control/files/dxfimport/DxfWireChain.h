#pragma once
// A wire grown edge by edge as BRepBuilderAPI_MakeWire grows it, for edges
// that each continue the wire from its last vertex (a polyline's segments):
// the same shared vertices, the same vertex moves and tolerances, the same
// edge copies and the same closed flag. The kernel's builder compares each new
// vertex with every vertex of the wire, so a long polyline costs it time
// quadratic in its length; here the comparison goes through a grid of the
// vertices, so the cost stays linear.
//
// add() refuses (and the chain is then of no further use) an edge the kernel
// would join in another way: one that meets the wire elsewhere than at its
// last vertex (or first, to close it), one that meets nothing, one added to a
// closed wire, or vertices whose tolerances grew past the grid's cell. The
// caller then builds the wire with the kernel's builder from fresh edges.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class DxfWireChain {
public:
    DxfWireChain();
    // The edge must be forward and have two distinct, unshared vertices.
    bool add(const TopoDS_Edge& edge);
    bool isEmpty() const { return vertices_.empty(); }
    const TopoDS_Wire& wire() const { return wire_; }

private:
    using Cell = std::array<int64_t, 3>;
    struct CellHash {
        size_t operator()(const Cell& c) const;
    };
    // The first vertex of the wire, in the order they joined it, that the
    // kernel's builder would take for a vertex at p of tolerance tol; -1 when none.
    int match(const gp_Pnt& p, double tol) const;
    void insert(int index);
    void unlink(int index);
    Cell cellOf(const gp_Pnt& p) const;
    int indexOf(const TopoDS_Vertex& v, const int (&joined)[2], const TopoDS_Vertex (&own)[2]) const;

    TopoDS_Wire wire_;
    std::vector<TopoDS_Vertex> vertices_;
    std::vector<Cell> cells_;
    std::unordered_map<Cell, std::vector<int>, CellHash> grid_;
    double maxTolerance_ = 0.0;
    int first_ = -1, last_ = -1; // the wire's free ends; both -1 once it is not manifold
    int lastJoined_ = -1;        // the vertex the last edge was joined at
    bool broken_ = false;
};
