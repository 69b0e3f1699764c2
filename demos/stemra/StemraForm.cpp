// Stemra: solids and sweeps. Whole and partial primitives, a wedge, a prism,
// a revolution, a pipe, a surface, a loft, textured solids and 3D text; save
// and open its archive.
#include "demos/frame/DemoFrame.h"
#include "demos/frame/MemberIds.h"
#include "demos/frame/Programs.h"
#include "demos/frame/SharedScripts.h"
#include "platform/forms/FormServices.h"
#include "platform/forms/ScriptCalls.h"

namespace demos {

namespace {

using vsys::point;
using vsys::ref;
using vsys::toBool;
using vsys::toI4;
namespace m = member;

// Both rows serve the whole table: an entry gives its own left edge and takes its top from one of
// these.
constexpr int kRow1 = 5760;
constexpr int kRow2 = 6240;
// A wide button at 120 ends at 120 + 1575 = 1695, so the next one in its row, at 1800, leaves a
// gap of 105.
constexpr int kWide = 1575;

// An open spline through four points of z = 0, into id.
void openSpline(vsys::Form& f, const double (&xy)[4][2])
{
    // The parameter is a reference to an array of exactly four pairs, so a path with another
    // number of points does not compile. The points go to the control's 3D vertex buffer one by
    // one, and their order is the order along the curve.
    for (const auto& p : xy)
        f.call(m::AddOne3DVertex, {p[0], p[1], 0.0});
    // Only the flag is passed, since the points come from the buffer. Clearing has to follow this
    // call: done earlier it would leave nothing to build from, and left out it would let the next
    // curve start with these four points.
    f.id = toI4(f.call(m::BSPline, {false}));
    f.call(m::Clear3DPtBuf);
}

// One control point of the surface with its place in the grid. Rows and columns count from 1.
struct GridPoint {
    int row, column;
    double x, y, z;
};

// Holds 3 rows of 4 columns, 12 points in all, one for each cell of the grid that the Surface
// script declares. A change of size must be made in both places.
const GridPoint kSurface[] = {
    {1, 1, 486.9521, 6.7528, 20.0},
    {1, 2, 671.5378, 41.4021, 20.0},
    {1, 3, 785.129, -1.122, 20.0},
    {1, 4, 972.87, 30.3774, 20.0},
    {2, 1, 486.9521, 56.7528, 25.0},
    {2, 2, 571.5378, 111.4021, 50.0},
    {2, 3, 685.129, 169.122, 30.0},
    {2, 4, 772.87, 100.3774, 45.0},
    {3, 1, 486.9521, 66.7528, 22.0},
    {3, 2, 571.5378, 121.4021, 45.0},
    {3, 3, 685.129, 179.122, 50.0},
    {3, 4, 772.87, 110.3774, 55.0},
};

} // namespace

const std::vector<OwnButton>& stemraOwnButtons()
{
    // The table is created on the first call and lives as long as the program, so callers may keep
    // the reference. The scripts share no state except the form's fields and what the control
    // itself holds.
    static const std::vector<OwnButton> table = {
        {"Box", 120, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Box, {point(60, 70.1, 20.3), 20.0, 20.0, 20.0}));
                // Given by two opposite corners, so the edges follow from their differences: 50,
                // 39.9 and 9.7. Each of the three calls overwrites f.id, which ends up naming the
                // last box.
                f.id = toI4(f.call(m::Box2P, {point(-20, 50.1, 20.3), point(30, 90, 30)}));
                f.id = toI4(f.call(m::BoxDirect, {point(-50, -10, 33.2), 10.0, 10.0, 10.0, point(0, 2, 3)}));
                f.call(m::ZoomALL);
            }},
        {"Cylinder", 960, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Cylinder, {point(30, 50, 60.2), 20.0, 30.0, point(0, 2, 3)}));
                f.id = toI4(f.call(m::CylinderAngle, {point(60, -20, 60.2), 20.0, 30.0, 30.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"Sphere", 1800, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Sphere, {point(100, 100, 100), 20.0}));
                f.id = toI4(f.call(m::SphereAngle, {point(120, 100, 0), 10.0, -90.0, 90.0, 90.0}));
                f.call(m::ZoomALL);
            }},
        {"Cone", 2640, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Cone, {point(120, 150, 0), 15.0, 0.0, 50.0, point(0, 0, 1)}));
                f.id = toI4(f.call(m::ConeAngle, {point(170, 120, 0), 15.0, 0.0, 20.0, 50.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"Tours", 3480, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Torus, {point(10, 10, 10), 10.0, 5.0, point(0, 0, 1)}));
                f.id = toI4(f.call(m::TorusAngle, {point(30, 30, 10), 10.0, 5.0, -180.0, 180.0, 60.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"Prism", 4320, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.call(m::AddOne2DVertex, {192.5343, 120.1185, 0.0});
                f.call(m::AddOne2DVertex, {296.2968, 120.1185, 0.0});
                f.call(m::AddOne2DVertex, {296.2968, 48.094, 0.0});
                f.call(m::AddOne2DVertex, {192.5343, 48.094, 0.0});
                // The outline is read from the 2D buffer, so the four corners must be added before
                // this call and cleared after it.
                f.id = toI4(f.call(m::PolyLine2D, {true}));
                f.call(m::Clear2DPtBuf);
                // f.id serves twice: the outline's number goes in as the argument, then the
                // solid's number replaces it.
                f.id = toI4(f.call(m::Prism, {ref(f.id), 50.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"Revolve", 5160, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                static const double path[4][2] = {
                    {404.3726, 221.3338}, {446.5261, 135.5518}, {380.8639, 58.6717}, {376.0, 12.5436}};
                openSpline(f, path);
                // The axis is the vertical line x = 361.9529. The path's smallest x is 376.0,
                // about 14 to its right, so the given points all lie on one side. Points on both
                // sides would make the revolved surface run through itself.
                f.id2 = toI4(f.call(m::Line, {point(361.9529, 197.8651, 0.0), point(361.9529, 82.1403, 0.0)}));
                // openSpline left the profile in f.id, and the axis is in f.id2. The result
                // replaces the profile's number.
                f.id = toI4(f.call(m::Revol, {ref(f.id), ref(f.id2)}));
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), 10}));
                f.call(m::ZoomALL);
            }},
        {"Pipe", 6000, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // The same path as in Revolve, moved by 20 in x: 404.3726 becomes 424.3726.
                static const double path[4][2] = {
                    {424.3726, 221.3338}, {466.5261, 135.5518}, {400.8639, 58.6717}, {396.0, 12.5436}};
                openSpline(f, path);
                // The circle is centred on the path's first point, so the section sits where the
                // sweep starts. If that point changes, this centre must change with it.
                f.id2 = toI4(f.call(m::Circle, {point(424.3726, 221.3338, 0.0), 10.0, point(1, 0, 0)}));
                f.id = toI4(f.call(m::Pipe, {ref(f.id), ref(f.id2)}));
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), 1}));
                f.call(m::ZoomALL);
            }},
        {"wedge", 6840, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // Shown, neither kept nor fitted into the view.
                f.call(m::Wedge, {point(100, 100, 0), point(0, 0, 1), 60.0, 50.0, 80.0, 25.0, -10.0, 40.0, 70.0});
            }},
        {"Surface", 7680, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // The size is declared before any point is set, and 3 by 4 matches the row and
                // column numbers in kSurface.
                f.call(m::SetSurfaceGrid, {3, 4});
                for (const GridPoint& g : kSurface)
                    f.call(m::SetSurfacePoint, {g.row, g.column, point(g.x, g.y, g.z)});
                f.id = toI4(f.call(m::BSPlineSurface));
                f.call(m::SetEntTexture, {ref(f.id), vsys::programFile(kTextureFile), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
                f.call(m::ZoomALL);
            }},
        {"Thrsection", 8520, kRow1, kWide,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Circle, {point(0, 0, 0), 10.0, point(0, 0, 1)}));
                // f.id is reused for the next section, so each number must be handed over before
                // the following call overwrites it. The sections are added in order of height: z
                // 0, 5 and 10.
                f.call(m::AddSectionID, {vsys::byValue(f.id)});
                f.id = toI4(f.call(m::Circle, {point(0, 0, 5), 20.0, point(0, 0, 1)}));
                f.call(m::AddSectionID, {vsys::byValue(f.id)});
                f.id = toI4(f.call(m::Ellipse, {point(0, 0, 10), 30.0, 20.0, point(0, 0, 1)}));
                f.call(m::AddSectionID, {vsys::byValue(f.id)});
                // The call passes two flags and no sections: those come from the list that the
                // AddSectionID calls built up.
                f.id = toI4(f.call(m::ThruSections, {false, true}));
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), 30}));
                f.call(m::ZoomALL);
            }},

        {"SetEntTexture", 120, kRow2, kWide, [](vsys::Form& f) { textureSphere(f); }},
        {"Text3D", 1800, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Text3D, {"Tessel", "Arial", point(100, 0, 0), 50.0, 0.0, 10.0}));
                // The texture is applied to the entity named by f.id, so the text has to be
                // created first.
                f.ok = toBool(f.call(
                    m::SetEntTexture, {ref(f.id), vsys::programFile(kTextureFile), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
                f.call(m::ZoomALL);
            }},
        {"save", 2640, kRow2, kButtonWidth, [](vsys::Form& f) { saveArchive(f, "c:\\Test1.vlx", "c:\\test1.vlx"); }},
        {"open", 3480, kRow2, kButtonWidth, [](vsys::Form& f) { openArchive(f, "c:\\Test1.vlx", "c:\\test1.vlx"); }},
    };
    return table;
}

std::unique_ptr<vsys::Form> makeStemraForm() { return makeProgramForm(Program::Stemra, stemraOwnButtons()); }

} // namespace demos
