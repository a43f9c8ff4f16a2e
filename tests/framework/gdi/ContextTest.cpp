/*
 * Checks the state a drawing context keeps and what it tells a derived class about its drawing.
 * Selecting a pen or bitmap returns the one it replaces, a refused selection returns null, and
 * deleting the context puts its drawing settings back to their defaults. Later checks in a test
 * often rely on the state left by earlier calls, so their order matters. A small derived context
 * collects the rectangles reported as drawn, which are compared with the pixels that really
 * changed.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gdi_test;

// A context that records the rectangles it reports as drawn.
class RecordingDC : public CDC {
public:
    std::vector<QRect> drawn;

    QRect Reported() const
    {
        // Starts as a null rectangle, which uniting ignores, so the result is the bounding box of
        // the reports and stays null when there were none.
        QRect all;
        for (const QRect& rect : drawn) {
            all |= rect;
        }
        return all;
    }

protected:
    void OnDrawn(const QRect& rect) override { drawn.push_back(rect); }
};

TEST(ContextSelection, PenSelectionReturnsThePreviousPen)
{
    MemoryCanvas canvas(10, 6, kWhite);
    CDC& dc = canvas.dc();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen uncreated;

    // The context starts with a pen of its own, solid, one wide and black. The pointer is kept so
    // it can be selected again below.
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original, &red);
    EXPECT_EQ(original->GetStyle(), PS_SOLID);
    EXPECT_EQ(original->GetWidth(), 1);
    EXPECT_EQ(original->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(&uncreated), nullptr);
    // The cast picks the pen overload; a bare nullptr would fit the bitmap overload equally well.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);

    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    EXPECT_EQ(At(canvas.image(), 5, 0), kBlue);

    EXPECT_EQ(dc.SelectObject(original), &blue);
    dc.MoveTo(0, 3);
    dc.LineTo(10, 3);
    EXPECT_EQ(At(canvas.image(), 5, 3), kBlack);
    EXPECT_EQ(At(canvas.image(), 5, 2), kWhite);
    EXPECT_EQ(At(canvas.image(), 5, 4), kWhite);
}

TEST(ContextSelection, PenGoneWhileSelectedStillDrawsAsDescribed)
{
    MemoryCanvas canvas(10, 4, kWhite);
    {
        // The pen is destroyed at the end of this block while still selected, so the later line
        // must not need the pen object itself.
        CPen green(PS_SOLID, 1, RGB(0, 255, 0));
        canvas.dc().SelectObject(&green);
    }
    canvas.dc().MoveTo(0, 1);
    canvas.dc().LineTo(10, 1);
    EXPECT_EQ(At(canvas.image(), 4, 1), kGreen);
}

TEST(ContextSelection, BitmapSelectionReturnsThePreviousBitmap)
{
    CBitmap first;
    CBitmap second;
    first.Attach(Filled(4, 4, kWhite));
    second.Attach(Filled(4, 4, kWhite));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));

    // A new memory context already has a bitmap selected: the object exists but has no pixels.
    // Callers can save the pointer and select it back, as with pens.
    CBitmap* original = dc.SelectObject(&first);
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->IsCreated());
    EXPECT_EQ(dc.SelectObject(&second), &first);
    dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
    EXPECT_EQ(At(second.GetImage(), 2, 2), kRed);
    EXPECT_EQ(At(first.GetImage(), 2, 2), kWhite);

    // With the original back, drawing no longer reaches either bitmap.
    EXPECT_EQ(dc.SelectObject(original), &second);
    dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255));
    EXPECT_EQ(At(first.GetImage(), 2, 2), kWhite);
    EXPECT_EQ(At(second.GetImage(), 2, 2), kRed);
    EXPECT_EQ(dc.SelectObject(static_cast<CBitmap*>(nullptr)), nullptr);

    // Only memory contexts take bitmaps.
    QImage window = Filled(4, 4, kWhite);
    CDC windowDC;
    windowDC.AttachImage(&window);
    EXPECT_EQ(windowDC.SelectObject(&first), nullptr);
    CDC unmade;
    EXPECT_EQ(unmade.SelectObject(&first), nullptr);
}

TEST(ContextSettings, SettersReturnThePreviousValueAndDeleteDCRestoresDefaults)
{
    MemoryCanvas canvas(4, 4, kWhite);
    CDC& dc = canvas.dc();
    EXPECT_FALSE(dc.m_bPrinting);
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    // A refused mode gives 0 and leaves the earlier one in force, as the next line reads back;
    // SetBkMode behaves alike.
    EXPECT_EQ(dc.SetROP2(4), 0);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkColor(RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(0), 0);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetTextColor(RGB(9, 8, 7)), RGB(0, 0, 0));
    EXPECT_EQ(dc.MoveTo(3, 2), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(CPoint(1, 1)), CPoint(3, 2));

    // Filling leaves the background colour set to the fill colour.
    dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30));
    EXPECT_EQ(At(canvas.image(), 1, 1), Plain(10, 20, 30));
    EXPECT_EQ(At(canvas.image(), 2, 2), kWhite);

    // DeleteDC resets the other settings checked below but leaves this flag as the caller set it.
    dc.m_bPrinting = true;
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_FALSE(dc.DeleteDC());
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_TRUE(dc.m_bPrinting);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
}

TEST(ContextWithoutPixels, EveryOperationIsHarmless)
{
    struct Case {
        const char* name;
        std::function<void(CDC&, CBitmap&, QImage&)> setUp;
    };
    const Case cases[] = {
        {"never made", [](CDC&, CBitmap&, QImage&) {}},
        {"memory, nothing selected",
         [](CDC& dc, CBitmap&, QImage&) { dc.CreateCompatibleDC(nullptr); }},
        {"memory, empty bitmap selected",
         [](CDC& dc, CBitmap& bitmap, QImage&) {
             dc.CreateCompatibleDC(nullptr);
             dc.SelectObject(&bitmap);
         }},
        {"memory, bitmap deleted after selection",
         [](CDC& dc, CBitmap& bitmap, QImage&) {
             bitmap.CreateCompatibleBitmap(nullptr, 8, 8);
             dc.CreateCompatibleDC(nullptr);
             dc.SelectObject(&bitmap);
             // The selection stays while the pixels go, so the context must notice that its bitmap
             // is now empty.
             bitmap.DeleteObject();
         }},
        {"null image", [](CDC& dc, CBitmap&, QImage& image) { dc.AttachImage(&image); }},
        {"deleted",
         [](CDC& dc, CBitmap& bitmap, QImage&) {
             bitmap.CreateCompatibleBitmap(nullptr, 8, 8);
             dc.CreateCompatibleDC(nullptr);
             dc.SelectObject(&bitmap);
             // Here the bitmap keeps its pixels, so this is the case in which the black check
             // further down has something to compare.
             dc.DeleteDC();
         }},
    };
    const QImage picture = Noise(8, 8, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        QImage image;
        // Declared after bitmap and image, so it is destroyed before the objects it may refer to.
        RecordingDC dc;
        c.setUp(dc, bitmap, image);
        MemoryCanvas source(picture);
        MemoryCanvas canvas(8, 8, kGrey);
        CPen pen(PS_DOT, 2, RGB(0, 0, 255));
        dc.SelectObject(&pen);
        dc.SetROP2(R2_NOTXORPEN);

        dc.MoveTo(0, 0);
        EXPECT_FALSE(dc.LineTo(7, 7));
        // The position moves on even though nothing was drawn and LineTo returned false.
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(7, 7));
        EXPECT_FALSE(dc.Rectangle(0, 0, 8, 8));
        dc.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 0));
        EXPECT_FALSE(dc.TextOut(0, 0, QStringLiteral("R1")));
        EXPECT_FALSE(dc.BitBlt(0, 0, 8, 8, &source.dc(), 0, 0, SRCCOPY));
        EXPECT_FALSE(dc.StretchBlt(0, 0, 8, 8, &source.dc(), 0, 0, 4, 4, SRCINVERT));
        EXPECT_TRUE(dc.drawn.empty());
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(!bitmap.IsCreated() || SameColours(bitmap.GetImage(), Filled(8, 8, kBlack)));

        // As a source it gives nothing either.
        EXPECT_FALSE(canvas.dc().BitBlt(0, 0, 8, 8, &dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(canvas.dc().StretchBlt(0, 0, 8, 8, &dc, 0, 0, 2, 2, SRCAND));
        EXPECT_FALSE(canvas.dc().BitBlt(0, 0, 8, 8, nullptr, 0, 0, SRCCOPY));
        EXPECT_TRUE(SameColours(canvas.image(), Filled(8, 8, kGrey)));
    }
}

TEST(ContextOnDrawn, ReportsTheRectangleThatChanged)
{
    struct Case {
        const char* name;
        std::function<void(CDC&, CDC& source)> draw;
        bool exact; // text may leave pixels of its box unchanged
    };
    const Case cases[] = {
        {"line",
         [](CDC& dc, CDC&) {
             dc.MoveTo(3, 4);
             dc.LineTo(20, 11);
         },
         true},
        {"wide line leaving the image",
         [](CDC& dc, CDC&) {
             CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
             dc.SelectObject(&pen);
             // On this diagonal y = x + 15, so the line enters near (0, 15) and leaves the 24 rows
             // near x = 8; the report has to stop at the image edges.
             dc.MoveTo(-10, 5);
             dc.LineTo(15, 30);
         },
         true},
        {"rectangle", [](CDC& dc, CDC&) { dc.Rectangle(2, 2, 12, 9); }, true},
        {"fill", [](CDC& dc, CDC&) { dc.FillSolidRect(25, 15, 20, 20, RGB(1, 2, 3)); }, true},
        {"blit", [](CDC& dc, CDC& source) { dc.BitBlt(6, 5, 7, 3, &source, 1, 1, SRCINVERT); },
         true},
        {"stretch",
         [](CDC& dc, CDC& source) { dc.StretchBlt(1, 1, 18, 12, &source, 0, 0, 3, 2, SRCCOPY); },
         true},
        {"text", [](CDC& dc, CDC&) { dc.TextOut(4, 3, QStringLiteral("Router 7")); }, false},
    };
    // XOR with this colour changes a pixel whatever it held, since the colour is not 0, so the XOR
    // blit changes its whole rectangle.
    MemoryCanvas source(Filled(8, 8, Plain(90, 200, 17)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = Noise(32, 24, 8);
        QImage window = before;
        RecordingDC dc;
        ASSERT_TRUE(dc.AttachImage(&window));
        c.draw(dc, source.dc());
        const QRect changed = Difference(window, before);
        ASSERT_FALSE(changed.isEmpty());
        ASSERT_FALSE(dc.drawn.empty());
        EXPECT_TRUE(window.rect().contains(dc.Reported()));
        if (c.exact) {
            // Exact means no larger than needed: the fill asks for 20 x 20 at (25, 15), but in a
            // 32 x 24 image 7 x 9 pixels change, and that is what must be reported.
            EXPECT_EQ(dc.Reported(), changed);
        } else {
            EXPECT_TRUE(dc.Reported().contains(changed));
        }
    }
}

TEST(ContextOnDrawn, NothingReportedWhenNothingVisibleChanged)
{
    QImage window = Filled(10, 10, kWhite);
    RecordingDC dc;
    dc.AttachImage(&window);
    // The line runs from x = -20 to -2, left of the image throughout. LineTo still returns true,
    // but nothing is reported.
    dc.MoveTo(-20, -5);
    EXPECT_TRUE(dc.LineTo(-2, 30));
    dc.MoveTo(4, 4);
    // Start and end are the same point, and the end point is left out, so no pixel is drawn.
    dc.LineTo(4, 4);
    dc.FillSolidRect(12, 0, 5, 5, RGB(0, 0, 0));
    dc.FillSolidRect(0, 0, 0, 5, RGB(0, 0, 0));
    EXPECT_TRUE(dc.drawn.empty());
    EXPECT_TRUE(SameColours(window, Filled(10, 10, kWhite)));
}

} // namespace
