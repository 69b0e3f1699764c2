/*
 * Collects a text, a face and its placement, and turns them into a 2D text entity on OK. The
 * opener sets the number members before the modal run, because they are read once, when the dialog
 * initialises. OK then works from the edits alone and does not write back to the members.
 */
#include "control/text/CCreateTextDlg.h"

#include "control/contract/Resources.h"
#include "control/scene/MethodGuard.h"
#include "control/text/TextEntity.h"
#include "platform/runtime/CNumbers.h"

#include <QComboBox>

#include <cmath>

CCreateTextDlg::CCreateTextDlg(vsys::Window* parent)
    : vsys::Dialog(velum::dialogTemplate(velum::IDD_CREATETEXT), parent)
{
}

bool CCreateTextDlg::onInitDialog()
{
    Dialog::onInitDialog();
    // The list is filled by the height change, not by attaching: 12 differs from the combo's
    // initial 16, so the refill runs. Passing 16 here would return early and leave the list empty.
    if (m_fontList.Attach(qobject_cast<QComboBox*>(item(velum::IDC_TEXT_FONT))))
        m_fontList.SetFontHeight(12, true);
    setItemText(velum::IDC_TEXT_HEIGHT, vsys::cfmt("%.3f", m_dHeight));
    setItemText(velum::IDC_TEXT_ROTATION, vsys::cfmt("%.3f", m_dRotation / M_PI * 180.0));
    setItemText(velum::IDC_TEXT_X, vsys::cfmt("%.3f", m_dX));
    setItemText(velum::IDC_TEXT_Y, vsys::cfmt("%.3f", m_dY));
    setItemText(velum::IDC_TEXT_Z, vsys::cfmt("%.3f", m_dZ));
    return true;
}

void CCreateTextDlg::onOK()
{
    velum::guarded("Create Text", [this] {
        const double height = vsys::cAtof(itemText(velum::IDC_TEXT_HEIGHT));
        const double rotation = vsys::cAtof(itemText(velum::IDC_TEXT_ROTATION));
        const double x = vsys::cAtof(itemText(velum::IDC_TEXT_X));
        const double y = vsys::cAtof(itemText(velum::IDC_TEXT_Y));
        const double z = vsys::cAtof(itemText(velum::IDC_TEXT_Z));
        const std::string text = itemText(velum::IDC_TEXT_STRING);
        const std::string face = m_fontList.SelectedFace();
        if (!text.empty())
            Create2DTextEntity(text, face, x, y, z, height, rotation, true);
    });
    // Reached for an empty text too, which ends the dialog without an entity.
    Dialog::onOK();
}

int RunCreateTextDialog(double height, double rotationRadians, double x, double y, double z)
{
    CCreateTextDlg dlg(nullptr);
    dlg.m_dHeight = height;
    dlg.m_dRotation = rotationRadians;
    dlg.m_dX = x;
    dlg.m_dY = y;
    dlg.m_dZ = z;
    return dlg.doModal();
}
