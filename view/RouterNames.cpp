#include "view/RouterNames.h"

#include "framework/gdi/CDC.h"
#include "model/Router.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace {

// The top of a name, below the picture: its rows run from centre - half to centre - half +
// size - 1.
int NameTop(const Router& router, QSize routerSize, QPoint routerHalf)
{
    return router.m_y - routerHalf.y() + routerSize.height() + 1;
}

// The application's font at the pixel size it has on the screen, to scale with the zoom.
QFont NameFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

} // namespace

void DrawRouterNames(CDC& dc, const std::vector<const Router*>& routers, QSize routerSize,
                     QPoint routerHalf, QPoint origin)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    for (const Router* r : routers) {
        const CSize extent = dc.GetTextExtent(r->m_name);
        dc.TextOut(r->m_x - origin.x() - extent.cx / 2,
                   NameTop(*r, routerSize, routerHalf) - origin.y(), r->m_name);
    }
    dc.SetBkMode(oldMode);
}

void PaintRouterNames(QPainter& painter, const QTransform& toTarget,
                      const std::vector<const Router*>& routers, QSize routerSize,
                      QPoint routerHalf, bool legibleOnly)
{
    const QFont font = NameFont();
    const qreal scale = toTarget.m11();
    if (legibleOnly && font.pixelSize() * scale < 6.0)
        return;
    painter.save();
    painter.setWorldTransform(toTarget, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetrics metrics(font);
    for (const Router* r : routers) {
        const QString name =
            QString::fromLatin1(r->m_name.data(), static_cast<qsizetype>(r->m_name.size()));
        const qreal width = metrics.horizontalAdvance(name);
        painter.drawText(QPointF(r->m_x + 0.5 - width / 2,
                                 NameTop(*r, routerSize, routerHalf) + metrics.ascent()),
                         name);
    }
    painter.restore();
}

QRectF RouterNameBox(const Router& router, QSize routerSize, QPoint routerHalf)
{
    const QFontMetrics metrics(NameFont());
    const QString name =
        QString::fromLatin1(router.m_name.data(), static_cast<qsizetype>(router.m_name.size()));
    const qreal width = metrics.horizontalAdvance(name);
    const qreal height = metrics.height();
    // Glyphs may reach past their advance and the line's height; a line's height around the
    // text covers that.
    return QRectF(router.m_x + 0.5 - width / 2 - height,
                  NameTop(router, routerSize, routerHalf) - height, width + 2 * height,
                  3 * height);
}

int RouterNameReach()
{
    // Names are at most 1024 characters; those beyond a few hundred units are cut at the
    // edge of what is drawn, as anything else there.
    return 400;
}
