#include "control/shell/ControlGlobals.h"

CVelumCtrl* g_pVelumCtrl = nullptr;
CSceneView* g_pSceneView = nullptr;
CPromptBarDlg* g_pPromptBar = nullptr;
CToolBarDlg* g_pToolBarDlg = nullptr;
