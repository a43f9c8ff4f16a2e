/*
 * Turns mouse input and menu commands on the network canvas into edits, routes and drawings. The
 * add-router, add-link, route and step modes exclude each other, and the current one decides what
 * a left click does; with none of them on, a click selects and a drag moves. Mouse points arrive
 * in network coordinates, and m_viewport converts them for the window. A drawing collects the
 * view's state into a CanvasScene and paints it through an exact path at natural size or a scaled
 * path otherwise; the packet, the hover label and the rubber band are then laid over the restored
 * picture without a full redraw. The view holds plain pointers into the document's network, so
 * deleting, undoing and resetting must each drop those that no longer belong before the next use.
 */
#include "view/CVelunView.h"

#include "dialogs/CAddLinkDialog.h"
#include "dialogs/CAddRouterDialog.h"
#include "dialogs/CLinkPropertiesDialog.h"
#include "dialogs/CRouterPropertiesDialog.h"
#include "document/AddDeleteCommand.h"
#include "document/CVelunDoc.h"
#include "document/ChangeLinkCommand.h"
#include "document/MoveRouterCommand.h"
#include "framework/BackgroundWork.h"
#include "framework/CControlBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/LinkException.h"
#include "model/ObjectNames.h"
#include "model/RouteWalk.h"
#include "model/RouterException.h"
#include "model/RoutingStepper.h"
#include "resources/Resource.h"
#include "view/CanvasNavigator.h"
#include "view/CanvasScene.h"
#include "view/DijkstraStepper.h"
#include "view/DrawingResources.h"
#include "view/ExactScenePainter.h"
#include "view/LinkLabels.h"
#include "view/PacketSpeed.h"
#include "view/RouteSummary.h"
#include "view/RouterNames.h"
#include "view/ScenePrintPage.h"
#include "view/ScreenCanvas.h"
#include "view/StepLooks.h"
#include "view/ViewImageExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QSettings>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// Kept as source text so that it can be marked for translation here; the translation is looked up
// when the message is shown, so a language change takes effect at once.
constexpr const char* kNoRoute =
    QT_TRANSLATE_NOOP("CVelunView", "Tidak ada rute diantara dua router ini.");
// Where the editor's settings keep the "Nama Router" choice.
const QString kRouterNamesSetting = QStringLiteral("Settings/RouterNames");

// The packet's progress is judged by comparing its position for equality with these points, so the
// packet has to land on them exactly.
CPoint Centre(const Router* r)
{
    return {r->m_x, r->m_y};
}

// from + (to - from) * step / steps: multiplication first, then division truncated toward
// zero, wide enough that no coordinate or step count can overflow.
int Interpolate(int from, int to, int step, int steps)
{
    // The product of a 33-bit difference and a 31-bit step count can need 64 bits plus a sign,
    // which is more than int64 holds.
    __extension__ using Wide = __int128;
    // The subtraction is done in 64 bits because two far-apart ints can differ by more than an
    // int. From 100 to 300 at step 3 of 7 gives 200 * 3 / 7 = 85, so 185; from 300 to 100 it gives
    // -85, so 215. At step == steps the result is exactly the target, which AdvancePacket needs to
    // notice that a hop has ended.
    const Wide offset = static_cast<Wide>(static_cast<std::int64_t>(to) - from) * step / steps;
    return static_cast<int>(from + offset);
}

// The Edit menu's undo or redo item names the step it would take: "&Batalkan Hapus Router".
// `verb` alone when there is no step, `pattern` with the step's translated name otherwise.
QString HistoryItemText(const char* verb, const char* pattern, const QString& step,
                        const char* key)
{
    const QString text =
        step.isEmpty()
            ? QCoreApplication::translate("CVelunView", verb)
            : QCoreApplication::translate("CVelunView", pattern)
                  .arg(QCoreApplication::translate("EditStep", step.toUtf8().constData()));
    // In a Qt menu the text after a tab is shown in the shortcut column; it is display text and
    // binds no key.
    return text + QLatin1Char('\t') + QLatin1String(key);
}

// What the status bar tells in each mode.
const char* const kAddRouterPrompt =
    QT_TRANSLATE_NOOP("CVelunView", "Klik dimana saja untuk menambahkan router.");
const char* const kAddLinkPrompt = QT_TRANSLATE_NOOP(
    "CVelunView", "Klik dua router untuk menambahkan link yang menghubungkan keduanya.");
const char* const kRoutePrompt = QT_TRANSLATE_NOOP(
    "CVelunView", "Klik pada dua router untuk melihat rute terdekat diantara keduanya.");

} // namespace

// The number of the step the next AdvancePacket will draw within the current hop. It is a function
// static, so views in the same process share one counter; StartHop sets it to 1 and AdvancePacket
// raises it.
int& AnimationHopStep()
{
    static int s_hopStep = 0;
    return s_hopStep;
}

// Without resources there is no exact painter, and OnDraw returns before it would need one. Code
// that can run without going through OnDraw's check, such as DrawLabel and MoveRubberBand, tests
// m_exact itself.
CVelunView::CVelunView(QWidget* parent, DrawingResources* resources)
    : CView(parent), m_resources(resources),
      m_exact(resources != nullptr ? std::make_unique<ExactScenePainter>(*resources) : nullptr),
      m_navigator(std::make_unique<CanvasNavigator>(*this, m_viewport)),
      m_screenCanvas(std::make_unique<ScreenCanvas>()),
      m_stepper(std::make_unique<DijkstraStepper>(*this)),
      m_packetSpeed(std::make_unique<PacketSpeed>(*this))
{
}

// The order matters: StopAnimation would end a pause through m_packetSpeed, and finds it null once
// it has been reset.
CVelunView::~CVelunView()
{
    // The frame may be going already: nothing more for its status bar.
    m_packetSpeed.reset();
    StopAnimation();
    m_memDC.DeleteDC();
}

CVelunDoc* CVelunView::GetDocument() const
{
    return static_cast<CVelunDoc*>(CView::GetDocument());
}

// The text is dropped without notice when the top-level window is not a frame, for instance while
// the view stands alone.
void CVelunView::SetStatusText(const QString& text)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(window()))
        frame->SetMessageText(text);
}

void CVelunView::SetStatusText(UINT stringId)
{
    SetStatusText(AfxLoadString(stringId));
}

// What the status bar falls back to when the pointer leaves an object. A complete route outranks
// the hovered object; with just a source chosen there is no summary yet, so the pointer decides.
QString CVelunView::RestingStatusText()
{
    if (m_routeMode && m_routeFrom != nullptr && m_routeTo != nullptr)
        return RouteSummaryText(GetDocument()->m_network, m_routeFrom, m_routeTo);
    return PointerStatusText(m_hover);
}

// Routers are asked before links, so that where a router covers the end of its link the router is
// the one found. The result is null over empty canvas.
NetworkObject* CVelunView::ObjectAt(CPoint point) const
{
    Network& network = GetDocument()->m_network;
    if (Router* router = network.RouterAt(point.x, point.y))
        return router;
    return network.m_links.LinkAt(point.x, point.y);
}

// Draws at once instead of asking for a later paint, so the picture and the back buffer are up to
// date when this returns.
void CVelunView::Redraw()
{
    CClientDC dc(this);
    OnDraw(&dc);
}

// Needs m_routeFrom to be set. Called while the packet is already moving, it starts no second
// timer but puts the packet back at the source, and from there the next AdvancePacket begins the
// first hop again.
void CVelunView::StartAnimation()
{
    if (!m_animating)
        SetTimer(ID_TIMER_ANIMATION, 30);
    m_animating = true;
    m_packetPos = Centre(m_routeFrom);
}

void CVelunView::StopAnimation()
{
    // Callers may stop an animation that is not running; the early return then also leaves the
    // pause state alone.
    if (!m_animating)
        return;
    KillTimer(ID_TIMER_ANIMATION);
    m_animating = false;
    m_packetPos = CPoint(0, 0);
    if (m_packetSpeed && m_packetSpeed->Paused())
        m_packetSpeed->SetPaused(false);
}

void CVelunView::OnInitialUpdate()
{
    if (CWinApp* app = AfxGetApp())
        m_showNames = app->Settings().value(kRouterNamesSetting, false).toBool();
    m_linkLabels = LoadLinkLabelStyle();
    m_packetSpeed->Load();
    // Scrolls home for a newly shown document but leaves the zoom as the user set it.
    m_navigator->ScrollHome();
    CView::OnInitialUpdate();
    // No real window size matches zero, so the next one-to-one drawing builds a fresh back buffer
    // instead of reusing the one of the former document.
    m_bufWidth = 0;
    m_bufHeight = 0;
    EnableToolTips(TRUE);
}

CPoint CVelunView::WindowToDocument(QPointF windowPoint) const
{
    return m_viewport.ToNetwork(windowPoint);
}

CPoint CVelunView::DocumentToWindow(CPoint point) const
{
    return m_viewport.ToWindowPixel(point);
}

// On a reset the old pointers are cleared without being followed, since the objects behind them
// are already destroyed. InNetwork must not be used here for the same reason.
void CVelunView::OnUpdate(CView* sender, long hint)
{
    if (hint == CVelunDoc::HINT_NETWORK_RESET) {
        // Every router and link of the old network is gone. A shown route is switched off
        // by the next drawing, which finds the reset flag; until then nothing looks at it.
        StopAnimation();
        m_selected = nullptr;
        m_hover = nullptr;
        m_linkStart = nullptr;
        m_linkCandidate = nullptr;
        m_hopFrom = nullptr;
        m_hopTo = nullptr;
        // DropRouteOfOldNetwork acts on a route with both ends, so a source chosen alone has to be
        // dropped here. Route mode itself stays on and waits for a new first click.
        if (m_routeTo == nullptr)
            m_routeFrom = nullptr;
        m_previousRoute.clear();
        m_lastToggle.clear();
        ++m_toggles;
        m_stepper->NetworkChanged();
    }
    CView::OnUpdate(sender, hint);
}

// --- Commands -------------------------------------------------------------------------

// Each of these lets go of one piece of state; true when there was something to drop, which
// asks for a redraw.
bool CVelunView::DropLinkStart()
{
    const bool had = m_linkStart != nullptr;
    m_linkStart = nullptr;
    return had;
}

// Looking at the source is enough, because a destination is set just while there is a source. The
// timer is not touched: a caller that may have a moving packet has to call StopAnimation as well.
bool CVelunView::DropRoute()
{
    const bool had = m_routeFrom != nullptr;
    m_previousRoute.clear();
    m_routeFrom = nullptr;
    m_routeTo = nullptr;
    return had;
}

bool CVelunView::DropSelection()
{
    const bool had = m_selected != nullptr;
    m_selected = nullptr;
    return had;
}

void CVelunView::FinishModeChange(bool redraw)
{
    // DropSelection stands first on purpose: with the operands swapped, a true redraw would
    // short-circuit it and the selection would survive the mode change.
    if (DropSelection() || redraw)
        Redraw();
    UpdateCursor();
}

// Called after the new mode's own flag has been set. The kept mode's flag and state are left
// alone, so the caller clears leftovers of its own. The results are joined with |= rather than ||,
// so that every drop runs even when a redraw is already due.
bool CVelunView::LeaveModesBut(Mode kept)
{
    bool redraw = false;
    if (kept != Mode::AddRouter)
        m_addRouterMode = false;
    if (kept != Mode::AddLink) {
        m_addLinkMode = false;
        redraw |= DropLinkStart();
    }
    if (kept != Mode::Route) {
        m_routeMode = false;
        StopAnimation();
        redraw |= DropRoute();
    }
    if (kept != Mode::Step)
        redraw |= LeaveStepMode();
    return redraw;
}

void CVelunView::changeEvent(QEvent* e)
{
    // The base class handles the event first; the text set below then has the last word.
    CView::changeEvent(e);
    if (e->type() != QEvent::LanguageChange)
        return;
    // The frame has put the idle text back; a mode or a route on show tells its own again.
    if (m_routeMode && m_routeFrom != nullptr && m_routeTo != nullptr)
        SetStatusText(RouteSummaryText(GetDocument()->m_network, m_routeFrom, m_routeTo));
    else if (m_routeMode)
        SetStatusText(QCoreApplication::translate("CVelunView", kRoutePrompt));
    else if (m_addRouterMode)
        SetStatusText(QCoreApplication::translate("CVelunView", kAddRouterPrompt));
    else if (m_addLinkMode)
        SetStatusText(QCoreApplication::translate("CVelunView", kAddLinkPrompt));
}

void CVelunView::OnAddRouter()
{
    bool redraw = false;
    m_addRouterMode = !m_addRouterMode;
    if (m_addRouterMode) {
        redraw |= LeaveModesBut(Mode::AddRouter);
        SetStatusText(QCoreApplication::translate("CVelunView", kAddRouterPrompt));
    } else {
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    }
    FinishModeChange(redraw);
}

void CVelunView::OnAddLink()
{
    m_addLinkMode = !m_addLinkMode;
    // Dropped in both directions: LeaveModesBut spares the link start when add-link is the kept
    // mode, so switching on would otherwise not clear it.
    bool redraw = DropLinkStart();
    if (m_addLinkMode) {
        redraw |= LeaveModesBut(Mode::AddLink);
        SetStatusText(QCoreApplication::translate("CVelunView", kAddLinkPrompt));
    } else {
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    }
    FinishModeChange(redraw);
}

void CVelunView::OnRoute()
{
    m_routeMode = !m_routeMode;
    // As with the link start, LeaveModesBut(Mode::Route) keeps the route, so it is dropped here
    // whether the mode goes on or off.
    bool redraw = DropRoute();
    if (m_routeMode) {
        redraw |= LeaveModesBut(Mode::Route);
        SetStatusText(QCoreApplication::translate("CVelunView", kRoutePrompt));
    } else {
        StopAnimation();
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    }
    FinishModeChange(redraw);
}

// The handlers are toggles, so each is called just when its mode is on; an unconditional call
// would switch the mode on instead.
void CVelunView::OnCancelMode()
{
    if (m_addLinkMode)
        OnAddLink();
    if (m_addRouterMode)
        OnAddRouter();
    if (m_routeMode)
        OnRoute();
    if (m_stepMode)
        OnStepMode();
}

void CVelunView::OnDelete()
{
    if (m_selected == nullptr)
        return;
    if (MessageBox(QCoreApplication::translate("CVelunView", "Hapus obyek ini?"),
                   QCoreApplication::translate("CVelunView", "Konfirmasi"),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    CVelunDoc* doc = GetDocument();
    NetworkObject* doomed = m_selected;
    // Nothing may keep pointing at the object or, for a router, at its links; nor may the
    // status bar keep naming what the pointer was on.
    m_selected = nullptr;
    // The hover goes whatever it points at, since it may be a link that disappears together with
    // the deleted router.
    if (m_hover != nullptr) {
        m_hover = nullptr;
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    }
    if (doomed->GetKind() == "Router") {
        auto* router = static_cast<Router*>(doomed);
        if (m_linkStart == router)
            m_linkStart = nullptr;
        if (m_linkCandidate == router)
            m_linkCandidate = nullptr;
        // The former route is kept as a list of routers for drawing, so one deleted router makes
        // the whole list useless.
        if (std::find(m_previousRoute.begin(), m_previousRoute.end(), router) !=
            m_previousRoute.end())
            m_previousRoute.clear();
        // The removed router passes to the edit step, which keeps it alive for undo. The route
        // ends are not checked here: entering route mode drops the selection, and clicks in that
        // mode select nothing.
        doc->AddEditStep(
            std::make_unique<RouterCommand>(RouterCommand::Delete, doc->m_network, router));
    } else if (doomed->GetKind() == "Link") {
        doc->AddEditStep(std::make_unique<LinkCommand>(LinkCommand::Delete, doc->m_network,
                                                       static_cast<Link*>(doomed)));
    }
    Redraw();
    GetDocument()->SetModifiedFlag(TRUE);
}

void CVelunView::OnProperties()
{
    if (m_selected == nullptr)
        return;
    if (m_selected->GetKind() == "Link") {
        auto* link = static_cast<Link*>(m_selected);
        const int oldDistance = link->GetDistance();
        const int oldSpeed = link->GetSpeed();
        // Declared outside the loop so that the values the user typed are still there when the
        // dialog comes back after an error.
        CLinkPropertiesDialog dialog;
        dialog.m_distance = static_cast<UINT>(oldDistance);
        dialog.m_speed = static_cast<UINT>(oldSpeed);
        for (;;) {
            if (dialog.DoModal() != IDOK)
                return;
            try {
                link->SetDistance(static_cast<int>(dialog.m_distance));
                link->SetSpeed(static_cast<int>(dialog.m_speed));
                // The link already holds the new values at this point, so the step is handed the
                // old ones. Confirming unchanged values adds no step to the undo history.
                if (link->GetDistance() != oldDistance || link->GetSpeed() != oldSpeed)
                    GetDocument()->AddEditStep(
                        std::make_unique<ChangeLinkCommand>(link, oldDistance, oldSpeed));
                GetDocument()->SetModifiedFlag(TRUE);
                return;
            } catch (const LinkException& e) {
                MessageBox(QCoreApplication::translate("LinkException", e.GetMessageText()));
            }
        }
    }
    CRouterPropertiesDialog dialog(static_cast<Router*>(m_selected));
    dialog.DoModal();
}

void CVelunView::OnHelpPanel()
{
    m_helpVisible = !m_helpVisible;
    auto* frame = dynamic_cast<CFrameWnd*>(window());
    if (frame == nullptr)
        return;
    // The panel's visibility changes the room left for the view, so the layout is recalculated
    // afterwards.
    if (CControlBar* panel = frame->GetControlBar(ID_HELP_PANEL_BAR))
        panel->ShowWindow(m_helpVisible ? SW_SHOWNORMAL : SW_HIDE);
    frame->RecalcLayout(TRUE);
}

void CVelunView::OnRouterNames()
{
    m_showNames = !m_showNames;
    // Saved at once; OnInitialUpdate reads the same key, so the choice holds for later documents
    // and sessions.
    if (CWinApp* app = AfxGetApp())
        app->Settings().setValue(kRouterNamesSetting, m_showNames);
    Redraw();
}

void CVelunView::OnUpdateRouterNames(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_showNames);
}

void CVelunView::OnExportImage()
{
    ExportImageAsked(*this);
}

NetworkObject* CVelunView::DownTarget() const
{
    // Route mode has no selection: there the object under the pointer is meant.
    if (m_selected != nullptr)
        return m_selected;
    return m_routeMode ? m_hover : nullptr;
}

void CVelunView::OnToggleDown()
{
    if (NetworkObject* target = DownTarget())
        ToggleDown({target});
}

void CVelunView::OnBringAllUp()
{
    // ToggleDown flips whatever it is given, so just the objects that are down may be collected,
    // or the others would go down. Gathering them first also means one call, in which a shown
    // route is measured once before and once after all the changes.
    std::vector<NetworkObject*> down;
    Network& network = GetDocument()->m_network;
    for (Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        if (r->IsDown())
            down.push_back(r);
    for (Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        if (l->IsDown())
            down.push_back(l);
    if (!down.empty())
        ToggleDown(down);
}

// Flips each object and then compares the shown route with what it was. When the measure is the
// same, the packet moves on undisturbed and the status text stays. No edit step is added here, so
// Undo does not bring the former state back.
void CVelunView::ToggleDown(const std::vector<NetworkObject*>& objects)
{
    Network& network = GetDocument()->m_network;
    const bool routeShown = m_routeMode && m_routeFrom != nullptr && m_routeTo != nullptr;
    RouteMeasure before;
    // Has to be measured before SetDown changes the network; afterwards the old route could no
    // longer be found out.
    if (routeShown)
        before = MeasureRoute(network, m_routeFrom, m_routeTo);
    m_lastToggle.clear();
    for (NetworkObject* object : objects) {
        network.SetDown(*object, !object->IsDown());
        m_lastToggle.push_back(ObjectName(*object));
    }
    ++m_toggles;
    if (routeShown) {
        const RouteMeasure after = MeasureRoute(network, m_routeFrom, m_routeTo);
        if (after != before) {
            // The former routers are handed to the scene with the next drawing. Both route ends
            // stay chosen even when no route is left, so bringing the object up again makes the
            // measure differ once more and restarts the packet.
            m_previousRoute = before.routers;
            SetStatusText(RouteChangeText(m_routeFrom, m_routeTo, after, before));
            // The packet starts over along the route as it now runs, or stops without one.
            m_hopFrom = nullptr;
            m_hopTo = nullptr;
            if (after.reached)
                StartAnimation();
            else
                StopAnimation();
        }
    }
    Redraw();
}

void CVelunView::OnUpdateToggleDown(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DownTarget() != nullptr);
}

// The context menu entry names the action for the object it was opened on, while
// OnUpdateToggleDown merely enables its command.
void CVelunView::OnUpdateToggleDownContext(CCmdUI* pCmdUI)
{
    const NetworkObject* target = DownTarget();
    pCmdUI->Enable(target != nullptr);
    const bool down = target != nullptr && target->IsDown();
    pCmdUI->SetText(down ? QCoreApplication::translate("Menu", "Bring Up")
                         : QCoreApplication::translate("Menu", "Take Down"));
}

void CVelunView::OnUpdateBringAllUp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->m_network.DownCount() > 0);
}

void CVelunView::OnEditUndo()
{
    GetDocument()->m_history.undo();
    AfterHistoryStep();
}

void CVelunView::OnEditRedo()
{
    GetDocument()->m_history.redo();
    AfterHistoryStep();
}

// Looks the object up by its name or its two ends and compares addresses, so another router that
// now bears the same name does not count as this one. The object is read for this, so it must
// still be alive; anything that is not a router is taken for a link.
bool CVelunView::InNetwork(const NetworkObject* object) const
{
    const Network& network = GetDocument()->m_network;
    if (object->GetKind() == "Router") {
        const auto* router = static_cast<const Router*>(object);
        return network.FindRouterByName(router->m_name) == router;
    }
    const auto* link = static_cast<const Link*>(object);
    return network.m_links.FindLink(link->m_routerA, link->m_routerB) == link;
}

// Brings the view's pointers, route, packet and status text in line after an undo or redo. The
// stepper hears of the change first, and the redraw comes last, when no pointer to a removed
// object is left.
void CVelunView::AfterHistoryStep()
{
    m_stepper->NetworkChanged();
    // Noted before the route may be dropped below, since the status bar still shows its summary
    // then and needs a new text.
    const bool routeShown = m_routeMode && m_routeFrom != nullptr && m_routeTo != nullptr;
    // What the step took out of the network is still alive, owned by the step, so the
    // pointers can be compared before they are dropped.
    const auto dropTakenOut = [this](auto*& object) {
        if (object != nullptr && !InNetwork(object))
            object = nullptr;
    };
    dropTakenOut(m_selected);
    if (m_hover != nullptr && !InNetwork(m_hover)) {
        m_hover = nullptr;
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    }
    dropTakenOut(m_linkStart);
    dropTakenOut(m_linkCandidate);
    for (Router* r : m_previousRoute) {
        if (!InNetwork(r)) {
            m_previousRoute.clear();
            break;
        }
    }
    if (m_routeFrom != nullptr) {
        Network& network = GetDocument()->m_network;
        // A route is lost when an end has left the network, or when both ends are there but no
        // path joins them any more. A source chosen alone is judged by its own presence.
        const bool routeLost =
            !InNetwork(m_routeFrom) ||
            (m_routeTo != nullptr &&
             (!InNetwork(m_routeTo) || !HasRoute(network, m_routeFrom, m_routeTo)));
        if (routeLost) {
            StopAnimation();
            DropRoute();
        }
    }
    // The packet starts over along the route as it now runs.
    m_hopFrom = nullptr;
    m_hopTo = nullptr;
    // Still animating here means that the route survived, as a lost one stopped the timer above,
    // so m_routeFrom is set. Standing at the source makes the next AdvancePacket choose the hops
    // anew.
    if (m_animating)
        m_packetPos = Centre(m_routeFrom);
    // The summary follows the route as it now runs, or goes with it.
    if (routeShown)
        SetStatusText(RestingStatusText());
    // A drag that goes on afterwards is a step of its own.
    ++m_drag;
    Redraw();
    UpdateCursor();
}

void CVelunView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const QUndoStack& history = GetDocument()->m_history;
    pCmdUI->Enable(history.canUndo());
    pCmdUI->SetText(HistoryItemText(QT_TRANSLATE_NOOP("CVelunView", "&Batalkan"),
                                    QT_TRANSLATE_NOOP("CVelunView", "&Batalkan %1"),
                                    history.undoText(), "Ctrl+Z"));
}

void CVelunView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const QUndoStack& history = GetDocument()->m_history;
    pCmdUI->Enable(history.canRedo());
    pCmdUI->SetText(HistoryItemText(QT_TRANSLATE_NOOP("CVelunView", "&Ulangi"),
                                    QT_TRANSLATE_NOOP("CVelunView", "&Ulangi %1"),
                                    history.redoText(), "Ctrl+Y"));
}

void CVelunView::OnUpdateAddRouter(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_addRouterMode);
}

void CVelunView::OnUpdateAddLink(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_addLinkMode);
}

void CVelunView::OnUpdateRoute(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_routeMode);
}

void CVelunView::OnUpdateHelpPanel(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_helpVisible);
}

void CVelunView::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selected != nullptr);
}

bool CVelunView::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using V = CVelunView;
    // The array size has to match the number of rows: a surplus row does not compile, while a
    // missing one would leave a zero-filled entry at the end. Rows without a fourth item have no
    // update handler.
    static constexpr std::array<CommandEntry<V>, 20> kCommands{{
        {ID_EDIT_UNDO, ID_EDIT_UNDO, &V::OnEditUndo, &V::OnUpdateEditUndo},
        {ID_EDIT_REDO, ID_EDIT_REDO, &V::OnEditRedo, &V::OnUpdateEditRedo},
        {ID_ADD_ROUTER, ID_ADD_ROUTER, &V::OnAddRouter, &V::OnUpdateAddRouter},
        {ID_ADD_LINK, ID_ADD_LINK, &V::OnAddLink, &V::OnUpdateAddLink},
        {ID_ROUTE, ID_ROUTE, &V::OnRoute, &V::OnUpdateRoute},
        {ID_CANCEL_MODE, ID_CANCEL_MODE, &V::OnCancelMode},
        {ID_DELETE, ID_DELETE, &V::OnDelete, &V::OnUpdateNeedsSelection},
        {ID_PROPERTIES, ID_PROPERTIES, &V::OnProperties, &V::OnUpdateNeedsSelection},
        {ID_HELP, ID_HELP, &V::OnHelpPanel, &V::OnUpdateHelpPanel},
        {ID_FILE_PRINT, ID_FILE_PRINT, &V::OnFilePrint},
        {ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_DIRECT, &V::OnFilePrintDirect},
        {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview},
        {ID_VIEW_ROUTER_NAMES, ID_VIEW_ROUTER_NAMES, &V::OnRouterNames, &V::OnUpdateRouterNames},
        {ID_FILE_EXPORT_IMAGE, ID_FILE_EXPORT_IMAGE, &V::OnExportImage},
        {ID_TOGGLE_DOWN, ID_TOGGLE_DOWN, &V::OnToggleDown, &V::OnUpdateToggleDown},
        {ID_TOGGLE_DOWN_CONTEXT, ID_TOGGLE_DOWN_CONTEXT, &V::OnToggleDown,
         &V::OnUpdateToggleDownContext},
        {ID_BRING_ALL_UP, ID_BRING_ALL_UP, &V::OnBringAllUp, &V::OnUpdateBringAllUp},
        {ID_STEP_MODE, ID_STEP_MODE, &V::OnStepMode, &V::OnUpdateStepMode},
        {ID_VIEW_LINK_WEIGHTS, ID_VIEW_LINK_WEIGHTS, &V::OnLinkWeights, &V::OnUpdateLinkWeights},
        {ID_VIEW_LINK_WEIGHT_NUMBERS, ID_VIEW_LINK_WEIGHT_NUMBERS, &V::OnLinkWeightNumbers,
         &V::OnUpdateLinkWeightNumbers},
    }};
    // The helpers are asked before the view's own table, and the first that answers true ends the
    // search, so an id handled by a helper never reaches a row above.
    return m_navigator->OnCmdMsg(id, pUpdate) || m_stepper->OnCmdMsg(id, pUpdate) ||
           m_packetSpeed->OnCmdMsg(id, pUpdate) ||
           DispatchCommand<V>(this, kCommands, id, pUpdate);
}

// FALSE leaves the cursor to the default handling. The second-pick cursor is shown while one end
// is chosen and the other is awaited; with a complete route it is the first-pick one again,
// because the next click starts a new route.
BOOL CVelunView::OnSetCursor()
{
    const DrawingResources* res = m_resources;
    if (res == nullptr)
        return FALSE;
    const QCursor* cursor = nullptr;
    if (m_addRouterMode)
        cursor = res->m_curAddRouter;
    else if (m_addLinkMode)
        cursor = m_linkStart == nullptr ? res->m_curPickFirst : res->m_curPickSecond;
    else if (m_routeMode)
        cursor = m_routeFrom != nullptr && m_routeTo == nullptr ? res->m_curPickSecond
                                                                : res->m_curPickFirst;
    else if (m_stepMode)
        cursor = res->m_curPickFirst;
    else
        return FALSE;
    if (cursor != nullptr)
        SetCursor(*cursor);
    return TRUE;
}

// --- Drawing --------------------------------------------------------------------------

CanvasScene CVelunView::Scene(bool printing)
{
    // Gathered anew for each drawing from the current pointers. Paper gets neither the packet nor
    // the hover label, and link labels and step looks are sized for it at zoom 1.0 instead of the
    // window's zoom.
    SceneState state;
    state.addLinkMode = m_addLinkMode;
    state.linkStart = m_linkStart;
    state.bandEnd = QPoint(m_bandEnd.x, m_bandEnd.y);
    state.routeMode = m_routeMode;
    state.routeFrom = m_routeFrom;
    state.routeTo = m_routeTo;
    state.selected = m_selected;
    state.names = m_showNames;
    state.printing = printing;
    state.previousRoute.assign(m_previousRoute.begin(), m_previousRoute.end());
    CanvasScene scene = BuildScene(GetDocument()->m_network, state, m_resources);
    if (m_linkLabels != LinkLabelStyle::None) {
        // A local copy lets the lambda hold the style by value instead of capturing the view.
        const LinkLabelStyle style = m_linkLabels;
        AddLinkLabels(
            scene, [style](const Link& link) { return LinkLabelText(link, style); },
            printing ? 1.0 : m_viewport.Zoom());
    }
    if (m_stepMode && m_stepper->Steps() != nullptr)
        AddStepLooks(scene, *m_stepper->Steps(), printing ? 1.0 : m_viewport.Zoom());
    if (m_animating && !printing)
        scene.packet = QPoint(m_packetPos.x, m_packetPos.y);
    if (m_hover != nullptr && !m_addLinkMode && !printing)
        scene.hover.emplace(QPoint(m_hoverPos.x, m_hoverPos.y), m_hover->GetLabel());
    return scene;
}

void CVelunView::DropRouteOfOldNetwork()
{
    // OnRoute leads to Redraw and so back into OnDraw, but it has switched m_routeMode off by
    // then, so the nested call finds this condition false and the recursion ends. On the way the
    // old route pointers are cleared, not followed.
    if (GetDocument()->m_reset && m_routeMode && m_routeFrom != nullptr && m_routeTo != nullptr)
        OnRoute();
}

void CVelunView::OnDraw(CDC* pDC)
{
    CVelunDoc* doc = GetDocument();
    if (m_resources == nullptr || doc == nullptr)
        return;
    const bool printing = pDC->m_bPrinting;
    // The navigator comes before the scene is built, because the zoom and scroll used below have
    // to be settled; printing leaves the window's navigation alone.
    if (!printing)
        m_navigator->Update();
    DropRouteOfOldNetwork();
    const CanvasScene scene = Scene(printing);
    // The scaled path keeps its picture in m_screenCanvas and never touches the back buffer below,
    // which is why it has its own return and its own clearing of the reset flag.
    if (!DrawsOneToOne(printing)) {
        DrawScaled(pDC, scene);
        doc->m_reset = false;
        return;
    }

    const int width = this->width();
    const int height = this->height();
    if (width != m_bufWidth || height != m_bufHeight) {
        m_bufWidth = width;
        m_bufHeight = height;
        // The device context goes before the bitmap, since a bitmap should not be deleted while it
        // is still selected into one.
        m_memDC.DeleteDC();
        m_memBitmap.DeleteObject();
        m_memDC.CreateCompatibleDC(pDC);
        m_memBitmap.CreateCompatibleBitmap(pDC, width, height);
        m_memDC.SelectObject(&m_memBitmap);
    }
    // m_exact was created together with the check on m_resources above, so it is not null here.
    m_exact->Paint(m_memDC, pDC, scene, Origin(), QSize(width, height));

    if (printing) {
        // A window pixel becomes ten by ten printer pixels: a view of 800 by 600 fills 8000 by
        // 6000.
        pDC->StretchBlt(0, 0, 10 * width, 10 * height, &m_memDC, 0, 0, width, height, SRCCOPY);
        // The back buffer now holds the printing look: the window's next restore draws anew.
        m_bufStale = true;
    } else {
        pDC->BitBlt(0, 0, width, height, &m_memDC, 0, 0, SRCCOPY);
        m_bufStale = false;
    }

    doc->m_reset = false;
}

std::optional<CPrintPage> CVelunView::PreparePrintPage(CPrintInfo* pInfo)
{
    CVelunDoc* doc = GetDocument();
    if (m_resources == nullptr || doc == nullptr)
        return std::nullopt;
    // Has to come before Scene, which would otherwise read route ends that belong to the emptied
    // network.
    DropRouteOfOldNetwork();
    // Shared and constant, so that the page can keep the scene for its worker thread after this
    // method has returned.
    auto scene = std::make_shared<const CanvasScene>(Scene(true));
    doc->m_reset = false;
    // The page is drawn on a worker thread, reading the network while the window draws it
    // too; the index of links by place is built on the first query, so here, beforehand.
    doc->m_network.LinksIn(CanvasRect{0, 0, 0, 0});

    const QString title = QFileInfo(doc->GetTitle()).fileName();
    const QString status =
        pInfo != nullptr && pInfo->m_bPreview
            ? QCoreApplication::translate(
                  "CVelunView", "Menyiapkan pratilik cetak %1... Tekan Esc untuk membatalkan.")
                  .arg(title)
            : QCoreApplication::translate("CVelunView",
                                          "Mencetak %1... Tekan Esc untuk membatalkan.")
                  .arg(title);
    const bool preview = pInfo != nullptr && pInfo->m_bPreview && pInfo->m_printer != nullptr;
    // Qt applies the left transform first: network to window, then window to printer. At zoom 2 a
    // length of 10 network units becomes 20 window pixels and 200 printer pixels.
    return MakeScenePrintPage(std::move(scene), *m_resources, DrawsOneToOne(true), Origin(),
                              m_viewport.NetworkToWindow() * QTransform::fromScale(10, 10), size(),
                              status, preview ? pInfo->m_printer->resolution() : 0);
}

bool CVelunView::DrawsOneToOne(bool printing) const
{
    // The device pixel ratio matters just for the screen. At zoom 1.0 on a display with ratio 2
    // the window takes the scaled path, while printing still takes the exact one.
    return m_viewport.Zoom() == 1.0 && (printing || m_viewport.DevicePixelRatio() == 1.0);
}

QPoint CVelunView::Origin() const
{
    return m_viewport.Scroll();
}

void CVelunView::DrawScaled(CDC* pDC, const CanvasScene& scene)
{
    const bool printing = pDC->m_bPrinting;
    if (!printing) {
        m_screenCanvas->Draw(*pDC, scene, m_viewport, size());
        if (scene.band)
            m_screenCanvas->DrawBand(
                *pDC, m_viewport.ToWindow(CPoint(scene.band->first.x(), scene.band->first.y())),
                m_viewport.ToWindow(CPoint(scene.band->second.x(), scene.band->second.y())));
        return;
    }
    // What the window shows, ten printer pixels to a window pixel as with the unscaled
    // canvas, drawn as vectors.
    PaintScalablePage(*pDC, scene, m_screenCanvas->Sprites(),
                      m_viewport.NetworkToWindow() * QTransform::fromScale(10, 10), size());
}

// Puts back the last picture so that a label or packet laid over it disappears. OnTimer and
// OnMouseMove call it before they draw the next one.
void CVelunView::RestoreWindow(CDC& dc)
{
    if (!DrawsOneToOne(false)) {
        m_screenCanvas->RestoreWindow(dc);
        return;
    }
    // After printing, the buffer holds the paper look, so copying it would show that in the
    // window. OnDraw repaints it and clears the flag.
    if (m_bufStale) {
        OnDraw(&dc);
        return;
    }
    dc.BitBlt(0, 0, m_bufWidth, m_bufHeight, &m_memDC, 0, 0, SRCCOPY);
}

void CVelunView::DrawLabel(CDC& dc, const std::string& label, CPoint at)
{
    // Below and right of the pointer, moved back within the window where it would not fit.
    const auto fitted = [](int corner, int size, int window) {
        // In a window 800 wide, a label 60 wide with its corner at 790 moves back to 740. A label
        // wider than the window gives a negative number, and the maximum puts it at 0, so that its
        // beginning stays readable.
        return std::max(0, std::min(corner, window - size));
    };
    if (!DrawsOneToOne(false)) {
        const CPoint corner = m_viewport.ToWindowPixel(at);
        const QString text = QString::fromStdU16String(AnsiToUtf16(label));
        const QFontMetrics metrics(QGuiApplication::font());
        m_screenCanvas->DrawLabel(
            dc, text,
            QPointF(fitted(corner.x + 10, metrics.horizontalAdvance(text) + 1, width()),
                    fitted(corner.y + 10, metrics.height(), height())));
        return;
    }
    if (m_exact) {
        const CSize extent = dc.GetTextExtent(label);
        const QPoint origin = Origin();
        // Fitting is done in window coordinates, but PaintLabel takes network ones, so the scroll
        // is taken off and added again. With a scroll of 40 and the pointer at 820, the corner is
        // 790 in the window; a label 60 wide moves it to 740 in a window of 800, which is 780 in
        // the network.
        const QPoint corner(fitted(at.x - origin.x() + 10, extent.cx, width()) + origin.x(),
                            fitted(at.y - origin.y() + 10, extent.cy, height()) + origin.y());
        m_exact->PaintLabel(dc, label, corner, origin);
    }
}

std::optional<QString> CVelunView::FindRoute(Router* from, Router* to)
{
    // Three outcomes have to be kept apart: no value means that the user stopped the search, an
    // empty text means that there is no route, and any other text is the summary of the route
    // found.
    Network& network = GetDocument()->m_network;
    const auto summaryOf = [&network, from, to]() -> QString {
        if (!HasRoute(network, from, to))
            return QString();
        // Walks the route, which leaves every hop known for drawing it and moving the packet.
        return RouteSummaryText(network, from, to);
    };
    // Without a frame there is nothing to show progress or take Esc, so the search runs to its end
    // right here and cannot be stopped.
    auto* frame = dynamic_cast<CFrameWnd*>(window());
    if (frame == nullptr)
        return summaryOf();
    // The walk fills the network's routing caches and nothing else: meanwhile the window
    // draws the network without a route (the destination is not chosen yet) and takes no
    // input but Esc.
    std::optional<QString> summary = RunStoppable<QString>(
        *frame,
        QCoreApplication::translate("CVelunView",
                                    "Mencari rute %1 \u2192 %2... Tekan Esc untuk membatalkan.")
            .arg(QString::fromStdU16String(AnsiToUtf16(from->m_name)),
                 QString::fromStdU16String(AnsiToUtf16(to->m_name))),
        [&summaryOf](WorkControl&) { return summaryOf(); });
    // A search given up halfway leaves caches that are no use: they go.
    if (!summary)
        network.InvalidateRouting();
    return summary;
}

// --- Mouse ----------------------------------------------------------------------------

void CVelunView::OnLButtonDown(UINT flags, CPoint point)
{
    // The point is already in network coordinates. The branches are exclusive, and selecting or
    // dragging happens just in the last one, when no mode is on.
    CVelunDoc* doc = GetDocument();
    Network& network = doc->m_network;

    if (m_addRouterMode) {
        CAddRouterDialog dialog;
        // With three routers the suggestion is "Router 4". After deletions that name may already
        // be taken; AddRouter then refuses it and the dialog comes back.
        const QString suggestion = QCoreApplication::translate("CVelunView", "Router %1")
                                       .arg(static_cast<unsigned>(network.GetCount()) + 1u);
        dialog.m_name = Utf16ToAnsi(suggestion.toStdU16String());
        Router* added = nullptr;
        for (;;) {
            if (dialog.DoModal() != IDOK)
                return;
            try {
                added = network.AddRouter(dialog.m_name, point.x, point.y);
                break;
            } catch (const RouterException& e) {
                MessageBox(QCoreApplication::translate("RouterException", e.GetMessageText()));
                // Another name can cure just these two errors, so any other one ends the attempt
                // instead of asking again.
                if (e.code != RouterException::NAME_USED &&
                    e.code != RouterException::INVALID_NAME)
                    return;
            }
        }
        doc->AddEditStep(std::make_unique<RouterCommand>(RouterCommand::Add, network, added));
        Redraw();
        doc->SetModifiedFlag(TRUE);
    } else if (m_addLinkMode) {
        if (m_linkStart == nullptr) {
            // The router comes from the last mouse move, not from the click's own point, and is
            // null over empty canvas. Clearing the candidate makes a second click without a move
            // in between drop the start, instead of offering the same router as both ends.
            m_linkStart = m_linkCandidate;
            m_linkCandidate = nullptr;
        } else if (m_linkCandidate != nullptr) {
            // The two routers clicked; the pointer state may change while the dialog is up.
            Router* const from = m_linkStart;
            Router* const to = m_linkCandidate;
            CAddLinkDialog dialog;
            if (dialog.DoModal() == IDOK) {
                try {
                    network.m_links.AddLink(from, to, static_cast<int>(g_addLinkSpeed),
                                            static_cast<int>(g_addLinkDistance));
                    // The new link is fetched as the first of the list, so this relies on AddLink
                    // putting new links at the head.
                    doc->AddEditStep(std::make_unique<LinkCommand>(
                        LinkCommand::Add, network, network.m_links.GetFirstLink()));
                    doc->SetModifiedFlag(TRUE);
                } catch (const LinkException& e) {
                    MessageBox(QCoreApplication::translate("LinkException", e.GetMessageText()));
                }
            }
            // The start is dropped after success, cancel and error alike; the mode stays on for
            // the next pair.
            m_linkStart = nullptr;
            Redraw();
        } else {
            m_linkStart = nullptr;
            Redraw();
        }
    } else if (m_routeMode) {
        StopAnimation();
        Router* router = network.RouterAt(point.x, point.y);
        // A click after a complete route begins a new one, and on empty canvas it just clears the
        // old. With a source alone chosen, a click on empty canvas changes nothing.
        if (m_routeFrom == nullptr || m_routeTo != nullptr) {
            if (m_routeTo != nullptr) // the route summary goes with its route
                SetStatusText(PointerStatusText(m_hover));
            m_previousRoute.clear();
            m_routeFrom = router;
            m_routeTo = nullptr;
        } else if (router != nullptr) {
            const std::optional<QString> summary = FindRoute(m_routeFrom, router);
            if (!summary) {
                // Given up: the source stays chosen, as before the click.
                CView::OnLButtonDown(flags, point);
                return;
            }
            // Set after the search has finished, so drawings made in the meantime find no
            // destination and do not walk a half-known route.
            m_routeTo = router;
            if (summary->isEmpty()) {
                MessageBox(QCoreApplication::translate("CVelunView", kNoRoute));
                m_routeFrom = nullptr;
                m_routeTo = nullptr;
            } else {
                StartAnimation();
                SetStatusText(*summary);
            }
        }
        Redraw();
    } else if (m_stepMode) {
        m_stepper->OnClick(network.RouterAt(point.x, point.y));
    } else {
        m_selected = ObjectAt(point);
        // Each press gets a new number, which its moves pass to MoveRouterCommand, so that they
        // can be told from those of an earlier drag.
        ++m_drag;
        Redraw();
        // With the capture, moves outside the window still arrive, so a router can be dragged
        // beyond the edge. It is also what OnMouseMove takes as the sign of a drag.
        SetCapture();
    }
    CView::OnLButtonDown(flags, point);
}

void CVelunView::OnLButtonUp(UINT flags, CPoint point)
{
    // The button may be released without a capture, for example in a mode where the press took
    // none.
    if (GetCapture() == this)
        ReleaseCapture();
    CView::OnLButtonUp(flags, point);
}

void CVelunView::OnMouseMove(UINT flags, CPoint point)
{
    CVelunDoc* doc = GetDocument();
    Network& network = doc->m_network;

    if (GetCapture() == this && m_selected != nullptr) {
        auto* router =
            m_selected->GetKind() == "Router" ? static_cast<Router*>(m_selected) : nullptr;
        // Read before Move changes the position; the edit step needs it as the place to go back
        // to.
        const QPoint from = router != nullptr ? QPoint(router->m_x, router->m_y) : QPoint();
        if (m_selected->Move(point.x, point.y)) {
            if (router != nullptr)
                doc->AddEditStep(
                    std::make_unique<MoveRouterCommand>(network, router, from, m_drag));
            Redraw();
        }
        doc->SetModifiedFlag(TRUE);
    }

    if (m_addLinkMode) {
        // The end drawn last is kept, because the exact painter is given both the old and the new
        // band in MoveRubberBand.
        m_bandPrevEnd = m_bandEnd;
        m_linkCandidate = network.RouterAt(point.x, point.y);
        // Over a router the end snaps to its centre, so moving about within one router leaves the
        // end unchanged and nothing is redrawn.
        m_bandEnd = m_linkCandidate != nullptr ? Centre(m_linkCandidate) : point;
        if (m_linkStart != nullptr && m_bandEnd != m_bandPrevEnd)
            MoveRubberBand();
    }

    NetworkObject* previous = m_hover;
    m_hover = ObjectAt(point);
    // The label is drawn when the object under the pointer changes, and it stays where the pointer
    // came in while it moves within the same object. m_hoverPos remembers that place for OnTimer
    // and Scene.
    if (m_hover != previous) {
        if (m_hover != nullptr) {
            const std::string label = m_hover->GetLabel();
            if (!m_addLinkMode) {
                CClientDC dc(this);
                // Takes away the label of the object left behind before the new one is drawn.
                RestoreWindow(dc);
                DrawLabel(dc, label, point);
            }
            SetStatusText(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
            m_hoverPos = point;
        } else {
            if (!m_addLinkMode) {
                CClientDC dc(this);
                RestoreWindow(dc);
            }
            SetStatusText(RestingStatusText());
        }
    }
    CView::OnMouseMove(flags, point);
}

void CVelunView::OnMouseLeave()
{
    // The label goes with the pointer, also when it leaves straight for a bar or a menu.
    if (m_hover == nullptr)
        return;
    m_hover = nullptr;
    if (!m_addLinkMode) {
        CClientDC dc(this);
        RestoreWindow(dc);
    }
    SetStatusText(AFX_IDS_IDLEMESSAGE);
}

// Needs m_linkStart to be set. The scaled canvas is told the new band alone, in window
// coordinates; the exact painter works in network coordinates and also gets the former end.
void CVelunView::MoveRubberBand()
{
    CClientDC dc(this);
    if (!DrawsOneToOne(false)) {
        m_screenCanvas->DrawBand(dc, m_viewport.ToWindow(Centre(m_linkStart)),
                                 m_viewport.ToWindow(m_bandEnd));
        return;
    }
    if (m_exact)
        m_exact->MoveBand(dc, QPoint(m_linkStart->m_x, m_linkStart->m_y),
                          QPoint(m_bandPrevEnd.x, m_bandPrevEnd.y),
                          QPoint(m_bandEnd.x, m_bandEnd.y), Origin());
}

void CVelunView::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_routeMode || m_stepMode) {
        CView::OnRButtonUp(flags, point);
        return;
    }
    // Selecting before the menu opens gives Delete, Properties and the up or down entry their
    // target.
    m_selected = ObjectAt(point);
    // Submenu 0 is for empty canvas, 1 for a router and 2 for a link, so the order in the menu
    // resource has to match.
    int submenu = 0;
    if (m_selected != nullptr)
        submenu = m_selected->GetKind() == "Router" ? 1 : 2;
    Redraw();
    auto* frame = dynamic_cast<CFrameWnd*>(window());
    if (frame != nullptr) {
        std::unique_ptr<QMenu> menu(frame->LoadPopupMenu(IDR_CONTEXT_MENU, submenu, this));
        if (menu) {
            const CRect area = GetWindowRect();
            const CPoint at = DocumentToWindow(point);
            // The menu wants a screen position, so the point goes from network to window
            // coordinates and the window's corner is added.
            menu->exec(QPoint(area.left + at.x, area.top + at.y));
        }
    }
    CView::OnRButtonUp(flags, point);
}

void CVelunView::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The first press of the double click has already selected the object here. In route and step
    // mode nothing is selected, so OnProperties returns at once.
    OnProperties();
    CView::OnLButtonDblClk(flags, point);
}

// --- Animation ------------------------------------------------------------------------

void CVelunView::StartHop()
{
    Network& network = GetDocument()->m_network;
    // Null when no hop leads on; AdvancePacket then stops the animation.
    m_hopTo = NextHop(network, m_hopFrom, m_routeTo);
    // Step 0 would be the start of the hop, where the packet already stands.
    AnimationHopStep() = 1;
    const Link* link = m_hopTo ? network.m_links.FindLink(m_hopFrom, m_hopTo) : nullptr;
    const float weight = link != nullptr ? link->GetWeight() : 0.0f;
    // Truncated toward zero; weights beyond the int range take the largest count.
    m_hopSteps = weight >= 2147483647.0f ? INT_MAX : static_cast<int>(weight);
    // A weight such as 0.4 truncates to 0, which would be a division by zero in Interpolate. At
    // least two steps also show the packet halfway.
    if (m_hopSteps < 2)
        m_hopSteps = 2;
}

void CVelunView::OnTimer(UINT_PTR)
{
    CVelunDoc* doc = GetDocument();
    // Nothing moves while the route belongs to a network that has just been emptied.
    if (!m_animating || doc == nullptr || doc->m_reset || m_routeFrom == nullptr ||
        m_routeTo == nullptr)
        return;
    // One step a tick at x1; several, one every few ticks, or none while paused otherwise.
    for (int steps = m_packetSpeed->StepsForTick(); steps > 0; --steps) {
        if (!AdvancePacket())
            return;
    }
    // The order counts: restoring wipes the old packet and the label alike, so the label is drawn
    // again, last, to lie over the packet. A tick without steps repaints them in place.
    CClientDC dc(this);
    RestoreWindow(dc);
    DrawPacket(dc);
    if (m_hover != nullptr)
        DrawLabel(dc, m_hover->GetLabel(), m_hoverPos);
}

bool CVelunView::AdvancePacket()
{
    int& step = AnimationHopStep();
    // Tested first, because the destination is also the end of the last hop and would otherwise
    // start another one from there.
    if (m_packetPos == Centre(m_routeTo)) {
        m_packetPos = Centre(m_routeFrom);
    } else {
        // A hop starts at the source or where the former one ended; at any other position the
        // packet goes on within the current hop. With two steps, a hop takes one call to halfway
        // and one to its end, and the call after that chooses the next hop.
        if (m_packetPos == Centre(m_routeFrom)) {
            m_hopFrom = m_routeFrom;
            StartHop();
        } else if (m_hopTo != nullptr && m_packetPos == Centre(m_hopTo)) {
            m_hopFrom = m_hopTo;
            StartHop();
        }
        if (m_hopFrom == nullptr || m_hopTo == nullptr) {
            // The next hops lead nowhere: leave the packet where it is.
            StopAnimation();
            return false;
        }
        m_packetPos.x = Interpolate(m_hopFrom->m_x, m_hopTo->m_x, step, m_hopSteps);
        m_packetPos.y = Interpolate(m_hopFrom->m_y, m_hopTo->m_y, step, m_hopSteps);
    }
    // Also raised after the jump back to the source, which does no harm, as StartHop sets it to 1
    // on the next call.
    ++step;
    m_packetSpeed->Stepped();
    return true;
}

void CVelunView::DrawPacket(CDC& dc)
{
    if (DrawsOneToOne(false)) {
        if (m_exact)
            m_exact->PaintPacket(dc, QPoint(m_packetPos.x, m_packetPos.y), Origin());
        return;
    }
    // The ten-unit square as zoomed, but never too small to see.
    constexpr qreal kSmallest = 6.0;
    // At zoom 2 the square is 20 window pixels wide. At zoom 0.5 it would be 5, so it is widened
    // to 6 about the same centre.
    QRectF square =
        m_viewport.NetworkToWindow().mapRect(QRectF(m_packetPos.x - 5, m_packetPos.y - 5, 10, 10));
    if (square.width() < kSmallest) {
        const QPointF centre = square.center();
        square = QRectF(centre - QPointF(kSmallest, kSmallest) / 2, QSizeF(kSmallest, kSmallest));
    }
    m_screenCanvas->DrawPacket(dc, square);
}
