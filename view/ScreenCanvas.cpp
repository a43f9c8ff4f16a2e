/*
 * Composes the canvas off screen and copies it to the window in one blit, while transient items
 * are painted straight onto the window. Draw fills the buffer in back-to-front order and records
 * the pixel ratio. Each transient drawing adds its area to m_covered through Cover, and
 * RestoreWindow copies just that area back from the buffer. Draw has to come first, because the
 * restore relies on its buffer and ratio.
 */
#include "view/ScreenCanvas.h"

#include "model/Network.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/Viewport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <vector>

void ScreenCanvas::Draw(CDC& target, const CanvasScene& scene, const Viewport& viewport,
                        QSize windowSize)
{
    m_ratio = viewport.DevicePixelRatio();
    const QSize pixels = Viewport::DevicePixels(windowSize, m_ratio);
    // The buffer is kept between drawings and rebuilt only when the pixel size changes or no DC
    // exists yet. The DC goes before the bitmap that is selected into it is recreated.
    if (m_buffer.GetSize() != CSize(pixels.width(), pixels.height()) ||
        m_bufferDC.GetSafeHdc() == nullptr) {
        m_bufferDC.DeleteDC();
        m_buffer.CreateCompatibleBitmap(nullptr, pixels.width(), pixels.height());
        m_bufferDC.CreateCompatibleDC(nullptr);
        m_bufferDC.SelectObject(&m_buffer);
    }

    const QTransform toDevice = viewport.NetworkToDevice();
    CanvasPainter painter(m_sprites, toDevice, CanvasPainter::Target::Screen);
    // Runs before the buffer is painted, since the layer's image is drawn there. The result is
    // also true when only some tiles were patched.
    m_redrewStatic = m_static.Update(scene, toDevice, pixels, painter);
    m_bufferDC.PaintWith([&](QPainter& p) {
        const QRectF all(QPointF(0, 0), QSizeF(pixels));
        p.fillRect(all, Qt::white);
        painter.PaintLayer(p, scene, SceneLayer::PreviousRoute, QRect());
        painter.PaintUnder(p, scene);
        // The links that are down lie under the routers' pictures, like every link.
        painter.PaintLayer(p, scene, SceneLayer::DownLinks, QRect());
        // The layer is transparent where it has no link or router, so the white ground and what
        // was painted before show through.
        p.drawImage(QPoint(0, 0), m_static.Image());
        painter.PaintMarked(p, scene);
        // The marks of later looks, over the routers; the routers at the ends of a marked link
        // again over it, as the links lie under the routers.
        painter.PaintLayer(p, scene, SceneLayer::LinkMarks, QRect());
        // Each end router is listed once: marked links A-B and B-C give A, B, C.
        if (!scene.marks.links.empty()) {
            std::vector<const Router*> ends;
            for (const LinkMark& mark : scene.marks.links) {
                for (const Router* end : {mark.link->m_routerA, mark.link->m_routerB}) {
                    if (std::find(ends.begin(), ends.end(), end) == ends.end())
                        ends.push_back(end);
                }
            }
            painter.PaintRouters(p, scene, ends, true);
        }
        for (const SceneLayer layer :
             {SceneLayer::DownRouters, SceneLayer::RouterMarks, SceneLayer::TextMarks})
            painter.PaintLayer(p, scene, layer, QRect());
        return all;
    });
    target.BitBlt(0, 0, pixels.width(), pixels.height(), &m_bufferDC, 0, 0, SRCCOPY);
    m_covered = QRect();
}

void ScreenCanvas::RestoreWindow(CDC& window)
{
    if (m_covered.isEmpty())
        return;
    window.BitBlt(m_covered.x(), m_covered.y(), m_covered.width(), m_covered.height(), &m_bufferDC,
                  m_covered.x(), m_covered.y(), SRCCOPY);
    m_covered = QRect();
}

void ScreenCanvas::Cover(const QRectF& windowArea)
{
    // Window coordinates become screen pixels: at ratio 1.5, a 20 by 10 area at (10, 10) becomes
    // 30 by 15 at (15, 15), then 32 by 17 at (14, 14) with the margin.
    const QRectF pixels(windowArea.topLeft() * m_ratio, windowArea.size() * m_ratio);
    m_covered |= pixels.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ScreenCanvas::DrawLabel(CDC& window, const QString& text, QPointF corner)
{
    window.PaintWith([&](QPainter& p) {
        const QFont font = QGuiApplication::font();
        const QFontMetricsF metrics(font, p.device());
        const QRectF box(corner, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        p.fillRect(box, QColor(255, 255, 0));
        p.setFont(font);
        p.setPen(Qt::black);
        const QPointF baseline(corner.x(), corner.y() + metrics.ascent());
        p.drawText(baseline, text);
        // Glyphs can overhang the advance box, so both areas are covered; otherwise a restore
        // could leave traces.
        const QRectF drawn = box | metrics.boundingRect(text).translated(baseline);
        Cover(drawn);
        return drawn;
    });
}

void ScreenCanvas::DrawPacket(CDC& window, const QRectF& square)
{
    window.PaintWith([&](QPainter& p) {
        p.fillRect(square, Qt::white);
        p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The pen straddles its path, so the half-unit inset keeps the outline inside the square.
        p.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
        Cover(square);
        return square;
    });
}

void ScreenCanvas::DrawBand(CDC& window, QPointF from, QPointF to)
{
    // This also removes a label or packet, as they share the covered area.
    RestoreWindow(window);
    window.PaintWith([&](QPainter& p) {
        // Dotted a screen pixel on, a screen pixel off, as the unscaled canvas draws it.
        QPen pen(QColor(0, 0, 255), 0.0);
        pen.setDashPattern({1.0, 1.0});
        p.setPen(pen);
        p.drawLine(from, to);
        // Dragging up or left gives negative sizes, hence normalized; the margin keeps a level or
        // upright band from having an empty area.
        const QRectF drawn = QRectF(from, to).normalized().adjusted(-1, -1, 1, 1);
        Cover(drawn);
        return drawn;
    });
}
