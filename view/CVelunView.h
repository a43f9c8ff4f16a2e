#pragma once

#include "framework/CView.h"
#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "view/Viewport.h"

#include <memory>
#include <vector>

class CanvasNavigator;
class CVelunDoc;
class Link;
class NetworkObject;
class Router;
class ScreenCanvas;

// The canvas: shows the document's network and holds every editing state that is not part of
// the document — the three modes (add router, add link, route), the selection, the object
// under the pointer, the route on show, the back buffer and the packet animation. It refers
// to routers and links of the document's network without owning them and lets go of them
// whenever the network is emptied or the object deleted. The mouse handlers and every
// position it keeps are in network coordinates; the viewport maps them to the window, which
// may be zoomed and scrolled (the navigator), and the screen canvas draws whenever window
// pixels are not network units.
class CVelunView : public CView {
public:
    explicit CVelunView(QWidget* parent = nullptr);
    ~CVelunView() override;

    CVelunDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint) override;
    BOOL OnSetCursor() override;
    void OnTimer(UINT_PTR id) override;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    CPoint WindowToDocument(QPointF windowPoint) const override;
    CPoint DocumentToWindow(CPoint point) const override;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

    // Draws the whole view at once onto the window.
    void Redraw();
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
    // Scrolling and zoom.
    CanvasNavigator& Navigator() { return *m_navigator; }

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
    // Network to window: zoom, scroll, screen density.
    Viewport m_viewport;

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

private:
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
    void SetStatusText(const QString& text);
    void SetStatusText(UINT stringId);
    // Shows the back buffer on the window, wiping labels, the packet and the rubber band.
    void RestoreWindow(CDC& dc);
    void DrawLabel(CDC& dc, const std::string& label, CPoint at);
    void StartHop();
    // The route on show as walked (marking the routers on it), empty when none is shown;
    // after a new or opened document it switches route mode off instead.
    std::vector<Router*> WalkShownRoute();
    // Whether drawing for this target goes pixel by pixel, window pixels being network units.
    bool DrawsOneToOne(bool printing) const;
    void DrawScaled(CDC* pDC, const std::vector<Router*>& route);
    void DrawPacket(CDC& dc);
    void MoveRubberBand();

    std::unique_ptr<CanvasNavigator> m_navigator;
    std::unique_ptr<ScreenCanvas> m_screenCanvas;
};

// The packet animation's counter of ticks within a hop: one for the whole program.
int& AnimationHopStep();
