#include "view/ScenePrintPage.h"

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "view/CanvasPainter.h"
#include "view/CanvasScene.h"
#include "view/ExactScenePainter.h"
#include "view/RouterSprites.h"

#include <QPainter>
#include <QRectF>

void PaintScalablePage(CDC& dc, const CanvasScene& scene, RouterSprites& sprites,
                       const QTransform& toPrinter, QSize window)
{
    const QRectF page(0, 0, 10.0 * window.width(), 10.0 * window.height());
    CanvasPainter painter(sprites, toPrinter, CanvasPainter::Target::Scalable);
    dc.PaintWith([&](QPainter& p) {
        p.setClipRect(page);
        painter.PaintAll(p, scene, toPrinter.inverted().mapRect(page).toAlignedRect());
        return page;
    });
}

CPrintPage MakeScenePrintPage(std::shared_ptr<const CanvasScene> scene,
                              DrawingResources& resources, bool oneToOne, QPoint origin,
                              const QTransform& toPrinter, QSize window, QString status)
{
    CPrintPage page;
    page.status = std::move(status);
    if (!oneToOne) {
        page.draw = [scene, toPrinter, window](CDC& dc) {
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
        dc.StretchBlt(0, 0, 10 * window.width(), 10 * window.height(), &buffer->dc, 0, 0,
                      window.width(), window.height(), SRCCOPY);
    };
    return page;
}
