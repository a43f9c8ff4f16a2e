/*
 * Checks the frame, the inside and the extent of CDC::Rectangle with solid, wide and dotted pens.
 * Most tests draw on a grey canvas, so that the white of the default brush can be told from
 * untouched pixels; the NOTXOR test uses noise instead. The right and bottom coordinates lie
 * outside the rectangle, and a wide frame grows inwards.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace gdi_test;

// What a rectangle on a grey canvas should look like: frame of `frame` pixels in `pen`
// inside `area`, white within, grey outside.
void ExpectRectangle(const QImage& image, const QRect& area, int frame, QRgb pen)
{
    // A frame can use up the whole area: a 1 x 1 area leaves an inner width of -1. QRect::contains
    // treats a negative size as swapped sides and would accept the pixel, so the emptiness check
    // comes first.
    const QRect inner = area.adjusted(frame, frame, -frame, -frame);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = !inner.isEmpty() && inner.contains(x, y);
            const QRgb expected = !area.contains(x, y) ? kGrey : inside ? kWhite : pen;
            ASSERT_EQ(At(image, x, y), expected) << "at " << x << "," << y;
        }
    }
}

// From (2,3) to (12,9) the rectangle covers columns 2 to 11 and rows 3 to 8. In the last case the
// left and top frame lie off the picture, so white reaches its edges.
TEST(Rectangle, DefaultPenAndBrushCoverLeftTopToRightBottomExclusive)
{
    struct Case {
        int left, top, right, bottom;
        QRect area;
    };
    const Case cases[] = {
        {2, 3, 12, 9, QRect(2, 3, 10, 6)},
        {12, 9, 2, 3, QRect(2, 3, 10, 6)}, // corners given the other way round
        {0, 0, 10, 10, QRect(0, 0, 10, 10)},
        {4, 4, 6, 6, QRect(4, 4, 2, 2)},
        {5, 5, 6, 6, QRect(5, 5, 1, 1)},
        {-3, -2, 4, 3, QRect(-3, -2, 7, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        MemoryCanvas canvas(16, 14, kGrey);
        EXPECT_TRUE(canvas.dc().Rectangle(c.left, c.top, c.right, c.bottom));
        ExpectRectangle(canvas.image(), c.area, 1, kBlack);
    }
}

// One rectangle has no width and the other no height; neither may leave even a line behind.
TEST(Rectangle, EmptyRectangleDrawsNothing)
{
    MemoryCanvas canvas(8, 8, kGrey);
    canvas.dc().Rectangle(3, 3, 3, 7);
    canvas.dc().Rectangle(CRect(2, 5, 6, 5));
    EXPECT_TRUE(SameColours(canvas.image(), Filled(8, 8, kGrey)));
}

// The area is 12 x 10 for both pens. With width 3 the white inside is 6 x 4, starting at (5,6).
TEST(Rectangle, WidePenFrameStaysInside)
{
    for (const int width : {2, 3}) {
        SCOPED_TRACE(width);
        MemoryCanvas canvas(16, 16, kGrey);
        CPen green(PS_SOLID, width, RGB(0, 255, 0));
        canvas.dc().SelectObject(&green);
        canvas.dc().Rectangle(CRect(2, 3, 14, 13));
        ExpectRectangle(canvas.image(), QRect(2, 3, 12, 10), width, kGreen);
    }
}

TEST(Rectangle, DottedFrameAlternatesRoundTheRectangle)
{
    MemoryCanvas canvas(12, 10, kGrey);
    CPen dot(PS_DOT, 1, RGB(0, 0, 0));
    canvas.dc().SelectObject(&dot);
    canvas.dc().Rectangle(1, 1, 9, 7); // 8 x 6: 24 frame pixels
    // Clockwise from the top-left corner.
    std::vector<QPoint> round;
    // The four runs hold 8, 5, 7 and 4 pixels. Each starts one past the corner the run before
    // ended on, so no corner counts twice and the alternation stays in step.
    for (int x = 1; x <= 8; ++x) {
        round.emplace_back(x, 1);
    }
    for (int y = 2; y <= 6; ++y) {
        round.emplace_back(8, y);
    }
    for (int x = 7; x >= 1; --x) {
        round.emplace_back(x, 6);
    }
    for (int y = 5; y >= 2; --y) {
        round.emplace_back(1, y);
    }
    ASSERT_EQ(round.size(), 24u);
    for (std::size_t i = 0; i < round.size(); ++i) {
        EXPECT_EQ(At(canvas.image(), round[i].x(), round[i].y()), i % 2 == 0 ? kBlack : kWhite)
            << "frame pixel " << i;
    }
    EXPECT_EQ(At(canvas.image(), 4, 4), kWhite);
    EXPECT_EQ(Difference(canvas.image(), Filled(12, 10, kGrey)), QRect(1, 1, 8, 6));
}

// Covers a rectangle partly off the picture, drawn twice. The inside is checked after the first
// pass, as the second would hide a brush that flipped it.
TEST(Rectangle, NotXorTwiceRestoresAndKeepsTheInside)
{
    struct PenCase {
        int style;
        int width;
    };
    const PenCase pens[] = {{PS_SOLID, 1}, {PS_DOT, 1}, {PS_SOLID, 2}, {PS_SOLID, 4}};
    const QImage background = Noise(30, 20, 3);
    for (const PenCase& p : pens) {
        SCOPED_TRACE(testing::Message() << "style " << p.style << " width " << p.width);
        MemoryCanvas canvas(background);
        CPen pen(p.style, p.width, RGB(0, 0, 255));
        canvas.dc().SelectObject(&pen);
        canvas.dc().SetROP2(R2_NOTXORPEN);
        canvas.dc().Rectangle(-2, 3, 25, 17);
        // The white brush under NOTXOR leaves the inside as it was.
        const QRect inside = QRect(-2, 3, 27, 14).adjusted(p.width, p.width, -p.width, -p.width);
        // Columns -2 and -1 are cut off, so 25 of the 27 columns can change. The dotted pen
        // reaches the same bounds, although its white gaps change nothing.
        EXPECT_EQ(Difference(canvas.image(), background), QRect(0, 3, 25, 14));
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            // Starts at column 0 at the earliest, since the inside can begin left of the picture.
            for (int x = std::max(inside.left(), 0); x <= inside.right(); ++x) {
                ASSERT_EQ(At(canvas.image(), x, y), At(background, x, y)) << x << "," << y;
            }
        }
        canvas.dc().Rectangle(-2, 3, 25, 17);
        EXPECT_TRUE(SameColours(canvas.image(), background));
    }
}

} // namespace
