// view: the view methods. Fitting, window zoom, panning, rotation, grid, axis
// marker, background colour, display mode and the screen lock, with one
// textured 3D text to look at.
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

// Every button of the table stands in one of these two rows, 480 apart.
constexpr int kRow1 = 5400;
constexpr int kRow2 = 5880;

} // namespace

const std::vector<OwnButton>& viewOwnButtons()
{
    // Created on the first call and kept to the program's end. Solid is the one entry with a value
    // after its script; the others leave that member at its default.
    static const std::vector<OwnButton> table = {
        {"Solid", 0, kRow1, kButtonWidth,
            [](vsys::Form& f) {
                // The only script here that creates an entity and writes to f.id and f.ok. The
                // others send commands that need no entity number, so they do not depend on this
                // one having run.
                f.id = toI4(f.call(m::Text3D, {"Tessel", "Arial", point(0, 0, 0), 5.0, 0.0, 5.0}));
                f.ok = toBool(f.call(
                    m::SetEntTexture, {ref(f.id), vsys::programFile(kTextureFile), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
                f.call(m::ZoomALL);
            },
            855},
        {"ZoomAll", 9240, kRow1, kButtonWidth, [](vsys::Form& f) { f.call(m::ZoomALL); }},
        {"BKColor", 10080, kRow1, 1095, [](vsys::Form& f) { f.call(m::SetBackGroundColor, {10}); }},

        {"GridOn", 840, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                // The grid's values are set before it is switched on, so it comes up with them.
                // GridOff sends just the flag.
                f.call(m::SetGridValue, {5.0, 5.0, 100.0, 100.0, 0});
                f.call(m::SetGridOn, {true});
            }},
        {"GridOff", 1680, kRow2, kButtonWidth, [](vsys::Form& f) { f.call(m::SetGridOn, {false}); }},
        {"TriOn", 2520, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                // The marker is switched before the fit, here and in TriOff, so the view is fitted
                // to the display as it then stands.
                f.call(m::DisplayTrihedron, {true});
                f.call(m::ZoomALL);
            }},
        {"TriOff", 3360, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                f.call(m::DisplayTrihedron, {false});
                f.call(m::ZoomALL);
            }},
        {"Pan", 4200, kRow2, kButtonWidth,
            [](vsys::Form& f) {
                f.call(m::ViewPan, {1, 1});
            }},
        {"RotateView", 5040, kRow2, 975,
            [](vsys::Form& f) {
                // The angles are constants and the form keeps no running total, so each press
                // sends the same request.
                f.call(m::ViewRotate, {0, 15.0, 0.0, 0.0, 0.0});
            }},
        {"ZoomWin", 6120, kRow2, 855,
            [](vsys::Form& f) {
                // The window is fixed, from (0, 0) to (200, 200), whatever the size of the view.
                f.call(m::ZoomWin, {0, 0, 200, 200});
            }},
        {"HideOff", 7080, kRow2, kButtonWidth, [](vsys::Form& f) { f.call(m::SetViewDisplayMode, {0}); }},
        {"HideOn", 7920, kRow2, kButtonWidth, [](vsys::Form& f) { f.call(m::SetViewDisplayMode, {1}); }},
        {"LockScreen", 8760, kRow2, 1095, [](vsys::Form& f) { f.call(m::LockScreen, {true}); }},
        {"UnlockScreen", 9960, kRow2, 1215, [](vsys::Form& f) { f.call(m::LockScreen, {false}); }},
    };
    return table;
}

std::unique_ptr<vsys::Form> makeViewForm() { return makeProgramForm(Program::View, viewOwnButtons()); }

} // namespace demos
