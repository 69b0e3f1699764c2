// Gravon: the elementary geometry. Lines, circles, a rectangle, 2D and 3D
// polylines, arcs, ellipses, text, points in every marker, a spline, polygons,
// a spiral, an inserted image; save and open its archive.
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

// The control ends at 360 + 5295 = 5655, so this row starts 105 twips below it. Buttons are 375
// high, which ends the row at 6135 and leaves another 105 before kRow2. The second row ends at
// 6615, within the client height of 6735.
constexpr int kRow1 = 5760;
constexpr int kRow2 = 6240;
// For the longer captions. The last button of the first row starts at 8640 and so ends at 10215,
// inside the client width of 10575.
constexpr int kWide = 1575;

struct Vertex {
    double x, y, bulge;
};

// The array's length is deduced, so vertices can be added to a table without changing a count.
// They are sent one call at a time, in table order, and it is the later PolyLine2D call that makes
// the entity from them.
template <size_t N> void add2D(vsys::Form& f, const Vertex (&vertices)[N])
{
    for (const Vertex& v : vertices)
        f.call(m::AddOne2DVertex, {v.x, v.y, v.bulge});
}

// The 3D counterpart, with rows of x, y and z; both PolyLine3D and BSPline are preceded by it.
template <size_t N> void add3D(vsys::Form& f, const double (&vertices)[N][3])
{
    for (const auto& v : vertices)
        f.call(m::AddOne3DVertex, {v[0], v[1], v[2]});
}

} // namespace

const std::vector<OwnButton>& gravonOwnButtons()
{
    // Made once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. The scripts are stored as plain function pointers, so their lambdas cannot
    // capture anything; what a script has to keep goes into the form's own fields, such as id and
    // ok.
    static const std::vector<OwnButton> table = {
        {"Line", 240, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Line, {point(0, 0, 0), point(150, 200, 400)}));
                // Drawing scripts end with this call, after their entities have been made.
                f.call(m::ZoomALL);
            }},
        {"Circle", 1080, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Circle, {point(50, 30, 20), 50.0, point(0, 0, 1)}));
                // Replaces the first circle's identifier: where a script makes several entities,
                // form.id ends up with the last one.
                f.id = toI4(f.call(m::Circle3P, {point(50, 30, 20), point(10, 20, 30), point(40, 60, 70.22)}));
                f.call(m::ZoomALL);
            }},
        {"Rect", 1920, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // The corners go round once without repeating the first, for a rectangle 103.7625
                // wide and 72.0245 high.
                static const Vertex corners[] = {{162.5343, 150.1185, 0.0}, {266.2968, 150.1185, 0.0},
                    {266.2968, 78.094, 0.0}, {162.5343, 78.094, 0.0}};
                add2D(f, corners);
                f.id = toI4(f.call(m::PolyLine2D, {true}));
                // The vertices are gathered over several calls, so the buffer is emptied once they
                // are used; otherwise they could run into the next list.
                f.call(m::Clear2DPtBuf);
                f.call(m::ZoomALL);
            }},
        {"Pline2d", 2760, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                static const Vertex open[] = {{348.9826, 119.3665, 0.0}, {421.3824, 120.1757, 0.144},
                    {553.2651, 160.639, -0.4756}, {671.6192, 123.4128, 0.0}, {741.3347, 60.2902, 0.0}};
                static const Vertex closed[] = {{56.1971, 184.0133, 0.0}, {146.9067, 242.2273, -0.2425},
                    {310.1841, 257.7511, -0.6213}, {317.9592, 158.1404, -0.3288}};
                add2D(f, open);
                f.id = toI4(f.call(m::PolyLine2D, {false}));
                // Needed between the two polylines, so that the second starts with its own four
                // vertices and not after the five of the first.
                f.call(m::Clear2DPtBuf);
                add2D(f, closed);
                f.id = toI4(f.call(m::PolyLine2D, {true}));
                f.call(m::Clear2DPtBuf);
                f.call(m::ZoomALL);
            }},
        {"Pline3d", 3600, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                static const double vertices[][3] = {{388.4469, -52.0826, 0.0}, {489.349, 22.3028, 0.0},
                    {584.0417, 36.25, 20.0}, {585.594, -58.2814, 10.22}};
                add3D(f, vertices);
                f.id = toI4(f.call(m::PolyLine3D, {false}));
                f.call(m::Clear3DPtBuf);
                f.call(m::ZoomALL);
            }},
        {"Arc", 4440, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Arc, {point(20, 20, 20), 15.0, 0.0, 90.0, point(0, 0, 1)}));
                f.id = toI4(f.call(m::Arc3P, {point(10, 10, 20), point(15, 30.22, 41), point(25, 55, 30)}));
                f.call(m::ZoomALL);
            }},
        {"Ellipse", 5280, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Ellipse, {point(50.5, -40, 40.2), 30.0, 20.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"ArcEllips", 6120, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::ArcOfEllipse, {point(80.5, 40, 40.2), 30.0, 20.0, 0.0, 90.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"text", 6960, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // Height 50 and rotation 90. The 100-unit cell is scaled by 50 x 0.01 = 0.5, and
                // the text runs up along Y from the origin instead of along X.
                f.id = toI4(f.call(m::Text, {"tessel", "Arial", point(0, 0, 0), 50.0, 90.0}));
                f.call(m::ZoomALL);
            }},
        {"Point", 7800, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // Makes 13 points, one for each style from 0 to 12. The style is set before its
                // point is made, and y falls by 5 each time, from 0 to -60, so the markers stand
                // apart.
                for (int i = 0; i <= 12; ++i) {
                    f.call(m::SetPointStyle, {i, 1, 2.0});
                    f.id = toI4(f.call(m::Point, {point(50, -5 * i, 10)}));
                }
                int16_t type = 0;
                int16_t colour = 0;
                double scale = 0.0;
                // The variables are passed by ref, with types chosen to match the method's
                // arguments: two 16-bit integers and a double.
                f.call(m::GetPointStyle, {ref(type), ref(colour), ref(scale)});
                f.call(m::ZoomALL);
            }},
        {"BSPline", 8640, kRow1, kWide,
            [](vsys::Form& f) {
                // The x and y of the Pline3d vertices with every z at 0, so these points lie in
                // one plane.
                static const double vertices[][3] = {{388.4469, -52.0826, 0.0}, {489.349, 22.3028, 0.0},
                    {584.0417, 36.25, 0.0}, {585.594, -58.2814, 0.0}};
                add3D(f, vertices);
                f.id = toI4(f.call(m::BSPline, {true}));
                // The buffer is shared with Pline3d, so it is emptied here as well.
                f.call(m::Clear3DPtBuf);
                f.call(m::ZoomALL);
            }},

        {"Polygon", 240, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Polygon, {5, point(150, 0, 0), 50.0, point(0, 0, 1), 0}));
                // Has to come before the next Polygon call, which overwrites form.id; so the
                // colour goes to the first polygon only.
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), 1}));
                // Differs from the first polygon only in its last argument, 1 instead of 0. The
                // circle after it takes the same centre, 50.0 and direction.
                f.id = toI4(f.call(m::Polygon, {5, point(150, 0, 0), 50.0, point(0, 0, 1), 1}));
                f.id = toI4(f.call(m::Circle, {point(150, 0, 0), 50.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"3Dspiral", 1080, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Spiral3D, {point(300, 0, 0), 5, 50.0, 5.0, 2.0, 36}));
                // form.id is still the spiral made just above, so the width applies to that entity
                // alone.
                f.ok = toBool(f.call(m::SetEntLineWidth, {ref(f.id), 3.5}));
                f.call(m::ZoomALL);
            }},
        {"InsertImage", 1920, kRow2, kWide,
            [](vsys::Form& f) {
                // The two points are 50 apart in both x and y, and the bitmap is looked for in the
                // program's own folder.
                f.id = toI4(
                    f.call(m::InsertImage, {vsys::programFile(kTextureFile), point(450, 0, 0), point(500, 50, 0)}));
                f.call(m::ZoomALL);
            }},
        {"save", 3600, kRow2, kButtonWidth, [](vsys::Form& f) { saveArchive(f, "c:\\Test.vlx", "c:\\test.vlx"); }},
        {"open", 4440, kRow2, kButtonWidth, [](vsys::Form& f) { openArchive(f, "c:\\Test.vlx", "c:\\test.vlx"); }},
    };
    return table;
}

// Passes the same table that ownButtons returns for Gravon, so this form and the one from
// formProgram have the same buttons.
std::unique_ptr<vsys::Form> makeGravonForm() { return makeProgramForm(Program::Gravon, gravonOwnButtons()); }

} // namespace demos
