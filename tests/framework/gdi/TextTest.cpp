/*
 * Checks text drawing and measuring through CDC without relying on a certain font. GetTextExtent
 * gives the box that TextOut should fill or stay near, and the tests then look at where colours
 * lie and roughly how many pixels have them, not at exact glyph shapes. The byte string test
 * compares two drawings instead.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CDC.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gdi_test;

// The limit takes in nearly black edge pixels but not the grey canvas (128) or the yellow
// background.
bool Dark(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// The bounding rectangle of the pixels that pass `test`.
template <typename Test> QRect Where(const QImage& image, Test test)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(At(image, x, y))) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The area is not clipped, so it must lie within the image.
int Count(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(At(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(TextOut, OpaqueModePaintsTheBackgroundBoxUnderTheText)
{
    const QString text = QStringLiteral("Router 12");
    MemoryCanvas canvas(160, 60, kGrey);
    CDC& dc = canvas.dc();
    dc.SetBkColor(RGB(255, 255, 0));
    const CSize extent = dc.GetTextExtent(text);
    ASSERT_GT(extent.cx, 20);
    ASSERT_GT(extent.cy, 5);
    ASSERT_TRUE(dc.TextOut(7, 9, text));

    const QRect box(7, 9, extent.cx, extent.cy);
    // Nothing outside the box changed, the yellow reaches every edge of it.
    EXPECT_EQ(Where(canvas.image(), [](QRgb p) { return p != kGrey; }), box);
    // Yellow has to reach all four sides of the box, which a partly painted background would not
    // do.
    EXPECT_EQ(Where(canvas.image(), [](QRgb p) { return p == kYellow; }), box);
    const int dark = Count(canvas.image(), box, Dark);
    const int yellow = Count(canvas.image(), box, [](QRgb p) { return p == kYellow; });
    EXPECT_GT(dark, 15);
    // Strokes are thin, so more than half of the box must stay background.
    EXPECT_GT(yellow, box.width() * box.height() / 2);
}

TEST(TextOut, TransparentModeLeavesTheBackgroundAndUsesTheTextColour)
{
    MemoryCanvas canvas(160, 60, kWhite);
    CDC& dc = canvas.dc();
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    // Yellow must have no effect in transparent mode; it is set so that a box painted by mistake
    // would show.
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SetTextColor(RGB(255, 0, 0));
    const CSize extent = dc.GetTextExtent(QStringLiteral("Router 12"));
    dc.TextOut(7, 9, QStringLiteral("Router 12"));

    const QRect box(7, 9, extent.cx, extent.cy);
    const QRect inked = Where(canvas.image(), [](QRgb p) { return p != kWhite; });
    // Glyphs may reach slightly past their measured box, so two pixels of slack are allowed.
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(inked));
    EXPECT_GT(inked.width(), box.width() / 2);
    EXPECT_TRUE(Where(canvas.image(), [](QRgb p) { return p == kYellow; }).isEmpty());
    // Antialiased edges blend red into white; the strokes themselves are red.
    const int red = Count(canvas.image(), box,
                          [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; });
    EXPECT_GT(red, 15);
}

TEST(TextOut, ByteStringsAreWindows1252)
{
    // In Windows-1252 0xE9 is é and 0x80 is the euro sign. The space after each escape also ends
    // it, as a hex digit there would become part of the number.
    const std::string bytes = "Caf\xE9 \x80 5";
    const QString text = QStringLiteral("Caf\u00E9 \u20AC 5");
    MemoryCanvas fromBytes(120, 40, kWhite);
    MemoryCanvas fromText(120, 40, kWhite);
    EXPECT_EQ(fromBytes.dc().GetTextExtent(bytes), fromText.dc().GetTextExtent(text));
    fromBytes.dc().TextOut(3, 4, bytes);
    fromText.dc().TextOut(3, 4, text);
    EXPECT_TRUE(SameColours(fromBytes.image(), fromText.image()));
    // And not read as UTF-8 or Latin-1 alone: the euro sign differs from 0x80.
    MemoryCanvas latin(120, 40, kWhite);
    // Latin-1 turns 0x80 into a control character, so this drawing must differ.
    latin.dc().TextOut(3, 4, QString::fromLatin1(bytes.c_str()));
    EXPECT_FALSE(SameColours(fromBytes.image(), latin.image()));
}

TEST(TextExtent, GrowsWithTheTextAndIsEmptyForNothing)
{
    // Measuring has to work on a context with no bitmap selected.
    CDC dc;
    const CSize one = dc.GetTextExtent(QStringLiteral("R"));
    const CSize many = dc.GetTextExtent(QStringLiteral("RRRR"));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(many.cy, one.cy);
    // Leaves room for rounding and spacing instead of asking for exactly four times the width.
    EXPECT_GT(many.cx, 3 * one.cx);
    EXPECT_EQ(dc.GetTextExtent(QString()).cx, 0);
}

} // namespace
