#pragma once
// The toolbar window above the view: a child panel of the control.
#include "platform/ui/Panel.h"

class CToolBarDlg : public vsys::Panel {
public:
    bool Create(vsys::Window* parent);
};

// The toolbar while it is laid out; null otherwise.
extern CToolBarDlg* g_pToolBarDlg;
