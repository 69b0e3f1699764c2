#pragma once
// The modal "Create wedge" dialog that ends the wedge command: the insertion
// point and the seven sizes; OK builds the wedge under the identifier the
// command's starter reserved. The opener sets the point before running it.
#include "platform/ui/Dialog.h"

class CCreateWedgeDlg : public vsys::Dialog {
public:
    explicit CCreateWedgeDlg(vsys::Window* parent = nullptr);

    // The point with six decimals and the default sizes; the wedge drawing.
    bool onInitDialog() override;
    // Reads the ten edits (locale-free; the longest number at the start, 0.0
    // for none) and builds the wedge along +Z. A wedge the kernel refuses is
    // told in the prompt bar.
    void onOK() override;

    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0;
    double m_dDx = 0.0, m_dDy = 0.0, m_dDz = 0.0;
    double m_dXmin = 0.0, m_dZmin = 0.0, m_dXmax = 0.0, m_dZmax = 0.0;
    // The wedge's identifier after OK; 0 when none was made.
    int32_t m_nMade = 0;
};

// What the wedge command's click does: the dialog with no parent, given the
// point, run modally; the dialog's end code.
int RunCreateWedgeDialog(double x, double y, double z);
