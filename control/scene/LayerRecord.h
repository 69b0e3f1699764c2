#pragma once
// A layer: the look that new entities take while it is current, and whether
// its entities are shown.
#include <string>
#include <vector>

class CLAYERRECORD {
public:
    std::string name = "Default";
    int lineType = 0; // Aspect_TypeOfLine value
    int color = 516;  // legacy colour number
    double width = 1.0;
    unsigned char hidden = 0;
};

// The view's layers in the order they were added; removal shifts later ones down.
class CLayerArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    void Add(const CLAYERRECORD& r) { items_.push_back(r); }
    void RemoveAt(int index) { items_.erase(items_.begin() + index); }
    void RemoveAll() { items_.clear(); }
    CLAYERRECORD& operator[](int index) { return items_[static_cast<size_t>(index)]; }
    const CLAYERRECORD& operator[](int index) const { return items_[static_cast<size_t>(index)]; }

private:
    std::vector<CLAYERRECORD> items_;
};
