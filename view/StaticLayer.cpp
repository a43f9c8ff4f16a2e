#include "view/StaticLayer.h"

#include "model/Network.h"
#include "view/CanvasPainter.h"
#include "view/RouterNames.h"
#include "view/VisibleObjects.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

class Fingerprint {
public:
    void Add(std::uint64_t value)
    {
        // FNV-1a over the value's bytes, folded in one multiplication per word.
        m_hash = (m_hash ^ value) * 0x100000001B3ull;
        m_hash ^= m_hash >> 29;
    }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(const void* pointer)
    {
        Add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(pointer)));
    }
    void Add(std::string_view text)
    {
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>()(text)));
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

// Which tiles of a picture are to be drawn again.
class TileMask {
public:
    TileMask(QSize pixels, int tile)
        : m_tile(tile), m_columns((pixels.width() + tile - 1) / tile),
          m_rows((pixels.height() + tile - 1) / tile), m_pixels(pixels),
          m_marked(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0)
    {
    }

    // The tiles that the rectangle, widened by `reach` pixels, meets.
    void MarkRect(const QRectF& rect, qreal reach)
    {
        const QRectF wide = rect.normalized().adjusted(-reach, -reach, reach, reach);
        MarkSpan(Row(wide.top()), Row(wide.bottom()), Column(wide.left()), Column(wide.right()));
    }

    // The tiles that the segment from `a` to `b`, widened by `reach` pixels, meets.
    void MarkSegment(QPointF a, QPointF b, qreal reach)
    {
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
            !std::isfinite(b.y())) {
            MarkRect(QRectF(QPointF(0, 0), QSizeF(m_pixels)), 0);
            return;
        }
        const int first = Row(std::min(a.y(), b.y()) - reach);
        const int last = Row(std::max(a.y(), b.y()) + reach);
        const qreal dy = b.y() - a.y();
        for (int row = first; row <= last; ++row) {
            // The part of the segment within the tile row widened by `reach`.
            qreal from = 0.0;
            qreal to = 1.0;
            if (std::abs(dy) > 1e-9) {
                const qreal top = (row * m_tile - reach - a.y()) / dy;
                const qreal bottom = ((row + 1) * m_tile + reach - a.y()) / dy;
                from = std::max(from, std::min(top, bottom));
                to = std::min(to, std::max(top, bottom));
                if (from > to)
                    continue;
            }
            const qreal x0 = a.x() + from * (b.x() - a.x());
            const qreal x1 = a.x() + to * (b.x() - a.x());
            MarkSpan(row, row, Column(std::min(x0, x1) - reach), Column(std::max(x0, x1) + reach));
        }
    }

    int Count() const { return static_cast<int>(std::count(m_marked.begin(), m_marked.end(), 1)); }

    // The marked tiles as rectangles of the picture: each run of marked tiles along a row as
    // one.
    std::vector<QRect> Areas() const
    {
        std::vector<QRect> areas;
        for (int row = 0; row < m_rows; ++row) {
            int column = 0;
            while (column < m_columns) {
                if (!Marked(row, column)) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < m_columns && Marked(row, column))
                    ++column;
                const QRect area(start * m_tile, row * m_tile, (column - start) * m_tile, m_tile);
                areas.push_back(area & QRect(QPoint(0, 0), m_pixels));
            }
        }
        return areas;
    }

private:
    int Row(qreal y) const { return Index(y, m_rows); }
    int Column(qreal x) const { return Index(x, m_columns); }
    // The tile holding a coordinate, held to the picture (coordinates may be far outside).
    int Index(qreal value, int count) const
    {
        const qreal tile = std::floor(value / m_tile);
        return static_cast<int>(std::clamp<qreal>(tile, -1.0, count));
    }
    void MarkSpan(int firstRow, int lastRow, int firstColumn, int lastColumn)
    {
        firstRow = std::max(firstRow, 0);
        lastRow = std::min(lastRow, m_rows - 1);
        firstColumn = std::max(firstColumn, 0);
        lastColumn = std::min(lastColumn, m_columns - 1);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                m_marked[static_cast<std::size_t>(row * m_columns + column)] = 1;
    }
    bool Marked(int row, int column) const
    {
        return m_marked[static_cast<std::size_t>(row * m_columns + column)] != 0;
    }

    int m_tile;
    int m_columns;
    int m_rows;
    QSize m_pixels;
    std::vector<char> m_marked;
};

// Whether the segment from `a` to `b` comes within `reach` of `area`.
bool SegmentNear(QPointF a, QPointF b, const QRectF& area, qreal reach)
{
    const QRectF wide = area.adjusted(-reach, -reach, reach, reach);
    if (std::max(a.x(), b.x()) < wide.left() || std::min(a.x(), b.x()) > wide.right() ||
        std::max(a.y(), b.y()) < wide.top() || std::min(a.y(), b.y()) > wide.bottom())
        return false;
    // The corners of the area lie on one side of the segment's line when it passes by.
    const qreal dx = b.x() - a.x();
    const qreal dy = b.y() - a.y();
    const qreal length = std::hypot(dx, dy);
    if (length == 0.0)
        return true;
    qreal low = 0.0;
    qreal high = 0.0;
    bool first = true;
    for (const QPointF corner :
         {wide.topLeft(), wide.topRight(), wide.bottomLeft(), wide.bottomRight()}) {
        const qreal side = (dx * (corner.y() - a.y()) - dy * (corner.x() - a.x())) / length;
        low = first ? side : std::min(low, side);
        high = first ? side : std::max(high, side);
        first = false;
    }
    return low <= 0.0 && high >= 0.0;
}

} // namespace

std::uint64_t StaticLayerKey(const CanvasScene& scene, const QTransform& toDevice, QSize pixels)
{
    Fingerprint f;
    for (double value : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(),
                         toDevice.dx(), toDevice.dy()})
        f.Add(value);
    f.Add(static_cast<std::uint64_t>(pixels.width()) << 32 |
          static_cast<std::uint32_t>(pixels.height()));
    f.Add(static_cast<std::uint64_t>(scene.names) << 1 |
          static_cast<std::uint64_t>(scene.printing));
    f.Add(static_cast<std::uint64_t>(scene.routerSize.width()) << 32 |
          static_cast<std::uint32_t>(scene.routerSize.height()));
    f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(scene.routerHalf.x())) << 32 |
          static_cast<std::uint32_t>(scene.routerHalf.y()));
    f.Add(scene.network);
    // The links drawn down are left out of the layer.
    f.Add(static_cast<std::uint64_t>(scene.downLinks.size()));
    for (const Link* l : scene.downLinks)
        f.Add(l);
    return f.Value();
}

bool StaticLayer::Update(const CanvasScene& scene, const QTransform& toDevice, QSize pixels,
                         CanvasPainter& painter)
{
    m_patchedTiles = 0;
    const std::uint64_t key = StaticLayerKey(scene, toDevice, pixels);
    const std::uint64_t generation =
        scene.network != nullptr ? scene.network->ShapeGeneration() : 0;
    if (key == m_key && m_image.size() == pixels) {
        if (generation == m_generation)
            return false;
        if (Patch(scene, painter)) {
            m_generation = generation;
            return true;
        }
    }
    m_key = key;
    m_generation = generation;
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    DrawWhole(scene, painter);
    return true;
}

void StaticLayer::DrawWhole(const CanvasScene& scene, CanvasPainter& painter)
{
    m_image.fill(Qt::transparent);
    m_links.clear();
    if (scene.network == nullptr)
        return;
    QPainter p(&m_image);
    const QRect area = painter.NetworkArea(QRectF(QPointF(0, 0), QSizeF(m_image.size())), scene);
    std::vector<const Link*> links = scene.LinksUp(LinksIn(*scene.network, area));
    painter.PaintLinks(p, links);
    if (!painter.LinksInPixels())
        m_links = std::move(links);
    const std::vector<const Router*> routers = RoutersIn(*scene.network, area);
    painter.PaintRouters(p, scene, routers, false);
    if (scene.names)
        painter.PaintNames(p, scene, routers);
}

bool StaticLayer::Patch(const CanvasScene& scene, CanvasPainter& painter)
{
    std::vector<Network::RouterMove> moves;
    if (scene.network == nullptr || !scene.network->MovesSince(m_generation, moves))
        return false;
    // Every place each moved router stood at since the last drawing, and where it stands now.
    // Past a few routers, drawing whole is as quick.
    static constexpr std::size_t kMostRouters = 64;
    std::vector<std::pair<const Router*, std::vector<QPoint>>> places;
    for (const Network::RouterMove& move : moves) {
        auto it = std::find_if(places.begin(), places.end(),
                               [&](const auto& entry) { return entry.first == move.router; });
        if (it == places.end()) {
            if (places.size() == kMostRouters)
                return false;
            places.emplace_back(move.router, std::vector<QPoint>());
            it = places.end() - 1;
        }
        it->second.emplace_back(move.x, move.y);
    }
    for (auto& [router, points] : places)
        points.emplace_back(router->m_x, router->m_y);
    const auto placesOf = [&](const Router* router) {
        const auto it = std::find_if(places.begin(), places.end(),
                                     [&](const auto& entry) { return entry.first == router; });
        return it != places.end() ? it->second
                                  : std::vector<QPoint>{QPoint(router->m_x, router->m_y)};
    };

    const QRectF all(QPointF(0, 0), QSizeF(m_image.size()));
    const QRect whole = painter.NetworkArea(all, scene);
    if (!painter.LinksInPixels()) {
        // Antialiased lines are stroked in groups; a link coming into sight or going out of
        // it regroups every link after it.
        if (scene.LinksUp(LinksIn(*scene.network, whole)) != m_links)
            return false;
    }

    // Beyond the exact areas: rounding to whole pixels, and the antialiased edges.
    static constexpr qreal kMargin = 2.0;
    const qreal lineReach = painter.LinkWidth() / 2.0 + kMargin;
    TileMask mask(m_image.size(), kTileSize);
    for (const auto& [router, points] : places) {
        for (const QPoint point : points) {
            const QRectF box(
                QPointF(point.x() - scene.routerHalf.x(), point.y() - scene.routerHalf.y()),
                QSizeF(scene.routerSize));
            mask.MarkRect(QRectF(painter.Map(box.topLeft()), painter.Map(box.bottomRight())),
                          kMargin);
        }
        if (scene.names) {
            for (const QPoint point : points) {
                const QRectF name =
                    RouterNameBox(*router, scene.routerSize, scene.routerHalf)
                        .translated(point.x() - router->m_x, point.y() - router->m_y);
                mask.MarkRect(QRectF(painter.Map(name.topLeft()), painter.Map(name.bottomRight())),
                              kMargin);
            }
        }
        for (const Link* link = router->m_firstLink; link != nullptr;
             link = link->NextAt(router)) {
            const std::vector<QPoint> ends = placesOf(link->m_routerA);
            const std::vector<QPoint> otherEnds = placesOf(link->m_routerB);
            for (const QPoint a : ends)
                for (const QPoint b : otherEnds)
                    mask.MarkSegment(painter.Map(QPointF(a) + QPointF(0.5, 0.5)),
                                     painter.Map(QPointF(b) + QPointF(0.5, 0.5)), lineReach);
        }
    }
    m_patchedTiles = mask.Count();
    DrawAreas(scene, painter, mask.Areas());
    return true;
}

void StaticLayer::DrawAreas(const CanvasScene& scene, CanvasPainter& painter,
                            const std::vector<QRect>& areas)
{
    const Network& network = *scene.network;
    const QRectF all(QPointF(0, 0), QSizeF(m_image.size()));
    const QRect whole = painter.NetworkArea(all, scene);
    const bool pixels = painter.LinksInPixels();
    // Cleared, and the links when drawn pixel by pixel, straight into the picture's memory.
    for (const QRect& area : areas) {
        const qsizetype row = static_cast<qsizetype>(area.width()) * 4;
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memset(m_image.scanLine(y) + static_cast<qsizetype>(area.left()) * 4, 0,
                        static_cast<std::size_t>(row));
        if (pixels)
            painter.PaintLinkPixels(
                m_image, area,
                scene.LinksUp(LinksIn(network, painter.NetworkArea(QRectF(area), scene))));
    }
    if (!pixels) {
        // Antialiased lines come out a little different under a clip (the painter cuts each
        // line to the clip before it rasterizes it): each group of links that the whole
        // drawing strokes together and that reaches an area is drawn unclipped, in order, onto
        // a scratch picture whose areas were cleared, and the areas are copied over.
        const qreal lineReach = painter.LinkWidth() / 2.0 + 2.0;
        const auto mapped = [&](const Router* r) {
            return painter.Map(QPointF(r->m_x + 0.5, r->m_y + 0.5));
        };
        std::vector<const Link*> groups;
        for (std::size_t start = 0; start < m_links.size(); start += 16) {
            const auto first = m_links.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = m_links.begin() +
                              static_cast<std::ptrdiff_t>(std::min(start + 16, m_links.size()));
            const bool near = std::any_of(first, last, [&](const Link* link) {
                return std::any_of(areas.begin(), areas.end(), [&](const QRect& area) {
                    return SegmentNear(mapped(link->m_routerA), mapped(link->m_routerB),
                                       QRectF(area), lineReach);
                });
            });
            if (near)
                groups.insert(groups.end(), first, last);
        }
        if (m_scratch.size() != m_image.size())
            m_scratch = QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied);
        for (const QRect& area : areas)
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memset(m_scratch.scanLine(y) + static_cast<qsizetype>(area.left()) * 4, 0,
                            static_cast<std::size_t>(area.width()) * 4);
        {
            QPainter scratch(&m_scratch);
            // Whole groups in their order: each starts a stroke of its own, as in the whole
            // drawing.
            for (std::size_t start = 0; start < groups.size(); start += 16)
                painter.PaintLinks(
                    scratch,
                    std::vector<const Link*>(groups.begin() + static_cast<std::ptrdiff_t>(start),
                                             groups.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                  start + 16, groups.size()))));
        }
        for (const QRect& area : areas)
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memcpy(m_image.scanLine(y) + static_cast<qsizetype>(area.left()) * 4,
                            m_scratch.constScanLine(y) + static_cast<qsizetype>(area.left()) * 4,
                            static_cast<std::size_t>(area.width()) * 4);
    }
    QPainter p(&m_image);
    for (const QRect& area : areas) {
        p.setClipRect(area);
        const QRect reach = painter.NetworkArea(QRectF(area), scene);
        painter.PaintRouters(p, scene, RoutersIn(network, reach), false);
        if (scene.names) {
            // A name may reach further sideways than the area is widened by: the routers of
            // the whole drawing across the window, in the area's rows.
            const QRect band(QPoint(whole.left(), reach.top()),
                             QPoint(whole.right(), reach.bottom()));
            painter.PaintNames(p, scene, RoutersIn(network, band));
        }
    }
}

void StaticLayer::Clear()
{
    m_key = 0;
    m_generation = 0;
    m_links.clear();
    m_image = QImage();
}
