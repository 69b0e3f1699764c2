#pragma once
#include <QtCore/QRect>
#include <QtGui/QFont>

#include <string>
#include <vector>

namespace vsys {

enum class ControlKind { Static, Edit, Button, CheckBox, Combo, List, GroupBox, Picture };

// Control style bits (our own numbering).
constexpr unsigned CTL_HIDDEN = 0x0001;
constexpr unsigned CTL_DISABLED = 0x0002;
constexpr unsigned CTL_DEFAULT = 0x0004; // default push button
constexpr unsigned CTL_BORDER = 0x0008;
constexpr unsigned CTL_WORDWRAP = 0x0010; // static text wraps onto more lines
constexpr unsigned CTL_CENTER = 0x0020;
constexpr unsigned CTL_RIGHT = 0x0040;
constexpr unsigned CTL_READONLY = 0x0080;
constexpr unsigned CTL_TABSTOP = 0x0100;
constexpr unsigned CTL_SORTED = 0x0200; // combo and list keep their items sorted
constexpr unsigned CTL_SUNKEN = 0x0400; // static with a sunken frame

// Dialog style bits.
constexpr unsigned DLG_CHILD = 0x0001; // a child panel of another window
constexpr unsigned DLG_VISIBLE = 0x0002;
constexpr unsigned DLG_STATICEDGE = 0x0004;
constexpr unsigned DLG_CAPTION = 0x0008;    // a top-level window with a caption
constexpr unsigned DLG_KERNELVIEW = 0x0010; // the kernel renders into it (see WindowOptions::kernelView)

struct DialogControl {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    QRect rect; // dialog units: x, y, width, height
    std::string text;
    unsigned style = 0;
};

struct DialogTemplate {
    int id = 0;
    QSize size; // dialog units
    std::string fontFace;
    int pointSize = 8;
    std::string caption;
    unsigned style = DLG_CHILD;
    std::vector<DialogControl> controls;
};

struct DialogBaseUnits {
    int x = 0; // average character width
    int y = 0; // character height
};

// a * b / c rounded half away from zero; -1 when c is 0 (the reference rule).
int mulDiv(int a, int b, int c);

// Pixel height of a point size at 96 DPI.
int fontPixelHeight(int pointSize);

// The template font as Qt sees it, sized in pixels for 96 DPI.
QFont dialogFont(const std::string& face, int pointSize);

// Base units of a dialog font: x = the average width of the 52 letters,
// rounded as ((extent / 26) + 1) / 2; y = the font height. The raster
// "System" face keeps the reference values 8 x 16.
DialogBaseUnits dialogBaseUnits(const std::string& face, int pointSize);

// Dialog units to pixels: each edge on its own, x * bx / 4 and y * by / 8.
QRect mapDialogRect(const QRect& dlu, DialogBaseUnits base);
QSize mapDialogSize(const QSize& dlu, DialogBaseUnits base);

} // namespace vsys
