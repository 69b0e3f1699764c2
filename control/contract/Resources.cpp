/*
 * Holds the control's dialog layouts, strings and context menu as data in code, handed out by
 * lookup functions. Dialog templates and menu items are function-local statics, built on first use
 * and returned by const reference, so callers may keep the references until the statics are
 * destroyed at exit; strings are returned by value. Dialogs and strings have separate number
 * spaces: 1 is the about box for dialogTemplate but the user type name for stringResource, so an
 * id has a meaning only together with the function it is passed to.
 */
#include "control/contract/Resources.h"

#include <cstring>

namespace velum {

using vsys::ControlKind;
using vsys::DialogControl;
using vsys::DialogTemplate;

// The first call builds all six templates whatever the id; later calls only run the switch. C++
// initialises local statics thread-safely, so two threads making the first call still build each
// template once.
const DialogTemplate& dialogTemplate(int id)
{
    static const DialogTemplate child = [] {
        DialogTemplate t;
        t.id = IDD_CHILD;
        t.size = QSize(187, 99);
        t.fontFace = "System";
        t.pointSize = 10;
        t.style = vsys::DLG_CHILD;
        return t;
    }();
    static const DialogTemplate promptBar = [] {
        DialogTemplate t;
        t.id = IDD_PROMPTBAR;
        t.size = QSize(348, 15);
        t.fontFace = "Arial";
        t.pointSize = 9;
        t.style = vsys::DLG_CHILD | vsys::DLG_STATICEDGE;
        // The edit field and its button start hidden and have to be shown when input is wanted.
        // Their places lie to the right of the prompt, which ends at 131 + 146 = 277, so showing
        // them covers no text.
        t.controls = {
            DialogControl{ControlKind::Static, IDC_READOUT, QRect(1, 1, 126, 8), "", 0},
            DialogControl{ControlKind::Static, IDC_PROMPT, QRect(131, 1, 146, 8), "", 0},
            DialogControl{ControlKind::Edit, IDC_PROMPT_EDIT, QRect(288, 1, 40, 12), "", vsys::CTL_HIDDEN},
            DialogControl{ControlKind::Button, IDC_PROMPT_OK, QRect(331, 3, 14, 9), "ok", vsys::CTL_HIDDEN},
        };
        return t;
    }();
    static const DialogTemplate about = [] {
        DialogTemplate t;
        t.id = IDD_ABOUTBOX;
        t.size = QSize(180, 50);
        t.fontFace = "MS Sans Serif";
        t.pointSize = 8;
        t.caption = "About Tessel Control";
        t.style = vsys::DLG_CAPTION;
        // Controls that no constant names get -1 and cannot be told apart by id. The button ids 1
        // and 2, here and in the later templates, are the Windows values IDOK and IDCANCEL.
        t.controls = {
            DialogControl{ControlKind::Static, -1, QRect(10, 10, 119, 8), "Tessel Control, Version 1.0", 0},
            DialogControl{ControlKind::Button, 1, QRect(137, 10, 32, 14), "OK", vsys::CTL_DEFAULT | vsys::CTL_TABSTOP},
        };
        return t;
    }();
    static const DialogTemplate propPage = [] {
        DialogTemplate t;
        t.id = IDD_PROPPAGE;
        t.size = QSize(250, 62);
        t.fontFace = "MS Sans Serif";
        t.pointSize = 8;
        t.caption = "Tessel Control Properties";
        t.style = vsys::DLG_CAPTION;
        t.controls = {
            DialogControl{ControlKind::GroupBox, -1, QRect(4, 4, 242, 36), "General", 0},
            DialogControl{ControlKind::Static, -1, QRect(12, 16, 226, 20),
                "TODO: Place controls to manipulate properties of Tessel Control on this dialog.", vsys::CTL_WORDWRAP},
            DialogControl{ControlKind::Button, 1, QRect(84, 44, 50, 14), "OK", vsys::CTL_DEFAULT | vsys::CTL_TABSTOP},
            DialogControl{ControlKind::Button, 2, QRect(138, 44, 50, 14), "Cancel", vsys::CTL_TABSTOP},
            DialogControl{ControlKind::Button, 0x3021, QRect(192, 44, 50, 14), "Apply", vsys::CTL_TABSTOP},
        };
        return t;
    }();
    static const DialogTemplate createText = [] {
        DialogTemplate t;
        t.id = IDD_CREATETEXT;
        t.size = QSize(256, 95);
        t.fontFace = "Arial";
        t.pointSize = 8;
        t.caption = "Create Text";
        t.style = vsys::DLG_CAPTION;
        // The combo's height of 133 runs past the dialog's 95 (18 + 133 = 151), since in a Windows
        // dialog template it includes the dropped-down list. Ids need to be unique only within one
        // template: IDC_TEXT_STRING is 203, and so is IDC_PROMPT_EDIT.
        t.controls = {
            DialogControl{ControlKind::Static, -1, QRect(11, 4, 36, 8), "Enter Text:", 0},
            DialogControl{ControlKind::Edit, IDC_TEXT_STRING, QRect(51, 3, 197, 12), "", vsys::CTL_BORDER},
            DialogControl{ControlKind::Static, -1, QRect(11, 21, 17, 8), "Font:", 0},
            DialogControl{ControlKind::Combo, IDC_TEXT_FONT, QRect(51, 18, 197, 133), "", vsys::CTL_SORTED},
            DialogControl{ControlKind::Static, -1, QRect(11, 40, 21, 9), "Height:", 0},
            DialogControl{ControlKind::Edit, IDC_TEXT_HEIGHT, QRect(49, 40, 56, 12), "", 0},
            DialogControl{ControlKind::Static, -1, QRect(131, 40, 31, 8), "Rotation:", 0},
            DialogControl{ControlKind::Edit, IDC_TEXT_ROTATION, QRect(169, 40, 56, 12), "", 0},
            DialogControl{ControlKind::Static, -1, QRect(12, 56, 32, 18), "Insert point:", vsys::CTL_WORDWRAP},
            DialogControl{ControlKind::Edit, IDC_TEXT_X, QRect(50, 58, 55, 12), "", 0},
            DialogControl{ControlKind::Edit, IDC_TEXT_Y, QRect(110, 58, 55, 12), "", 0},
            DialogControl{ControlKind::Edit, IDC_TEXT_Z, QRect(170, 58, 55, 12), "", 0},
            DialogControl{ControlKind::Button, 1, QRect(69, 74, 43, 14), "OK", vsys::CTL_DEFAULT},
            DialogControl{ControlKind::Button, 2, QRect(146, 74, 43, 14), "Cancel", 0},
        };
        return t;
    }();
    static const DialogTemplate createWedge = [] {
        DialogTemplate t;
        t.id = IDD_CREATEWEDGE;
        t.size = QSize(369, 120);
        t.fontFace = "Arial";
        t.pointSize = 8;
        t.caption = "Create wedge";
        t.style = vsys::DLG_CAPTION;
        constexpr unsigned edit = vsys::CTL_BORDER | vsys::CTL_TABSTOP;
        // A label's width grows with its text, 9 plus 4 per character: 13 for "x", 17 for "dx", 25
        // for "xmin". strlen counts bytes, so the rule suits single-byte text, and the text must
        // not be null.
        auto label = [](int x, int y, const char* text) {
            return DialogControl{ControlKind::Static, -1, QRect(x, y, 9 + 4 * int(std::strlen(text)), 8), text, 0};
        };
        t.controls = {
            DialogControl{ControlKind::Picture, IDC_WEDGE_PICTURE, QRect(1, 0, 171, 118), "", 0},
            DialogControl{ControlKind::GroupBox, -1, QRect(176, 3, 192, 31), "Insert point", 0},
            label(181, 15, "x"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_X, QRect(191, 15, 48, 12), "", edit},
            label(246, 15, "y"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_Y, QRect(256, 15, 48, 12), "", edit},
            label(308, 15, "z"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_Z, QRect(318, 15, 48, 12), "", edit},
            DialogControl{ControlKind::GroupBox, -1, QRect(176, 34, 191, 63), "Setting", 0},
            label(180, 45, "dx"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_DX, QRect(190, 45, 48, 12), "", edit},
            label(245, 45, "dy"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_DY, QRect(255, 45, 48, 12), "", edit},
            label(307, 45, "dz"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_DZ, QRect(317, 45, 48, 12), "", edit},
            label(190, 65, "xmin"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_XMIN, QRect(212, 65, 48, 12), "", edit},
            label(278, 65, "xmax"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_XMAX, QRect(300, 65, 48, 12), "", edit},
            label(190, 81, "zmin"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_ZMIN, QRect(212, 81, 48, 12), "", edit},
            label(278, 81, "zmax"),
            DialogControl{ControlKind::Edit, IDC_WEDGE_ZMAX, QRect(300, 81, 48, 12), "", edit},
            DialogControl{ControlKind::Button, 1, QRect(207, 102, 50, 12), "OK", vsys::CTL_DEFAULT},
            DialogControl{ControlKind::Button, 2, QRect(282, 102, 50, 12), "Cancel", 0},
        };
        return t;
    }();
    // An id without a case, such as IDB_WEDGE, gets the child template rather than an error. A new
    // template therefore needs its case here, or its callers receive a 187 by 99 child without
    // controls.
    switch (id) {
    case IDD_CREATEWEDGE: return createWedge;
    case IDD_CREATETEXT: return createText;
    case IDD_PROMPTBAR: return promptBar;
    case IDD_ABOUTBOX: return about;
    case IDD_PROPPAGE: return propPage;
    default: return child;
    }
}

// An unknown id gives an empty string, so a forgotten case shows up as blank text, not as a
// failure.
std::string stringResource(int id)
{
    switch (id) {
    case IDS_USERTYPENAME: return "Tessel Control";
    case IDS_PROPPAGENAME: return "Velum Property Page";
    case IDS_PROPPAGECAPTION: return "General";
    default: return {};
    }
}

// Two separators split the items into groups of five, two and one. Command numbers do not follow
// the menu order (Orbit, 0x8047, stands after ZoomWindow, 0x8049), so take the command from the
// chosen item and do not compute it from a position.
const std::vector<MenuItem>& contextMenu()
{
    static const std::vector<MenuItem> items = {
        {"Pan", 0x8045},
        {"Zoom", 0x8046},
        {"ZoomAll", 0x8048},
        {"ZoomWindow", 0x8049},
        {"Orbit", 0x8047},
        {nullptr, 0},
        {"Delete", 0x804b},
        {"DeleteAll", 0x804c},
        {nullptr, 0},
        {"About", 0x804d},
    };
    return items;
}

} // namespace velum
