#pragma once

#include "view/CanvasScene.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <vector>

class Link;
class QImage;
class QPainter;
class Router;
class RouterSprites;

// Draws a canvas scene with Qt's painter at any scale: lines as vectors of the zoomed width,
// router pictures from sprites of the size needed. `toTarget` maps network positions
// (continuous units: a point's centre is (x + 0.5, y + 0.5)) to the painter's coordinates.
// On screens the pictures sit on whole pixels at their exact size and lines keep at least
// one pixel; elsewhere (printers, vector files) everything scales with the transform and the
// pictures are `pictureSize` pixels large images. Uses, and must not outlive, the sprites.
class CanvasPainter {
public:
    enum class Target { Screen, Scalable };

    CanvasPainter(RouterSprites& sprites, const QTransform& toTarget, Target target,
                  QSize pictureSize = QSize());

    // The scene's layers in order, bottom to top, over the network area `area`.
    void PaintAll(QPainter& painter, const CanvasScene& scene, const QRect& area);
    // One layer over the network area `area`. The highlighted link goes with the route,
    // under the links.
    void PaintLayer(QPainter& painter, const CanvasScene& scene, SceneLayer layer,
                    const QRect& area);

    // The parts, for drawing them into separate layers.
    void PaintUnder(QPainter& painter, const CanvasScene& scene);
    void PaintLinks(QPainter& painter, const std::vector<const Link*>& links);
    // With `marks`, each router in its look in the scene, else all in the normal look.
    void PaintRouters(QPainter& painter, const CanvasScene& scene,
                      const std::vector<const Router*>& routers, bool marks);
    void PaintNames(QPainter& painter, const CanvasScene& scene,
                    const std::vector<const Router*>& routers);
    // The routers the scene marks, over what is drawn.
    void PaintMarked(QPainter& painter, const CanvasScene& scene);

    // The network area whose routers and links may show in a target area.
    QRect NetworkArea(const QRectF& targetArea, const CanvasScene& scene) const;

    // Whether PaintLinks draws onto a picture of its own (no transform, no clip) pixel by
    // pixel, each link as a line of one pixel, rather than as antialiased vectors.
    bool LinksInPixels() const;
    // The colour of a link's pixels when drawn pixel by pixel.
    static QRgb LinkPixel() { return qRgb(0, 0, 0); }
    // The width of a link's line on the target.
    qreal LinkWidth() const { return Width(1.0, 1.0); }
    // A network point on the target.
    QPointF Map(QPointF networkPoint) const { return m_toTarget.map(networkPoint); }

private:
    QPointF Centre(const Router* router) const;
    qreal Width(double units, double minimum) const;
    void PaintRouter(QPainter& painter, const CanvasScene& scene, const Router* router,
                     RouterLook look);
    // A text in network units with its top-left corner at `corner`, on `background`.
    void PaintText(QPainter& painter, const QString& text, QPoint corner, const QColor& background,
                   const QColor& colour = QColor(0, 0, 0));
    // A text mark that keeps its size on the target, centred on its network point.
    void PaintScreenText(QPainter& painter, const TextMark& mark);

    RouterSprites& m_sprites;
    QTransform m_toTarget;
    Target m_target;
    QSize m_pictureSize;
    qreal m_scale;
};
