#include "control/interaction/CToolBarDlg.h"

#include "control/contract/Resources.h"

#include <QWidget>

CToolBarDlg* g_pToolBarDlg = nullptr;

bool CToolBarDlg::Create(vsys::Window* parent)
{
    if (!create(velum::dialogTemplate(velum::IDD_CHILD), parent))
        return false;
    widget()->setObjectName("ToolBar");
    return true;
}
