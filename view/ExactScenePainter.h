#pragma once

#include "view/CanvasScene.h"

#include <QPoint>
#include <QSize>

#include <string>

class CDC;
class DrawingResources;

// Draws a canvas scene pixel for pixel, one pixel to a network unit, with the drawing
// resources' pens and with the router masks and pictures combined by AND and XOR: the 100 %
// canvas and its 10x printing raster. `origin` is the network point drawn at the target's
// pixel (0, 0); at 100 % with the scroll bars at home it is (0, 0). Uses, and must not
// outlive, the resources.
class ExactScenePainter {
public:
    explicit ExactScenePainter(DrawingResources& resources) : m_resources(resources) {}

    // The scene's layers up to the routers' names and marks, bottom to top, into `buffer`
    // (`size` pixels; `compatible` is the context the router pictures are made for). The
    // packet and the hover label are not drawn: they go onto the window over the buffer.
    void Paint(CDC& buffer, CDC* compatible, const CanvasScene& scene, QPoint origin, QSize size);
    // One layer of the scene.
    void PaintLayer(CDC& dc, CDC* compatible, const CanvasScene& scene, SceneLayer layer,
                    QPoint origin, QSize size);

    // Straight onto the window: moves the rubber band from `from`-`previousEnd` to
    // `from`-`end` (drawn with NOTXOR, the old band disappears), the packet square around a
    // point, a label with its top-left corner at `corner` on yellow.
    void MoveBand(CDC& window, QPoint from, QPoint previousEnd, QPoint end, QPoint origin);
    void PaintPacket(CDC& window, QPoint centre, QPoint origin);
    void PaintLabel(CDC& window, const std::string& text, QPoint corner, QPoint origin);

private:
    DrawingResources& m_resources;
};
