/*
 * Checks which pixels MoveTo and LineTo touch, and in what colour, for solid, dotted and wide
 * pens. The tests draw on a MemoryCanvas and read the picture back pixel by pixel, against a list
 * of expected points, a second canvas or the untouched background. Two rules run through them: a
 * line holds its start pixel but not its end pixel, and a dotted pen counts its dots from the
 * start of the line. Drawing with NOTXOR relies on both, since a pixel hit twice goes back to what
 * it was.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gdi_test;

// One pen with the background colour to set beside it. The background matters to dotted pens
// alone; left out, it is white.
struct PenCase {
    const char* name;
    int style;
    int width;
    COLORREF color;
    COLORREF background = RGB(255, 255, 255); // what an opaque dotted line's gaps take
};

// The NOTXOR and clipping tests run every pen here. Other tests use entries 0 and 2 by index, only
// to label their traces, so a new order would make those labels wrong without failing anything.
const PenCase kPens[] = {
    {"dotted blue", PS_DOT, 1, RGB(0, 0, 255)},
    {"dotted blue, yellow gaps", PS_DOT, 1, RGB(0, 0, 255), RGB(255, 255, 0)},
    {"solid black", PS_SOLID, 1, RGB(0, 0, 0)},
    {"solid green 2px", PS_SOLID, 2, RGB(0, 255, 0)},
    {"width 0", PS_SOLID, 0, RGB(18, 52, 86)},
    {"solid 3px", PS_SOLID, 3, RGB(200, 10, 90)},
};

struct Segment {
    QPoint from;
    QPoint to;
};

// Every direction, shallow and steep slopes, and lines leaving the picture.
const Segment kSegments[] = {
    {{5, 20}, {60, 20}}, {{60, 21}, {5, 21}},   {{30, 2}, {30, 45}},  {{31, 45}, {31, 2}},
    {{4, 4}, {44, 44}},  {{50, 4}, {10, 44}},   {{3, 10}, {61, 29}},  {{10, 3}, {27, 46}},
    {{60, 40}, {2, 31}}, {{-20, -7}, {80, 60}}, {{-5, 47}, {70, -3}}, {{63, 0}, {0, 47}},
};

// Names the pen and the end points in a failure trace, as the loops run many combinations through
// the same checks.
std::string Describe(const PenCase& pen, const Segment& segment)
{
    return std::string(pen.name) + " from (" + std::to_string(segment.from.x()) + "," +
           std::to_string(segment.from.y()) + ") to (" + std::to_string(segment.to.x()) + "," +
           std::to_string(segment.to.y()) + ")";
}

// LineTo starts at the current position and leaves it at the line's end, so MoveTo has to come
// first. It also makes a repeated call cover the same pixels from the same start.
void DrawLine(CDC& dc, const Segment& segment)
{
    dc.MoveTo(segment.from.x(), segment.from.y());
    dc.LineTo(segment.to.x(), segment.to.y());
}

// Draws each line twice under NOTXOR: the first pass must change pixels in the expected way, the
// second must undo it completely. The noise background shows a stray change that a plain one could
// hide.
TEST(LineNotXor, DrawingTwiceRestoresEveryPixel)
{
    const QImage background = Noise(64, 48, 7);
    for (const PenCase& penCase : kPens) {
        for (const Segment& segment : kSegments) {
            SCOPED_TRACE(Describe(penCase, segment));
            MemoryCanvas canvas(background);
            CPen pen(penCase.style, penCase.width, penCase.color);
            canvas.dc().SelectObject(&pen);
            canvas.dc().SetBkColor(penCase.background);
            // SetROP2 returns the mode it replaces, so this also pins R2_COPYPEN as the mode of a
            // new context.
            EXPECT_EQ(canvas.dc().SetROP2(R2_NOTXORPEN), R2_COPYPEN);

            DrawLine(canvas.dc(), segment);
            const QImage once = canvas.image();
            // Each touched pixel is inverted by NOT pen (or NOT background, in a gap) exactly
            // once; nothing else changes.
            const QRgb flip = ~ToQRgb(penCase.color) & RGB_MASK;
            // A blue pen flips by 0xFFFF00 and a yellow gap by 0x0000FF. A white gap flips by 0,
            // so it leaves the pixel alone and is not counted as changed.
            const QRgb gapFlip = ~ToQRgb(penCase.background) & RGB_MASK;
            int changed = 0;
            for (int y = 0; y < once.height(); ++y) {
                for (int x = 0; x < once.width(); ++x) {
                    const QRgb before = At(background, x, y);
                    const QRgb after = At(once, x, y);
                    if (after != before) {
                        ++changed;
                        // An assertion rather than an expectation, so that one wrong line does not
                        // report hundreds of pixels.
                        ASSERT_TRUE(after == (before ^ flip) || after == (before ^ gapFlip))
                            << "at " << x << "," << y;
                    }
                }
            }
            // Without this a LineTo that draws nothing would pass, as the picture would match the
            // background both times.
            EXPECT_GT(changed, 10);

            DrawLine(canvas.dc(), segment);
            EXPECT_TRUE(SameColours(canvas.image(), background))
                << "still different in " << Difference(canvas.image(), background).x() << ","
                << Difference(canvas.image(), background).y();
        }
    }
}

// The pixels a line changed on a white canvas, as (x, y) pairs.
std::set<std::pair<int, int>> Changed(const QImage& image)
{
    // The set sorts by x and then y, not along the line, so a test that needs drawing order must
    // sort the pixels again.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (At(image, x, y) != kWhite) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// Compares the exact set of touched pixels, so both a missing and an extra one fail. The cases
// include both directions of a line, as the end left out changes with the direction: (2,5) to
// (6,5) covers x 2 to 5, the way back covers x 6 to 3.
TEST(LineTo, LeavesOutTheEndPixelAndMovesThePosition)
{
    struct Case {
        QPoint from;
        QPoint to;
        std::set<std::pair<int, int>> pixels;
    };
    // In the sloped case from (1,1) to (7,3), y rises by a third per step and is rounded: 1, 1.33,
    // 1.67, 2, 2.33, 2.67 give rows 1, 1, 2, 2, 2, 3. The last case has no length and so no
    // pixels.
    const std::vector<Case> cases = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {{3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
        {{1, 1}, {7, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}}},
        {{5, 5}, {5, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x() << "," << c.from.y() << ") to ("
                                        << c.to.x() << "," << c.to.y() << ")");
        MemoryCanvas canvas(10, 8, kWhite);
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        canvas.dc().SelectObject(&blue);
        // MoveTo returns the position it replaces, which is the origin in a new context.
        EXPECT_EQ(canvas.dc().MoveTo(c.from.x(), c.from.y()), CPoint(0, 0));
        canvas.dc().LineTo(c.to.x(), c.to.y());
        // The position reaches the end point although that pixel is not drawn; chained LineTo
        // calls build on this.
        EXPECT_EQ(canvas.dc().GetCurrentPosition(), CPoint(c.to.x(), c.to.y()));
        EXPECT_EQ(Changed(canvas.image()), c.pixels);
        for (const auto& [x, y] : c.pixels) {
            EXPECT_EQ(At(canvas.image(), x, y), kBlue);
        }
    }
}

// Draws a closed square with four chained calls. Each side covers 7 pixels and leaves its last
// corner to the next side, so the 28 outline pixels are hit once each.
TEST(LineTo, ChainedSegmentsShareCornersOnce)
{
    // Under NOTXOR a corner drawn by both segments would flip back to the background.
    MemoryCanvas canvas(12, 12, kWhite);
    canvas.dc().SetROP2(R2_NOTXORPEN);
    canvas.dc().MoveTo(1, 1);
    canvas.dc().LineTo(8, 1);
    canvas.dc().LineTo(8, 8);
    canvas.dc().LineTo(1, 8);
    canvas.dc().LineTo(1, 1);
    // The default pen is black: white XOR NOT black is black.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(At(canvas.image(), i, 1), kBlack) << i;
        EXPECT_EQ(At(canvas.image(), i, 8), kBlack) << i;
        EXPECT_EQ(At(canvas.image(), 1, i), kBlack) << i;
        EXPECT_EQ(At(canvas.image(), 8, i), kBlack) << i;
    }
    // The bounding rectangle shows that nothing outside the square changed, and the pixel at (4,4)
    // is a sample of the untouched inside.
    EXPECT_EQ(Difference(canvas.image(), Filled(12, 12, kWhite)), QRect(1, 1, 8, 8));
    EXPECT_EQ(At(canvas.image(), 4, 4), kWhite);
}

// Draws the same line on three canvases: dots with transparent gaps, dots with yellow gaps, and a
// solid reference that tells which pixels belong to the line.
TEST(LinePen, DottedPenAlternatesFromTheStartAndGapsTakeTheOpaqueBackground)
{
    const Segment segments[] = {
        {{0, 3}, {21, 3}},  {{20, 4}, {1, 4}}, {{2, 0}, {2, 15}},
        {{4, 1}, {16, 13}}, {{3, 2}, {20, 9}},
    };
    for (const Segment& segment : segments) {
        SCOPED_TRACE(Describe(kPens[0], segment));
        MemoryCanvas dotted(24, 16, kWhite);
        MemoryCanvas opaque(24, 16, kWhite);
        MemoryCanvas solid(24, 16, kWhite);
        CPen dot(PS_DOT, 1, RGB(0, 0, 0));
        dotted.dc().SelectObject(&dot);
        // Transparent gaps leave the white canvas showing, so Changed finds only the dots.
        dotted.dc().SetBkMode(TRANSPARENT);
        opaque.dc().SelectObject(&dot);
        opaque.dc().SetBkColor(RGB(255, 255, 0));
        DrawLine(dotted.dc(), segment);
        DrawLine(opaque.dc(), segment);
        // No pen was selected into this context, so the default solid black one draws the
        // reference.
        DrawLine(solid.dc(), segment);

        // Walk the solid line's pixels from the start: every other one is in the dotted line.
        const auto solidPixels = Changed(solid.image());
        const auto dottedPixels = Changed(dotted.image());
        // The main direction is the one with more steps, x when both are equal. A one-pixel line
        // has a single pixel per step along it, so the distance from the start gives a clear
        // order.
        const bool xMajor = std::abs(segment.to.x() - segment.from.x()) >=
                            std::abs(segment.to.y() - segment.from.y());
        std::vector<std::pair<int, int>> ordered(solidPixels.begin(), solidPixels.end());
        const int major0 = xMajor ? segment.from.x() : segment.from.y();
        // Sorting by distance rather than by coordinate makes lines drawn backwards start at the
        // right end: (20,4) to (1,4) begins at x 20, while the set begins at x 2.
        std::sort(ordered.begin(), ordered.end(), [&](auto a, auto b) {
            const int da = std::abs((xMajor ? a.first : a.second) - major0);
            const int db = std::abs((xMajor ? b.first : b.second) - major0);
            return da < db;
        });
        // Makes sure the loop below has pixels to check; the shortest segment gives 12.
        ASSERT_GE(ordered.size(), 10u);
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            EXPECT_EQ(dottedPixels.count(ordered[i]), i % 2 == 0 ? 1u : 0u) << "pixel " << i;
            const auto [x, y] = ordered[i];
            EXPECT_EQ(At(opaque.image(), x, y), i % 2 == 0 ? kBlack : kYellow) << "pixel " << i;
        }
        EXPECT_EQ(Changed(opaque.image()), solidPixels);
        // The loop visits only pixels of the solid line, so this count catches dots placed beside
        // it. A line of 21 pixels has 11 dots, as it starts with one.
        EXPECT_EQ(dottedPixels.size(), (ordered.size() + 1) / 2);
    }
}

// Cuts the picture across the line at each step of its main direction and checks the pixels found
// in that cut. It leaves open on which side of the line the extra pixels lie.
TEST(LinePen, WidePenCoversItsWidthAcrossTheLine)
{
    const Segment segments[] = {
        {{5, 10}, {25, 10}}, {{25, 11}, {5, 11}}, {{10, 3}, {10, 25}},
        {{4, 4}, {24, 24}},  {{3, 20}, {27, 8}},  {{20, 2}, {12, 27}},
    };
    for (const int width : {2, 3}) {
        for (const Segment& segment : segments) {
            SCOPED_TRACE(testing::Message()
                         << "width " << width << ", " << Describe(kPens[2], segment));
            MemoryCanvas canvas(32, 32, kWhite);
            CPen pen(PS_SOLID, width, RGB(0, 255, 0));
            canvas.dc().SelectObject(&pen);
            DrawLine(canvas.dc(), segment);

            const bool xMajor = std::abs(segment.to.x() - segment.from.x()) >=
                                std::abs(segment.to.y() - segment.from.y());
            const int major0 = xMajor ? segment.from.x() : segment.from.y();
            const int major1 = xMajor ? segment.to.x() : segment.to.y();
            // The loop goes one step past major1 so that the end step is visited too: from 25 down
            // to 5 the step is -1 and the loop stops at 4.
            const int step = major1 > major0 ? 1 : -1;
            // Along the main direction every step up to the end holds `width` adjacent
            // green pixels across it, and the end step none.
            for (int major = major0; major != major1 + step; major += step) {
                std::vector<int> across;
                for (int minor = 0; minor < 32; ++minor) {
                    const int x = xMajor ? major : minor;
                    const int y = xMajor ? minor : major;
                    const QRgb pixel = At(canvas.image(), x, y);
                    if (pixel != kWhite) {
                        EXPECT_EQ(pixel, kGreen);
                        across.push_back(minor);
                    }
                }
                if (major == major1) {
                    EXPECT_TRUE(across.empty()) << "end step " << major;
                    continue;
                }
                // The count and the span together prove that there are no holes. With width 3,
                // rows 9, 10 and 11 give three pixels and a span of 2; rows 9, 10 and 12 would
                // give a span of 3.
                ASSERT_EQ(across.size(), static_cast<std::size_t>(width)) << "step " << major;
                EXPECT_EQ(across.back() - across.front(), width - 1) << "step " << major;
            }
        }
    }
}

// Dots apply to one-pixel pens. Were this pen to leave gaps, they would be white where the solid
// line is black.
TEST(LinePen, WiderDottedPenDrawsSolid)
{
    MemoryCanvas dotted(20, 8, kWhite);
    MemoryCanvas solid(20, 8, kWhite);
    CPen dot(PS_DOT, 2, RGB(0, 0, 0));
    CPen plain(PS_SOLID, 2, RGB(0, 0, 0));
    dotted.dc().SelectObject(&dot);
    solid.dc().SelectObject(&plain);
    DrawLine(dotted.dc(), {{1, 4}, {18, 4}});
    DrawLine(solid.dc(), {{1, 4}, {18, 4}});
    EXPECT_TRUE(SameColours(dotted.image(), solid.image()));
}

// Cutting a line must change neither its rounding nor its dots. From (-3,-2) to (43,33) column 0
// is three steps in, so it must be a gap; a line restarted at the edge would put a dot there.
TEST(LineClip, ALineCutByThePicturesEdgesKeepsThePixelsItHasOnALargerOne)
{
    // Lines from far outside a small picture through it, past its corners and beside it,
    // each way round: on the small picture they come out as on a larger one that holds them
    // whole, cut to the small one's place.
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    // The segments' coordinates run from -170 to 200, so this offset brings them to 10 to 380,
    // inside the 400 pixel canvas with room for the pen's width.
    const QPoint place(180, 180);
    const Segment segments[] = {
        {{-150, 12}, {190, 17}},  {{190, 18}, {-150, 11}},     {{-60, -170}, {30, 200}},
        {{31, 200}, {-61, -170}}, {{-100, -90}, {140, 130}},   {{140, -100}, {-120, 150}},
        {{-3, -2}, {43, 33}},     {{-170, 40}, {20, -150}},    {{-170, 41}, {20, -150}},
        {{60, 31}, {-10, -39}},   {{-150, 31}, {200, 29}},     {{-150, -1}, {200, -1}},
        {{-1, -160}, {-1, 150}},  {{39, -160}, {41, 150}},     {{-5, 32}, {60, 90}},
        {{20, 15}, {21, 15}},     {{-170, -170}, {-160, 200}}, {{-150, 25}, {170, 160}},
    };
    for (const PenCase& penCase : kPens) {
        for (const Segment& segment : segments) {
            SCOPED_TRACE(Describe(penCase, segment));
            CPen pen(penCase.style, penCase.width, penCase.color);
            MemoryCanvas small(kWidth, kHeight, kWhite);
            MemoryCanvas large(400, 400, kWhite);
            for (MemoryCanvas* canvas : {&small, &large}) {
                canvas->dc().SelectObject(&pen);
                canvas->dc().SetBkColor(penCase.background);
            }
            DrawLine(small.dc(), segment);
            DrawLine(large.dc(), {segment.from + place, segment.to + place});
            // The cut starts at `place`, where the small picture's (0,0) lies on the large one.
            // For a line that misses the small picture the cut is plain white.
            const QImage expected = large.image().copy(QRect(place, QSize(kWidth, kHeight)));
            EXPECT_TRUE(SameColours(small.image(), expected))
                << "first different at " << Difference(small.image(), expected).x() << ","
                << Difference(small.image(), expected).y();
        }
    }
}

} // namespace
