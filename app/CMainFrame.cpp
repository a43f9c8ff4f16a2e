#include "app/CMainFrame.h"

#include "app/Resource.h"

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                            AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_statusBar.SetIndicators(indicators, 1))
        return -1;
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_helpPanel.Create(this, IDD_HELP_PANEL, CBRS_RIGHT, ID_HELP_PANEL_BAR))
        return -1;
    m_helpPanel.ShowWindow(SW_HIDE);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}
