/*
 * Moves the window over the network by changing the viewport it shares with the view, then asking
 * the view to redraw. Update is the centre of it: from the content, the zoom and the view's size
 * it works out which scroll bars are needed, what window area they leave, and their ranges and
 * positions. The zoom commands run it first, because they need that window size. Wheel,
 * middle-button and move events arrive through an event filter on the view, ahead of the view's
 * own handlers. A timer repeats the scrolling while a drag rests near an edge.
 */
#include "view/CanvasNavigator.h"

#include "document/CVelunDoc.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"
#include "view/CVelunView.h"
#include "view/CanvasScene.h"
#include "view/DrawingResources.h"
#include "view/RouterNames.h"
#include "view/Viewport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Room beyond the outermost router where the network reaches past the window's own area,
// and around the network when it is fitted into the window.
constexpr int kMargin = 20;
// Window pixels per wheel step of 120 (one notch).
constexpr int kWheelStep = 60;
// Distance from the window's edge within which a drag scrolls, and the fastest step.
constexpr int kEdge = 16;
constexpr int kFastestStep = 40;
// In milliseconds, so 25 steps a second and, at the fastest step, about 1000 pixels a second.
constexpr int kAutoScrollPeriod = 40;

// How far to scroll towards an edge that `position` is near (within 0..extent).
int EdgeStep(double position, int extent)
{
    // Two pixels plus one for every two pixels of depth into the edge zone: a pointer at position
    // 0 is 16 deep and scrolls by 10. Only a pointer outside the window gets faster than that,
    // reaching the limit of 40 at a depth of 76.
    const auto step = [](double depth) {
        return std::min(kFastestStep, 2 + static_cast<int>(depth) / 2);
    };
    // Where the window is so small that both edge zones overlap, the left or top one wins.
    if (position < kEdge)
        return -step(kEdge - position);
    if (position >= extent - kEdge)
        return step(position - (extent - kEdge));
    return 0;
}

} // namespace

// The bars are children of the view and the timer is a child of this object, so Qt deletes them
// with their parents and the destructor only has to take the event filter off.
CanvasNavigator::CanvasNavigator(CVelunView& view, Viewport& viewport)
    : m_view(view), m_viewport(viewport), m_horizontal(new QScrollBar(Qt::Horizontal, &view)),
      m_vertical(new QScrollBar(Qt::Vertical, &view)), m_autoScroll(new QTimer(this))
{
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        bar->hide();
        bar->setSingleStep(20);
        // A child widget without a cursor of its own shows its parent's, so the bars would
        // otherwise take on the canvas's mode cursors.
        bar->setCursor(Qt::ArrowCursor);
        // The signal comes for changes made in code as well as by the user; OnScrolled tells them
        // apart by m_updating.
        connect(bar, &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
    }
    m_autoScroll->setInterval(kAutoScrollPeriod);
    connect(m_autoScroll, &QTimer::timeout, this, [this] { AutoScrollStep(); });
    view.installEventFilter(this);
}

CanvasNavigator::~CanvasNavigator()
{
    m_view.removeEventFilter(this);
}

QRect CanvasNavigator::NetworkBounds() const
{
    // Without a document the rectangle is empty, which Content answers with the plain window area
    // and FitNetwork with 100 %.
    const CVelunDoc* doc = m_view.GetDocument();
    if (doc == nullptr)
        return QRect();
    return NetworkPictureBounds(doc->m_network, m_view.Resources(), m_view.m_showNames);
}

QRect CanvasNavigator::Content() const
{
    // The view's whole size, not reduced by scroll bars, so that the content does not depend on
    // which bars are showing.
    const QRect window(QPoint(0, 0), m_view.size());
    const QRect network = NetworkBounds();
    if (network.isEmpty())
        return window;
    if (m_viewport.Zoom() != 1.0)
        return network.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // Unzoomed, the window's own area at the origin always belongs to it, and the margin
    // only where the network reaches past that area: a network inside the window scrolls
    // nowhere, and the unscrolled window can always be reached again.
    QRect content = window | network;
    // With a window 800 wide and a network from x = 100 to x = 900, only the right side passes the
    // window's area: the content runs from 0 to 920.
    content.adjust(network.left() < window.left() ? -kMargin : 0,
                   network.top() < window.top() ? -kMargin : 0,
                   network.right() > window.right() ? kMargin : 0,
                   network.bottom() > window.bottom() ? kMargin : 0);
    return content;
}

void CanvasNavigator::Update()
{
    const QRect content = Content();
    const QSize size = m_view.size();
    const int extent = m_view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double zoom = m_viewport.Zoom();
    // Both ends are rounded outwards to whole pixels. Content from -5 to 95 at zoom 0.5 runs from
    // -2.5 to 47.5, which takes the pixels from -3 to 48, so 51 of them.
    const double contentWidth =
        std::ceil((content.x() + content.width()) * zoom) - std::floor(content.x() * zoom);
    const double contentHeight =
        std::ceil((content.y() + content.height()) * zoom) - std::floor(content.y() * zoom);
    bool horizontal = contentWidth > size.width();
    bool vertical = contentHeight > size.height();
    // One bar takes room from the other direction and may make the second bar necessary. In a view
    // of 800 x 600 with bars 16 thick, content of 810 x 590 needs the horizontal bar, which leaves
    // a height of 584, so the vertical one comes too.
    vertical = vertical || (horizontal && contentHeight > size.height() - extent);
    horizontal = horizontal || (vertical && contentWidth > size.width() - extent);
    const QSize client(size.width() - (vertical ? extent : 0),
                       size.height() - (horizontal ? extent : 0));
    // Never below one pixel each way, even when the bars take up the whole view.
    m_viewport.SetWindowSize(client.expandedTo(QSize(1, 1)));
    m_viewport.SetDevicePixelRatio(m_view.devicePixelRatioF());

    // The bars reach over the content and wherever the window is now.
    const QRect limits = m_viewport.ScrollLimits(content);
    const QPoint scroll = m_viewport.Scroll();
    // setRange and setValue emit valueChanged. Without this flag OnScrolled would put a
    // half-updated position into the viewport and redraw in the middle of this function.
    m_updating = true;
    m_horizontal->setRange(std::min(limits.left(), scroll.x()),
                           std::max(limits.right(), scroll.x()));
    m_vertical->setRange(std::min(limits.top(), scroll.y()),
                         std::max(limits.bottom(), scroll.y()));
    m_horizontal->setPageStep(client.width());
    m_vertical->setPageStep(client.height());
    // The values come after the ranges, because a scroll bar clamps its value to the range it has
    // at that moment.
    m_horizontal->setValue(scroll.x());
    m_vertical->setValue(scroll.y());
    // Each bar stops where the client area ends, which leaves the corner free when both are shown.
    m_horizontal->setGeometry(0, size.height() - extent, client.width(), extent);
    m_vertical->setGeometry(size.width() - extent, 0, extent, client.height());
    m_horizontal->setVisible(horizontal);
    m_vertical->setVisible(vertical);
    m_updating = false;
    ShowZoom();
}

void CanvasNavigator::OnScrolled()
{
    if (m_updating)
        return;
    m_viewport.SetScroll(QPoint(m_horizontal->value(), m_vertical->value()));
    m_view.Redraw();
}

void CanvasNavigator::ScrollBy(int dx, int dy)
{
    // Only along a direction that has something to scroll to.
    m_updating = true;
    // The flag is still set here, so a diagonal move changes both bars but leads to a single
    // redraw below.
    if (dx != 0 && m_horizontal->isVisible())
        m_horizontal->setValue(m_horizontal->value() + dx);
    if (dy != 0 && m_vertical->isVisible())
        m_vertical->setValue(m_vertical->value() + dy);
    m_updating = false;
    // The position is read back from the bars, which have clamped it to their ranges. At the end
    // of a range nothing has changed and nothing is redrawn.
    const QPoint scroll(m_horizontal->value(), m_vertical->value());
    if (scroll != m_viewport.Scroll()) {
        m_viewport.SetScroll(scroll);
        m_view.Redraw();
    }
}

void CanvasNavigator::ShowZoom()
{
    const int percent = static_cast<int>(std::lround(m_viewport.Zoom() * 100.0));
    // The pane is written only when the rounded percentage changes, as Update runs often.
    if (percent == m_shownPercent)
        return;
    auto* frame = dynamic_cast<CFrameWnd*>(m_view.window());
    auto* bar = frame != nullptr
                    ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR))
                    : nullptr;
    if (bar == nullptr || bar->CommandToIndex(ID_INDICATOR_ZOOM) < 0)
        return;
    bar->SetPaneText(bar->CommandToIndex(ID_INDICATOR_ZOOM),
                     QCoreApplication::translate("CanvasNavigator", "%1 %").arg(percent));
    // Remembered only once the text is in the pane: while there is no frame or status bar to write
    // to, each later Update tries again.
    m_shownPercent = percent;
}

void CanvasNavigator::ZoomTo(double zoom, std::optional<QPointF> anchor)
{
    // Brings the window size up to date before the default anchor, its centre, is worked out from
    // it.
    Update();
    const QSize window = m_viewport.WindowSize();
    m_viewport.ZoomAt(zoom, anchor.value_or(QPointF(window.width() / 2.0, window.height() / 2.0)));
    m_view.Redraw();
}

void CanvasNavigator::ZoomIn()
{
    ZoomTo(Viewport::ZoomIn(m_viewport.Zoom()));
}

void CanvasNavigator::ZoomOut()
{
    ZoomTo(Viewport::ZoomOut(m_viewport.Zoom()));
}

void CanvasNavigator::ActualSize()
{
    Update();
    const QSize window = m_viewport.WindowSize();
    m_viewport.ZoomAt(1.0, QPointF(window.width() / 2.0, window.height() / 2.0));
    // Strictly within the content, which for a network inside the window is no scroll at all.
    for (int pass = 0; pass < 2; ++pass) {
        Update();
        const QRect limits = m_viewport.ScrollLimits(Content());
        const QPoint scroll = m_viewport.Scroll();
        m_viewport.SetScroll(QPoint(std::clamp(scroll.x(), limits.left(), limits.right()),
                                    std::clamp(scroll.y(), limits.top(), limits.bottom())));
    }
    m_view.Redraw();
}

void CanvasNavigator::FitNetwork()
{
    const QRect network = NetworkBounds();
    if (network.isEmpty()) {
        ActualSize();
        return;
    }
    // Fitting may bring scroll bars that narrow the window: fit again into what is left.
    for (int pass = 0; pass < 3; ++pass) {
        Update();
        // Done once a fit leaves the window size as it was. The limit of three passes ends the
        // loop even if a bar keeps coming and going.
        const QSize before = m_viewport.WindowSize();
        m_viewport.Fit(network.adjusted(-kMargin, -kMargin, kMargin, kMargin));
        Update();
        if (m_viewport.WindowSize() == before)
            break;
    }
    m_view.Redraw();
}

void CanvasNavigator::ScrollHome()
{
    // The network's origin at the window's top-left corner, whatever the network holds: at
    // 100 % a click at a window pixel is that network point. What lies beyond is scrolled to.
    m_viewport.SetScroll(QPoint(0, 0));
}

void CanvasNavigator::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_viewport.Zoom() < Viewport::kMaxZoom);
}

void CanvasNavigator::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_viewport.Zoom() > Viewport::kMinZoom);
}

bool CanvasNavigator::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using N = CanvasNavigator;
    static constexpr std::array<CommandEntry<N>, 4> kCommands{{
        {ID_ZOOM_IN, ID_ZOOM_IN, &N::ZoomIn, &N::OnUpdateZoomIn},
        {ID_ZOOM_OUT, ID_ZOOM_OUT, &N::ZoomOut, &N::OnUpdateZoomOut},
        {ID_ZOOM_ACTUAL, ID_ZOOM_ACTUAL, &N::ActualSize},
        {ID_ZOOM_FIT, ID_ZOOM_FIT, &N::FitNetwork},
    }};
    return DispatchCommand<N>(this, kCommands, id, pUpdate);
}

bool CanvasNavigator::AutoScrollWanted() const
{
    // A router drag is recognised by the mouse capture together with a selected router. The rubber
    // band needs no capture, only a chosen first router in add-link mode.
    const bool draggingRouter = CWnd::GetCapture() == &m_view && m_view.m_selected != nullptr &&
                                m_view.m_selected->GetKind() == "Router";
    const bool stretchingBand = m_view.m_addLinkMode && m_view.m_linkStart != nullptr;
    return draggingRouter || stretchingBand;
}

void CanvasNavigator::AutoScrollStep()
{
    const QSize window = m_viewport.WindowSize();
    const int dx = EdgeStep(m_pointer.x(), window.width());
    const int dy = EdgeStep(m_pointer.y(), window.height());
    // A dialog or menu has the mouse now: the canvas waits for it.
    const bool elsewhere = QApplication::activeModalWidget() != nullptr ||
                           QApplication::activePopupWidget() != nullptr;
    if (elsewhere || !AutoScrollWanted() || (dx == 0 && dy == 0)) {
        // The next mouse move near an edge starts the timer again, in eventFilter.
        m_autoScroll->stop();
        return;
    }
    const QPoint before = m_viewport.Scroll();
    ScrollBy(dx, dy);
    // At the end of the range the timer runs on, but the view is not sent a move that changes
    // nothing.
    if (m_viewport.Scroll() == before)
        return;
    // What is under the pointer moved: the drag or the band follows as if the mouse had moved.
    const UINT flags = QGuiApplication::mouseButtons() & Qt::LeftButton ? MK_LBUTTON : 0;
    m_view.OnMouseMove(flags, m_viewport.ToNetwork(m_pointer));
}

bool CanvasNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_view)
        return false;
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Angles add up across events, so that fine-grained wheels work too: three events of
            // 40 make one zoom step. An event of 300 makes two steps and leaves 60 for the next
            // one. The zoom is read afresh in each round, since ZoomTo has changed it.
            m_wheelZoom += angle.y() != 0 ? angle.y() : angle.x();
            while (std::abs(m_wheelZoom) >= 120) {
                const double zoom = m_wheelZoom > 0 ? Viewport::ZoomIn(m_viewport.Zoom())
                                                    : Viewport::ZoomOut(m_viewport.Zoom());
                m_wheelZoom -= m_wheelZoom > 0 ? 120 : -120;
                ZoomTo(zoom, wheel->position());
            }
            return true;
        }
        const QPoint pixels = wheel->pixelDelta();
        // Devices that report pixels are followed exactly; otherwise one notch of 120 becomes 60
        // pixels.
        QPoint delta = !pixels.isNull() ? pixels : angle * kWheelStep / 120;
        if (wheel->modifiers() & Qt::ShiftModifier)
            delta = QPoint(delta.y() != 0 ? delta.y() : delta.x(), 0);
        // Negated because a positive delta moves the content down or right, which means a smaller
        // scroll position.
        ScrollBy(-delta.x(), -delta.y());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons pass through to the view's own mouse handlers.
        if (mouse->button() != Qt::MiddleButton)
            return false;
        m_panning = true;
        m_panStart = mouse->position();
        m_panScroll = m_viewport.Scroll();
        m_view.setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a pan begun here is ended here.
        if (mouse->button() != Qt::MiddleButton || !m_panning)
            return false;
        m_panning = false;
        m_view.UpdateCursor();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Kept for AutoScrollStep, which has no event of its own, and therefore recorded before
        // the panning branch returns.
        m_pointer = mouse->position();
        if (m_panning) {
            // Measured from where the pan began, not from the last event, so rounding and clamping
            // do not add up. A pointer that went from 100 to 70 puts the scroll 30 beyond its
            // start, and going back to 100 restores it.
            const QPointF moved = m_panStart - mouse->position();
            const QPoint target = m_panScroll + moved.toPoint();
            ScrollBy(target.x() - m_viewport.Scroll().x(), target.y() - m_viewport.Scroll().y());
            return true;
        }
        const QSize window = m_viewport.WindowSize();
        // This only starts the timer; AutoScrollStep decides when it stops. The event is passed
        // on, so the view handles the move as well.
        if (AutoScrollWanted() && (EdgeStep(m_pointer.x(), window.width()) != 0 ||
                                   EdgeStep(m_pointer.y(), window.height()) != 0)) {
            if (!m_autoScroll->isActive())
                m_autoScroll->start();
        }
        return false;
    }
    default:
        return false;
    }
}
