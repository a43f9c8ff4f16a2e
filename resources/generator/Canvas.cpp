/*
 * Paints shapes, sprites and outlines pixel by pixel into a QImage. The drawing operations end in
 * set, which drops pixels outside the image and overwrites without blending, so callers may pass
 * shapes that stick out and later drawing covers earlier. Reads go through at, which reports
 * transparent beyond the edge. Operations that depend on neighbouring pixels judge them by the
 * state before painting, so that their own paint does not spread; the wide variants get their
 * reach from distances along single rows and columns.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace velun::pictures {

namespace {

// Tolerance for "on the edge" tests, far below the distance between pixel centres.
constexpr double kEpsilon = 1e-9;

// Twice the signed area of the triangle o, a, b: its sign tells on which side of the line o to a
// the point b lies, and its size is the length of that line times b's distance from it. For (0,0),
// (4,0), (0,3) it is 4 * 3 - 0 * 0 = 12.
double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

} // namespace

Canvas::Canvas(int width, int height, QRgb background)
    : image_(width, height, QImage::Format_ARGB32)
{
    // A new QImage has uninitialised pixels, so it must be filled before anything reads it.
    image_.fill(background);
}

bool Canvas::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width() && y < height();
}

QRgb Canvas::at(int x, int y) const
{
    return contains(x, y) ? image_.pixel(x, y) : kTransparent;
}

void Canvas::set(int x, int y, QRgb colour)
{
    if (contains(x, y))
        image_.setPixel(x, y, colour);
}

void Canvas::fill(int x0, int y0, int x1, int y1, QRgb colour)
{
    // The loops visit the whole requested rectangle and leave clipping to set, so the time taken
    // grows with the rectangle, not with its visible part.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            set(x, y, colour);
}

void Canvas::frame(int x0, int y0, int x1, int y1, QRgb colour)
{
    fill(x0, y0, x1, y0, colour);
    fill(x0, y1, x1, y1, colour);
    fill(x0, y0, x0, y1, colour);
    fill(x1, y0, x1, y1, colour);
}

void Canvas::line(int x0, int y0, int x1, int y1, QRgb colour)
{
    const int dx = std::abs(x1 - x0);
    // Kept at zero or below, so that one error sum serves all directions: a step in x adds dy, a
    // step in y adds dx. From (0,0) to (3,1), dx = 3, dy = -1 and error starts at 2; the pixels
    // are (0,0), (1,0), (2,1), (3,1).
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests use the error from before either step, which lets one round move in x and y
        // together.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::capsule(QPointF from, QPointF to, double radius, QRgb colour)
{
    const QPointF d = to - from;
    const double lengthSquared = QPointF::dotProduct(d, d);
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const QPointF p(x, y);
            // Stays 0 when both ends coincide, which avoids dividing by zero and makes the shape a
            // disc around that point. Otherwise the clamp keeps the nearest point on the segment
            // and so rounds the ends.
            double t = 0.0;
            if (lengthSquared > 0.0)
                t = std::clamp(QPointF::dotProduct(p - from, d) / lengthSquared, 0.0, 1.0);
            const QPointF nearest = from + t * d;
            const QPointF offset = p - nearest;
            if (QPointF::dotProduct(offset, offset) <= radius * radius + kEpsilon)
                set(x, y, colour);
        }
    }
}

void Canvas::convex(std::initializer_list<QPointF> corners, QRgb colour)
{
    convex(std::vector<QPointF>(corners), colour);
}

void Canvas::convex(const std::vector<QPointF>& p, QRgb colour)
{
    const std::size_t n = p.size();
    if (n < 3)
        return;
    // Sums the triangles fanned out from p[0]; only the sign matters, which gives the order of the
    // corners. (0,0), (4,0), (0,3) gives 12, the reverse order -12, and orientation then makes the
    // inside positive for both.
    double area = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        area += cross(p[0], p[i], p[(i + 1) % n]);
    const double orientation = area < 0.0 ? -1.0 : 1.0;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            bool inside = true;
            for (std::size_t i = 0; i < n && inside; ++i) {
                const QPointF a = p[i];
                const QPointF b = p[(i + 1) % n];
                const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
                // The cross product grows with the edge's length, so the tolerance is scaled by it
                // to mean the same distance on each edge. A repeated corner gives 0 on both sides
                // and excludes nothing.
                inside = orientation * cross(a, b, QPointF(x, y)) >= -kEpsilon * length;
            }
            if (inside)
                set(x, y, colour);
        }
    }
}

void Canvas::sprite(int x, int y, std::initializer_list<std::string_view> rows,
                    std::initializer_list<SpriteColour> colours)
{
    int row = 0;
    for (std::string_view text : rows) {
        for (int column = 0; column < static_cast<int>(text.size()); ++column) {
            // The search does not stop at a match, so if a key is listed twice the later colour
            // wins.
            for (const SpriteColour& entry : colours) {
                if (entry.key == text[column])
                    set(x + column, y + row, entry.colour);
            }
        }
        ++row;
    }
}

void Canvas::draw(const Canvas& other, int x, int y)
{
    for (int sy = 0; sy < other.height(); ++sy) {
        for (int sx = 0; sx < other.width(); ++sx) {
            if (other.opaque(sx, sy))
                set(x + sx, y + sy, other.at(sx, sy));
        }
    }
}

void Canvas::outline(QRgb colour, bool diagonals)
{
    // Without the copy, pixels just painted would count as opaque for the ones visited after them,
    // and the outline would run on to the right and downwards.
    const Canvas before = *this;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (before.opaque(x, y))
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx != 0 && dy != 0 && !diagonals) || (dx == 0 && dy == 0))
                        continue;
                    touches = touches || before.opaque(x + dx, y + dy);
                }
            }
            if (touches)
                set(x, y, colour);
        }
    }
}

void Canvas::border(QRgb colour)
{
    // With the copy, even a transparent colour takes off a single layer instead of eating on into
    // the shape.
    const Canvas before = *this;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (!before.opaque(x, y))
                continue;
            if (!before.opaque(x - 1, y) || !before.opaque(x + 1, y) || !before.opaque(x, y - 1) ||
                !before.opaque(x, y + 1))
                set(x, y, colour);
        }
    }
}

namespace {

// For each pixel of one line of `count` pixels, how far away the nearest pixel with `wanted`
// set lies along that line (0 for itself); `limit` + 1 when none is within `limit`.
std::vector<int> distances(int count, int limit, const std::function<bool(int)>& wanted)
{
    std::vector<int> result(static_cast<std::size_t>(count), limit + 1);
    // Starts just far enough before the line that pixel 0 gets limit + 1, "none found". With count
    // 5, limit 2 and only pixel 1 wanted, this pass gives 3 0 1 2 3 and the backward one corrects
    // it to 1 0 1 2 3.
    int last = -(limit + 1);
    for (int i = 0; i < count; ++i) {
        if (wanted(i))
            last = i;
        result[static_cast<std::size_t>(i)] = std::min(i - last, limit + 1);
    }
    last = count + limit + 1;
    for (int i = count - 1; i >= 0; --i) {
        if (wanted(i))
            last = i;
        auto& d = result[static_cast<std::size_t>(i)];
        d = std::min(d, std::min(last - i, limit + 1));
    }
    return result;
}

} // namespace

void Canvas::wideOutline(QRgb colour, int reach)
{
    // Near an opaque pixel in a square around it: near one along the row, then along the
    // column near such a pixel.
    std::vector<char> nearInRow(static_cast<std::size_t>(width()) * height());
    for (int y = 0; y < height(); ++y) {
        // Two passes along lines make the square without searching it for each pixel. With reach
        // 2, an opaque pixel at (5,5) marks x 3 to 7 in its row, and the column pass widens each
        // mark to y 3 to 7.
        const std::vector<int> d = distances(width(), reach, [&](int x) { return opaque(x, y); });
        for (int x = 0; x < width(); ++x)
            nearInRow[static_cast<std::size_t>(y) * width() + x] = d[x] <= reach;
    }
    const Canvas before = *this;
    for (int x = 0; x < width(); ++x) {
        const std::vector<int> d = distances(height(), reach, [&](int y) {
            return nearInRow[static_cast<std::size_t>(y) * width() + x] != 0;
        });
        for (int y = 0; y < height(); ++y) {
            if (d[y] <= reach && !before.opaque(x, y))
                set(x, y, colour);
        }
    }
}

void Canvas::wideBorder(QRgb colour, int width)
{
    // Outside the image counts as transparent: the lines are padded by `width` on each side.
    const Canvas before = *this;
    const auto transparentAt = [&](int x, int y) { return !before.opaque(x, y); };
    std::vector<int> across(static_cast<std::size_t>(this->width()) * height());
    for (int y = 0; y < height(); ++y) {
        // The parameter hides the method width(), hence this->width(). Index i stands for x = i -
        // width, so the padding reads as transparent. In an opaque row of 6 pixels with width 2, x
        // = 0 to 5 get distances 1 2 3 3 2 1, and the row alone repaints all but x = 2 and 3.
        const int padded = this->width() + 2 * width;
        const std::vector<int> d =
            distances(padded, width, [&](int i) { return transparentAt(i - width, y); });
        for (int x = 0; x < this->width(); ++x)
            across[static_cast<std::size_t>(y) * this->width() + x] = d[x + width];
    }
    for (int x = 0; x < this->width(); ++x) {
        const int padded = height() + 2 * width;
        const std::vector<int> d =
            distances(padded, width, [&](int i) { return transparentAt(x, i - width); });
        for (int y = 0; y < height(); ++y) {
            // Row and column distances are measured separately and the smaller decides, so a
            // transparent pixel that lies only diagonally does not count, unlike in wideOutline.
            const int nearest =
                std::min(d[y + width], across[static_cast<std::size_t>(y) * this->width() + x]);
            if (before.opaque(x, y) && nearest <= width)
                set(x, y, colour);
        }
    }
}

} // namespace velun::pictures
