#pragma once

#include "framework/CDialogBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"

// The main window: toolbar at the top, one-pane status bar at the bottom, the canvas in the
// middle and the help panel (hidden at first) along the right edge.
class CMainFrame : public CFrameWnd {
public:
    int OnCreate() override;

    CStatusBar m_statusBar;
    CToolBar m_toolBar;
    CDialogBar m_helpPanel;
};
