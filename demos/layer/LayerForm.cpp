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

// A single row, 105 twips below the control's lower edge at 5655. It ends at 6135, inside the
// client height of 6240.
constexpr int kRow = 5760;

} // namespace

const std::vector<OwnButton>& layerOwnButtons()
{
    // Widths follow the captions, so each left edge is written out; the last button ends at 8640 +
    // 1575 = 10215 of 10575.
    static const std::vector<OwnButton> table = {
        {"load", 120, kRow, kButtonWidth,
            [](vsys::Form& f) { f.ok = toBool(f.call(m::OpenVlx, {vsys::programFile("test.vlx")})); }},
        {"LayerOff", 1080, kRow, kButtonWidth,
            [](vsys::Form& f) {
                f.call(m::SetLayerOn, {"0", false});
            }},
        {"LayerOn", 2040, kRow, kButtonWidth,
            [](vsys::Form& f) {
                f.call(m::SetLayerOn, {"0", true});
            }},
        {"AddLayer", 3000, kRow, 975,
            [](vsys::Form& f) {
                // Later buttons refer to this layer by its name, "test", so the spelling must stay
                // the same in all of them.
                f.ok = toBool(f.call(m::AddLayer, {"test", 50, 0.5, 1, false}));
            }},
        {"SetCurLayer", 4200, kRow, 1095,
            [](vsys::Form& f) {
                // Comes before the two entities, since new ones go into the current layer. The
                // lines of the later buttons name no layer either, so they follow whichever layer
                // is current at the click.
                f.call(m::SetCurLayer, {"test"});
                f.id = toI4(f.call(m::Line, {point(-25, -50, 0), point(100, 100, 100)}));
                // Kept in id2, so the line's identifier in id is not lost.
                f.id2 = toI4(f.call(m::Sphere, {point(-85.2, -70.5, 0), 22.5}));
            }},
        {"SetLayerColor", 5520, kRow, 1215,
            [](vsys::Form& f) {
                f.ok = toBool(f.call(m::SetLayerColor, {"test", 1}));
                f.id = toI4(f.call(m::Line, {point(250, 0, 0), point(400, 0, 0)}));
            }},
        {"SetLayerLineType", 6960, kRow, 1455,
            [](vsys::Form& f) {
                f.ok = toBool(f.call(m::SetLayerLineType, {"test", 0}));
                // The three restyling buttons draw the same 150-unit line at y = 0, -10 and -25,
                // so the results lie side by side and do not cover each other.
                f.id = toI4(f.call(m::Line, {point(250, -10, 0), point(400, -10, 0)}));
            }},
        {"SetLayerLineWidth", 8640, kRow, 1575,
            [](vsys::Form& f) {
                f.ok = toBool(f.call(m::SetLayerLineWidth, {"test", 10.0}));
                f.id = toI4(f.call(m::Line, {point(250, -25, 0), point(400, -25, 0)}));
            }},
    };
    return table;
}

std::unique_ptr<vsys::Form> makeLayerForm() { return makeProgramForm(Program::Layer, layerOwnButtons()); }

} // namespace demos
