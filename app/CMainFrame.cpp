/*
 * Builds the main window's bars, keeps the routing-table dock current and carries the window's
 * geometry and zoom from one run to the next. OnCreate has to succeed before the commands that
 * show or check the dock have anything to act on. Placement is written after a close has been
 * accepted and read back by RestorePlacement, which start-up calls before it shows the window.
 * Both directions use the settings of the running CWinApp and do nothing without one.
 */
#include "app/CMainFrame.h"

#include "framework/BackgroundWork.h"
#include "framework/CWinApp.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"
#include "view/CVelunView.h"
#include "view/CanvasNavigator.h"
#include "view/Viewport.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>

#include <array>
#include <cmath>

namespace {
const QString kGeometrySetting = QStringLiteral("Settings/WindowGeometry");
const QString kZoomSetting = QStringLiteral("Settings/Zoom");
} // namespace

// Returns -1 at the first bar that cannot be made and 0 once they all stand. The base class goes
// first, since the bars are created with this frame as their parent.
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
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_SPEED, ID_INDICATOR_ZOOM};
    // The count has to match the array above. The speed pane's index is looked up only after this
    // call has set the panes.
    if (!m_statusBar.SetIndicators(indicators, 3))
        return -1;
    // The packet's speed shows only while it is not x1.
    m_statusBar.SetPaneVisible(m_statusBar.CommandToIndex(ID_INDICATOR_SPEED), false);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_helpPanel.Create(this, IDD_HELP_PANEL, CBRS_RIGHT, ID_HELP_PANEL_BAR))
        return -1;
    m_helpPanel.ShowWindow(SW_HIDE);
    if (!m_routingTable.Create(this, ID_ROUTING_TABLE_BAR))
        return -1;
    // Like the toolbar's buttons, the dock follows the program whenever it waits for input;
    // not while work runs beside the window, which may be filling the routing caches.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                if (!IsWaitingForWork())
                    m_routingTable.Refresh();
            });
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CMainFrame::OnViewRoutingTable()
{
    // Works from the dock's real visibility, as the check mark does, so both stay right when the
    // dock was closed by other means.
    ShowControlBar(&m_routingTable, !m_routingTable.IsWindowVisible());
}

void CMainFrame::OnUpdateViewRoutingTable(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_routingTable.IsWindowVisible());
}

bool CMainFrame::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using F = CMainFrame;
    static constexpr std::array<CommandEntry<F>, 1> kCommands{{
        {ID_VIEW_ROUTING_TABLE, ID_VIEW_ROUTING_TABLE, &F::OnViewRoutingTable,
         &F::OnUpdateViewRoutingTable},
    }};
    // The frame's own table is tried first; an id it does not handle goes on to the base class.
    return DispatchCommand<F>(this, kCommands, id, pUpdate) || CFrameWnd::OnCmdMsg(id, pUpdate);
}

void CMainFrame::RestorePlacement()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    QSettings& settings = app->Settings();
    // With nothing stored the array is empty, and restoreGeometry leaves the window as it is.
    restoreGeometry(settings.value(kGeometrySetting).toByteArray());
    // Never larger than the screen it opens on, whatever its scale.
    if (const QScreen* shown = screen()) {
        const QSize room = shown->availableGeometry().size();
        // boundedTo takes the smaller value for each side: a 2000x900 window on a screen with
        // 1920x1040 free becomes 1920x900.
        if (!room.isEmpty() && (width() > room.width() || height() > room.height()))
            resize(size().boundedTo(room));
    }
    auto* view = dynamic_cast<CVelunView*>(GetActiveView());
    bool ok = false;
    const double zoom = settings.value(kZoomSetting).toDouble(&ok);
    // A zoom that is not a number or lies beyond the zoom levels keeps the default.
    ok = ok && std::isfinite(zoom) && zoom >= Viewport::kMinZoom && zoom <= Viewport::kMaxZoom;
    if (view != nullptr && ok && zoom != view->m_viewport.Zoom()) {
        view->Navigator().ZoomTo(zoom);
        view->Navigator().ScrollHome();
        view->Redraw();
    }
}

void CMainFrame::SavePlacement()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    QSettings& settings = app->Settings();
    settings.setValue(kGeometrySetting, saveGeometry());
    // Without a view the zoom stored earlier stays as it was.
    if (auto* view = dynamic_cast<CVelunView*>(GetActiveView()))
        settings.setValue(kZoomSetting, view->m_viewport.Zoom());
    settings.sync();
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    // The base class decides first, since it may refuse the close; a refused close leaves the
    // stored placement untouched.
    CFrameWnd::closeEvent(e);
    if (e->isAccepted())
        SavePlacement();
}
