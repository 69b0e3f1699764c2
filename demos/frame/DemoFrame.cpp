/*
 * Builds the demonstration forms from tables: a layout row gives the window, the hosted control
 * and the place of the view buttons, and a second table gives each program's own buttons.
 * makeFrame makes the common part, and makeProgramForm adds the own buttons to it. formProgram
 * packs the name, summary and captions with a function that builds the form later. The captions
 * are read from the same tables as the buttons, so the two agree in text and order.
 */
#include "demos/frame/DemoFrame.h"

#include "control/contract/VelumIds.h"
#include "demos/frame/MemberIds.h"
#include "demos/frame/Programs.h"

namespace demos {

namespace {

// Every control fills the client width below the view row (above it in view);
// its extent is 18653 x 9340 HIMETRIC (19711 x 9340 in view).
const FrameLayout kLayouts[] = {
    {"Plovik", "Plovik", 10575, 6795, {0, 360, 10575, 5295}, {18653, 9340}, 0, 0, 720,
        "editing: transforms, booleans, offsets and solid modifications"},
    {"Gravon", "Gravon", 10575, 6735, {0, 360, 10575, 5295}, {18653, 9340}, 0, 0, 720,
        "drawing: lines, arcs, polylines, splines, text, points and images"},
    {"Stemra", "Stemra", 10575, 6735, {0, 360, 10575, 5295}, {18653, 9340}, 0, 0, 720,
        "solids: primitives, sweeps, lofts, surfaces and 3D text"},
    {"view", "View", 11175, 6330, {0, 0, 11175, 5295}, {19711, 9340}, 840, 5400, 840,
        "the view: fitting, zoom, pan, rotation, grid, axes, colours and the screen lock"},
    {"layer", "Layer", 10575, 6240, {0, 360, 10575, 5295}, {18653, 9340}, 0, 0, 720,
        "layers: on and off, adding, the current layer and its colour, line type and width"},
};

const ViewButton kViewButtons[] = {
    {"Top", 1},
    {"Bottom", 2},
    {"Left", 3},
    {"Right", 4},
    {"front", 5},
    {"Back", 6},
    {"SW", 7},
    {"SE", 8},
    {"NE", 9},
    {"NW", 10},
};

} // namespace

// The enum value is the row index, so kLayouts must keep the order of Program: View is 3 and picks
// the fourth row.
const FrameLayout& frameLayout(Program program) { return kLayouts[static_cast<int>(program)]; }

// Works on a copy of the table, so the captions changed for Stemra do not reach the other
// programs.
std::vector<ViewButton> viewButtons(Program program)
{
    std::vector<ViewButton> row(std::begin(kViewButtons), std::end(kViewButtons));
    if (program == Program::Stemra) {
        // Stemra's last two captions are the other way round; the codes are not.
        row[8].caption = "NW";
        row[9].caption = "NE";
    }
    return row;
}

std::unique_ptr<vsys::Form> makeFrame(Program program)
{
    const FrameLayout& layout = frameLayout(program);
    auto form = std::make_unique<vsys::Form>(layout.caption, layout.clientWidth, layout.clientHeight);
    form->hostControl(velum::CLSID_Tessel, layout.control, layout.extent);
    // The click handlers keep this plain pointer. It still holds after the return, since moving
    // the unique_ptr does not move the form.
    vsys::Form* f = form.get();
    int left = layout.viewRowLeft;
    for (const ViewButton& b : viewButtons(program)) {
        // Copied out because b refers into a temporary vector that is gone after the loop, long
        // before a click.
        const int16_t code = b.code;
        form->addButton(b.caption, {left, layout.viewRowTop, kButtonWidth, kButtonHeight},
            [f, code] { f->call(member::SetViewCondition, {code}); });
        // In View the row starts at 840 and steps by 840, so the tenth button stands at 8400 and
        // ends at 9135, inside the client width of 11175.
        left += layout.viewRowStep;
    }
    return form;
}

const std::vector<OwnButton>& ownButtons(Program program)
{
    switch (program) {
    case Program::Plovik: return plovikOwnButtons();
    case Program::Gravon: return gravonOwnButtons();
    case Program::Stemra: return stemraOwnButtons();
    case Program::View: return viewOwnButtons();
    // Leaves the switch for the return below, which also gives every path a result.
    case Program::Layer: break;
    }
    return layerOwnButtons();
}

std::unique_ptr<vsys::Form> makeProgramForm(Program program, const std::vector<OwnButton>& own)
{
    std::unique_ptr<vsys::Form> form = makeFrame(program);
    vsys::Form* f = form.get();
    for (const OwnButton& b : own) {
        // The handler captures the function pointer and not b, so it does not depend on how long
        // the list passed in lives.
        void (*script)(vsys::Form&) = b.script;
        form->addButton(b.caption, {b.left, b.top, b.width, b.height}, [f, script] { script(*f); });
    }
    return form;
}

vsys::FormProgram formProgram(Program program)
{
    const FrameLayout& layout = frameLayout(program);
    // The captions are collected now, but no form or control exists until the function is called.
    return {layout.name, layout.summary, buttonCaptions(program),
        [program] { return makeProgramForm(program, ownButtons(program)); }};
}

std::vector<std::string> buttonCaptions(Program program)
{
    std::vector<std::string> captions;
    for (const ViewButton& b : viewButtons(program))
        captions.push_back(b.caption);
    for (const OwnButton& b : ownButtons(program))
        captions.push_back(b.caption);
    return captions;
}

} // namespace demos
