#pragma once

#include "framework/CView.h"
#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "view/LinkLabels.h"
#include "view/Viewport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasNavigator;
class CVelunDoc;
class DrawingResources;
class ExactScenePainter;
class DijkstraStepper;
class PacketSpeed;
class Link;
class NetworkObject;
class Router;
class ScreenCanvas;
struct CanvasScene;

// The canvas: shows the document's network and holds every editing state that is not part of
// the document — the modes (add router, add link, route, step), the selection, the object
// under the pointer, the route on show, the back buffer and the packet animation. It refers
// to routers and links of the document's network without owning them and lets go of them
// whenever the network is emptied or the object deleted. The mouse handlers and every
// position it keeps are in network coordinates; the viewport maps them to the window, which
// may be zoomed and scrolled (the navigator). What it shows is one CanvasScene (Scene()), drawn
// by the exact painter at 100 % and by the screen canvas whenever window pixels are not
// network units. Draws with the drawing resources it is given, which must outlive it; without
// them it draws nothing.
class CVelunView : public CView {
public:
    explicit CVelunView(QWidget* parent = nullptr, DrawingResources* resources = nullptr);
    ~CVelunView() override;

    CVelunDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override;
    // The printed page as OnDraw prints it, drawn from a scene taken now, into buffers of
    // its own, so that the window draws meanwhile.
    std::optional<CPrintPage> PreparePrintPage(CPrintInfo* pInfo) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint) override;
    BOOL OnSetCursor() override;
    void OnTimer(UINT_PTR id) override;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    CPoint WindowToDocument(QPointF windowPoint) const override;
    CPoint DocumentToWindow(CPoint point) const override;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

    // Draws the whole view at once onto the window.
    void Redraw();
    // The packet on the route's source, the animation's timer running.
    void StartAnimation();
    void StopAnimation();

    void OnAddRouter();
    void OnAddLink();
    void OnRoute();
    void OnCancelMode();
    void OnDelete();
    void OnProperties();
    void OnHelpPanel();
    void OnEditUndo();
    void OnEditRedo();
    void OnRouterNames();
    void OnExportImage();
    // What-if failures: the selected router or link down or up again, everything up.
    void OnToggleDown();
    void OnBringAllUp();
    DrawingResources* Resources() const { return m_resources; }
    // What the view shows now, for a screen or a printing target; walks the route on show.
    CanvasScene Scene(bool printing);
    // Step mode ("Langkah Dijkstra") on or off.
    void OnStepMode();
    // Ends step mode, if on, with this status text (the idle text when empty).
    void EndStepMode(const QString& message, bool redraw);
    void OnLinkWeights();
    void OnLinkWeightNumbers();
    // Scrolling and zoom.
    CanvasNavigator& Navigator() { return *m_navigator; }
    // Step mode's steps, commands and panel; Stepper().Steps() is what the canvas shows.
    DijkstraStepper& Stepper() { return *m_stepper; }
    const DijkstraStepper& Stepper() const { return *m_stepper; }
    // The packet's pace and pause.
    PacketSpeed& Speed() { return *m_packetSpeed; }
    void SetStatusText(const QString& text);

    bool m_addRouterMode = false;
    bool m_addLinkMode = false;
    Router* m_linkStart = nullptr;
    Router* m_linkCandidate = nullptr;
    CPoint m_bandEnd;
    CPoint m_bandPrevEnd;
    NetworkObject* m_selected = nullptr;
    NetworkObject* m_hover = nullptr;
    CPoint m_hoverPos;
    bool m_routeMode = false;
    Router* m_routeFrom = nullptr;
    Router* m_routeTo = nullptr;
    bool m_helpVisible = false;
    CDC m_memDC;
    CBitmap m_memBitmap;
    int m_bufWidth = 0;
    int m_bufHeight = 0;
    // The back buffer holds something else than the window shows (the printing look).
    bool m_bufStale = false;
    CPoint m_packetPos;
    Router* m_hopFrom = nullptr;
    Router* m_hopTo = nullptr;
    int m_hopSteps = 0;
    // Whether the packet animation runs; the packet's position alone cannot tell, since a
    // packet may pass the origin.
    bool m_animating = false;
    // Number of the current drag in no mode: the moves of one drag are one step of the edit
    // history.
    int m_drag = 0;
    // Router names under the routers ("Nama Router"); the editor keeps it in its settings.
    bool m_showNames = false;
    // Step mode: the routing computation from one router, step by step (DijkstraStepper).
    bool m_stepMode = false;
    // What each link shows beside it ("Bobot Link"), kept in the settings; the canvas asks
    // LinkLabelText for the text.
    LinkLabelStyle m_linkLabels = LinkLabelStyle::None;
    // Network to window: zoom, scroll, screen density.
    Viewport m_viewport;
    // The routers and links that the last down or up toggle flipped, each named as
    // ObjectName names it (so that nothing points at an object deleted since), and how many
    // toggles there have been. Emptied by New and Open.
    std::vector<std::string> m_lastToggle;
    std::uint64_t m_toggles = 0;
    // The route on show before the last toggle that changed it, source first (ghosted beside
    // the route as it now runs); empty when there is none. Kept until the next route is
    // chosen or the route is dropped, and let go of with any router on it.
    std::vector<Router*> m_previousRoute;

protected:
    void changeEvent(QEvent* e) override;
    void OnUpdateAddRouter(CCmdUI* pCmdUI);
    void OnUpdateAddLink(CCmdUI* pCmdUI);
    void OnUpdateRoute(CCmdUI* pCmdUI);
    void OnUpdateHelpPanel(CCmdUI* pCmdUI);
    void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateRouterNames(CCmdUI* pCmdUI);
    void OnUpdateToggleDown(CCmdUI* pCmdUI);
    void OnUpdateToggleDownContext(CCmdUI* pCmdUI);
    void OnUpdateBringAllUp(CCmdUI* pCmdUI);
    void OnUpdateStepMode(CCmdUI* pCmdUI);
    void OnUpdateLinkWeights(CCmdUI* pCmdUI);
    void OnUpdateLinkWeightNumbers(CCmdUI* pCmdUI);

private:
    enum class Mode { AddRouter, AddLink, Route, Step };
    // Switches every mode but `kept` off, dropping what belongs to it; true when anything
    // dropped asks for a redraw.
    bool LeaveModesBut(Mode kept);
    bool DropLinkStart();
    bool DropRoute();
    bool DropSelection();
    // Ends a mode command: drops the selection and redraws when anything was dropped.
    void FinishModeChange(bool redraw);
    // Whether the router or link is in the document's network.
    bool InNetwork(const NetworkObject* object) const;
    // After an undo or redo: lets go of everything it took out of the network and redraws.
    void AfterHistoryStep();
    NetworkObject* ObjectAt(CPoint point) const;
    void SetStatusText(UINT stringId);
    // The summary of the route on show; without one, the label of the object under the
    // pointer, or the idle text.
    QString RestingStatusText();
    // Leaves step mode without a word; true when it was on.
    bool LeaveStepMode();
    // One step of the packet animation; false when the animation stopped.
    bool AdvancePacket();
    // Shows the back buffer on the window, wiping labels, the packet and the rubber band.
    void RestoreWindow(CDC& dc);
    void DrawLabel(CDC& dc, const std::string& label, CPoint at);
    void StartHop();
    // After a new or opened document, a route still on show belonged to the old network:
    // switches route mode off.
    void DropRouteOfOldNetwork();
    // Whether drawing for this target goes pixel by pixel, window pixels being network units:
    // 100 %, at any whole scroll offset.
    bool DrawsOneToOne(bool printing) const;
    // The network point at the window's pixel (0, 0) when drawing one to one.
    QPoint Origin() const;
    void DrawScaled(CDC* pDC, const CanvasScene& scene);
    void DrawPacket(CDC& dc);
    void MoveRubberBand();
    // What Putuskan/Sambungkan takes down or brings up: the selection, or in route mode the
    // object under the pointer.
    NetworkObject* DownTarget() const;
    // The status-bar summary of the route from `from` to `to` (empty when there is none),
    // found while the window stays drawn; nothing when the user gave it up with Esc.
    std::optional<QString> FindRoute(Router* from, Router* to);
    // Flips the down state of each object; when the route on show changes, keeps the route
    // it had and says both in the status bar.
    void ToggleDown(const std::vector<NetworkObject*>& objects);

    DrawingResources* m_resources;
    std::unique_ptr<ExactScenePainter> m_exact;
    std::unique_ptr<CanvasNavigator> m_navigator;
    std::unique_ptr<ScreenCanvas> m_screenCanvas;
    std::unique_ptr<DijkstraStepper> m_stepper;
    std::unique_ptr<PacketSpeed> m_packetSpeed;
};

// The packet animation's counter of ticks within a hop: one for the whole program.
int& AnimationHopStep();
