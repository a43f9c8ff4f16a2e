#pragma once

#include <QImage>
#include <QSize>
#include <QTransform>

#include <cstdint>

class CanvasPainter;
struct CanvasScene;

// The part of the zoomed canvas that changes only with the network, the mapping to the screen
// and the names setting: the links that are up and the routers in their normal look (and their
// names), on a transparent picture the size of the window's screen pixels. It is drawn again only
// when one of those changed; the route, the selection and the marked routers go above and below it
// at every drawing.
class StaticLayer {
public:
    // Makes the layer show `scene` through `toDevice` on `pixels` screen pixels; returns
    // whether it had to be drawn again.
    bool Update(const CanvasScene& scene, const QTransform& toDevice, QSize pixels,
                CanvasPainter& painter);
    const QImage& Image() const { return m_image; }
    // Forgets the drawing, so that the next Update draws again.
    void Clear();

private:
    std::uint64_t m_key = 0;
    QImage m_image;
};

// A fingerprint of what the layer shows: every router's place (and name when names show),
// every link's ends, the links drawn down, the mapping and the size.
std::uint64_t StaticLayerKey(const CanvasScene& scene, const QTransform& toDevice, QSize pixels);
