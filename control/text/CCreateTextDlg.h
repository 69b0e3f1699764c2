#pragma once
// The modal "Create Text" dialog: the text, a face from the font list, the
// height, the rotation and the insertion point; OK makes the 2D text entity.
// The opener fills height, rotation (radians) and the point before running it.
#include "control/text/CFontFaceCombo.h"
#include "platform/ui/Dialog.h"

class CCreateTextDlg : public vsys::Dialog {
public:
    explicit CCreateTextDlg(vsys::Window* parent = nullptr);

    // Binds the font list and shows the numbers, the rotation in degrees.
    bool onInitDialog() override;
    // Reads the edits (a number that is not one counts 0) and, for a text
    // that is not empty, makes the entity; a failure never leaves the dialog.
    void onOK() override;

    double m_dHeight = 0.0;
    double m_dRotation = 0.0; // radians
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    CFontFaceCombo m_fontList;
};

// What the 2D text command does after its last click: the dialog with no
// parent, filled with the measured height, angle (radians) and insertion
// point, run modally. The dialog's end code (IDOK, IDCANCEL, -1).
int RunCreateTextDialog(double height, double rotationRadians, double x, double y, double z);
