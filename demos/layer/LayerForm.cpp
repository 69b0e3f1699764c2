// layer: the layers. Layer "0" off and on, a layer "test" added, made
// current and restyled, each restyling followed by a line in the current
// layer; an archive loaded from the program's own folder.
#include "demos/frame/DemoFrame.h"
#include "demos/frame/MemberIds.h"
#include "demos/frame/Programs.h"
#include "platform/forms/FormServices.h"
#include "platform/forms/ScriptCalls.h"

namespace demos {

namespace {

using vsys::point;
using vsys::toBool;
using vsys::toI4;
namespace m = member;

// All the buttons share one row, so only their left edges and widths differ.
constexpr int kRow = 5760;

} // namespace

std::unique_ptr<vsys::Form> makeLayerForm()
{
    std::unique_ptr<vsys::Form> form = makeFrame(Program::Layer);
    vsys::Form& f = *form;

    // Reads from the program's own folder, unlike the shared open button, which goes through
    // drivePath and then shows a message.
    addOwnButton(f, "load", 120, kRow, kButtonWidth,
        [&f] { f.ok = toBool(f.call(m::OpenVlx, {vsys::programFile("test.vlx")})); });
    addOwnButton(f, "LayerOff", 1080, kRow, kButtonWidth, [&f] { f.call(m::SetLayerOn, {"0", false}); });
    addOwnButton(f, "LayerOn", 2040, kRow, kButtonWidth, [&f] { f.call(m::SetLayerOn, {"0", true}); });
    // The four buttons that follow refer to "test" by name and do not create it, so the layer has
    // to exist before they are pressed.
    addOwnButton(f, "AddLayer", 3000, kRow, 975, [&f] {
        f.ok = toBool(f.call(m::AddLayer, {"test", 50, 0.5, 1, false}));
    });
    addOwnButton(f, "SetCurLayer", 4200, kRow, 1095, [&f] {
        // Made current first, so that the line and the sphere are drawn in "test".
        f.call(m::SetCurLayer, {"test"});
        f.id = toI4(f.call(m::Line, {point(-25, -50, 0), point(100, 100, 100)}));
        f.id2 = toI4(f.call(m::Sphere, {point(-85.2, -70.5, 0), 22.5}));
    });
    addOwnButton(f, "SetLayerColor", 5520, kRow, 1215, [&f] {
        // Restyles "test", but the line goes into whichever layer is current; it shows the new
        // style only if SetCurLayer was pressed before. The three restyling buttons draw at y = 0,
        // -10 and -25, so their lines don't cover each other.
        f.ok = toBool(f.call(m::SetLayerColor, {"test", 1}));
        f.id = toI4(f.call(m::Line, {point(250, 0, 0), point(400, 0, 0)}));
    });
    addOwnButton(f, "SetLayerLineType", 6960, kRow, 1455, [&f] {
        f.ok = toBool(f.call(m::SetLayerLineType, {"test", 0}));
        f.id = toI4(f.call(m::Line, {point(250, -10, 0), point(400, -10, 0)}));
    });
    addOwnButton(f, "SetLayerLineWidth", 8640, kRow, 1575, [&f] {
        f.ok = toBool(f.call(m::SetLayerLineWidth, {"test", 10.0}));
        f.id = toI4(f.call(m::Line, {point(250, -25, 0), point(400, -25, 0)}));
    });
    return form;
}

} // namespace demos
