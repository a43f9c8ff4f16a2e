#include "view/StaticLayer.h"

#include "model/Network.h"
#include "view/CanvasPainter.h"
#include "view/RouterNames.h"
#include "view/VisibleObjects.h"

#include <QPainter>
#include <QtMath>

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

// The tiles of a picture, numbered row by row.
class Tiles {
public:
    Tiles(QSize pixels, int tile)
        : m_tile(tile), m_columns((pixels.width() + tile - 1) / tile),
          m_rows((pixels.height() + tile - 1) / tile), m_pixels(pixels)
    {
    }

    int Count() const { return m_columns * m_rows; }
    int Columns() const { return m_columns; }
    QRect Rect(int index) const
    {
        return QRect((index % m_columns) * m_tile, (index / m_columns) * m_tile, m_tile, m_tile) &
               QRect(QPoint(0, 0), m_pixels);
    }

    // Calls visit(index) once for each tile that the rectangle, widened by `reach` pixels,
    // meets.
    template <class Visit> void OfRect(const QRectF& rect, qreal reach, Visit&& visit) const
    {
        const QRectF wide = rect.normalized().adjusted(-reach, -reach, reach, reach);
        Span(Row(wide.top()), Row(wide.bottom()), Column(wide.left()), Column(wide.right()),
             visit);
    }

    // Calls visit(index) once for each tile that the segment from `a` to `b`, widened by
    // `reach` pixels, meets (and a few tiles next to those).
    template <class Visit> void OfSegment(QPointF a, QPointF b, qreal reach, Visit&& visit) const
    {
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
            !std::isfinite(b.y())) {
            OfRect(QRectF(QPointF(0, 0), QSizeF(m_pixels)), 0, visit);
            return;
        }
        const int first = std::max(Row(std::min(a.y(), b.y()) - reach), 0);
        const int last = std::min(Row(std::max(a.y(), b.y()) + reach), m_rows - 1);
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
            Span(row, row, Column(std::min(x0, x1) - reach), Column(std::max(x0, x1) + reach),
                 visit);
        }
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
    template <class Visit>
    void Span(int firstRow, int lastRow, int firstColumn, int lastColumn, Visit& visit) const
    {
        firstRow = std::max(firstRow, 0);
        lastRow = std::min(lastRow, m_rows - 1);
        firstColumn = std::max(firstColumn, 0);
        lastColumn = std::min(lastColumn, m_columns - 1);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                visit(row * m_columns + column);
    }

    int m_tile;
    int m_columns;
    int m_rows;
    QSize m_pixels;
};

// Which tiles of a picture are to be drawn again.
class TileMask {
public:
    explicit TileMask(const Tiles& tiles)
        : m_tiles(tiles), m_marked(static_cast<std::size_t>(tiles.Count()), 0)
    {
    }

    void MarkRect(const QRectF& rect, qreal reach)
    {
        m_tiles.OfRect(rect, reach, [&](int tile) { Mark(tile); });
    }
    void MarkSegment(QPointF a, QPointF b, qreal reach)
    {
        m_tiles.OfSegment(a, b, reach, [&](int tile) { Mark(tile); });
    }

    // The marked tiles, row by row.
    std::vector<int> Marked() const
    {
        std::vector<int> marked;
        for (std::size_t i = 0; i < m_marked.size(); ++i)
            if (m_marked[i] != 0)
                marked.push_back(static_cast<int>(i));
        return marked;
    }

    // The marked tiles as rectangles of the picture: each run of marked tiles along a row as
    // one.
    std::vector<QRect> Areas() const
    {
        std::vector<QRect> areas;
        const int columns = m_tiles.Columns();
        for (int index = 0; index < m_tiles.Count(); ++index) {
            if (!Marked(index))
                continue;
            QRect area = m_tiles.Rect(index);
            while ((index + 1) % columns != 0 && Marked(index + 1))
                area |= m_tiles.Rect(++index);
            areas.push_back(area);
        }
        return areas;
    }

private:
    void Mark(int tile) { m_marked[static_cast<std::size_t>(tile)] = 1; }
    bool Marked(int tile) const { return m_marked[static_cast<std::size_t>(tile)] != 0; }

    const Tiles& m_tiles;
    std::vector<char> m_marked;
};

// Beyond the exact areas: rounding to whole pixels, and the antialiased edges.
constexpr qreal kMargin = 2.0;

qreal LineReach(const CanvasPainter& painter)
{
    return painter.LinkWidth() / 2.0 + kMargin;
}

// Where a router standing at `point` has its centre on the picture.
QPointF Mapped(const CanvasPainter& painter, QPoint point)
{
    return painter.Map(QPointF(point) + QPointF(0.5, 0.5));
}

// The position of `link` among `links`, which run in list order, or -1.
std::ptrdiff_t PositionIn(const std::vector<const Link*>& links, const Link* link)
{
    // The list runs in decreasing stamps.
    const auto it =
        std::lower_bound(links.begin(), links.end(), link->m_serial,
                         [](const Link* l, std::uint64_t serial) { return l->m_serial > serial; });
    return it != links.end() && *it == link ? it - links.begin() : -1;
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
    for (std::vector<const Link*>& links : m_tileLinks)
        links.clear();
    m_counted.clear();
    m_filed = false;
    if (scene.network == nullptr)
        return;
    QPainter p(&m_image);
    const QRect area = painter.NetworkArea(QRectF(QPointF(0, 0), QSizeF(m_image.size())), scene);
    m_links = scene.LinksUp(LinksIn(*scene.network, area));
    painter.PaintLinks(p, m_links);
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
    // Every place each moved router stood at since the last drawing, from where it stood
    // then to where it stands now. Past a few routers, drawing whole is as quick.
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
    const auto drawnAt = [&](const Router* router) { return placesOf(router).front(); };
    const auto standsAt = [](const Router* router) { return QPoint(router->m_x, router->m_y); };

    const QRectF all(QPointF(0, 0), QSizeF(m_image.size()));
    const QRect whole = painter.NetworkArea(all, scene);
    const bool pixels = painter.LinksInPixels();
    if (!pixels) {
        // Antialiased lines are stroked in groups; a link coming into sight or going out of
        // it regroups every link after it.
        if (scene.LinksUp(LinksIn(*scene.network, whole)) != m_links)
            return false;
    }

    const qreal lineReach = LineReach(painter);
    const Tiles tiles(m_image.size(), kTileSize);
    TileMask mask(tiles);
    // The moved routers' links, each once, without those drawn down.
    std::vector<const Link*> moved;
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
            moved.push_back(link);
            const std::vector<QPoint> ends = placesOf(link->m_routerA);
            const std::vector<QPoint> otherEnds = placesOf(link->m_routerB);
            for (const QPoint a : ends)
                for (const QPoint b : otherEnds)
                    mask.MarkSegment(Mapped(painter, a), Mapped(painter, b), lineReach);
        }
    }
    std::sort(moved.begin(), moved.end(),
              [](const Link* a, const Link* b) { return a->m_serial > b->m_serial; });
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    moved = scene.LinksUp(std::move(moved));

    // The links as drawn, filed under the tiles their lines reach into or counted on the
    // pixels they set; then the moved ones where they are now.
    const auto file = [&](const Link* link, auto&& placeOf) {
        tiles.OfSegment(Mapped(painter, placeOf(link->m_routerA)),
                        Mapped(painter, placeOf(link->m_routerB)), lineReach, [&](int tile) {
                            m_tileLinks[static_cast<std::size_t>(tile)].push_back(link);
                        });
    };
    const QSize size = m_image.size();
    const auto pixelOf = [&](QPoint point) {
        const QPointF centre = Mapped(painter, point);
        return QPoint(qFloor(centre.x()), qFloor(centre.y()));
    };
    // Adds `add` (modulo 2^32) to the count of each pixel the link's line sets.
    const auto count = [&](const Link* link, auto&& placeOf, std::uint32_t add) {
        m_cover.Count(pixelOf(placeOf(link->m_routerA)), pixelOf(placeOf(link->m_routerB)), add);
    };
    if (!m_filed) {
        if (pixels) {
            m_cover.Reset(size);
            for (const Link* link : m_links)
                count(link, drawnAt, 1);
        } else {
            m_tileLinks.resize(static_cast<std::size_t>(tiles.Count()));
            for (const Link* link : m_links)
                file(link, drawnAt);
        }
        m_filed = true;
    }
    for (const Link* link : moved) {
        if (pixels) {
            // Drawn are the links whose segment meets the area: the one-pixel lines of those
            // moved come and go as they move.
            const auto it = m_counted.find(link);
            const bool counted =
                it != m_counted.end() ? it->second : PositionIn(m_links, link) >= 0;
            const bool drawn = LinkMeets(*link, whole);
            if (counted)
                count(link, drawnAt, ~std::uint32_t{0});
            if (drawn)
                count(link, standsAt, 1);
            m_counted[link] = drawn;
            continue;
        }
        tiles.OfSegment(Mapped(painter, drawnAt(link->m_routerA)),
                        Mapped(painter, drawnAt(link->m_routerB)), lineReach, [&](int tile) {
                            std::vector<const Link*>& filed =
                                m_tileLinks[static_cast<std::size_t>(tile)];
                            const auto it = std::find(filed.begin(), filed.end(), link);
                            if (it != filed.end()) {
                                *it = filed.back();
                                filed.pop_back();
                            }
                        });
        // Antialiased links are drawn as drawn last (or the layer is drawn whole).
        if (PositionIn(m_links, link) >= 0)
            file(link, standsAt);
    }

    const std::vector<int> marked = mask.Marked();
    m_patchedTiles = static_cast<int>(marked.size());
    DrawAreas(scene, painter, mask.Areas(), marked);
    return true;
}

void StaticLayer::DrawAreas(const CanvasScene& scene, CanvasPainter& painter,
                            const std::vector<QRect>& areas, const std::vector<int>& tiles)
{
    const Network& network = *scene.network;
    const QRectF all(QPointF(0, 0), QSizeF(m_image.size()));
    const QRect whole = painter.NetworkArea(all, scene);
    // Cleared, and the links when drawn pixel by pixel, straight into the picture's memory.
    for (const QRect& area : areas) {
        const qsizetype row = static_cast<qsizetype>(area.width()) * 4;
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memset(m_image.scanLine(y) + static_cast<qsizetype>(area.left()) * 4, 0,
                        static_cast<std::size_t>(row));
    }
    if (painter.LinksInPixels()) {
        const QRgb ink = CanvasPainter::LinkPixel();
        for (const QRect& area : areas)
            for (int y = area.top(); y <= area.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
                const std::uint32_t* cover = m_cover.Row(y);
                for (int x = area.left(); x <= area.right(); ++x)
                    if (cover[x] != 0)
                        line[x] = ink;
            }
    } else {
        // Antialiased lines come out a little different under a clip (the painter cuts each
        // line to the clip before it rasterizes it): each group of links that the whole
        // drawing strokes together and that reaches an area is drawn unclipped, in order, onto
        // a scratch picture whose areas were cleared, and the areas are copied over.
        static constexpr std::size_t kGroup = 16;
        std::vector<char> near((m_links.size() + kGroup - 1) / kGroup, 0);
        for (const int tile : tiles)
            for (const Link* link : m_tileLinks[static_cast<std::size_t>(tile)]) {
                const std::ptrdiff_t position = PositionIn(m_links, link);
                if (position >= 0)
                    near[static_cast<std::size_t>(position) / kGroup] = 1;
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
            for (std::size_t group = 0; group < near.size(); ++group) {
                if (near[group] == 0)
                    continue;
                const auto first = m_links.begin() + static_cast<std::ptrdiff_t>(group * kGroup);
                const auto last =
                    m_links.begin() +
                    static_cast<std::ptrdiff_t>(std::min((group + 1) * kGroup, m_links.size()));
                painter.PaintLinks(scratch, std::vector<const Link*>(first, last));
            }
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
    m_tileLinks.clear();
    m_cover.Clear();
    m_counted.clear();
    m_filed = false;
    m_image = QImage();
}
