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

const vsys::DialogTemplate& dialogTemplate(int id);
std::string stringResource(int id);

struct MenuItem {
    const char* text; // nullptr for a separator
    int command;
};
const std::vector<MenuItem>& contextMenu();

} // namespace velum
