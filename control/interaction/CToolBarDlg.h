#pragma once
// The toolbar window above the view: a child panel of the control.
#include "platform/ui/Panel.h"

class CToolBarDlg : public vsys::Panel {
public:
    bool Create(vsys::Window* parent);
};
