#pragma once
// The creation fixture with the sources the sweep tests build through the
// control's own methods: polylines from the 2D vertex buffer, circles, lines.
#include "control/contract/DispatchIds.h"
#include "tests/control/modelling/CreationFixture.h"

#include <initializer_list>
#include <utility>

namespace sweeptest {

using namespace creationtest;

struct SweepFixture : CreationFixture {
    // A 2D polyline through the points (bulge 0), closed or open; the buffer is emptied after.
    int32_t polyline(std::initializer_list<std::pair<double, double>> points, bool close)
    {
        for (auto [x, y] : points)
            EXPECT_EQ(call(velum::dispid::AddOne2DVertex, {R(x), R(y), R(0.0)}), vsys::S_OK);
        const int32_t id = create("PolyLine2D", {B(close)});
        EXPECT_EQ(call(velum::dispid::Clear2DPtBuf), vsys::S_OK);
        return id;
    }
    int32_t rectangle(double x0, double y0, double x1, double y1)
    {
        return polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
    }
    int32_t circle(double x, double y, double z, double r, const Variant& normal = Z)
    {
        return create("Circle", {P(x, y, z), R(r), normal});
    }
    int32_t line(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        return create("Line", {P(x1, y1, z1), P(x2, y2, z2)});
    }
    int32_t face(int32_t wire, bool del = false) { return create("EntToFace", {Variant::i4(wire), B(del)}); }
    int32_t entities() { return view().Drawing().m_entities.GetSize(); }
};

// What a failing call must leave: the same records and the same objects on screen.
struct Unchanged {
    SweepFixture& f;
    int records, shown;
    explicit Unchanged(SweepFixture& fixture) : f(fixture), records(fixture.entities()), shown(fixture.displayed()) { }
    void check(const char* what) const
    {
        EXPECT_EQ(f.entities(), records) << what;
        EXPECT_EQ(f.displayed(), shown) << what;
        EXPECT_EQ(f.view().Drawing().PendingType(), ENTITY_NONE) << what;
    }
};

} // namespace sweeptest
