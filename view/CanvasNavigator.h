#pragma once

#include "framework/CCmdTarget.h"

#include <QObject>
#include <QPointF>
#include <QRect>

#include <optional>

class CVelunView;
class QScrollBar;
class QTimer;
class Viewport;

// Moving about the canvas: scroll bars, shown when the network with a margin (unzoomed, and
// the window's own area at the origin) is larger than the window; the wheel (vertical, with
// Shift horizontal, with Ctrl zooming about the pointer); dragging with the middle button;
// scrolling by itself while a router or the rubber band is dragged to the window's edge; and
// the zoom commands, with the zoom level in the status bar. Changes the view's viewport and
// asks the view to redraw. Owned by the view, whose events it watches and on which it creates
// the scroll bars.
class CanvasNavigator : public QObject, public CCmdTarget {
public:
    CanvasNavigator(CVelunView& view, Viewport& viewport);
    ~CanvasNavigator() override;

    CanvasNavigator(const CanvasNavigator&) = delete;
    CanvasNavigator& operator=(const CanvasNavigator&) = delete;

    // Brings the scroll bars, the viewport's window size and the zoom pane in line with the
    // network and the window; the view calls it before it draws.
    void Update();

    // Zoom about a window position (the window's centre by default), then redraw.
    void ZoomTo(double zoom, std::optional<QPointF> anchor = std::nullopt);
    void ZoomIn();
    void ZoomOut();
    // 100 %, about the window's centre, scrolled no further than the network needs: with a
    // network inside the window that is the unscrolled canvas.
    void ActualSize();
    // The largest zoom that shows every router, centred.
    void FitNetwork();
    // To the home position, the network's origin at the window's top-left corner, without
    // redrawing (after New and Open).
    void ScrollHome();

    // The network area the canvas scrolls over.
    QRect Content() const;
    // The routers' pictures (and names when shown), empty for an empty network.
    QRect NetworkBounds() const;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    // The scroll bars moved: follow them.
    void OnScrolled();
    void ScrollBy(int dx, int dy);
    void ShowZoom();
    bool AutoScrollWanted() const;
    void AutoScrollStep();

    CVelunView& m_view;
    Viewport& m_viewport;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    QTimer* m_autoScroll;
    bool m_updating = false;
    int m_shownPercent = -1;
    int m_wheelZoom = 0;
    bool m_panning = false;
    QPointF m_panStart;
    QPoint m_panScroll;
    QPointF m_pointer;
};
