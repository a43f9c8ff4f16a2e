#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGui/qrgb.h>

#include <cstdint>

// Pixel work for the device contexts on 32-bit images: the drawing whose exact pixels matter
// (lines, rectangles, fills and blits) is done here rather than by QPainter, so that every
// pixel is touched at most once per operation and raster operations are exact. All results
// are opaque. Each function returns the rectangle of pixels it changed (empty if none).
namespace velun::gdi {

// Coordinates and extents beyond this, the range the classic drawing calls accept, make an
// operation draw nothing.
inline constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 27;

enum class PixelMode {
    Copy,   // colour
    NotXor, // pixel XOR NOT colour
    And,    // pixel AND colour
    Xor,    // pixel XOR colour
};

struct LinePen {
    QRgb colour = 0;
    int width = 1;         // 0 and 1 both give one pixel
    bool dotted = false;   // one pixel on, one off; honoured for one-pixel pens only
    bool fillGaps = false; // the off pixels of a dotted line in `gapColour`, else untouched
    QRgb gapColour = 0;
};

// True for the formats the functions below draw into.
bool IsSurfaceFormat(QImage::Format format);

// `rect` of `image` (which it must lie inside) as Format_RGB32: 1-bit pictures give black for
// clear and white for set bits whatever their colour table, indexed ones their table's colours
// (black for an index beyond the table), 32-bit ones their colour bits with the alpha dropped.
QImage SurfaceCopy(const QImage& image, const QRect& rect);
QImage ToSurface(const QImage& image);

// From `from` to `to`, leaving out the pixel at `to`. A pen wider than one pixel covers `width`
// pixels across the line's main direction.
QRect DrawLine(QImage& surface, QPoint from, QPoint to, const LinePen& pen, PixelMode mode);

// How DrawLine steps along its line: step i (from 0) lies at major0 + i majorStep along the
// main direction (x when xMajor) and at minor0 + minorStep (2 i across + steps) / (2 steps),
// rounded down, across it. The steps first to last are those whose pen reaches onto the
// surface; none when first > last.
struct LineWalk {
    bool xMajor = true;
    std::int64_t steps = 0;
    std::int64_t across = 0;
    int majorStep = 0;
    int minorStep = 0;
    std::int64_t major0 = 0;
    std::int64_t minor0 = 0;
    std::int64_t first = 0;
    std::int64_t last = -1;

    bool Empty() const { return first > last; }
};

// The steps of DrawLine(from, to) with a pen `width` pixels wide on a surface of `size`.
LineWalk WalkLine(QSize size, QPoint from, QPoint to, int width);

// Calls visit(x, y) for each pixel that a pen of one pixel, not dotted, sets along `walk`
// (taken with width 1), in order.
template <class Visit> void ForEachLinePixel(const LineWalk& walk, Visit&& visit)
{
    if (walk.Empty()) {
        return;
    }
    // The offset across as a quotient and remainder, stepped on without dividing.
    const std::int64_t twoSteps = 2 * walk.steps;
    const std::int64_t start = 2 * walk.first * walk.across + walk.steps;
    std::int64_t minor = walk.minor0 + walk.minorStep * (start / twoSteps);
    std::int64_t remainder = start % twoSteps;
    std::int64_t major = walk.major0 + walk.majorStep * walk.first;
    for (std::int64_t i = walk.first; i <= walk.last; ++i) {
        if (walk.xMajor) {
            visit(static_cast<int>(major), static_cast<int>(minor));
        } else {
            visit(static_cast<int>(minor), static_cast<int>(major));
        }
        major += walk.majorStep;
        remainder += 2 * walk.across;
        if (remainder >= twoSteps) {
            remainder -= twoSteps;
            minor += walk.minorStep;
        }
    }
}

// The rectangle [left, right) x [top, bottom): a frame of the pen's width inside it, the rest
// in `brush`. A dotted frame's pattern runs once round from the top-left corner.
QRect DrawRectangle(QImage& surface, int left, int top, int right, int bottom, const LinePen& pen,
                    QRgb brush, PixelMode mode);

// [left, right) x [top, bottom) in `colour`.
QRect FillRect(QImage& surface, int left, int top, int right, int bottom, QRgb colour);

// Combines `source`'s rectangle (xs, ys, ws, hs) into the surface's (x, y, w, h), scaling by
// nearest neighbour. Destination pixels whose source pixel lies outside `source` stay as they
// are. `source` may share its pixels with `surface`; overlapping rectangles work.
QRect StretchBlit(QImage& surface, int x, int y, int w, int h, const QImage& source, int xs,
                  int ys, int ws, int hs, PixelMode mode);

} // namespace velun::gdi
