/*
 * Checks pixel copies between contexts: plain copies, stretched copies, and the AND and XOR
 * operations that put a masked sprite on a background. A test wraps images in memory canvases,
 * blits from one to another and compares the target with an expectation worked out from the source
 * coordinates. Targets start in a known colour or picture, so pixels outside the copy can be
 * checked as well as those inside. One-bit sources follow their own rule, clear bits black and set
 * bits white.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CDC.h"

#include <QList>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using namespace gdi_test;

const QList<QRgb> kSixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

int IndexOf(QRgb colour)
{
    // indexOf compares all 32 bits, so alpha is forced to match the opaque entries. A colour not
    // listed gives -1, which is no usable pixel value, so callers must pass listed colours.
    return static_cast<int>(kSixteen.indexOf(colour | 0xFF000000u));
}

// Three cells of 2 x 2 pixels side by side, in the given colours and pixel format. 1-bit
// formats take black and white only, with the colour table given.
QImage Cells(const std::array<QRgb, 3>& colours, QImage::Format format,
             const QList<QRgb>& oneBitTable = {qRgb(0, 0, 0), qRgb(255, 255, 255)})
{
    QImage image(6, 2, format);
    if (format == QImage::Format_Indexed8) {
        image.setColorTable(kSixteen);
    } else if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        image.setColorTable(oneBitTable);
    }
    for (int x = 0; x < 6; ++x) {
        // Integer division gives two columns to a cell: x 0 and 1 take colour 0, x 2 and 3 colour
        // 1, x 4 and 5 colour 2.
        const QRgb colour = colours[static_cast<std::size_t>(x / 2)];
        for (int y = 0; y < 2; ++y) {
            if (format == QImage::Format_Indexed8) {
                image.setPixel(x, y, static_cast<uint>(IndexOf(colour)));
            } else if (image.depth() == 1) {
                image.setPixel(x, y, colour == kWhite ? 1 : 0); // set bits show white
            } else {
                image.setPixel(x, y, colour | 0xFF000000u);
            }
        }
    }
    return image;
}

TEST(BlitMaskAndPicture, AndThenXorComposesTheSprite)
{
    // Cells: mask white over a black picture (canvas shows), mask black under a red picture
    // (picture shows), a green mask outline over black (the outline shows in green, ANDed
    // with the canvas).
    const std::array<QRgb, 3> mask = {kWhite, kBlack, kGreen};
    // One bit cannot hold green, so the outline cell becomes white and lets the canvas through.
    const std::array<QRgb, 3> maskOneBit = {kWhite, kBlack, kWhite};
    const std::array<QRgb, 3> picture = {kBlack, kRed, kBlack};
    const QList<QRgb> reversed = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    // Grey AND green, channel by channel: 128 & 0 = 0, 128 & 255 = 128, 128 & 0 = 0.
    const QRgb darkGreen = Plain(0, 128, 0);

    struct Case {
        const char* name;
        QRgb canvas;
        QImage mask;
        QImage picture;
        std::array<QRgb, 3> expected;
    };
    // A cell ends as (canvas AND mask) XOR picture. On grey, a white mask and black picture give
    // grey back, a black mask and red picture give 0 XOR red = red, and a green mask with a black
    // picture gives dark green. The last case takes a white middle cell from a one-bit picture
    // with a reversed table, so both sources go by their bits.
    const Case cases[] = {
        {"rgb32 on white",
         kWhite,
         Cells(mask, QImage::Format_RGB32),
         Cells(picture, QImage::Format_RGB32),
         {kWhite, kRed, kGreen}},
        {"rgb32 on grey",
         kGrey,
         Cells(mask, QImage::Format_RGB32),
         Cells(picture, QImage::Format_RGB32),
         {kGrey, kRed, darkGreen}},
        {"16 colours on white",
         kWhite,
         Cells(mask, QImage::Format_Indexed8),
         Cells(picture, QImage::Format_Indexed8),
         {kWhite, kRed, kGreen}},
        {"16 colours on grey",
         kGrey,
         Cells(mask, QImage::Format_Indexed8),
         Cells(picture, QImage::Format_RGB32),
         {kGrey, kRed, darkGreen}},
        {"1-bit mask on white",
         kWhite,
         Cells(maskOneBit, QImage::Format_Mono),
         Cells(picture, QImage::Format_Indexed8),
         {kWhite, kRed, kWhite}},
        {"1-bit mask, table reversed, on grey",
         kGrey,
         Cells(maskOneBit, QImage::Format_Mono, reversed),
         Cells(picture, QImage::Format_RGB32),
         {kGrey, kRed, kGrey}},
        {"1-bit LSB mask, table reversed, on white",
         kWhite,
         Cells(maskOneBit, QImage::Format_MonoLSB, reversed),
         Cells(picture, QImage::Format_RGB32),
         {kWhite, kRed, kWhite}},
        {"1-bit mask and 1-bit picture on grey",
         kGrey,
         Cells(maskOneBit, QImage::Format_Mono),
         Cells({kBlack, kWhite, kBlack}, QImage::Format_Mono, reversed),
         {kGrey, kWhite, kGrey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is larger than the 6 x 2 sprite, so a write outside the target rectangle
        // shows up.
        MemoryCanvas canvas(12, 6, c.canvas);
        MemoryCanvas maskDC(c.mask);
        MemoryCanvas pictureDC(c.picture);
        // The mask has to go first. With the XOR first, the middle cell on white would become
        // white XOR red = cyan, and the black mask would then wipe it to black.
        EXPECT_TRUE(canvas.dc().BitBlt(3, 2, 6, 2, &maskDC.dc(), 0, 0, SRCAND));
        EXPECT_TRUE(canvas.dc().BitBlt(3, 2, 6, 2, &pictureDC.dc(), 0, 0, SRCINVERT));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 3 && x < 9 && y >= 2 && y < 4;
                // x - 3 is the column within the sprite: x = 7 gives 4 / 2 = 2, the third cell.
                const QRgb expected =
                    inside ? c.expected[static_cast<std::size_t>((x - 3) / 2)] : c.canvas;
                EXPECT_EQ(At(canvas.image(), x, y), expected) << "at " << x << "," << y;
            }
        }
        // The sources are read, not changed.
        EXPECT_EQ(maskDC.image().format(), c.mask.format());
    }
}

TEST(BlitOneBit, ClearBitsBlackSetBitsWhiteWhateverTheTable)
{
    // The third table holds neither black nor white, so a copy that looked colours up would show
    // red and blue.
    const QList<QList<QRgb>> tables = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {qRgb(255, 0, 0), qRgb(0, 0, 255)},
    };
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        for (const QList<QRgb>& table : tables) {
            SCOPED_TRACE(testing::Message()
                         << "format " << format << ", index 0 as " << std::hex << table[0]);
            // Nine pixels wide, so that a row spans two bytes.
            const QImage picture = OneBit(format, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 9, 2,
                                          {0, 1, 1, 0, 0, 0, 1, 0, 1, //
                                           1, 0, 0, 1, 1, 1, 0, 1, 0});
            // setColorTable changes what the indexes mean and leaves the bits alone, so the
            // expected picture is the same for the three tables.
            QImage withTable = picture;
            withTable.setColorTable(table);
            MemoryCanvas source(withTable);
            MemoryCanvas canvas(9, 2, kGrey);
            canvas.dc().BitBlt(0, 0, 9, 2, &source.dc(), 0, 0, SRCCOPY);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 9; ++x) {
                    EXPECT_EQ(At(canvas.image(), x, y),
                              withTable.pixelIndex(x, y) == 0 ? kBlack : kWhite)
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(BlitCopy, SixteenAndTwoFiftySixColourPicturesShowTheirColours)
{
    QImage sixteen(4, 4, QImage::Format_Indexed8);
    sixteen.setColorTable(kSixteen);
    QImage full(16, 16, QImage::Format_Indexed8);
    QList<QRgb> ramp;
    for (int i = 0; i < 256; ++i) {
        // Red takes a different value in each entry, so a wrong index shows. Entry 40 is 40, 215,
        // 24, the last from 280 & 255.
        ramp.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    full.setColorTable(ramp);
    for (int i = 0; i < 256; ++i) {
        full.setPixel(i % 16, i / 16, static_cast<uint>(i));
        if (i < 16) {
            sixteen.setPixel(i % 4, i / 4, static_cast<uint>(i));
        }
    }
    for (const QImage& picture : {sixteen, full}) {
        SCOPED_TRACE(picture.colorCount());
        MemoryCanvas source(picture);
        MemoryCanvas canvas(picture.width(), picture.height(), kGrey);
        canvas.dc().BitBlt(0, 0, picture.width(), picture.height(), &source.dc(), 0, 0, SRCCOPY);
        EXPECT_TRUE(SameColours(canvas.image(), picture.convertToFormat(QImage::Format_RGB32)));
    }
}

TEST(BlitStretch, TenTimesRepeatsEachPixelExactly)
{
    const QImage buffer = Noise(80, 60, 11);
    MemoryCanvas source(buffer);
    MemoryCanvas page(800, 600, kWhite);
    // 800 / 80 and 600 / 60 are both 10, so a source pixel becomes a 10 x 10 block with no
    // rounding.
    EXPECT_TRUE(page.dc().StretchBlt(0, 0, 800, 600, &source.dc(), 0, 0, 80, 60, SRCCOPY));
    const QImage& out = page.image();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(At(out, x, y), At(buffer, x / 10, y / 10)) << x << "," << y;
        }
    }
}

TEST(BlitStretch, PartOfTheSourceOntoPartOfTheTarget)
{
    struct Case {
        QRect target;
        QRect source;
    };
    const Case cases[] = {
        {QRect(5, 7, 20, 30), QRect(2, 3, 2, 3)}, // up by 10
        {QRect(0, 0, 8, 4), QRect(4, 4, 8, 4)},   // same size
        {QRect(3, 3, 6, 3), QRect(0, 0, 12, 6)},  // down by 2: every other pixel
        {QRect(10, 2, 9, 4), QRect(1, 1, 3, 2)},  // 3 and 2 times
    };
    const QImage buffer = Noise(16, 12, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x() << "," << c.target.y());
        MemoryCanvas source(buffer);
        MemoryCanvas canvas(40, 40, kGrey);
        canvas.dc().StretchBlt(c.target.x(), c.target.y(), c.target.width(), c.target.height(),
                               &source.dc(), c.source.x(), c.source.y(), c.source.width(),
                               c.source.height(), SRCCOPY);
        // The extents divide evenly, so one factor on an axis is enough and the other is 0 unless
        // the sizes are equal. Growing from 2 to 20 gives fx = 10 and gx = 0; shrinking from 12 to
        // 6 gives fx = 0 and gx = 2. A new case needs whole ratios too.
        const int fx = c.target.width() / c.source.width();
        const int fy = c.target.height() / c.source.height();
        const int gx = c.source.width() / c.target.width();
        const int gy = c.source.height() / c.target.height();
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                QRgb expected = kGrey;
                if (c.target.contains(x, y)) {
                    const int dx = x - c.target.x();
                    const int dy = y - c.target.y();
                    // Growing or equal size repeats pixels: dx = 13 with fx = 10 reads one column
                    // past the source start. Shrinking picks a pixel inside its group: dx = 0, 1,
                    // 2 with gx = 2 read columns 1, 3, 5.
                    const int sx = c.source.x() + (fx > 0 ? dx / fx : dx * gx + gx / 2);
                    const int sy = c.source.y() + (fy > 0 ? dy / fy : dy * gy + gy / 2);
                    expected = At(buffer, sx, sy);
                }
                ASSERT_EQ(At(canvas.image(), x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(BlitCopy, ClipsAtBothEdgesAndLeavesUncoveredPixels)
{
    struct Case {
        int x, y, width, height, xs, ys;
    };
    const Case cases[] = {
        {-2, -1, 10, 10, 0, 0}, // hangs over the target's top left
        {10, 8, 10, 10, 0, 0},  // over its bottom right
        {2, 2, 6, 6, -3, -2},   // source rectangle starts outside the source
        {1, 1, 12, 12, 2, 2},   // and ends outside it
    };
    const QImage picture = Noise(8, 6, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.xs << "," << c.ys);
        MemoryCanvas source(picture);
        MemoryCanvas canvas(14, 12, kGrey);
        canvas.dc().BitBlt(c.x, c.y, c.width, c.height, &source.dc(), c.xs, c.ys, SRCCOPY);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                // Target and source differ by a fixed shift. In the third case x = 4 gives 4 - 2 -
                // 3 = -1, outside the picture, and x = 5 gives 0, so columns 2 to 4 must stay
                // grey.
                const int sx = x - c.x + c.xs;
                const int sy = y - c.y + c.ys;
                const bool covered = x >= c.x && x < c.x + c.width && y >= c.y &&
                                     y < c.y + c.height && picture.rect().contains(sx, sy);
                ASSERT_EQ(At(canvas.image(), x, y), covered ? At(picture, sx, sy) : kGrey)
                    << x << "," << y;
            }
        }
    }
}

TEST(BlitCopy, OverlappingCopyWithinOneBitmapUsesTheOriginalPixels)
{
    const QImage picture = Noise(12, 6, 9);
    MemoryCanvas canvas(picture);
    // Source and target are the same pixels, moved 2 right and 1 down. Copying in place row by row
    // from the top would write (2, 1) and later read it as the source of (4, 2).
    canvas.dc().BitBlt(2, 1, 10, 5, &canvas.dc(), 0, 0, SRCCOPY);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool moved = x >= 2 && y >= 1;
            ASSERT_EQ(At(canvas.image(), x, y),
                      moved ? At(picture, x - 2, y - 1) : At(picture, x, y))
                << x << "," << y;
        }
    }
}

TEST(BlitCopy, RefusesOtherOperationsAndMirroring)
{
    MemoryCanvas source(4, 4, kRed);
    MemoryCanvas canvas(4, 4, kGrey);
    const DWORD notSourceCopy = 0x00330008;
    // The code is none of the three operations used elsewhere here, and 0 is refused as well.
    EXPECT_FALSE(canvas.dc().BitBlt(0, 0, 4, 4, &source.dc(), 0, 0, notSourceCopy));
    EXPECT_FALSE(canvas.dc().StretchBlt(0, 0, 4, 4, &source.dc(), 0, 0, 2, 2, 0));
    // Mirroring by negative extents is not offered.
    EXPECT_FALSE(canvas.dc().StretchBlt(4, 0, -4, 4, &source.dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_FALSE(canvas.dc().StretchBlt(0, 0, 4, 4, &source.dc(), 4, 0, -4, 4, SRCCOPY));
    // A refused call must also leave the target as it was.
    EXPECT_TRUE(SameColours(canvas.image(), Filled(4, 4, kGrey)));
}

} // namespace
