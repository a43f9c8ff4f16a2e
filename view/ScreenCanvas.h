#pragma once

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "view/RouterSprites.h"
#include "view/StaticLayer.h"

#include <QRect>
#include <QString>

struct CanvasScene;
class Viewport;

// The canvas on screen whenever window pixels are not network units (zoomed, scrolled or on
// a high-density screen): a back buffer of the window's screen pixels drawn from the scene
// with the cached static layer, and what the window shows over it (hover label, packet,
// rubber band), drawn straight onto the window and remembered so that the window can be
// restored from the buffer where they were. Owns the buffer, the layer and the router
// sprites; draws onto windows it is given for one call.
class ScreenCanvas {
public:
    // Draws the scene for a window of `windowSize` pixels into the buffer and shows the buffer
    // on `target` (the window's surface, or any picture of the same screen pixels).
    void Draw(CDC& target, const CanvasScene& scene, const Viewport& viewport, QSize windowSize);

    // Shows the buffer again where the window has things drawn over it.
    void RestoreWindow(CDC& window);
    // Window coordinates: a label with its top-left corner at `corner` on yellow, the packet
    // as a white square with a black outline filling `square`, the rubber band between two
    // points (the previous band is removed first).
    void DrawLabel(CDC& window, const QString& text, QPointF corner);
    void DrawPacket(CDC& window, const QRectF& square);
    void DrawBand(CDC& window, QPointF from, QPointF to);

    RouterSprites& Sprites() { return m_sprites; }
    // Whether the last drawing had to draw the static layer again.
    bool RedrewStaticLayer() const { return m_redrewStatic; }
    // How many tiles of the static layer the last drawing drew again after routers moved; 0
    // when it drew the layer whole or not at all.
    int PatchedTiles() const { return m_static.PatchedTiles(); }

private:
    void Cover(const QRectF& windowArea);

    RouterSprites m_sprites;
    StaticLayer m_static;
    CBitmap m_buffer;
    CDC m_bufferDC;
    qreal m_ratio = 1.0;
    // Screen pixels of the window that show something other than the buffer.
    QRect m_covered;
    bool m_redrewStatic = false;
};
