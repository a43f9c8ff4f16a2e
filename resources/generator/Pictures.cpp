/*
 * Draws bitmaps in code on Canvas objects and turns each into a QImage whose pixel format suits
 * its colours. drawPictures is the entry point: a drawing function returns a canvas, one of the
 * to... functions converts it, and the image joins the list under its resource path. The router is
 * the special case, because its picture, printing picture and masks come from one Router per scale
 * and have to match pixel for pixel. Drawing rules are checked on the way, and a broken one ends
 * the run through fail as an exception. contactSheet then takes the finished list, looks images up
 * by path and repeats the mask arithmetic for viewing.
 */
#include "Pictures.h"

#include "Canvas.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace velun::pictures {

namespace {

// The classic sixteen colours, in their usual order.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kMaroon = qRgb(128, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kPurple = qRgb(128, 0, 128);
constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kLime = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kFuchsia = qRgb(255, 0, 255);
constexpr QRgb kAqua = qRgb(0, 255, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The position in this list is the index toClassic16 stores for a pixel, so reordering entries
// changes the stored data: silver is 7, grey is 8 and white is 15.
const QList<QRgb> kClassicPalette = {kBlack, kMaroon,  kGreen, kOlive, kNavy, kPurple,
                                     kTeal,  kSilver,  kGrey,  kRed,   kLime, kYellow,
                                     kBlue,  kFuchsia, kAqua,  kWhite};

// Colours of the full-colour computer: a light body, a recessed light blue screen.
struct ComputerColours {
    QRgb outline;
    QRgb body;
    QRgb light;
    QRgb shade;
    QRgb screenEdge;
    QRgb screen;
    QRgb glare;
    QRgb led;
    QRgb key;
};

// The values are positional, in the order of the fields above; a new field in the middle of the
// struct would shift the colours after it in both tables.
constexpr ComputerColours kTrueColours = {
    qRgb(0, 0, 0),       qRgb(206, 204, 196), qRgb(247, 246, 241),
    qRgb(138, 136, 128), qRgb(52, 58, 72),    qRgb(146, 204, 252),
    qRgb(214, 239, 255), qRgb(36, 196, 64),   qRgb(104, 104, 112)};

// Each colour here comes from the classic palette, because pictures drawn with it go through
// toClassic16, which rejects other colours.
constexpr ComputerColours kClassicColours = {kBlack, kWhite, kWhite, kGrey, kNavy,
                                             kAqua,  kWhite, kLime,  kGrey};

// The router picture's size; the program centres routers on their position with the halves.
constexpr int kRouterWidth = 39;
// drawRouter uses fixed unit coordinates that fit this size: the computer covers columns 2 to 36
// and rows 1 to 36, which leaves a free unit on each side for the mask outline.
constexpr int kRouterHeight = 38;

// Pixels at least this light are set in the 1-bit printing picture.
constexpr int kPrintLightness = 170;

// The noreturn attribute matters to callers such as find in contactSheet, which ends in a call to
// fail instead of a return statement.
[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

int lightness(QRgb colour)
{
    // The weights add up to 1000, so the result stays within 0 to 255 and the division rounds
    // down. The body colour (206, 204, 196) gives 203686 / 1000 = 203 and prints white, while the
    // shade (138, 136, 128) gives 135 and prints black.
    return (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour)) / 1000;
}

// ---------------------------------------------------------------------------------------------
// Conversion to the stored formats. Each refuses colours it cannot store exactly.

QImage toTrueColour(const Canvas& canvas, const char* name)
{
    QImage image(canvas.width(), canvas.height(), QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // RGB32 has no room for alpha, so a pixel that is not fully opaque would silently
            // change its look when stored.
            if (qAlpha(canvas.at(x, y)) != 255)
                fail(std::string(name) + ": transparent pixel in an opaque picture");
            image.setPixel(x, y, canvas.at(x, y));
        }
    }
    return image;
}

// Set bits (index 1) are white, clear bits (index 0) black.
QImage toMono(const Canvas& canvas, const char* name)
{
    QImage image(canvas.width(), canvas.height(), QImage::Format_Mono);
    image.setColorTable({kBlack, kWhite});
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb colour = canvas.at(x, y);
            // The comparison covers the whole value including alpha, and both constants are
            // opaque, so a transparent pixel is refused here as well.
            if (colour != kBlack && colour != kWhite)
                fail(std::string(name) + ": colour other than black and white");
            image.setPixel(x, y, colour == kWhite ? 1 : 0);
        }
    }
    return image;
}

QImage toClassic16(const Canvas& canvas, const char* name)
{
    QImage image(canvas.width(), canvas.height(), QImage::Format_Indexed8);
    image.setColorTable(kClassicPalette);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // indexOf needs an exact match, alpha included, and returns -1 otherwise. A nearly
            // matching colour or a pixel left transparent therefore stops the run instead of being
            // rounded to a neighbour.
            const qsizetype index = kClassicPalette.indexOf(canvas.at(x, y));
            if (index < 0)
                fail(std::string(name) + ": colour outside the sixteen-colour palette at " +
                     std::to_string(x) + "," + std::to_string(y));
            image.setPixel(x, y, static_cast<uint>(index));
        }
    }
    return image;
}

// Up to 256 colours; fully transparent pixels share entry 0 and the other entries follow in
// the order the colours first appear, so the palette is the same on every run.
QImage toIndexed256(const Canvas& canvas, const char* name)
{
    QList<QRgb> palette = {kTransparent};
    QImage image(canvas.width(), canvas.height(), QImage::Format_Indexed8);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            QRgb colour = canvas.at(x, y);
            // Transparent pixels can differ in their invisible red, green and blue parts; folding
            // them into one value keeps them from taking several palette entries.
            if (qAlpha(colour) == 0)
                colour = kTransparent;
            qsizetype index = palette.indexOf(colour);
            if (index < 0) {
                index = palette.size();
                palette.append(colour);
            }
            // Entry 0 is reserved for transparency, so 255 other colours fit. The check comes
            // after the append, when the 256th other colour has just received index 256, and
            // before that index reaches the image.
            if (index > 255)
                fail(std::string(name) + ": more than 256 colours");
            // The colour table has to grow before setPixel, because Qt does not accept an index
            // beyond the table of an indexed image.
            image.setColorCount(static_cast<int>(palette.size()));
            image.setColor(static_cast<int>(index), colour);
            image.setPixel(x, y, static_cast<uint>(index));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Parts shared by several pictures.

// A yellow plus sign with a black edge; arm is the length of each arm beyond the centre bar.
Canvas plusSign(int arm, int thickness)
{
    // The extra 2 is a margin of one pixel on each side for the outline. With arm 2 and thickness
    // 2 the size is 8, and the upright bar fills columns 3 to 4 and rows 1 to 6.
    const int size = 2 * arm + thickness + 2;
    Canvas plus(size, size);
    plus.fill(1 + arm, 1, arm + thickness, size - 2, kYellow);
    plus.fill(1, 1 + arm, size - 2, arm + thickness, kYellow);
    // Outlining after both bars are filled treats them as one shape, so no black line crosses the
    // middle.
    plus.outline(kBlack, true);
    return plus;
}

// Proportions of a small computer: a monitor on a stand with a keyboard in front.
struct ComputerLayout {
    int monitorWidth;  // including the outline
    int monitorHeight; // including the outline
    int bezel;         // body pixels between outline and screen at the sides and the top
    // From 2 rows up, computer also places a power light here.
    int chin;          // body pixels below the screen
    int neckWidth;
    int neckHeight;
    int baseWidth; // the foot of the stand, one row
    int gap;       // empty rows between foot and keyboard
    int keyboardWidth;
    int keyboardHeight; // including the outline
};

// Paints from back to front with inclusive coordinates, so later fills overwrite earlier ones.
// Parts are centred by integer division, which is exact only if each part's width differs from the
// canvas width by an even number; an odd difference shifts the part half a pixel to the left.
Canvas computer(const ComputerLayout& layout, const ComputerColours& colours)
{
    const int width = std::max(layout.monitorWidth, layout.keyboardWidth);
    // The 1 is the row of the foot. For kButtonComputer the sum is 13 + 1 + 1 + 1 + 4 = 20.
    const int height =
        layout.monitorHeight + layout.neckHeight + 1 + layout.gap + layout.keyboardHeight;
    Canvas canvas(width, height);

    // Monitor with a recessed screen and a power light in the chin.
    const int mx0 = (width - layout.monitorWidth) / 2;
    const int mx1 = mx0 + layout.monitorWidth - 1;
    const int my1 = layout.monitorHeight - 1;
    canvas.fill(mx0, 0, mx1, my1, colours.outline);
    canvas.fill(mx0 + 1, 1, mx1 - 1, my1 - 1, colours.body);
    // A bezel of one pixel would be covered completely by the highlight and shade, leaving no body
    // colour beside the screen, so the bevel needs at least two. The shade strips start one pixel
    // in, which keeps the top right and bottom left corners light.
    if (layout.bezel >= 2) {
        canvas.fill(mx0 + 1, 1, mx1 - 1, 1, colours.light);
        canvas.fill(mx0 + 1, 1, mx0 + 1, my1 - 1, colours.light);
        canvas.fill(mx0 + 2, my1 - 1, mx1 - 1, my1 - 1, colours.shade);
        canvas.fill(mx1 - 1, 2, mx1 - 1, my1 - 1, colours.shade);
    }
    const int sx0 = mx0 + 1 + layout.bezel;
    const int sx1 = mx1 - 1 - layout.bezel;
    const int sy0 = 1 + layout.bezel;
    const int sy1 = my1 - 1 - layout.chin;
    canvas.fill(sx0, sy0, sx1, sy1, colours.screenEdge);
    // Starting one pixel further right and down leaves the darker edge visible at the left and top
    // only, which makes the screen look sunken.
    canvas.fill(sx0 + 1, sy0 + 1, sx1, sy1, colours.screen);
    // Half the shorter side of the bright screen, used as both width and height of the stroke so
    // that it runs at 45 degrees. For kCursorComputer the screen spans columns 4 to 16 and rows 3
    // to 11, so this is min(12, 8) / 2 = 4 and the stroke goes from (6, 8) to (9, 5).
    const int glare = std::min(sx1 - sx0, sy1 - sy0) / 2;
    canvas.line(sx0 + 2, sy0 + 1 + glare, sx0 + 2 + glare - 1, sy0 + 2, colours.glare);
    if (layout.chin >= 2)
        canvas.set(sx1 - 1, sy1 + 1 + layout.chin / 2, colours.led);

    // Stand.
    const int nx0 = (width - layout.neckWidth) / 2;
    const int ny0 = layout.monitorHeight;
    canvas.fill(nx0, ny0, nx0 + layout.neckWidth - 1, ny0 + layout.neckHeight - 1, colours.shade);
    const int by = ny0 + layout.neckHeight;
    const int bx0 = (width - layout.baseWidth) / 2;
    canvas.fill(bx0, by, bx0 + layout.baseWidth - 1, by, colours.outline);

    // Keyboard, a little narrower at the back, with rows of keys.
    const int ky0 = by + 1 + layout.gap;
    const int ky1 = ky0 + layout.keyboardHeight - 1;
    const int kx0 = (width - layout.keyboardWidth) / 2;
    const int kx1 = kx0 + layout.keyboardWidth - 1;
    // border takes a whole canvas and no region, so the keyboard is built on its own layer to keep
    // the monitor and stand out of it. The layer has the full size, so its coordinates need no
    // shifting.
    Canvas keyboard(width, height);
    keyboard.convex(
        {QPointF(kx0 + 1, ky0), QPointF(kx1 - 1, ky0), QPointF(kx1, ky1), QPointF(kx0, ky1)},
        colours.body);
    keyboard.border(colours.outline);
    for (int y = ky0 + 1; y < ky1; ++y) {
        for (int x = kx0 + 2; x <= kx1 - 2; ++x) {
            // The keys form a chequer pattern. Testing for the body colour keeps them off the
            // outline, whose column varies from row to row because the sides slant.
            if ((x + y) % 2 == 0 && keyboard.at(x, y) == colours.body)
                keyboard.set(x, y, colours.key);
        }
    }
    canvas.draw(keyboard);
    return canvas;
}

// ---------------------------------------------------------------------------------------------
// The router: picture, printing picture and masks, which the program combines as
// canvas AND mask, then XOR picture. They are drawn in picture pixels ("units") at the standard
// size and again kLargeScale times larger for zoomed and high-density screens.

// The larger pictures have this many pixels to a unit.
constexpr int kLargeScale = 16;

// A convex polygon moved outwards by `by` along every edge.
std::vector<QPointF> grown(const std::vector<QPointF>& corners, double by)
{
    // Needs at least three corners, no two neighbours equal and no two neighbouring edges
    // parallel; otherwise the normal's length or the divisor of the intersection below becomes
    // zero.
    const std::size_t n = corners.size();
    // The average of the corners lies inside a convex polygon. It tells which side of an edge is
    // outside, so the corners may run clockwise or anticlockwise.
    QPointF centre;
    for (const QPointF& p : corners)
        centre += p / static_cast<double>(n);
    // Each edge as a point on it and its direction, pushed outwards.
    std::vector<std::pair<QPointF, QPointF>> edges;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = corners[i];
        const QPointF d = corners[(i + 1) % n] - a;
        QPointF normal(d.y(), -d.x());
        normal /= std::hypot(normal.x(), normal.y());
        if (QPointF::dotProduct(normal, (a + d / 2.0) - centre) < 0.0)
            normal = -normal;
        // The normal has length 1 by now, so the edge moves by exactly the given distance. The
        // direction keeps its original length, which does not matter for the intersection.
        edges.emplace_back(a + normal * by, d);
    }
    std::vector<QPointF> result;
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i is where edge i - 1 meets edge i; adding n before the remainder keeps the
        // unsigned index from wrapping below zero at i = 0.
        const auto& [p, d] = edges[(i + n - 1) % n];
        const auto& [q, e] = edges[i];
        // Solves for the step t along the first line at which it meets the second, by cross
        // products. For the square (0, 0), (10, 0), (10, 10), (0, 10) grown by 2, corner 0 has p =
        // (-2, 10), d = (0, -10), q = (0, -2) and e = (10, 0), so t = 120 / 100 = 1.2 and the
        // corner becomes (-2, -2).
        const double t =
            ((q.x() - p.x()) * e.y() - (q.y() - p.y()) * e.x()) / (d.x() * e.y() - d.y() * e.x());
        result.push_back(p + d * t);
    }
    return result;
}

// Draws shapes given in units onto canvases `scale` pixels to a unit. At scale 1 every stroke
// is the canvas's own pixel-exact one, so the standard pictures stay exactly as drawn before;
// larger scales draw the same shapes with smooth diagonals and one-unit-wide edges.
class UnitPen {
public:
    explicit UnitPen(int scale) : scale_(scale) {}

    int scale() const { return scale_; }

    // Units x0..x1, y0..y1 (x0 <= x1, y0 <= y1).
    void fill(Canvas& canvas, int x0, int y0, int x1, int y1, QRgb colour) const
    {
        // Both ends are inclusive, so the last pixel is the one before the next unit begins: units
        // 4 to 34 at scale 16 become pixels 64 to 559.
        canvas.fill(x0 * scale_, y0 * scale_, (x1 + 1) * scale_ - 1, (y1 + 1) * scale_ - 1,
                    colour);
    }
    void set(Canvas& canvas, int x, int y, QRgb colour) const { fill(canvas, x, y, x, y, colour); }
    // A line one unit wide from the centre of one unit to the centre of another.
    void line(Canvas& canvas, int x0, int y0, int x1, int y1, QRgb colour) const
    {
        if (scale_ == 1) {
            canvas.line(x0, y0, x1, y1, colour);
            return;
        }
        // The radius is half a unit, so the stroke is one unit wide, 16 pixels at scale 16.
        canvas.capsule(centre(QPointF(x0, y0)), centre(QPointF(x1, y1)), scale_ / 2.0, colour);
    }
    // The units whose centres lie inside or on the polygon.
    void convex(Canvas& canvas, std::vector<QPointF> corners, QRgb colour) const
    {
        if (scale_ == 1) {
            canvas.convex(corners, colour);
            return;
        }
        for (QPointF& corner : corners)
            corner = centre(corner);
        // The corners sit on unit centres, but the shape must reach the outer pixels of those
        // units. At scale 16 a top edge at unit 30 has its centre at 487.5, and growing by 7.5
        // moves it to 480, the first pixel row of that unit.
        canvas.convex(grown(corners, (scale_ - 1) / 2.0), colour);
    }
    void border(Canvas& canvas, QRgb colour) const
    {
        if (scale_ == 1)
            canvas.border(colour);
        else
            canvas.wideBorder(colour, scale_);
    }
    // Outside pixels touching the shape, also corner to corner, one unit wide.
    void outline(Canvas& canvas, QRgb colour) const
    {
        if (scale_ == 1)
            canvas.outline(colour, true);
        else
            canvas.wideOutline(colour, scale_);
    }

private:
    QPointF centre(QPointF unit) const
    {
        // Pixel coordinates name pixel centres, so a unit of 16 pixels has its middle 7.5 after
        // its first pixel: unit 5 covers 80 to 95 with its centre at 87.5. At scale 1 this is
        // zero.
        const double half = (scale_ - 1) / 2.0;
        return unit * scale_ + QPointF(half, half);
    }

    int scale_;
};

struct Router {
    explicit Router(int scale)
        : picture(kRouterWidth * scale, kRouterHeight * scale, kBlack),
          silhouette(kRouterWidth * scale, kRouterHeight * scale), scale(scale)
    {
    }
    // Starts black and stays black outside the computer, because XOR with black leaves the canvas
    // unchanged there.
    Canvas picture;
    Canvas silhouette; // opaque where the computer is
    int scale;
};

// Each part is drawn into both canvases with the same extent: the silhouette decides where the
// masks are black, the picture what colour appears there. A part added to the picture alone is
// caught by the check at the end, unless it is black.
Router drawRouter(int scale)
{
    const ComputerColours& c = kTrueColours;
    const UnitPen pen(scale);
    Router router(scale);
    Canvas& p = router.picture;
    Canvas& s = router.silhouette;

    // Monitor: a bevelled case around a recessed screen.
    pen.fill(s, 4, 1, 34, 24, kWhite);
    pen.fill(p, 4, 1, 34, 24, c.outline);
    pen.fill(p, 5, 2, 33, 23, c.body);
    pen.fill(p, 5, 2, 32, 2, c.light);
    pen.fill(p, 5, 2, 5, 22, c.light);
    pen.fill(p, 6, 23, 33, 23, c.shade);
    pen.fill(p, 33, 3, 33, 23, c.shade);
    // Shade at the top and left with light at the bottom and right reverses the bevel of the case,
    // so the screen surround looks pressed in.
    pen.fill(p, 7, 4, 31, 4, c.shade);
    pen.fill(p, 7, 4, 7, 19, c.shade);
    pen.fill(p, 8, 19, 31, 19, c.light);
    pen.fill(p, 31, 5, 31, 19, c.light);
    pen.fill(p, 8, 5, 30, 18, c.screenEdge);
    pen.fill(p, 9, 6, 29, 17, c.screen);
    // The three strokes all rise at 45 degrees. The first two lie side by side and read as one
    // broad streak, the third is a thin one set apart.
    pen.line(p, 10, 11, 14, 7, c.glare);
    pen.line(p, 10, 12, 15, 7, c.glare);
    pen.line(p, 10, 15, 18, 7, c.glare);
    pen.fill(p, 28, 21, 29, 21, c.led);

    // Stand: neck and foot.
    pen.fill(s, 16, 25, 22, 26, kWhite);
    pen.fill(p, 16, 25, 22, 26, c.outline);
    pen.fill(p, 17, 25, 21, 26, c.shade);
    pen.fill(s, 11, 27, 27, 28, kWhite);
    pen.fill(p, 11, 27, 27, 28, c.outline);
    pen.fill(p, 12, 27, 26, 27, c.body);

    // Keyboard in front, wider at the front edge, with three rows of keys and a space bar.
    Canvas keyboard(p.width(), p.height());
    pen.convex(keyboard, {QPointF(5, 30), QPointF(33, 30), QPointF(36, 36), QPointF(2, 36)},
               c.body);
    // The edge is taken before the keys are set; the keys and the shade row below are placed by
    // hand to stay inside it, although the sides move outwards by one unit every two rows.
    pen.border(keyboard, c.outline);
    for (int x = 6; x <= 32; x += 2)
        pen.set(keyboard, x, 32, c.key);
    for (int x = 5; x <= 33; x += 2)
        pen.set(keyboard, x, 33, c.key);
    for (int x = 5; x <= 9; x += 2)
        pen.set(keyboard, x, 34, c.key);
    pen.fill(keyboard, 12, 34, 26, 34, c.key);
    for (int x = 29; x <= 33; x += 2)
        pen.set(keyboard, x, 34, c.key);
    pen.fill(keyboard, 4, 35, 34, 35, c.shade);
    s.draw(keyboard);
    p.draw(keyboard);

    // One unit all round stays free for the outline of the masks.
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            // The mask is white outside the silhouette, so a coloured pixel there would be XORed
            // into whatever the canvas already shows and discolour it.
            if (!s.opaque(x, y) && p.at(x, y) != kBlack)
                fail("router: picture pixel outside the silhouette");
            // The band is one unit wide, which is column 0 and column 38 at scale 1, and 16 pixels
            // on each side at scale 16.
            const bool edge =
                x < scale || y < scale || x >= p.width() - scale || y >= p.height() - scale;
            if (edge && s.opaque(x, y))
                fail("router: silhouette touches the edge, no room for the outline");
        }
    }
    return router;
}

// Light parts of the picture as set bits, dark parts and the background as clear bits.
Canvas printPicture(const Router& router)
{
    // Dark parts and background share the value black; the mask tells them apart, since it clears
    // the canvas under the computer and keeps it elsewhere.
    Canvas print(router.picture.width(), router.picture.height(), kBlack);
    for (int y = 0; y < print.height(); ++y) {
        for (int x = 0; x < print.width(); ++x) {
            if (router.silhouette.opaque(x, y) &&
                lightness(router.picture.at(x, y)) >= kPrintLightness)
                print.set(x, y, kWhite);
        }
    }
    return print;
}

// Black inside the silhouette, white outside; with an outline colour, the pixels outside that
// touch the silhouette (also corner to corner) take that colour, one unit wide.
Canvas mask(const Router& router, std::optional<QRgb> outline)
{
    // Works on a copy, because the loop below still needs the original silhouette to tell the
    // computer from the outline added around it.
    Canvas shape = router.silhouette;
    if (outline)
        UnitPen(router.scale).outline(shape, *outline);
    Canvas result(shape.width(), shape.height(), kWhite);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            // The silhouette is tested first, so the outline colour can only land outside the
            // computer. There the AND step filters the canvas: white turns into the outline colour
            // itself, while black stays black.
            if (router.silhouette.opaque(x, y))
                result.set(x, y, kBlack);
            else if (shape.opaque(x, y))
                result.set(x, y, *outline);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Toolbar: eight 24 x 24 buttons on the button-face grey.

constexpr int kButton = 24;

Canvas newButton()
{
    Canvas b(kButton, kButton);
    Canvas page(kButton, kButton);
    page.convex({QPointF(5, 2), QPointF(13, 2), QPointF(18, 7), QPointF(18, 21), QPointF(5, 21)},
                kWhite);
    page.border(kBlack);
    page.line(13, 2, 13, 7, kBlack);
    page.line(13, 7, 18, 7, kBlack);
    // The shading steps down with the fold: columns 14, 15 and 16 start at rows 4, 5 and 6, one
    // below the black diagonal.
    page.fill(14, 4, 14, 6, kGrey);
    page.fill(15, 5, 15, 6, kGrey);
    page.set(16, 6, kGrey);
    b.draw(page);
    return b;
}

Canvas openButton()
{
    Canvas b(kButton, kButton);
    // Folder back, paper and folder front are separate layers so that each gets its own black
    // edge; drawing them in that order puts the paper inside the folder.
    Canvas back(kButton, kButton);
    back.fill(1, 5, 7, 7, kOlive);
    back.fill(1, 7, 16, 20, kOlive);
    back.border(kBlack);
    back.fill(2, 6, 6, 6, kYellow);
    Canvas paper(kButton, kButton);
    paper.fill(4, 9, 14, 16, kWhite);
    paper.border(kBlack);
    Canvas front(kButton, kButton);
    front.convex({QPointF(6, 12), QPointF(22, 12), QPointF(17, 20), QPointF(1, 20)}, kYellow);
    front.border(kBlack);
    b.draw(back);
    b.draw(paper);
    b.draw(front);
    return b;
}

Canvas saveButton()
{
    Canvas b(kButton, kButton);
    Canvas disk(kButton, kButton);
    disk.convex({QPointF(3, 3), QPointF(18, 3), QPointF(20, 5), QPointF(20, 20), QPointF(3, 20)},
                kNavy);
    disk.border(kBlack);
    disk.fill(6, 3, 17, 10, kWhite);
    disk.frame(6, 3, 17, 11, kBlack);
    disk.fill(8, 6, 15, 6, kGrey);
    disk.fill(8, 8, 15, 8, kGrey);
    disk.fill(7, 14, 16, 20, kWhite);
    disk.frame(7, 14, 16, 20, kBlack);
    disk.fill(9, 15, 11, 19, kNavy);
    b.draw(disk);
    return b;
}

Canvas printButton()
{
    Canvas b(kButton, kButton);
    Canvas paper(kButton, kButton);
    paper.fill(6, 2, 17, 11, kWhite);
    paper.border(kBlack);
    paper.fill(8, 5, 15, 5, kGrey);
    paper.fill(8, 7, 15, 7, kGrey);
    Canvas body(kButton, kButton);
    // The body starts at row 10 and the paper behind it ends at row 11, so the overlap hides the
    // paper's lower edge and it seems to come out of the printer. The sheet drawn last covers the
    // lower front in the same way.
    body.fill(1, 10, 22, 18, kGrey);
    body.border(kBlack);
    body.fill(2, 11, 21, 11, kWhite);
    body.fill(2, 11, 2, 17, kWhite);
    body.fill(4, 14, 19, 14, kBlack);
    body.set(19, 12, kLime);
    body.set(20, 12, kLime);
    Canvas sheet(kButton, kButton);
    sheet.fill(5, 16, 18, 21, kWhite);
    sheet.border(kBlack);
    b.draw(paper);
    b.draw(body);
    b.draw(sheet);
    return b;
}

// Makes a computer of 18 x 20 pixels, which at (5, 2) fills columns 5 to 22 and rows 2 to 21 of
// the button.
constexpr ComputerLayout kButtonComputer = {16, 13, 1, 1, 4, 1, 10, 1, 18, 4};

Canvas addRouterButton()
{
    Canvas b(kButton, kButton);
    b.draw(computer(kButtonComputer, kClassicColours), 5, 2);
    b.draw(plusSign(2, 2), 1, 1);
    return b;
}

// A link: a grey bar with a black edge.
void drawLink(Canvas& canvas, QPointF from, QPointF to, double radius)
{
    Canvas link(canvas.width(), canvas.height());
    link.capsule(from, to, radius, kGrey);
    link.border(kBlack);
    canvas.draw(link);
}

Canvas addLinkButton()
{
    Canvas b(kButton, kButton);
    drawLink(b, QPointF(5, 20), QPointF(20, 5), 1.5);
    b.draw(plusSign(2, 2), 1, 1);
    return b;
}

Canvas routeButton()
{
    Canvas b(kButton, kButton);
    Canvas triangle(kButton, kButton);
    triangle.convex({QPointF(6, 3), QPointF(19, 11.5), QPointF(6, 20)}, kTeal);
    triangle.border(kBlack);
    b.draw(triangle);
    return b;
}

Canvas questionMark()
{
    Canvas mark(12, 16);
    // The glyph is 10 x 13 pixels and starts at (1, 1), which leaves the surrounding pixels free
    // for the outline.
    mark.sprite(1, 1,
                {
                    "..XXXXXX..",
                    ".XXXXXXXX.",
                    "XXX....XXX",
                    "XX.....XXX",
                    ".......XXX",
                    "......XXX.",
                    ".....XXX..",
                    "....XXX...",
                    "....XXX...",
                    "....XXX...",
                    "..........",
                    "....XXX...",
                    "....XXX...",
                },
                {{'X', kYellow}});
    mark.outline(kBlack, true);
    return mark;
}

Canvas helpButton()
{
    Canvas b(kButton, kButton);
    b.draw(questionMark(), 6, 4);
    return b;
}

Canvas toolbar()
{
    // The order here is the order of the buttons in the strip, and their number must match the
    // factor 8 in the strip's width.
    const Canvas buttons[] = {newButton(),       openButton(),    saveButton(),  printButton(),
                              addRouterButton(), addLinkButton(), routeButton(), helpButton()};
    Canvas strip(kButton * 8, kButton, kSilver);
    int x = 0;
    for (const Canvas& button : buttons) {
        for (int py = 0; py < kButton; ++py) {
            for (int px = 0; px < kButton; ++px) {
                // Grey of this exact value would merge with the strip's background. Parts of a
                // button left transparent pass the test and let that background through.
                if (button.at(px, py) == kSilver)
                    fail("toolbar: button uses the button-face grey");
            }
        }
        strip.draw(button, x, 0);
        x += kButton;
    }
    return strip;
}

// ---------------------------------------------------------------------------------------------
// Help panel: 20 x 20 pictures on white in a teal frame.

constexpr int kHelp = 20;

Canvas helpFrame(const Canvas& content)
{
    Canvas picture(kHelp, kHelp, kWhite);
    picture.draw(content);
    picture.frame(0, 0, kHelp - 1, kHelp - 1, kTeal);
    // Checks the ring just inside the frame, rows and columns 1 and 18, so coloured content has to
    // keep within 2 to 17 both ways.
    for (int i = 1; i < kHelp - 1; ++i) {
        if (picture.at(i, 1) != kWhite || picture.at(i, kHelp - 2) != kWhite ||
            picture.at(1, i) != kWhite || picture.at(kHelp - 2, i) != kWhite)
            fail("help picture: drawing touches the frame");
    }
    return picture;
}

// Gives 14 x 16 pixels, which at (4, 2) ends at column 17 and row 17, the last ones helpFrame
// allows; a larger computer would make it fail.
constexpr ComputerLayout kHelpComputer = {12, 10, 1, 1, 2, 1, 8, 1, 14, 3};

Canvas helpAddRouter()
{
    Canvas c(kHelp, kHelp);
    c.draw(computer(kHelpComputer, kClassicColours), 4, 2);
    c.draw(plusSign(2, 1), 2, 2);
    return helpFrame(c);
}

Canvas helpAddLink()
{
    Canvas c(kHelp, kHelp);
    Canvas link(kHelp, kHelp);
    link.capsule(QPointF(5, 16), QPointF(16, 5), 1.0, kGrey);
    c.draw(link);
    c.draw(plusSign(2, 1), 2, 2);
    return helpFrame(c);
}

Canvas helpRoute()
{
    Canvas c(kHelp, kHelp);
    c.convex({QPointF(6, 4), QPointF(14, 9.5), QPointF(6, 15)}, kTeal);
    return helpFrame(c);
}

Canvas helpTable()
{
    Canvas c(kHelp, kHelp);
    // Five lines, at rows 3, 6, 9, 12 and 15, enclose four table rows; the uprights below divide
    // them into two columns.
    for (int y = 3; y <= 15; y += 3)
        c.fill(3, y, 16, y, kGrey);
    for (int x : {3, 9, 16})
        c.fill(x, 3, x, 15, kGrey);
    return helpFrame(c);
}

// ---------------------------------------------------------------------------------------------
// Cursors, 32 x 32 with transparency.

constexpr int kCursor = 32;

// The tip is at pixel (0, 0). The arrow takes rows 0 to 12, above the computers of the two pick
// cursors, which start at rows 15 and 17.
void drawArrow(Canvas& canvas)
{
    canvas.sprite(0, 0,
                  {
                      "K",
                      "KK",
                      "KWK",
                      "KWWK",
                      "KWWWK",
                      "KWWWWK",
                      "KWWWWWK",
                      "KWWWWWWK",
                      "KWWWWKKKK",
                      "KWKWWK",
                      "KK.KWWK",
                      "K...KWWK",
                      ".....KK",
                  },
                  {{'K', kBlack}, {'W', kWhite}});
}

// A black line with a white edge, readable on any background.
void drawCursorLine(Canvas& canvas, int x0, int x1, int y)
{
    // The white reaches one pixel beyond the black on all sides, so callers must leave that room:
    // a line ending at column 30 uses column 31, the last of the cursor.
    canvas.fill(x0 - 1, y - 1, x1 + 1, y + 1, kWhite);
    canvas.fill(x0, y, x1, y, kBlack);
}

constexpr ComputerLayout kPickComputer = {12, 9, 1, 1, 2, 1, 8, 1, 14, 3};

Canvas pickFirstCursor()
{
    Canvas cursor(kCursor, kCursor);
    drawCursorLine(cursor, 14, 30, 19);
    // Drawn after the line so that the monitor, at columns 2 to 13, covers the white end at column
    // 13 and the line seems to come out of it.
    cursor.draw(computer(kPickComputer, kTrueColours), 1, 15);
    drawArrow(cursor);
    return cursor;
}

Canvas pickSecondCursor()
{
    Canvas cursor(kCursor, kCursor);
    drawCursorLine(cursor, 2, 18, 21);
    // The computer is 15 rows high, so at row 17 it ends on row 31, the last of the cursor.
    cursor.draw(computer(kPickComputer, kTrueColours), 17, 17);
    drawArrow(cursor);
    return cursor;
}

// The bezel of 2 gives this computer the bevelled case, and the chin of 2 the power light.
constexpr ComputerLayout kCursorComputer = {19, 15, 2, 2, 3, 2, 9, 1, 21, 4};

Canvas addRouterCursor()
{
    Canvas cursor(kCursor, kCursor);
    cursor.draw(computer(kCursorComputer, kTrueColours), 6, 5);
    return cursor;
}

// ---------------------------------------------------------------------------------------------
// Application icon: three computers, the route between two of them highlighted green.

Canvas applicationIcon()
{
    constexpr int size = 48;
    Canvas icon(size, size);
    // The computer comes out 18 x 18, so copies at 0 and 30 fill the 48 pixels exactly, across as
    // well as down.
    constexpr ComputerLayout layout = {16, 12, 1, 2, 4, 1, 8, 1, 18, 3};
    const Canvas pc = computer(layout, kTrueColours);

    Canvas links(size, size);
    links.capsule(QPointF(10, 6), QPointF(37, 6), 1.6, qRgb(150, 150, 156));
    links.border(qRgb(70, 70, 78));
    Canvas route(size, size);
    route.capsule(QPointF(9, 17), QPointF(20, 30), 2.3, qRgb(40, 200, 70));
    route.capsule(QPointF(38, 17), QPointF(27, 30), 2.3, qRgb(40, 200, 70));
    route.border(qRgb(10, 100, 30));
    // The links and the route end at points within the computers' areas. Drawing the computers
    // last hides those ends and makes the lines appear to run from machine to machine.
    icon.draw(links);
    icon.draw(route);
    icon.draw(pc, 0, 0);
    icon.draw(pc, 30, 0);
    icon.draw(pc, 15, 30);
    return icon;
}

QImage composite(const QImage& canvas, const QImage& maskImage, const QImage& picture)
{
    QImage result = canvas.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            // pixel returns a colour for indexed and 1-bit images too, so the stored formats can
            // be mixed here. The picture's alpha is removed because XOR would otherwise turn the
            // opaque alpha of the canvas to zero. The three images must have the same size.
            const QRgb value =
                (result.pixel(x, y) & maskImage.pixel(x, y)) ^ (picture.pixel(x, y) & 0x00ffffff);
            result.setPixel(x, y, value | 0xff000000);
        }
    }
    return result;
}

} // namespace

std::vector<Picture> drawPictures()
{
    std::vector<Picture> pictures;
    auto add = [&pictures](const std::string& path, QImage image) {
        pictures.push_back({QString::fromStdString(path), std::move(image)});
    };
    for (const int scale : {1, kLargeScale}) {
        const Router router = drawRouter(scale);
        // Standard pictures have no suffix, the large ones get "_16x", as in
        // bitmaps/router_16x.png. contactSheet spells that suffix out, so a change of kLargeScale
        // has to be made there too.
        const std::string suffix = scale == 1 ? "" : "_" + std::to_string(scale) + "x";
        const auto name = [&](const char* base) { return base + suffix; };
        const auto path = [&](const char* base) { return "bitmaps/" + name(base) + ".png"; };
        add(path("router"), toTrueColour(router.picture, name("router").c_str()));
        add(path("router_print"), toMono(printPicture(router), name("router_print").c_str()));
        // Without an outline the mask holds only black and white and fits one bit per pixel; the
        // two outlined masks have a third colour and need the palette format.
        add(path("mask_normal"), toMono(mask(router, std::nullopt), name("mask_normal").c_str()));
        add(path("mask_selected"),
            toClassic16(mask(router, kLime), name("mask_selected").c_str()));
        add(path("mask_endpoint"), toClassic16(mask(router, kRed), name("mask_endpoint").c_str()));
    }
    add("bitmaps/toolbar.png", toClassic16(toolbar(), "toolbar"));
    add("bitmaps/help_add_router.png", toClassic16(helpAddRouter(), "help_add_router"));
    add("bitmaps/help_add_link.png", toClassic16(helpAddLink(), "help_add_link"));
    add("bitmaps/help_route.png", toClassic16(helpRoute(), "help_route"));
    add("bitmaps/help_table.png", toClassic16(helpTable(), "help_table"));
    // Cursors and the icon have transparent pixels and colours outside the classic palette, so
    // neither of the other indexed conversions would accept them.
    add("cursors/add_router.png", toIndexed256(addRouterCursor(), "add_router"));
    add("cursors/pick_first.png", toIndexed256(pickFirstCursor(), "pick_first"));
    add("cursors/pick_second.png", toIndexed256(pickSecondCursor(), "pick_second"));
    add("icons/velun.png", toIndexed256(applicationIcon(), "velun"));
    return pictures;
}

// Expects the full list from drawPictures, since the combined tiles look up the router pictures
// and masks by path; a missing one throws.
QImage contactSheet(const std::vector<Picture>& pictures)
{
    constexpr int scale = 8;
    constexpr int gap = 16;
    constexpr int sheetWidth = 1600;

    const auto find = [&pictures](const std::string& path) {
        for (const Picture& picture : pictures) {
            if (picture.path == QString::fromStdString(path))
                return picture.image;
        }
        fail("contact sheet: no picture " + path);
    };
    std::vector<QImage> tiles;
    for (const QColor background : {QColor(Qt::white), QColor(128, 128, 128)}) {
        for (const Picture& picture : pictures) {
            QImage tile(picture.image.size(), QImage::Format_RGB32);
            tile.fill(background);
            QPainter painter(&tile);
            painter.drawImage(0, 0, picture.image);
            tiles.push_back(tile);
        }
    }
    for (const std::string suffix : {"", "_16x"}) {
        const auto named = [&](const char* base) {
            return std::string("bitmaps/") + base + suffix + ".png";
        };
        const QImage screen = find(named("router"));
        const QImage print = find(named("router_print"));
        for (const QColor background : {QColor(Qt::white), QColor(128, 128, 128)}) {
            QImage canvas(screen.size(), QImage::Format_RGB32);
            canvas.fill(background);
            for (const char* maskBase : {"mask_normal", "mask_selected", "mask_endpoint"})
                tiles.push_back(composite(canvas, find(named(maskBase)), screen));
            // The printing picture shares the plain mask, because both come from the same
            // silhouette.
            tiles.push_back(composite(canvas, find(named("mask_normal")), print));
        }
    }

    // Lay the tiles out in rows, the small ones enlarged.
    const auto enlarged = [](const QImage& tile) {
        // The limit is 1600 / 8 = 200 pixels. The toolbar at 192 is still enlarged, to 1536, and
        // fits with both gaps at 1568; the large router pictures at 624 keep their size.
        return tile.width() > sheetWidth / scale ? tile.size() : tile.size() * scale;
    };
    int height = gap;
    int x = gap;
    int rowHeight = 0;
    std::vector<QPoint> positions;
    for (const QImage& tile : tiles) {
        const QSize size = enlarged(tile);
        // The second condition keeps a tile that is too wide even for an empty row from opening
        // another blank one. Large router tiles go two to a row: the third would need 1296 + 624 +
        // 16 = 1936 pixels.
        if (x + size.width() + gap > sheetWidth && x > gap) {
            height += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        positions.emplace_back(x, height);
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The loop adds a row's height only when the next row begins, so the last row is added here.
    // The sheet can be created only after this, when its height is known.
    height += rowHeight + gap;

    QImage sheet(sheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(230, 220, 240));
    QPainter painter(&sheet);
    // Positions and tiles share their index. scaled uses its default fast transformation, which
    // repeats pixels without blending, so single pixels stay visible as sharp squares.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        painter.drawImage(positions[i], tiles[i].scaled(enlarged(tiles[i])));
    return sheet;
}

} // namespace velun::pictures
