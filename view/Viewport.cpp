/*
 * Converts between network, window and screen pixels, all by one rule: window = network * zoom -
 * scroll. ZoomAt and Fit set the zoom and then solve that rule for the scroll, rounded to whole
 * pixels. Nothing here holds the scroll within bounds; ScrollLimits only reports them, and the
 * caller applies them.
 */
#include "view/Viewport.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Must stay in ascending order: ZoomIn takes the first level above the zoom, ZoomOut searches from
// the other end.
constexpr std::array kZoomLevels = {0.05, 0.1,  0.15, 0.2, 0.25, 0.33, 0.5, 0.67, 0.75,
                                    1.0,  1.25, 1.5,  2.0, 3.0,  4.0,  5.0, 6.0,  8.0};

double Clamped(double zoom)
{
    return std::clamp(zoom, Viewport::kMinZoom, Viewport::kMaxZoom);
}

// Integer pixels within what an int holds.
int Whole(double value)
{
    // Converting a double outside int's range is undefined, and 1e9 also leaves room for the later
    // integer subtraction of a window size.
    return static_cast<int>(std::clamp(std::round(value), -1e9, 1e9));
}

} // namespace

void Viewport::SetDevicePixelRatio(qreal ratio)
{
    m_ratio = ratio > 0.0 ? ratio : 1.0;
}

void Viewport::ZoomAt(double zoom, QPointF anchor)
{
    // Taken with the old zoom, so it must precede the next line. From zoom 1 unscrolled to zoom 2
    // at anchor (100, 50), the point is (100, 50) and the new scroll (200 - 100, 100 - 50) = (100,
    // 50).
    const QPointF network = (anchor + QPointF(m_scroll)) / m_zoom;
    m_zoom = Clamped(zoom);
    const QPointF scroll = network * m_zoom - anchor;
    m_scroll = QPoint(Whole(scroll.x()), Whole(scroll.y()));
}

void Viewport::Fit(const QRect& area)
{
    if (area.isEmpty() || m_window.isEmpty())
        return;
    // A pixel to spare each side, for the rounding of the zoomed area's edges.
    m_zoom = Clamped(std::min((m_window.width() - 2.0) / area.width(),
                              (m_window.height() - 2.0) / area.height()));
    const QPointF centre = QRectF(area).center() * m_zoom;
    m_scroll = QPoint(Whole(centre.x() - m_window.width() / 2.0),
                      Whole(centre.y() - m_window.height() / 2.0));
}

double Viewport::ZoomIn(double zoom)
{
    for (double level : kZoomLevels) {
        // The small tolerance makes a zoom that equals a level but for rounding move on to the
        // next: 1.0 goes to 1.25, and 0.9 to 1.0.
        if (level > zoom * 1.0001)
            return level;
    }
    return kMaxZoom;
}

double Viewport::ZoomOut(double zoom)
{
    for (auto it = kZoomLevels.rbegin(); it != kZoomLevels.rend(); ++it) {
        if (*it < zoom * 0.9999)
            return *it;
    }
    return kMinZoom;
}

CPoint Viewport::ToNetwork(QPointF window) const
{
    // The centre of the window pixel the position lies in, taken to the network.
    const QPointF network = (window + QPointF(0.5, 0.5) + QPointF(m_scroll)) / m_zoom;
    // floor, not a plain cast, because a cast rounds towards zero and would put -0.5 in point 0
    // instead of -1.
    return CPoint(static_cast<int>(std::clamp(std::floor(network.x()), -2e9, 2e9)),
                  static_cast<int>(std::clamp(std::floor(network.y()), -2e9, 2e9)));
}

QPointF Viewport::ToWindow(CPoint network) const
{
    return NetworkToWindow().map(QPointF(network.x + 0.5, network.y + 0.5));
}

CPoint Viewport::ToWindowPixel(CPoint network) const
{
    const QPointF window = ToWindow(network);
    return CPoint(static_cast<int>(std::floor(window.x())),
                  static_cast<int>(std::floor(window.y())));
}

QTransform Viewport::NetworkToWindow() const
{
    return QTransform(m_zoom, 0.0, 0.0, m_zoom, -m_scroll.x(), -m_scroll.y());
}

QTransform Viewport::NetworkToDevice() const
{
    // Qt applies the left factor first, so the scroll offset is scaled by the ratio too.
    return NetworkToWindow() * QTransform::fromScale(m_ratio, m_ratio);
}

QRectF Viewport::VisibleNetwork() const
{
    // The zoom is held at kMinZoom or more, so the inverse exists.
    return NetworkToWindow().inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(m_window)));
}

QRect Viewport::ScrollLimits(const QRect& content) const
{
    const auto limits = [this](int from, int extent, int window) {
        const int low = Whole(std::floor(from * m_zoom));
        // Added as double so that a far position plus a large extent cannot overflow. At zoom 1 in
        // a 400 wide window, content 0..1000 gives offsets 0..600, while content 0..200 gives 0
        // and -200, which the next line puts in order.
        const int high = Whole(std::ceil((static_cast<double>(from) + extent) * m_zoom)) - window;
        return std::pair{std::min(low, high), std::max(low, high)};
    };
    const auto [left, right] = limits(content.x(), content.width(), m_window.width());
    const auto [top, bottom] = limits(content.y(), content.height(), m_window.height());
    // Read the limits back with left() and right(): QRect counts both corners as inside, so
    // width() is one more than their difference.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QSize Viewport::DevicePixels(QSize size, qreal ratio)
{
    // As the view sizes its window surface.
    return QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
}
