#pragma once

#include "view/LineCover.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CanvasPainter;
class Link;
struct CanvasScene;

// The part of the zoomed canvas that changes only with the network, the mapping to the screen
// and the names setting: the links that are up and the routers in their normal look (and their
// names), on a transparent picture the size of the window's screen pixels. The route, the
// selection and the marked routers go above and below it at every drawing.
//
// It is drawn whole when the mapping, the size, the looks or the links drawn down change, or
// when routers or links were added or removed. When routers only moved (a drag), it draws
// again just the tiles of kTileSize screen pixels that the moved routers' pictures and their
// links' lines cross, before and after the moves, with the same mapping, so that the picture
// comes out exactly as if drawn whole: the one-pixel links' pixels from how many lines set
// each pixel, the antialiased links' strokes drawn again unclipped and copied over, and the
// routers clipped to the tiles.
class StaticLayer {
public:
    static constexpr int kTileSize = 64;

    // Makes the layer show `scene` through `toDevice` on `pixels` screen pixels; returns
    // whether it had to draw anything again.
    bool Update(const CanvasScene& scene, const QTransform& toDevice, QSize pixels,
                CanvasPainter& painter);
    const QImage& Image() const { return m_image; }
    // Forgets the drawing, so that the next Update draws again.
    void Clear();
    // The tiles the last Update drew again after moves: none when it drew nothing or all.
    int PatchedTiles() const { return m_patchedTiles; }

private:
    void DrawWhole(const CanvasScene& scene, CanvasPainter& painter);
    // Draws again what the moves since the last drawing changed; false when drawing whole is
    // needed instead.
    bool Patch(const CanvasScene& scene, CanvasPainter& painter);
    // Draws the areas (whole tiles, apart from each other) anew, and the links of `tiles` (by
    // index, row by row) as filed.
    void DrawAreas(const CanvasScene& scene, CanvasPainter& painter,
                   const std::vector<QRect>& areas, const std::vector<int>& tiles);

    std::uint64_t m_key = 0;
    // The network's shape generation drawn.
    std::uint64_t m_generation = 0;
    QImage m_image;
    // The links drawn whole, in drawing order. When drawn as antialiased vectors the painter
    // strokes them sixteen at a time as one outline, so where they cross, the pixels depend
    // on which links share a stroke: moves leave this list as it is, or the layer is drawn
    // whole.
    std::vector<const Link*> m_links;
    // When drawn as antialiased vectors, per tile, row by row: the links drawn whose line may
    // reach into the tile, in no particular order.
    std::vector<std::vector<const Link*>> m_tileLinks;
    // When drawn pixel by pixel: how many links drawn set each pixel. The links' pixels come
    // out the same whatever sets them, and in any order.
    LineCover m_cover;
    // The links moved since the whole drawing, and whether they are counted in m_cover now.
    std::unordered_map<const Link*, bool> m_counted;
    // Whether the links are filed (in m_tileLinks or m_cover): at the first patch after a
    // whole drawing, then kept in step with the moves.
    bool m_filed = false;
    // Where antialiased links are drawn unclipped before their tiles are copied over.
    QImage m_scratch;
    int m_patchedTiles = 0;
};

// A fingerprint of how the layer draws: the mapping and the size, the names setting, the
// pictures, the network drawn and the links drawn down. What the network itself looks like
// is followed by its shape generation.
std::uint64_t StaticLayerKey(const CanvasScene& scene, const QTransform& toDevice, QSize pixels);
