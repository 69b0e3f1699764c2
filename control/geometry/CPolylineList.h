#pragma once
// A growable list of polylines, each a point array of which only x, y and z are used; the axis
// marker, the polyline presentation and the glyph outliner share it.
#include "control/geometry/PointRecord.h"

#include <vector>

class CPolylineList {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return items_.empty(); }

    // Appends a copy and returns its index.
    int Add(const CPOINTARRAY& polyline)
    {
        items_.push_back(polyline);
        return GetSize() - 1;
    }
    void RemoveAll() { items_.clear(); }

    // Unchecked access for loops that already hold a valid index.
    CPOINTARRAY& operator[](int index) { return items_[static_cast<size_t>(index)]; }
    const CPOINTARRAY& operator[](int index) const { return items_[static_cast<size_t>(index)]; }

    // Number of two-vertex segments over all polylines (a polyline of n >= 1 vertices has n - 1).
    int SegmentCount() const
    {
        int n = 0;
        for (const CPOINTARRAY& p : items_) {
            n += p.GetSize() > 1 ? p.GetSize() - 1 : 0;
        }
        return n;
    }

private:
    std::vector<CPOINTARRAY> items_;
};
