/*
 * Draws lines, rectangles, fills and blits straight into the memory of a 32-bit image, clipping
 * first so that no write falls outside it. A drawing function checks its arguments, takes one
 * Pixels view, changes pixels through Apply or whole-row copies, and returns the bounding
 * rectangle of what it touched, empty if nothing. DrawLine steps along a path that WalkLine has
 * already clipped; StretchBlit chooses between DirectBlit and a slower path through SurfaceCopy
 * and one index map per axis. No state outlives a call, and the surface must already have a format
 * that IsSurfaceFormat accepts.
 */
#include "framework/gdi/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace velun::gdi {

namespace {

using std::int64_t;

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

// Bounding every coordinate up front keeps later sums of two of them within int and the products
// in WalkLine within int64_t.
bool WithinLimit(int64_t value)
{
    return value >= -kCoordinateLimit && value <= kCoordinateLimit;
}

template <typename... T> bool AllWithinLimit(T... values)
{
    return (WithinLimit(values) && ...);
}

// Every mode leaves alpha at 0xFF, whatever the operands held. NotXor undoes itself because XOR
// with the same value twice cancels: pixel 0x123456 under a black pen becomes 0xEDCBA9, and a
// second pass restores 0x123456. A white pen changes nothing in that mode.
inline void Apply(QRgb& pixel, QRgb colour, PixelMode mode)
{
    switch (mode) {
    case PixelMode::Copy:
        pixel = colour | kOpaque;
        break;
    case PixelMode::NotXor:
        pixel = ((pixel ^ ~colour) & kColourBits) | kOpaque;
        break;
    case PixelMode::And:
        pixel = (pixel & colour) | kOpaque;
        break;
    case PixelMode::Xor:
        pixel = ((pixel ^ colour) & kColourBits) | kOpaque;
        break;
    }
}

// Direct access to a surface's pixels, detaching the image once.
class Pixels {
public:
    // The pointer holds only while the image keeps this buffer, so build the view after the early
    // returns and do not reassign or detach the surface during its life.
    explicit Pixels(QImage& surface)
        : m_bits(surface.bits()), m_stride(surface.bytesPerLine()), m_width(surface.width()),
          m_height(surface.height())
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Unchecked: y must already be clipped to 0..Height()-1. The stride counts bytes, so it is
    // applied before the cast to QRgb.
    QRgb* Row(int64_t y) { return reinterpret_cast<QRgb*>(m_bits + y * m_stride); }

private:
    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};

// The bounding rectangle of the pixels an operation changed.
class Extent {
public:
    void AddSpan(int64_t y, int64_t x0, int64_t x1) // [x0, x1)
    {
        if (x1 <= x0) {
            return;
        }
        m_left = std::min(m_left, x0);
        m_right = std::max(m_right, x1);
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y + 1);
    }
    void Add(int64_t x, int64_t y) { AddSpan(y, x, x + 1); }

    QRect ToRect() const
    {
        if (m_right <= m_left) {
            return {};
        }
        return QRect(static_cast<int>(m_left), static_cast<int>(m_top),
                     static_cast<int>(m_right - m_left), static_cast<int>(m_bottom - m_top));
    }

private:
    // The limits start inside out, so the first span replaces all four and ToRect can tell
    // "nothing added" by right <= left.
    int64_t m_left = std::numeric_limits<int64_t>::max();
    int64_t m_top = std::numeric_limits<int64_t>::max();
    int64_t m_right = std::numeric_limits<int64_t>::min();
    int64_t m_bottom = std::numeric_limits<int64_t>::min();
};

int Sign(int64_t value)
{
    return (value > 0) - (value < 0);
}

// Applies `colour` to row y over [x0, x1), clipped to the surface.
void Span(Pixels& pixels, Extent& extent, int64_t y, int64_t x0, int64_t x1, QRgb colour,
          PixelMode mode)
{
    if (y < 0 || y >= pixels.Height()) {
        return;
    }
    // Clipping can leave x1 below x0, for example 0 and -10 for a span left of the surface; the
    // loop then does not run and AddSpan ignores the span.
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, pixels.Width());
    QRgb* row = pixels.Row(y);
    for (int64_t x = x0; x < x1; ++x) {
        Apply(row[x], colour, mode);
    }
    extent.AddSpan(y, x0, x1);
}

} // namespace

// With alpha at 0xFF, which Apply guarantees, these three formats store a colour as the same 32
// bits, so one set of pixel code serves them all.
bool IsSurfaceFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Returns the part of `rect` that lies on the image as a new, opaque RGB32 picture whose pixel (0,
// 0) is the corner of that part, not of `rect`. The result is null if they do not overlap or
// memory runs out.
QImage SurfaceCopy(const QImage& image, const QRect& rect)
{
    const QRect area = rect & image.rect();
    if (area.isEmpty()) {
        return {};
    }
    const QImage::Format format = image.format();
    // The formats read by hand below are those with a fixed rule here; others are cropped before
    // Qt converts them, so only the needed pixels are converted.
    if (format != QImage::Format_Mono && format != QImage::Format_MonoLSB &&
        format != QImage::Format_Indexed8 && !IsSurfaceFormat(format)) {
        return image.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    QImage out(area.size(), QImage::Format_RGB32);
    if (out.isNull()) {
        return {};
    }
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    const QList<QRgb> table = image.colorTable();
    for (int y = 0; y < area.height(); ++y) {
        const uchar* line = image.constScanLine(area.y() + y);
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const int sx = area.x() + x;
            switch (format) {
            case QImage::Format_Mono:
                // The highest bit is the leftmost pixel: column 10 is byte 1, shifted right by 7 -
                // 2 = 5. The colour table is not consulted, so a set bit is white even if the
                // table says otherwise.
                target[x] =
                    (line[sx >> 3] >> (7 - (sx & 7))) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                break;
            case QImage::Format_MonoLSB:
                target[x] = (line[sx >> 3] >> (sx & 7)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                break;
            case QImage::Format_Indexed8: {
                const int index = line[sx];
                // An index past the end of the table gives black instead of reading outside it.
                target[x] = (index < table.size() ? table[index] : 0) | kOpaque;
                break;
            }
            default:
                target[x] = reinterpret_cast<const QRgb*>(line)[sx] | kOpaque;
                break;
            }
        }
    }
    return out;
}

QImage ToSurface(const QImage& image)
{
    return SurfaceCopy(image, image.rect());
}

// Works out which steps of the line can touch the surface without visiting the others, so a very
// long line costs only its visible part. Steps keep their numbering from `from`, even when the
// first ones are clipped away.
LineWalk WalkLine(QSize size, QPoint from, QPoint to, int width)
{
    if (size.isEmpty() || !AllWithinLimit(from.x(), from.y(), to.x(), to.y())) {
        return {};
    }
    const int64_t dx = int64_t{to.x()} - from.x();
    const int64_t dy = int64_t{to.y()} - from.y();
    if (dx == 0 && dy == 0) {
        return {};
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Steps along the main direction; step `steps` would be the end pixel, which is left out.
    const int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
    const int64_t across = xMajor ? std::abs(dy) : std::abs(dx);
    const int majorStep = Sign(xMajor ? dx : dy);
    const int minorStep = Sign(xMajor ? dy : dx);
    const int64_t major0 = xMajor ? from.x() : from.y();
    const int64_t minor0 = xMajor ? from.y() : from.x();

    const int64_t majorLimit = xMajor ? size.width() : size.height();
    const int64_t minorLimit = xMajor ? size.height() : size.width();

    // Only the steps whose main coordinate lies on the surface.
    int64_t first = majorStep > 0 ? -major0 : major0 - (majorLimit - 1);
    int64_t last = majorStep > 0 ? majorLimit - 1 - major0 : major0;
    // Example on a surface 10 wide: going right from -5, steps 5 to 14 are on it; going left from
    // 12, steps 3 to 12. The end pixel then caps the range at steps - 1.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);

    width = std::max(width, 1);
    // The pen covers offsets low..high across the line: -1..1 for width 3, and -1..0 for width 2,
    // so an even pen leans towards smaller coordinates.
    const int64_t low = -(width / 2);
    const int64_t high = low + width - 1;

    // The offset across at step i is (2 i across + steps) / (2 steps), rounded down: it grows
    // with i, so the steps whose pen reaches across onto the surface form one range. Its ends:
    // the first step whose offset is at least m, and the last whose offset is at most m.
    const int64_t twoSteps = 2 * steps;
    // Solves the offset formula for i, rounding up. With steps 10 and across 4, offset 1 is
    // reached at (20 - 10 + 7) / 8 = 2. An axis-parallel line never leaves offset 0, so `steps` is
    // returned, which lies past the last step and empties the range.
    const auto firstReaching = [&](int64_t m) -> int64_t {
        if (m <= 0) {
            return 0;
        }
        return across == 0 ? steps : (twoSteps * m - steps + 2 * across - 1) / (2 * across);
    };
    // One step before offset m + 1 is reached: in the same example, offset 0 lasts until step 1. A
    // negative m gives -1, which also empties the range.
    const auto lastWithin = [&](int64_t m) -> int64_t {
        if (m < 0) {
            return -1;
        }
        return across == 0 ? steps
                           : (twoSteps * (m + 1) - steps + 2 * across - 1) / (2 * across) - 1;
    };
    // The offset itself only grows, so when the line runs towards smaller coordinates the two
    // surface edges swap roles: the far edge limits the first step and edge 0 the last.
    if (minorStep >= 0) {
        first = std::max(first, firstReaching(-high - minor0));
        last = std::min(last, lastWithin(minorLimit - 1 - low - minor0));
    } else {
        first = std::max(first, firstReaching(minor0 + low - (minorLimit - 1)));
        last = std::min(last, lastWithin(minor0 + high));
    }
    return LineWalk{xMajor, steps, across, majorStep, minorStep, major0, minor0, first, last};
}

// The pen is widened along the minor axis only, so each pixel is visited once; visiting one twice
// under NotXor or Xor would cancel it.
QRect DrawLine(QImage& surface, QPoint from, QPoint to, const LinePen& pen, PixelMode mode)
{
    if (surface.isNull()) {
        return {};
    }
    const LineWalk walk = WalkLine(surface.size(), from, to, pen.width);
    if (walk.Empty()) {
        return {};
    }
    Pixels pixels(surface);
    Extent extent;
    const int width = std::max(pen.width, 1);
    const bool dotted = pen.dotted && width == 1;
    if (width == 1 && !dotted) {
        // One pixel at every step, all on the surface.
        bool firstPixel = true;
        int64_t lastX = 0;
        int64_t lastY = 0;
        ForEachLinePixel(walk, [&](int x, int y) {
            Apply(pixels.Row(y)[x], pen.colour, mode);
            if (firstPixel) {
                extent.Add(x, y);
                firstPixel = false;
            }
            lastX = x;
            lastY = y;
        });
        // Both coordinates move in one direction only, so the first and last pixels span the whole
        // bounding rectangle and the others need not be added.
        extent.Add(lastX, lastY);
        return extent.ToRect();
    }
    const int64_t low = -(width / 2);
    const int64_t high = low + width - 1;
    const int64_t minorLimit = walk.xMajor ? pixels.Height() : pixels.Width();
    const int64_t twoSteps = 2 * walk.steps;
    // The rounded offset as a quotient and remainder, stepped on without dividing.
    const int64_t start = 2 * walk.first * walk.across + walk.steps;
    // Starting at walk.first gives the same offsets as an unclipped line. With steps 10, across 4
    // and first 0, the pair starts at 0 and 10; the remainder becomes 18, then 26, which wraps to
    // 6 and makes the offset 1 from step 2 on.
    int64_t offset = start / twoSteps;
    int64_t remainder = start % twoSteps;
    for (int64_t i = walk.first; i <= walk.last; ++i) {
        const int64_t minor = walk.minor0 + walk.minorStep * offset;
        // Advanced before the gap test, since `continue` would otherwise leave the offset behind.
        // One subtraction is enough because across is never more than steps.
        remainder += 2 * walk.across;
        if (remainder >= twoSteps) {
            remainder -= twoSteps;
            ++offset;
        }
        // Parity comes from the step number counted from the line's start, so clipping does not
        // shift the dots.
        const bool gap = dotted && (i & 1) != 0;
        if (gap && !pen.fillGaps) {
            continue;
        }
        const QRgb colour = gap ? pen.gapColour : pen.colour;
        const int64_t major = walk.major0 + walk.majorStep * i;
        // WalkLine ensures only that some part of the pen reaches the surface; this trims the part
        // that hangs over an edge.
        const int64_t kFrom = std::max(low, -minor);
        const int64_t kTo = std::min(high, minorLimit - 1 - minor);
        for (int64_t k = kFrom; k <= kTo; ++k) {
            const int64_t x = walk.xMajor ? major : minor + k;
            const int64_t y = walk.xMajor ? minor + k : major;
            Apply(pixels.Row(y)[x], colour, mode);
            extent.Add(x, y);
        }
    }
    return extent.ToRect();
}

// Frame and interior are disjoint, so each pixel is combined at most once and the same call
// repeated under NotXor restores the picture.
QRect DrawRectangle(QImage& surface, int left, int top, int right, int bottom, const LinePen& pen,
                    QRgb brush, PixelMode mode)
{
    if (surface.isNull() || !AllWithinLimit(left, top, right, bottom) || right <= left ||
        bottom <= top) {
        return {};
    }
    const int64_t l = left;
    const int64_t t = top;
    const int64_t r = right;
    const int64_t b = bottom;
    const int64_t w = std::max(pen.width, 1);
    const bool dotted = pen.dotted && w == 1;
    // Numbers the frame so that dots alternate round the corners. For a 4 by 3 rectangle these are
    // 3 and 2: the top row is 0..3, the right side continues with 4 and 5, the bottom runs back
    // through 6..8, and the left pixel is 9. The total is even, so the pattern also closes at the
    // start.
    const int64_t innerWidth = r - l - 1;
    const int64_t innerHeight = b - t - 1;

    // Position of a frame pixel on the way round, clockwise from the top-left corner.
    auto roundIndex = [&](int64_t x, int64_t y) -> int64_t {
        if (y == t) {
            return x - l;
        }
        if (x == r - 1) {
            return innerWidth + (y - t);
        }
        if (y == b - 1) {
            return innerWidth + innerHeight + (r - 1 - x);
        }
        return 2 * innerWidth + innerHeight + (b - 1 - y);
    };

    Pixels pixels(surface);
    Extent extent;
    // The dotted branch writes through Row directly, so it relies on the loop below passing only
    // rows on the surface.
    auto frame = [&](int64_t y, int64_t x0, int64_t x1) {
        if (!dotted) {
            Span(pixels, extent, y, x0, x1, pen.colour, mode);
            return;
        }
        x0 = std::max<int64_t>(x0, 0);
        x1 = std::min<int64_t>(x1, pixels.Width());
        QRgb* row = pixels.Row(y);
        for (int64_t x = x0; x < x1; ++x) {
            const bool gap = (roundIndex(x, y) & 1) != 0;
            if (!gap || pen.fillGaps) {
                Apply(row[x], gap ? pen.gapColour : pen.colour, mode);
                extent.Add(x, y);
            }
        }
    };

    const int64_t yFrom = std::max<int64_t>(t, 0);
    const int64_t yTo = std::min<int64_t>(b, pixels.Height());
    for (int64_t y = yFrom; y < yTo; ++y) {
        if (y < t + w || y >= b - w) {
            frame(y, l, r);
            continue;
        }
        // In a rectangle narrower than two pens, the sides must not overlap: with width 3 and pen
        // 2, the left part takes two pixels, the right part one, and the interior is empty.
        const int64_t innerLeft = std::min(l + w, r);
        const int64_t innerRight = std::max(innerLeft, r - w);
        frame(y, l, innerLeft);
        frame(y, innerRight, r);
        Span(pixels, extent, y, innerLeft, innerRight, brush, mode);
    }
    return extent.ToRect();
}

// Edges in reverse order fill nothing: either the loop has no rows or Span gets an empty range.
QRect FillRect(QImage& surface, int left, int top, int right, int bottom, QRgb colour)
{
    if (surface.isNull() || !AllWithinLimit(left, top, right, bottom)) {
        return {};
    }
    Pixels pixels(surface);
    Extent extent;
    const int64_t yFrom = std::max(top, 0);
    const int64_t yTo = std::min(bottom, pixels.Height());
    for (int64_t y = yFrom; y < yTo; ++y) {
        Span(pixels, extent, y, left, right, colour, PixelMode::Copy);
    }
    return extent.ToRect();
}

namespace {

// An unscaled blit from a separate 32-bit opaque picture: whole rows at a time. This is the
// path of every back-buffer copy, so it must not go pixel by pixel through the general code.
QRect DirectBlit(QImage& surface, int x, int y, int w, int h, const QImage& source, int xs, int ys,
                 PixelMode mode)
{
    // The third term is where the source picture begins in surface coordinates. With x 10, w 20,
    // xs -3 and a source 8 wide, columns 13 to 20 are copied, starting at source column -3 + 3 =
    // 0.
    const int64_t left = std::max<int64_t>({x, 0, int64_t{x} - xs});
    const int64_t right =
        std::min<int64_t>({int64_t{x} + w, surface.width(), int64_t{x} + source.width() - xs});
    const int64_t top = std::max<int64_t>({y, 0, int64_t{y} - ys});
    const int64_t bottom =
        std::min<int64_t>({int64_t{y} + h, surface.height(), int64_t{y} + source.height() - ys});
    if (right <= left || bottom <= top) {
        return {};
    }
    Pixels pixels(surface);
    const int64_t count = right - left;
    for (int64_t dy = top; dy < bottom; ++dy) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(ys + (dy - y)))) +
            (xs + (left - x));
        QRgb* to = pixels.Row(dy) + left;
        if (mode == PixelMode::Copy) {
            std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
            continue;
        }
        for (int64_t i = 0; i < count; ++i) {
            Apply(to[i], from[i], mode);
        }
    }
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(count),
                 static_cast<int>(bottom - top));
}

} // namespace

QRect StretchBlit(QImage& surface, int x, int y, int w, int h, const QImage& source, int xs,
                  int ys, int ws, int hs, PixelMode mode)
{
    if (surface.isNull() || source.isNull() || w <= 0 || h <= 0 || ws <= 0 || hs <= 0 ||
        !AllWithinLimit(x, y, w, h, xs, ys, ws, hs)) {
        return {};
    }
    // RGB32 pixels are opaque by definition, so a row copy keeps the alpha rule of Apply.
    if (w == ws && h == hs && source.format() == QImage::Format_RGB32 &&
        surface.format() == QImage::Format_RGB32 && source.constBits() != surface.constBits()) {
        // Comparing the buffers keeps a picture blitted onto itself off this path, where rows
        // already written could be read again as source.
        return DirectBlit(surface, x, y, w, h, source, xs, ys, mode);
    }
    const QRect wanted(xs, ys, ws, hs);
    const QRect region = wanted & source.rect();
    if (region.isEmpty()) {
        return {};
    }
    // A copy, so that the source may be the surface itself.
    const QImage colours = SurfaceCopy(source, region);
    if (colours.isNull()) {
        return {};
    }

    Pixels pixels(surface);
    // For each destination column and row on the surface, the source pixel's column and row
    // within `colours` (nearest to the destination pixel's centre), or -1 outside it.
    auto mapping = [](int64_t start, int64_t extent, int64_t limit, int64_t sourceStart,
                      int64_t sourceExtent, int64_t regionStart, int64_t regionExtent) {
        // Only positions on the surface get an entry, so the map's size follows the surface and
        // not the requested extent.
        const int64_t from = std::max<int64_t>(start, 0);
        const int64_t to = std::min(start + extent, limit);
        std::vector<int64_t> map;
        map.reserve(static_cast<std::size_t>(std::max<int64_t>(to - from, 0)));
        for (int64_t d = from; d < to; ++d) {
            const int64_t s =
                sourceStart + ((2 * (d - start) + 1) * sourceExtent) / (2 * extent) - regionStart;
            // Stretching 2 pixels to 4 picks 0, 0, 1, 1; shrinking 4 to 2 picks 1 and 3. The
            // result is relative to the region, because `colours` starts at its corner.
            map.push_back(s >= 0 && s < regionExtent ? s : -1);
        }
        return std::pair{from, map};
    };
    const auto [colFrom, cols] = mapping(x, w, pixels.Width(), xs, ws, region.x(), region.width());
    const auto [rowFrom, rows] =
        mapping(y, h, pixels.Height(), ys, hs, region.y(), region.height());

    Extent extent;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // Rows and columns without a source pixel are skipped, leaving the destination as it was
        // and out of the reported rectangle.
        if (rows[j] < 0) {
            continue;
        }
        const int64_t dy = rowFrom + static_cast<int64_t>(j);
        const auto* sourceRow = reinterpret_cast<const QRgb*>(colours.constScanLine(rows[j]));
        QRgb* row = pixels.Row(dy);
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (cols[i] < 0) {
                continue;
            }
            const int64_t dx = colFrom + static_cast<int64_t>(i);
            Apply(row[dx], sourceRow[cols[i]], mode);
            extent.Add(dx, dy);
        }
    }
    return extent.ToRect();
}

} // namespace velun::gdi
