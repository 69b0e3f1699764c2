#include "control/interaction/CToolBarDlg.h"

#include "control/shell/Resources.h"

#include <QWidget>

bool CToolBarDlg::Create(vsys::Window* parent)
{
    if (!create(velum::dialogTemplate(velum::IDD_CHILD), parent))
        return false;
    widget()->setObjectName("ToolBar");
    return true;
}
