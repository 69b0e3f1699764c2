#pragma once
// The process-wide, non-owning pointers through which every part of the
// control reaches the control and its windows. One control per process.
class CVelumCtrl;
class CSceneView;
class CPromptBarDlg;
class CToolBarDlg;

extern CVelumCtrl* g_pVelumCtrl;
extern CSceneView* g_pSceneView;
extern CPromptBarDlg* g_pPromptBar;
extern CToolBarDlg* g_pToolBarDlg;
