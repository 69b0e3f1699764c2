/*
 * Grows a wire one edge at a time, finding the vertices an edge meets through a hash grid instead
 * of a scan of the whole wire. add() first decides from the matches whether the edge is a plain
 * continuation, then builds a copy of it on the wire's own vertices, and last moves the free ends
 * on. A vertex is known by its index, which ties together the vertex list, the cell it is filed
 * under and the grid. Any refusal sets a flag that makes each later add() fail too.
 */
#include "control/files/dxfimport/DxfWireChain.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>

namespace {

// The grid's cell: a vertex is looked for within its tolerance, which stays
// well below this unless merges keep growing it.
constexpr double kCell = 1e-6;
// With a reach of at most half a cell, the search box is at most one cell wide and so touches no
// more than two cells per axis, eight in all, rounding aside.
constexpr double kMaxReach = kCell / 2;

int64_t cellIndex(double v)
{
    const double q = std::floor(v / kCell);
    // Within the 64-bit range with room to spare, so the cast is defined and the loops in match()
    // can step past the upper index. Points further out share the border cell, where the distance
    // test still tells them apart.
    constexpr double kLimit = 4.0e18;
    return static_cast<int64_t>(std::clamp(q, -kLimit, kLimit));
}

} // namespace

size_t DxfWireChain::CellHash::operator()(const Cell& c) const
{
    // Cells with equal hashes are still told apart by the map's key comparison, so the hash
    // affects speed only.
    uint64_t h = 1469598103934665603ull;
    for (int64_t v : c)
        h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h);
}

DxfWireChain::DxfWireChain() = default;

DxfWireChain::Cell DxfWireChain::cellOf(const gp_Pnt& p) const
{
    return {cellIndex(p.X()), cellIndex(p.Y()), cellIndex(p.Z())};
}

void DxfWireChain::insert(int index)
{
    const TopoDS_Vertex& v = vertices_[static_cast<size_t>(index)];
    const Cell c = cellOf(BRep_Tool::Pnt(v));
    if (cells_.size() <= static_cast<size_t>(index))
        cells_.resize(static_cast<size_t>(index) + 1);
    // The cell is remembered because a vertex's point can change while it is filed; unlink() must
    // look where it was put, not where it is now.
    cells_[static_cast<size_t>(index)] = c;
    grid_[c].push_back(index);
    // Only ever raised. match() needs a bound on the tolerance of every filed vertex to make its
    // search box wide enough.
    maxTolerance_ = std::max(maxTolerance_, BRep_Tool::Tolerance(v));
}

void DxfWireChain::unlink(int index)
{
    std::vector<int>& in = grid_[cells_[static_cast<size_t>(index)]];
    in.erase(std::remove(in.begin(), in.end(), index), in.end());
}

int DxfWireChain::match(const gp_Pnt& p, double tol) const
{
    const double reach = std::max(tol, maxTolerance_);
    // Written as a negation so that a reach that is not a number is refused as well. The result -2
    // means "cannot tell", as opposed to -1 for "no match".
    if (!(reach <= kMaxReach))
        return -2;
    const Cell lo = cellOf(gp_Pnt(p.X() - reach, p.Y() - reach, p.Z() - reach));
    const Cell hi = cellOf(gp_Pnt(p.X() + reach, p.Y() + reach, p.Z() + reach));
    int best = -1;
    for (int64_t x = lo[0]; x <= hi[0]; ++x)
        for (int64_t y = lo[1]; y <= hi[1]; ++y)
            for (int64_t z = lo[2]; z <= hi[2]; ++z) {
                const auto found = grid_.find({x, y, z});
                if (found == grid_.end())
                    continue;
                for (int i : found->second) {
                    // Cells are visited by position, not by age, so the lowest index has to be
                    // kept explicitly: after finding 3, a later 5 is skipped but a 1 is still
                    // tested.
                    if (best >= 0 && i > best)
                        continue;
                    const TopoDS_Vertex& w = vertices_[static_cast<size_t>(i)];
                    const double l = p.Distance(BRep_Tool::Pnt(w));
                    // Either tolerance is enough: at distance 2e-7, a point of tolerance 1e-7
                    // still matches a vertex of tolerance 3e-7.
                    if (l < tol || l < BRep_Tool::Tolerance(w))
                        best = i;
                }
            }
    return best;
}

int DxfWireChain::indexOf(const TopoDS_Vertex& v, const int (&joined)[2], const TopoDS_Vertex (&own)[2]) const
{
    for (int k = 0; k < 2; ++k)
        if (joined[k] >= 0 && v.IsSame(vertices_[static_cast<size_t>(joined[k])]))
            return joined[k];
    for (int k = 0; k < 2; ++k)
        if (v.IsSame(own[k]))
            return joined[k];
    return -1;
}

bool DxfWireChain::add(const TopoDS_Edge& edge)
{
    if (broken_ || edge.IsNull() || edge.Orientation() != TopAbs_FORWARD)
        return !(broken_ = true);
    TopoDS_Vertex own[2];
    int count = 0;
    for (TopoDS_Iterator it(edge); it.More(); it.Next())
        if (count < 3)
            own[std::min(count++, 1)] = TopoDS::Vertex(it.Value());
    if (count != 2 || own[0].IsSame(own[1]))
        return !(broken_ = true);
    BRep_Builder b;

    if (vertices_.empty()) {
        b.MakeWire(wire_);
        for (int k = 0; k < 2; ++k) {
            vertices_.push_back(own[k]);
            insert(k);
        }
        b.Add(wire_, edge);
        wire_.Closed(false);
        TopoDS_Vertex vf, vl;
        TopExp::Vertices(wire_, vf, vl);
        const int joined[2] = {0, 1};
        first_ = vf.IsNull() ? -1 : indexOf(vf, joined, own);
        last_ = vl.IsNull() ? -1 : indexOf(vl, joined, own);
        if (first_ < 0 || last_ < 0 || first_ == last_)
            return !(broken_ = true);
        return true;
    }
    // Only the plain continuation of an open wire from one of its ends.
    if (wire_.Closed() || first_ < 0 || last_ < 0)
        return !(broken_ = true);

    // Which way the edge goes, decided from the vertices it would join.
    bool connected = false, forward = false, reverse = false;
    for (int k = 0; k < 2; ++k) {
        const int w = match(BRep_Tool::Pnt(own[k]), BRep_Tool::Tolerance(own[k]));
        if (w == -2)
            return !(broken_ = true);
        if (w < 0)
            continue;
        connected = true;
        const TopAbs_Orientation o = own[k].Orientation();
        // An edge that ends at the wire's first vertex, or starts at its last, runs the same way
        // as the wire. The opposite cases would need the edge turned round, which is refused
        // below.
        if (w == first_)
            (o == TopAbs_FORWARD ? reverse : forward) = true;
        else if (w == last_)
            (o == TopAbs_REVERSED ? reverse : forward) = true;
        else
            return !(broken_ = true); // meets the wire inside
    }
    if (!connected || reverse)
        return !(broken_ = true);

    // A copy of the edge on the wire's own vertices where it meets them,
    // each such vertex moved and widened to cover both.
    TopoDS_Edge copy = TopoDS::Edge(edge.EmptyCopied());
    int joined[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
        const gp_Pnt pe = BRep_Tool::Pnt(own[k]);
        const double tolE = BRep_Tool::Tolerance(own[k]);
        // Searched again rather than remembered, since handling the other vertex may have moved or
        // widened a wire vertex or added a new one.
        const int w = match(pe, tolE);
        if (w == -2)
            return !(broken_ = true);
        if (w < 0) {
            vertices_.push_back(own[k]);
            joined[k] = static_cast<int>(vertices_.size()) - 1;
            insert(joined[k]);
            b.Add(copy, own[k]);
            b.Transfert(edge, copy, own[k], own[k]);
            continue;
        }
        // This handle shares the underlying vertex with the list and with the edges already in the
        // wire, so updating it moves the vertex for all of them.
        TopoDS_Vertex vw = vertices_[static_cast<size_t>(w)];
        const gp_Pnt pw = BRep_Tool::Pnt(vw);
        const double tolW = BRep_Tool::Tolerance(vw);
        const double l = pe.Distance(pw);
        // The smallest sphere around both tolerance spheres. With both tolerances 1e-7 and a
        // distance of 0.5e-7 it is 1.25e-7, and cW is 0.25 / 0.5, the midpoint. If one sphere lies
        // inside the other, the larger is kept as it is. The division is reached only when l is
        // above zero.
        double tol = .5 * (tolW + tolE + l), cW, cE;
        if (tol > tolW && tol > tolE) {
            cW = (tol - tolE) / l;
            cE = 1. - cW;
        } else if (tol > tolW) {
            tol = tolE;
            cW = 0.;
            cE = 1.;
        } else {
            tol = tolW;
            cW = 1.;
            cE = 0.;
        }
        const gp_Pnt pc(cW * pw.X() + cE * pe.X(), cW * pw.Y() + cE * pe.Y(), cW * pw.Z() + cE * pe.Z());
        b.UpdateVertex(vw, pc, tol);
        // Refiled only after the update, so that the grid holds the new point and the maximum
        // takes in the new tolerance.
        unlink(w);
        insert(w);
        lastJoined_ = w;
        joined[k] = w;
        vw.Orientation(own[k].Orientation());
        b.Add(copy, vw);
        b.Transfert(edge, copy, own[k], vw);
    }
    b.Add(wire_, copy);
    wire_.Closed(false);

    // The free ends move on past the vertex the edge was joined at.
    if (lastJoined_ < 0)
        return !(broken_ = true);
    const TopoDS_Vertex& at = vertices_[static_cast<size_t>(lastJoined_)];
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(copy, v1, v2);
    const TopoDS_Vertex& other = v1.IsSame(at) ? v2 : v2.IsSame(at) ? v1 : TopoDS_Vertex();
    const int ref = other.IsNull() ? -1 : indexOf(other, joined, own);
    if (ref < 0)
        return !(broken_ = true);
    // When an edge closes the wire, both its vertices are joined. With ends 0 and 3 and vertex 0
    // joined last, the other vertex is 3, so first_ becomes 3, equals last_, and the wire is
    // marked closed.
    if (first_ == lastJoined_)
        first_ = ref;
    else if (last_ == lastJoined_)
        last_ = ref;
    else
        return !(broken_ = true);
    if (first_ == last_)
        wire_.Closed(true);
    return true;
}
