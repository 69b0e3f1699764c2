// Plovik: editing. Colour, move, copy, delete, rotate, scale and mirror
// spheres; offset an arc; combine spheres; offset, chamfer, fillet and draft
// solids; texture a sphere; restyle a line; save and open its archive.
#include "demos/frame/DemoFrame.h"
#include "demos/frame/MemberIds.h"
#include "demos/frame/Programs.h"
#include "demos/frame/SharedScripts.h"
#include "platform/forms/ScriptCalls.h"

namespace demos {

namespace {

using vsys::point;
using vsys::ref;
using vsys::toBool;
using vsys::toI2;
using vsys::toI4;
namespace m = member;

// Tops of the two button rows. Each entry in the table uses one of them, so a row moves by
// changing its constant alone.
constexpr int kRow1 = 5760;
constexpr int kRow2 = 6240;
// Neighbouring wide buttons start 1680 apart, which leaves a gap of 105: the one at 240 ends at
// 240 + 1575 = 1815 and the next starts at 1920.
constexpr int kWide = 1575;

// A coloured sphere, fitted into the view: the start of the transform scripts.
void colouredSphere(vsys::Form& f, const vsys::Variant& centre, int16_t colour)
{
    // The sphere's number replaces whatever f.id held. The callers rely on this and pass f.id on
    // to their own transform.
    f.id = toI4(f.call(m::Sphere, {centre, 20.0}));
    f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), colour}));
    f.call(m::ZoomALL);
}

// Two spheres of radius 50 combined by `op` into id.
void combine(vsys::Form& f, int32_t op, const vsys::Variant& a, const vsys::Variant& b)
{
    // The operands are passed to `op` in the order a, b, which matters for Subtract, where
    // exchanging them gives a different solid. Each caller sets the centres 50 apart, less than
    // the two radii together (100), so the spheres overlap: for union they span x 50 to 150 and
    // 100 to 200, and share 100 to 150.
    f.id = toI4(f.call(m::Sphere, {a, 50.0}));
    f.id2 = toI4(f.call(m::Sphere, {b, 50.0}));
    // The result takes over f.id, so the first sphere's number is gone from the form, while f.id2
    // still holds the second's.
    f.id = toI4(f.call(op, {ref(f.id), ref(f.id2)}));
    f.call(m::ZoomALL);
}

} // namespace

const std::vector<OwnButton>& plovikOwnButtons()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The lambdas capture nothing: what a script must remember goes into the form it
    // is given.
    static const std::vector<OwnButton> table = {
        {"Copy", 240, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Sphere, {point(100, 100, 100), 20.0}));
                int16_t c = toI2(f.call(m::RGBToIndex, {255.0, 0.0, 0.0}));
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), ref(c)}));
                f.call(m::ZoomALL);
                f.id = toI4(f.call(m::Copy, {ref(f.id), point(0, 0, 0), point(20, 20, 20)}));
            }},
        {"Move", 1080, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                colouredSphere(f, point(100, -100, 100), 12);
                f.id = toI4(f.call(m::MoveTo, {ref(f.id), point(0, 0, 0), point(5, 5, 5)}));
                f.call(m::ZoomALL);
            }},
        {"Delete", 1920, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                colouredSphere(f, point(50, 100, 100), 14);
                // Nothing is assigned to f.id here, so it keeps the deleted sphere's number until
                // another script overwrites it.
                f.call(m::Delete, {vsys::byValue(f.id)});
                f.call(m::ZoomALL);
            }},
        {"Rotate", 2760, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                colouredSphere(f, point(100, -50, 100), 16);
                f.id = toI4(f.call(m::Rotate, {ref(f.id), point(0, 0, 0), point(0, 0, 1), 10.0}));
                f.call(m::ZoomALL);
            }},
        {"Scale", 3600, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                colouredSphere(f, point(100, -80, 100), 18);
                // The fixed point equals the sphere's centre, so the factor 0.5 takes the radius
                // from 20 to 10 without moving the sphere.
                f.id = toI4(f.call(m::Scale, {ref(f.id), point(100, -80, 100), 0.5}));
                f.call(m::ZoomALL);
            }},
        {"Mirror", 4440, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                colouredSphere(f, point(100, 100, 100), 20);
                // The mirrored sphere goes to f.id2, so f.id still names the source, unlike after
                // Move, Rotate and Scale.
                f.id2 = toI4(f.call(m::Mirror, {ref(f.id), point(0, 0, 0), point(0, 1, 0)}));
                f.call(m::ZoomALL);
            }},
        {"offset", 5280, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Arc, {point(300, -150, 20), 10.0, 0.0, 90.0, point(0, 0, 1)}));
                f.id = toI4(f.call(m::Offset, {10.0, ref(f.id), point(300, 200, 10)}));
                f.call(m::ZoomALL);
            }},
        {"union", 6120, kRow1, kButtonWidth,
            [](vsys::Form& f) { combine(f, m::Union, point(100, 150, 0), point(150, 150, 0)); }},
        {"intersect", 6960, kRow1, kButtonWidth,
            [](vsys::Form& f) { combine(f, m::Intersect, point(200, 250, 0), point(250, 250, 0)); }},
        {"subtract", 7800, kRow1, kButtonWidth,
            [](vsys::Form& f) { combine(f, m::Subtract, point(300, 300, 0), point(350, 300, 0)); }},
        {"Offset3DSloid", 8640, kRow1, kWide,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Box2P, {point(10, 10, 10), point(50, 50, 50)}));
                f.id2 = toI4(f.call(m::Offset3DSolid, {ref(f.id), 6.0, 0}));
                f.ok = toBool(f.call(m::SetTransparency, {ref(f.id2), 0.6}));
                f.call(m::ZoomALL);
            }},

        {"Chamfer3DSolid", 240, kRow2, kWide,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Box2P, {point(60, 60, 60), point(80.5, 80, 90.2)}));
                // The box's edges are 20.5, 20 and 30.2 long, so a chamfer of 5 at both ends of
                // the shortest still leaves 10 of it.
                f.id2 = toI4(f.call(m::Chamfer3DSolid, {ref(f.id), 5.0}));
                f.call(m::ZoomALL);
            }},
        {"Fillet3DSolid", 1920, kRow2, kWide,
            [](vsys::Form& f) {
                f.call(m::AddOne2DVertex, {192.5343, 120.1185, 0.0});
                f.call(m::AddOne2DVertex, {296.2968, 120.1185, 0.0});
                f.call(m::AddOne2DVertex, {296.2968, 48.094, 0.0});
                f.call(m::AddOne2DVertex, {192.5343, 48.094, 0.0});
                // The call names no points: it takes the four corners from the vertex buffer
                // filled above. The buffer is cleared only afterwards, so that the next outline
                // does not begin with these corners.
                f.id = toI4(f.call(m::PolyLine2D, {true}));
                f.call(m::Clear2DPtBuf);
                f.id = toI4(f.call(m::Prism, {ref(f.id), 50.0, point(0, 0, 1)}));
                f.id = toI4(f.call(m::Fillet3DSolid, {ref(f.id), 3.0, 0}));
                f.call(m::ZoomALL);
            }},
        {"SetEntTexture", 3600, kRow2, kWide, [](vsys::Form& f) { textureSphere(f); }},
        {"SetLineType", 5280, kRow2, kWide,
            [](vsys::Form& f) {
                f.id = toI4(f.call(m::Line, {point(59, 50, 30.2), point(150, 200, 400)}));
                f.ok = toBool(f.call(m::SetEntColor, {ref(f.id), 25}));
                f.ok = toBool(f.call(m::SetEntLineType, {ref(f.id), 2}));
                f.ok = toBool(f.call(m::SetEntLineWidth, {ref(f.id), 5.0}));
                // MoveTo returns a number, so nonzero is turned into the flag and f.id stays as it
                // was. Each call here overwrites f.ok, which therefore ends up telling about the
                // move alone.
                f.ok = toI4(f.call(m::MoveTo, {ref(f.id), point(59, 50, 30.2), point(10, 10, 10)})) != 0;
                f.call(m::ZoomALL);
            }},
        {"Draft3DSolid", 6960, kRow2, kWide,
            [](vsys::Form& f) {
                // The source box goes to f.id2 and the drafted solid to f.id, the reverse of the
                // Offset3DSloid and Chamfer3DSolid scripts.
                f.id2 = toI4(f.call(m::Box, {point(200, 300, 200), 120.0, 120.0, 120.0}));
                f.id = toI4(f.call(m::Draft3DSolid, {ref(f.id2), 5.0, point(0, 0, 1)}));
                f.call(m::ZoomALL);
            }},
        {"save", 8640, kRow2, kButtonWidth, [](vsys::Form& f) { saveArchive(f, "c:\\Test3.vlx", "c:\\test3.vlx"); }},
        {"open", 9480, kRow2, kButtonWidth, [](vsys::Form& f) { openArchive(f, "c:\\Test3.vlx", "c:\\test3.vlx"); }},
    };
    return table;
}

std::unique_ptr<vsys::Form> makePlovikForm() { return makeProgramForm(Program::Plovik, plovikOwnButtons()); }

} // namespace demos
