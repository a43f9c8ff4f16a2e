#pragma once

#include "framework/gdi/GdiTypes.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

// The mapping between the network's coordinates and the canvas window: the zoom (window
// pixels per network unit), the scroll offset (the zoomed position shown at the window's
// top-left corner) and the screen's device pixel ratio (screen pixels per window pixel).
// A network point (x, y) stands for the unit square [x, x + 1) x [y, y + 1); at zoom 1 without
// scrolling it is the window pixel (x, y). A plain value: the canvas keeps one and asks it for
// every conversion between network, window and screen pixels.
class Viewport {
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 8.0;

    double Zoom() const { return m_zoom; }
    QPoint Scroll() const { return m_scroll; }
    qreal DevicePixelRatio() const { return m_ratio; }
    // The part of the window that shows the network (scroll bars left out).
    QSize WindowSize() const { return m_window; }

    void SetScroll(QPoint scroll) { m_scroll = scroll; }
    void SetDevicePixelRatio(qreal ratio);
    void SetWindowSize(QSize size) { m_window = size; }
    // Sets the zoom, held within kMinZoom..kMaxZoom, keeping the network point under `anchor`
    // (a window position) where it is.
    void ZoomAt(double zoom, QPointF anchor);
    // The largest zoom within the limits that shows `area` whole, with `area` centred.
    void Fit(const QRect& area);

    // The zoom levels the zoom commands step through, and the next one up or down.
    static double ZoomIn(double zoom);
    static double ZoomOut(double zoom);

    // Zoom 1 and no scrolling: window pixels are network units.
    bool IsUnscaled() const { return m_zoom == 1.0 && m_scroll.isNull(); }
    // Also one screen pixel to a window pixel: every pixel is a network unit.
    bool IsOneToOne() const { return IsUnscaled() && m_ratio == 1.0; }

    // The network point under a window position.
    CPoint ToNetwork(QPointF window) const;
    // The window pixel that holds the centre of a network point, and the exact position of
    // that centre in the window.
    CPoint ToWindowPixel(CPoint network) const;
    QPointF ToWindow(CPoint network) const;
    // Network positions (units, continuous: a point's centre is (x + 0.5, y + 0.5)) to window
    // positions, and to screen pixels of the window.
    QTransform NetworkToWindow() const;
    QTransform NetworkToDevice() const;
    // The network area the window shows.
    QRectF VisibleNetwork() const;

    // The scroll offsets from which the window shows only `content` (network units) when it
    // is larger than the window, or from which it shows all of it when it is smaller: the
    // lowest and highest offset in each direction, as a rectangle's corners.
    QRect ScrollLimits(const QRect& content) const;

    // Screen pixels that cover `size` window pixels; the view's window surface has this size.
    static QSize DevicePixels(QSize size, qreal ratio);

private:
    double m_zoom = 1.0;
    QPoint m_scroll;
    qreal m_ratio = 1.0;
    QSize m_window;
};
