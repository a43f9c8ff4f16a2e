/*
 * Draws a CanvasScene with a QPainter, one layer after another, for a screen or another target.
 * Every network position goes through one transform given at construction, and line widths go
 * through Width, which keeps thin lines visible on a screen. PaintAll walks the layers in order
 * and PaintLayer draws one of them, handing routes, links, routers, names and texts to the helpers
 * below. Drawing that changes pens, hints or the transform is enclosed in save and restore, so
 * layers can be drawn singly without affecting one another. Links, routers and names are limited
 * to those near the area asked for.
 */
#include "view/CanvasPainter.h"

#include "framework/gdi/Raster.h"
#include "model/Network.h"
#include "model/WorkControl.h"
#include "view/RouterNames.h"
#include "view/RouterSprites.h"
#include "view/VisibleObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kRouteColour(0, 255, 0);

} // namespace

// The determinant is the factor by which areas grow, so its root is the factor for lengths:
// doubling both directions gives 4, hence a scale of 2. The absolute value keeps this right for a
// mirroring transform.
CanvasPainter::CanvasPainter(RouterSprites& sprites, const QTransform& toTarget, Target target,
                             QSize pictureSize)
    : m_sprites(sprites), m_toTarget(toTarget), m_target(target), m_pictureSize(pictureSize),
      m_scale(std::sqrt(std::abs(toTarget.determinant())))
{
}

// Network coordinates name whole pixels, so the middle of point (10, 20) is (10.5, 20.5), which a
// scale of 2 maps to (21, 41).
QPointF CanvasPainter::Centre(const Router* router) const
{
    return m_toTarget.map(QPointF(router->m_x + 0.5, router->m_y + 0.5));
}

// One unit at half scale would be 0.5 pixels wide; with a minimum of 1 a screen gets 1.0, while
// other targets keep the true 0.5.
qreal CanvasPainter::Width(double units, double minimum) const
{
    const qreal width = units * m_scale;
    return m_target == Target::Screen ? std::max(width, minimum) : width;
}

// The transform must be invertible, as the area is mapped back to network units and rounded
// outwards.
QRect CanvasPainter::NetworkArea(const QRectF& targetArea, const CanvasScene& scene) const
{
    const QRectF area = m_toTarget.inverted().mapRect(targetArea);
    // Routers whose picture, and name, reach into the area.
    const int reachX = std::max(scene.routerSize.width(), scene.names ? RouterNameReach() : 0);
    // Names stand under the routers, so the vertical reach is doubled when they are shown: with
    // routers 40 high it is 80.
    const int reachY = scene.routerSize.height() * (scene.names ? 2 : 1);
    return area.toAlignedRect().adjusted(-reachX, -reachY, reachX, reachY);
}

void CanvasPainter::PaintAll(QPainter& painter, const CanvasScene& scene, const QRect& area)
{
    // Later layers cover earlier ones, so the order of kSceneLayers is the stacking order.
    for (const SceneLayer layer : kSceneLayers) {
        // A picture drawn as work beside the window stops when given up.
        StopIfCancelled();
        PaintLayer(painter, scene, layer, area);
    }
}

void CanvasPainter::PaintLayer(QPainter& painter, const CanvasScene& scene, SceneLayer layer,
                               const QRect& area)
{
    // An object is picked a router's size beyond the area too, since a picture can reach in from a
    // position outside it.
    const QRect reach = area.adjusted(-scene.routerSize.width(), -scene.routerSize.height(),
                                      scene.routerSize.width(), scene.routerSize.height());
    const auto line = [&](const Router* a, const Router* b) {
        return QLineF(Centre(a), Centre(b));
    };
    switch (layer) {
    case SceneLayer::Background:
        painter.fillRect(m_toTarget.mapRect(QRectF(area)), Qt::white);
        return;
    case SceneLayer::Band: {
        if (!scene.band)
            return;
        QPen pen(QColor(0, 0, 255), Width(1.0, 1.0));
        pen.setStyle(Qt::DotLine);
        painter.save();
        painter.setPen(pen);
        // The same half-unit shift as in Centre, so the band meets the middle of a router's point.
        painter.drawLine(m_toTarget.map(QPointF(scene.band->first) + QPointF(0.5, 0.5)),
                         m_toTarget.map(QPointF(scene.band->second) + QPointF(0.5, 0.5)));
        painter.restore();
        return;
    }
    case SceneLayer::PreviousRoute: {
        if (scene.previousRoute.empty())
            return;
        std::vector<QLineF> lines;
        // Comparing i + 1 with the size, instead of subtracting 1 from an unsigned size, keeps
        // short routes from wrapping round.
        for (std::size_t i = 0; i + 1 < scene.previousRoute.size(); ++i)
            lines.push_back(line(scene.previousRoute[i], scene.previousRoute[i + 1]));
        const qreal width = Width(kPreviousRouteWidth, 3.0);
        QPen pen(kPreviousRouteColour, width, Qt::SolidLine, Qt::FlatCap);
        // Dashes of 8 units with 5 between, as at 100 %; the pattern counts in pen widths.
        pen.setDashPattern({8.0 * m_scale / width, 5.0 * m_scale / width});
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        painter.restore();
        return;
    }
    case SceneLayer::Route:
        PaintUnder(painter, scene);
        return;
    case SceneLayer::Links:
        if (scene.network != nullptr)
            PaintLinks(painter, scene.LinksUp(LinksIn(*scene.network, reach)));
        return;
    case SceneLayer::DownLinks: {
        if (scene.downLinks.empty())
            return;
        std::vector<QLineF> lines;
        std::vector<QLineF> crosses;
        // The crosses shrink and grow with the zoom; only their pen, below, has a minimum width on
        // a screen.
        const qreal half = kDownCrossHalf * m_scale;
        for (const Link* link : scene.downLinks) {
            const QLineF drawn = line(link->m_routerA, link->m_routerB);
            lines.push_back(drawn);
            const QPointF middle = drawn.center();
            crosses.emplace_back(middle + QPointF(-half, -half), middle + QPointF(half, half));
            crosses.emplace_back(middle + QPointF(-half, half), middle + QPointF(half, -half));
        }
        // Dividing by the pen width keeps the dashes at their length in units even where the
        // minimum widens the pen. At scale 2 the pen is 2 wide and a dash is 4 pen widths, or 8
        // pixels; at scale 0.5 on a screen the pen is 1 wide and a dash is 2 pixels. Both are 4
        // units.
        const qreal width = Width(1.0, 1.0);
        QPen pen(kDownLinkColour, width, Qt::SolidLine, Qt::FlatCap);
        // Dashes of 4 units with 3 between.
        pen.setDashPattern({4.0 * m_scale / width, 3.0 * m_scale / width});
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        painter.setPen(QPen(kDownMarkColour, Width(2.0, 2.0), Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(crosses.data(), static_cast<int>(crosses.size()));
        painter.restore();
        return;
    }
    case SceneLayer::LinkMarks:
        // Marks differ in colour, width and style, so each is drawn with its own pen instead of in
        // one batch.
        for (const LinkMark& mark : scene.marks.links) {
            QPen pen(mark.colour, Width(mark.width, 1.0), Qt::SolidLine, Qt::FlatCap);
            if (mark.dotted)
                pen.setStyle(Qt::DotLine);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(pen);
            painter.drawLine(line(mark.link->m_routerA, mark.link->m_routerB));
            painter.restore();
        }
        return;
    case SceneLayer::Routers:
        if (scene.network != nullptr)
            PaintRouters(painter, scene, RoutersIn(*scene.network, reach), true);
        return;
    case SceneLayer::DownRouters:
        for (const Router* router : scene.downRouters) {
            const QRectF box = m_toTarget.mapRect(QRectF(
                QPointF(router->m_x - scene.routerHalf.x(), router->m_y - scene.routerHalf.y()),
                QSizeF(scene.routerSize)));
            painter.save();
            // A partly transparent white veil fades the router's picture without hiding it, and
            // the cross is then drawn over it from corner to corner.
            painter.fillRect(box, QColor(255, 255, 255, 150));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(kDownMarkColour, Width(2.0, 2.0), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.topRight());
            painter.restore();
        }
        return;
    case SceneLayer::RouterMarks:
        for (const RouterMark& mark : scene.marks.routers) {
            const QRectF box =
                m_toTarget.mapRect(QRectF(QPointF(mark.router->m_x - scene.routerHalf.x(),
                                                  mark.router->m_y - scene.routerHalf.y()),
                                          QSizeF(scene.routerSize)));
            // Lines and gaps keep their widths on a screen zoomed out, so that the ring's shape
            // still reads.
            const double w = std::max(mark.width, 1);
            const qreal pen = Width(w, w);
            const int rings = mark.style == RingStyle::Double ? 2 : 1;
            painter.save();
            painter.setBrush(Qt::NoBrush);
            for (int ring = 0; ring < rings; ++ring) {
                // The line's middle lies half its width outside the box (and a gap further).
                const qreal out = pen / 2.0 + ring * 2.0 * pen;
                // This pen hides the `line` lambda of the outer scope inside the loop.
                QPen line(mark.colour, pen);
                if (mark.style == RingStyle::Dashed) {
                    // Flat caps, because square ones would lengthen each dash into the gaps. The
                    // pattern counts in pen widths: for w = 2 it is 3 and 2, which makes 6 and 4
                    // units.
                    line.setCapStyle(Qt::FlatCap);
                    line.setDashPattern({6.0 / w, 4.0 / w});
                }
                painter.setPen(line);
                painter.drawRect(box.adjusted(-out, -out, out, out));
            }
            painter.restore();
        }
        return;
    case SceneLayer::Names:
        if (scene.names && scene.network != nullptr)
            PaintNames(painter, scene, RoutersIn(*scene.network, reach));
        return;
    case SceneLayer::TextMarks:
        for (const TextMark& mark : scene.marks.texts) {
            // Screen-sized texts keep one size at every zoom, while the others grow and shrink
            // with the network.
            if (mark.screenSized)
                PaintScreenText(painter, mark);
            else
                PaintText(painter, mark.text, mark.at, mark.background, mark.colour);
        }
        return;
    case SceneLayer::Packet:
        if (scene.packet) {
            // Ten units square with the packet's position in the middle; the white filling hides
            // the line it travels on.
            const QRectF square =
                m_toTarget.mapRect(QRectF(scene.packet->x() - 5, scene.packet->y() - 5, 10, 10));
            painter.save();
            painter.fillRect(square, Qt::white);
            painter.setPen(QPen(Qt::black, Width(1.0, 1.0)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(square);
            painter.restore();
        }
        return;
    case SceneLayer::Hover:
        // The label's bytes are read as Latin-1, one character each, with the length passed along.
        // The offset of 10 units each way keeps the label's corner clear of the point it belongs
        // to.
        if (scene.hover)
            PaintText(painter,
                      QString::fromLatin1(scene.hover->second.data(),
                                          static_cast<qsizetype>(scene.hover->second.size())),
                      scene.hover->first + QPoint(10, 10), QColor(255, 255, 0));
        return;
    }
}

void CanvasPainter::PaintScreenText(QPainter& painter, const TextMark& mark)
{
    // In the painter's own units, centred on the mapped point: the same size at every zoom.
    const QPointF centre = m_toTarget.map(QPointF(mark.at) + QPointF(0.5, 0.5));
    // Measured for the painter's own device, so that the box fits the text at that device's
    // resolution.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF size(metrics.horizontalAdvance(mark.text), metrics.height());
    const QRectF box(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    painter.save();
    painter.fillRect(box, mark.background);
    painter.setPen(mark.colour);
    // drawText takes the baseline, not the top, hence the ascent.
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), mark.text);
    painter.restore();
}

void CanvasPainter::PaintText(QPainter& painter, const QString& text, QPoint corner,
                              const QColor& background, const QColor& colour)
{
    painter.save();
    // Combined with the transform the painter already has, not put in its place. From here to
    // restore, coordinates and the font size are in network units, so the text scales with the
    // picture.
    painter.setWorldTransform(m_toTarget, true);
    const QFontMetricsF metrics(painter.font());
    const QRectF box(QPointF(corner), QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, background);
    painter.setPen(colour);
    painter.drawText(QPointF(corner.x(), corner.y() + metrics.ascent()), text);
    painter.restore();
}

// Collects the route's hops and the highlighted link into one batch with the same pen. Four
// routers give three lines; a route of one router or none gives none, and with no highlighted link
// either the painter is left untouched.
void CanvasPainter::PaintUnder(QPainter& painter, const CanvasScene& scene)
{
    std::vector<QLineF> lines;
    for (std::size_t i = 0; i + 1 < scene.route.size(); ++i)
        lines.emplace_back(Centre(scene.route[i]), Centre(scene.route[i + 1]));
    if (scene.highlightedLink != nullptr)
        lines.emplace_back(Centre(scene.highlightedLink->m_routerA),
                           Centre(scene.highlightedLink->m_routerB));
    if (lines.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kRouteColour, Width(2.0, 2.0), Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

// True on a screen at a scale of 1 or less, where the minimum makes links exactly one pixel wide.
bool CanvasPainter::LinksInPixels() const
{
    return m_target == Target::Screen && Width(1.0, 1.0) <= 1.0;
}

void CanvasPainter::PaintLinks(QPainter& painter, const std::vector<const Link*>& links)
{
    if (links.empty())
        return;
    const qreal width = Width(1.0, 1.0);
    if (LinksInPixels()) {
        // Lines of one screen pixel are sharpest drawn pixel by pixel, as the unscaled canvas
        // draws them, and that is many times faster on a picture.
        QPaintDevice* device = painter.device();
        // The direct way writes into the image behind the painter's back, so a transform or clip
        // set on the painter would be ignored; with either, the painter draws the lines itself.
        // The device type must be checked before the cast to QImage.
        if (device != nullptr && device->devType() == QInternal::Image &&
            painter.worldTransform().isIdentity() && !painter.hasClipping()) {
            auto& image = static_cast<QImage&>(*device);
            const velun::gdi::LinePen pen{LinkPixel(), 1, false, false, 0};
            for (const Link* link : links) {
                // Flooring turns a mapped centre back into the pixel that holds it: 10.5 becomes
                // 10. Truncation would go wrong left of the origin, where -0.5 belongs to pixel
                // -1.
                const QPointF a = Centre(link->m_routerA);
                const QPointF b = Centre(link->m_routerB);
                velun::gdi::DrawLine(image, QPoint(qFloor(a.x()), qFloor(a.y())),
                                     QPoint(qFloor(b.x()), qFloor(b.y())), pen,
                                     velun::gdi::PixelMode::Copy);
            }
            return;
        }
    }
    // Reached for wider lines, for targets other than a screen, and for painters that cannot be
    // bypassed.
    std::vector<QLineF> lines;
    lines.reserve(links.size());
    for (const Link* link : links)
        lines.emplace_back(Centre(link->m_routerA), Centre(link->m_routerB));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

void CanvasPainter::PaintRouter(QPainter& painter, const CanvasScene& scene, const Router* router,
                                RouterLook look)
{
    const QPointF corner = m_toTarget.map(
        QPointF(router->m_x - scene.routerHalf.x(), router->m_y - scene.routerHalf.y()));
    if (m_target == Target::Screen) {
        // On a screen the sprite is asked for in its final pixel size and placed on a whole pixel,
        // so drawing it needs no resampling that would blur it.
        const QSize pixels(qRound(scene.routerSize.width() * m_scale),
                           qRound(scene.routerSize.height() * m_scale));
        painter.drawImage(QPoint(qRound(corner.x()), qRound(corner.y())),
                          m_sprites.Sprite(look, scene.printing, pixels));
        return;
    }
    // Other targets take a picture of the size given at construction, or the large one when none
    // was given, and drawImage scales it into place.
    const QImage& picture = m_pictureSize.isValid()
                                ? m_sprites.Sprite(look, scene.printing, m_pictureSize)
                                : m_sprites.Large(look, scene.printing);
    // The place is scaled by the one length factor, so it fits a transform that scales both
    // directions alike and does not rotate.
    const QRectF place(corner, QSizeF(scene.routerSize) * m_scale);
    painter.drawImage(place, picture);
}

void CanvasPainter::PaintRouters(QPainter& painter, const CanvasScene& scene,
                                 const std::vector<const Router*>& routers, bool marks)
{
    painter.save();
    // Matters where PaintRouter draws a picture into a rectangle of another size, which would look
    // jagged without smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Router* router : routers) {
        // Asked for each router as well as for each layer, so that giving up does not have to wait
        // for a large network's whole router layer.
        StopIfCancelled();
        // With `marks` off every router is drawn in its normal look, whatever the scene says about
        // it.
        PaintRouter(painter, scene, router, marks ? scene.LookOf(router) : RouterLook::Normal);
    }
    painter.restore();
}

void CanvasPainter::PaintNames(QPainter& painter, const CanvasScene& scene,
                               const std::vector<const Router*>& routers)
{
    PaintRouterNames(painter, m_toTarget, routers, scene.routerSize, scene.routerHalf,
                     m_target == Target::Screen);
}

// Draws only the routers listed in the scene's marked list, each in the look stored with it,
// without asking LookOf as PaintRouters does. PaintAll does not come through here.
void CanvasPainter::PaintMarked(QPainter& painter, const CanvasScene& scene)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto& [router, look] : scene.marked)
        PaintRouter(painter, scene, router, look);
    painter.restore();
}
