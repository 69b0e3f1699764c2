#pragma once
// The toolbar window above the view: a child panel of the control with four
// bars (drawing, view, solids, editing) of 48 buttons. Each button runs one
// of the control's methods at once, with the argument of its table; the bars
// are laid out once, when the window is made.
#include "platform/ui/Panel.h"

#include <vector>

class QToolBar;

class CToolBarDlg : public vsys::Panel {
public:
    bool Create(vsys::Window* parent);
    // The four bars, view bar first, one below the other along the top.
    bool onInitDialog() override;
    // A button by its command id, as a press runs it; false for no such button.
    bool onCommand(int id) override;

    // One button: its command id, the method it calls and the argument
    // (SetViewCondition's view; 0 for the methods without one).
    struct Button {
        int command;
        const char* method;
        int argument;
        const char* text; // the string table's text; null for none
    };
    // The bars' buttons in bar order (drawing, view, solids, editing).
    static const std::vector<std::vector<Button>>& Bars();

    std::vector<QToolBar*> m_bars;
};

// The toolbar while it is laid out; null otherwise.
extern CToolBarDlg* g_pToolBarDlg;

// Runs a toolbar method on the one view; nothing without a view.
void RunToolBarMethod(const char* method, int argument);
