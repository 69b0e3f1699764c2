#pragma once
// The control's dialog templates, strings and menus, by resource number.
#include "platform/ui/DialogTemplate.h"

#include <string>
#include <vector>

namespace velum {

enum ResourceId {
    IDD_ABOUTBOX = 1,
    IDD_PROPPAGE = 200,
    IDD_CHILD = 201, // the view window and the toolbar window
    IDD_PROMPTBAR = 202,
    IDS_USERTYPENAME = 1,
    IDS_PROPPAGENAME = 2,
    IDS_PROPPAGECAPTION = 200,
    IDR_CONTEXTMENU = 246,
    IDD_CREATETEXT = 217,
    IDB_TRUETYPE = 219, // the font list's TrueType marker
    IDD_CREATEWEDGE = 228,
    IDB_WEDGE = 230, // the wedge drawing of the wedge dialog
};

// Controls of the prompt bar.
constexpr int IDC_READOUT = 201;
constexpr int IDC_PROMPT = 202;
constexpr int IDC_PROMPT_EDIT = 203;
constexpr int IDC_PROMPT_OK = 1002;

// Controls of the Create Text dialog.
constexpr int IDC_TEXT_STRING = 203;
constexpr int IDC_TEXT_FONT = 204;
constexpr int IDC_TEXT_HEIGHT = 205;
constexpr int IDC_TEXT_ROTATION = 206;
constexpr int IDC_TEXT_X = 207;
constexpr int IDC_TEXT_Y = 208;
constexpr int IDC_TEXT_Z = 209;

// Controls of the Create wedge dialog.
constexpr int IDC_WEDGE_X = 212;
constexpr int IDC_WEDGE_DX = 213;
constexpr int IDC_WEDGE_DY = 214;
constexpr int IDC_WEDGE_DZ = 215;
constexpr int IDC_WEDGE_XMIN = 216;
constexpr int IDC_WEDGE_XMAX = 217;
constexpr int IDC_WEDGE_ZMIN = 218;
constexpr int IDC_WEDGE_ZMAX = 219;
constexpr int IDC_WEDGE_Y = 220;
constexpr int IDC_WEDGE_Z = 221;
constexpr int IDC_WEDGE_PICTURE = 1230; // the picture has no id of its own; this one finds it

const vsys::DialogTemplate& dialogTemplate(int id);
std::string stringResource(int id);

struct MenuItem {
    const char* text; // nullptr for a separator
    int command;
};
const std::vector<MenuItem>& contextMenu();

} // namespace velum
