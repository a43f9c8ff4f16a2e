#pragma once

#include <QImage>
#include <QPointF>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace velun::pictures {

inline constexpr QRgb kTransparent = 0;

// The colour a sprite character stands for. Characters without an entry leave the pixel alone.
struct SpriteColour {
    char key;
    QRgb colour;
};

// An ARGB32 image with pixel-exact drawing operations, so that the pictures come out the same
// on every machine. Pixel (x, y) has its centre at the point (x, y); rectangles are given by
// inclusive corners; everything outside the image is clipped.
class Canvas {
public:
    Canvas(int width, int height, QRgb background = kTransparent);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool contains(int x, int y) const;
    // Colour at (x, y); transparent outside the image.
    QRgb at(int x, int y) const;
    bool opaque(int x, int y) const { return qAlpha(at(x, y)) != 0; }
    const QImage& image() const { return image_; }

    void set(int x, int y, QRgb colour);
    void fill(int x0, int y0, int x1, int y1, QRgb colour);
    void frame(int x0, int y0, int x1, int y1, QRgb colour);
    // Bresenham line including both end points.
    void line(int x0, int y0, int x1, int y1, QRgb colour);
    // Every pixel whose centre lies within radius of the segment from..to.
    void capsule(QPointF from, QPointF to, double radius, QRgb colour);
    // Every pixel whose centre lies inside or on the convex polygon (corners in either order).
    void convex(std::initializer_list<QPointF> corners, QRgb colour);
    void convex(const std::vector<QPointF>& corners, QRgb colour);
    // Rows of characters with their top-left pixel at (x, y).
    void sprite(int x, int y, std::initializer_list<std::string_view> rows,
                std::initializer_list<SpriteColour> colours);
    // Copies the opaque pixels of other, its top-left pixel going to (x, y).
    void draw(const Canvas& other, int x = 0, int y = 0);
    // Paints every transparent pixel that touches an opaque one, sideways or (if diagonals)
    // also corner to corner.
    void outline(QRgb colour, bool diagonals);
    // Paints every transparent pixel within `reach` pixels of an opaque one in both directions
    // (a square around it): outline(colour, true) drawn `reach` pixels wide.
    void wideOutline(QRgb colour, int reach);
    // Repaints the opaque pixels that touch a transparent pixel or the image's edge sideways.
    void border(QRgb colour);
    // Repaints the opaque pixels with a transparent pixel or the image's edge at most `width`
    // pixels away straight sideways, up or down: border(colour) drawn `width` pixels wide.
    void wideBorder(QRgb colour, int width);

private:
    QImage image_;
};

} // namespace velun::pictures
