/*
 * Draws a canvas scene on a page with ten units to a window pixel, and packs the work into the
 * callbacks of a CPrintPage. Where prepare is set, it draws a picture into memory shared with
 * draw, so it must run before a draw that shows this picture. The callbacks share ownership of the
 * scene, but the one-to-one page holds the DrawingResources by reference, so these must live until
 * prepare has run.
 */
#include "view/ScenePrintPage.h"

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/ExactScenePainter.h"
#include "view/RouterSprites.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>

namespace {
// Pixels a window pixel in the picture of a zoomed page for the print preview.
constexpr int kPreviewScale = 2;

// The vector page through `painter`, whose units are the printer's pixels; the page's rect.
QRectF PaintVectors(QPainter& painter, const CanvasScene& scene, RouterSprites& sprites,
                    const QTransform& toPrinter, QSize window)
{
    const QRectF page(0, 0, 10.0 * window.width(), 10.0 * window.height());
    CanvasPainter canvas(sprites, toPrinter, CanvasPainter::Target::Scalable);
    painter.setClipRect(page);
    // The page is mapped back to network units to find the area to paint, rounded outwards so that
    // nothing at the edges is lost.
    canvas.PaintAll(painter, scene, toPrinter.inverted().mapRect(page).toAlignedRect());
    return page;
}
} // namespace

void PaintScalablePage(CDC& dc, const CanvasScene& scene, RouterSprites& sprites,
                       const QTransform& toPrinter, QSize window)
{
    dc.PaintWith([&](QPainter& p) { return PaintVectors(p, scene, sprites, toPrinter, window); });
}

CPrintPage MakeScenePrintPage(std::shared_ptr<const CanvasScene> scene,
                              DrawingResources& resources, bool oneToOne, QPoint origin,
                              const QTransform& toPrinter, QSize window, QString status,
                              int previewDpi)
{
    CPrintPage page;
    page.status = std::move(status);
    if (!oneToOne && previewDpi > 0) {
        // Held by both callbacks: prepare fills it and draw reads it.
        auto picture = std::make_shared<QImage>();
        page.prepare = [picture, scene, toPrinter, window, previewDpi] {
            QImage drawn(window * kPreviewScale, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            // Text takes the size it has on the printer: the picture's units are the
            // printer's pixels, at the printer's resolution, made smaller.
            const int dotsPerMeter = qRound(previewDpi / 0.0254);
            drawn.setDotsPerMeterX(dotsPerMeter);
            drawn.setDotsPerMeterY(dotsPerMeter);
            RouterSprites sprites;
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // 2 / 10 = 0.2: for a window 800 pixels wide, 8000 page units fit the picture's 1600
            // pixels.
            painter.scale(kPreviewScale / 10.0, kPreviewScale / 10.0);
            PaintVectors(painter, *scene, sprites, toPrinter, window);
            // The painter has to let go of the image before it is moved away.
            painter.end();
            *picture = std::move(drawn);
        };
        page.draw = [picture, scene, toPrinter, window](CDC& dc) {
            dc.PaintWith([&](QPainter& p) {
                const QRectF whole(0, 0, 10.0 * window.width(), 10.0 * window.height());
                // A painter recording into a QPicture gets the ready image; with another engine,
                // or none, the page is drawn as vectors.
                if (p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Picture) {
                    RouterSprites sprites;
                    return PaintVectors(p, *scene, sprites, toPrinter, window);
                }
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(whole, *picture);
                return whole;
            });
        };
        return page;
    }
    if (!oneToOne) {
        page.draw = [scene, toPrinter, window](CDC& dc) {
            // Made anew for each call, because RouterSprites fills its stores while drawing and
            // has no lock.
            RouterSprites sprites;
            PaintScalablePage(dc, *scene, sprites, toPrinter, window);
        };
        return page;
    }
    struct Buffer {
        CBitmap bitmap;
        CDC dc; // goes before the bitmap it draws into
    };
    auto buffer = std::make_shared<Buffer>();
    page.prepare = [buffer, scene, &resources, origin, window] {
        buffer->dc.CreateCompatibleDC(nullptr);
        buffer->bitmap.CreateCompatibleBitmap(nullptr, window.width(), window.height());
        buffer->dc.SelectObject(&buffer->bitmap);
        ExactScenePainter(resources).Paint(buffer->dc, nullptr, *scene, origin, window);
    };
    page.draw = [buffer, window](CDC& dc) {
        // Each pixel of the buffer becomes a block of 10 by 10 page units.
        dc.StretchBlt(0, 0, 10 * window.width(), 10 * window.height(), &buffer->dc, 0, 0,
                      window.width(), window.height(), SRCCOPY);
    };
    return page;
}
