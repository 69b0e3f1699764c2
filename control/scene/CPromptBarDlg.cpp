/*
 * Runs the prompt bar, a dialog panel with one text for the prompt and one for the readout, both
 * reached by item identifier. Create has to succeed before the widgets are named, and a resize is
 * passed on to the scene view.
 */
#include "control/scene/CPromptBarDlg.h"

#include "control/contract/Resources.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneWindows.h"
#include "platform/runtime/CNumbers.h"

#include <QWidget>

bool CPromptBarDlg::Create(vsys::Window* parent)
{
    if (!create(velum::dialogTemplate(velum::IDD_PROMPTBAR), parent))
        return false;
    // Names let a host or a test find the bar and read its texts.
    widget()->setObjectName("PromptBar");
    if (QWidget* w = item(velum::IDC_PROMPT))
        w->setObjectName("Prompt");
    if (QWidget* w = item(velum::IDC_READOUT))
        w->setObjectName("Readout");
    return true;
}

void CPromptBarDlg::SetPrompt(const std::string& text) { setItemText(velum::IDC_PROMPT, text); }
std::string CPromptBarDlg::GetPrompt() const { return itemText(velum::IDC_PROMPT); }
void CPromptBarDlg::SetReadout(const std::string& text) { setItemText(velum::IDC_READOUT, text); }
std::string CPromptBarDlg::GetReadout() const { return itemText(velum::IDC_READOUT); }

std::string CPromptBarDlg::FormatPoint(double x, double y, double z) { return vsys::cfmt("%.3f,%.3f,%.3f", x, y, z); }

void CPromptBarDlg::onSize(int cx, int cy)
{
    Panel::onSize(cx, cy);
    // The view is reached through a global that may be null, in which case only the panel's own
    // layout runs.
    if (g_pSceneView)
        g_pSceneView->RefreshView(false);
}

bool CPromptBarDlg::onCommand(int id)
{
    // The hidden "ok" button does nothing.
    return id == velum::IDC_PROMPT_OK || Panel::onCommand(id);
}
