/*
 * Defines the two window pointers, null until the control sets them.
 */
#include "control/scene/SceneWindows.h"

CSceneView* g_pSceneView = nullptr;
CPromptBarDlg* g_pPromptBar = nullptr;
