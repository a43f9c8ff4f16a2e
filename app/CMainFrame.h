#pragma once

#include "app/CRoutingTableBar.h"
#include "framework/CDialogBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"

// The main window: toolbar at the top, status bar (message and zoom) at the bottom, the
// canvas in the middle and the help panel (hidden at first) along the right edge, beside the
// routing-table dock (hidden at first, movable and floating). Its size,
// place and zoom are kept in the settings when it closes and taken up again at the next start.
class CMainFrame : public CFrameWnd {
public:
    int OnCreate() override;

    // Takes up the size, place and zoom the window had when it last closed.
    void RestorePlacement();
    void SavePlacement();

    CStatusBar m_statusBar;
    CToolBar m_toolBar;
    CDialogBar m_helpPanel;
    CRoutingTableBar m_routingTable;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void OnViewRoutingTable();
    void OnUpdateViewRoutingTable(CCmdUI* pCmdUI);
};
