/*
 * Checks what a bitmap object holds after it is loaded, created or attached, and how its pixels
 * change format once a context draws on them. A test fills the bitmap, reads its size, handle or
 * format back, then copies or draws through a context and compares the result pixel by pixel. The
 * one-bit picture is the main input: its colour table puts white first, while showing it treats
 * set bits as white.
 */
#include "GdiTestSupport.h"

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace gdi_test;

// data/mono_white_first.png: 6 x 4, 1-bit, colour table [white, black]; column 0 has every
// bit set, elsewhere bit (x + y) & 1.
int ExpectedBit(int x, int y)
{
    return x == 0 ? 1 : (x + y) & 1;
}

TEST(BitmapLoad, FileAndResourcePathsGiveThePictureAsStored)
{
    const QString paths[] = {
        QStringLiteral(VELUN_GDI_TEST_DATA "/mono_white_first.png"),
        QStringLiteral(":/gdi-test/mono_white_first.png"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Load(path));
        EXPECT_TRUE(bitmap.IsCreated());
        EXPECT_NE(bitmap.GetSafeHandle(), nullptr);
        EXPECT_EQ(bitmap.GetSize(), CSize(6, 4));
        // The structure starts uninitialised, so the fields read below mean something only if
        // GetBitmap has filled them. It returns the size in bytes on success and 0 on failure.
        BITMAP info;
        EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
        EXPECT_EQ(info.bmWidth, 6);
        EXPECT_EQ(info.bmHeight, 4);
        EXPECT_EQ(info.bmBitsPixel, 1);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(bitmap.GetImage().colorTable().value(0), qRgb(255, 255, 255));

        // Shown on colour, set bits are white although the table calls index 1 black.
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        memory.SelectObject(&bitmap);
        // A grey start keeps a pixel the copy missed from passing as black or white.
        MemoryCanvas canvas(6, 4, kGrey);
        canvas.dc().BitBlt(0, 0, 6, 4, &memory, 0, 0, SRCCOPY);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(At(canvas.image(), x, y), ExpectedBit(x, y) ? kWhite : kBlack)
                    << x << "," << y;
            }
        }
    }
}

TEST(BitmapLoad, FailureLeavesTheBitmapEmpty)
{
    CBitmap bitmap;
    // The bitmap starts with 3 x 3 pixels, so the failed loads must also drop what it held before.
    bitmap.CreateCompatibleBitmap(nullptr, 3, 3);
    EXPECT_FALSE(bitmap.Load(QStringLiteral(VELUN_GDI_TEST_DATA "/no_such_picture.png")));
    EXPECT_FALSE(bitmap.Load(QStringLiteral(":/gdi-test/none.png")));
    EXPECT_FALSE(bitmap.IsCreated());
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
    EXPECT_EQ(bitmap.GetSize(), CSize(0, 0));
    BITMAP info;
    EXPECT_EQ(bitmap.GetBitmap(&info), 0);
    EXPECT_FALSE(bitmap.Attach(QImage()));
}

TEST(BitmapCreate, CompatibleBitmapIsBlackColourOfTheRequestedSize)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 7, 5));
    EXPECT_EQ(bitmap.GetSize(), CSize(7, 5));
    EXPECT_EQ(bitmap.GetImage().format(), QImage::Format_RGB32);
    EXPECT_TRUE(SameColours(bitmap.GetImage(), Filled(7, 5, kBlack)));
    EXPECT_EQ(bitmap.GetBitmap(nullptr), 0);

    EXPECT_TRUE(bitmap.DeleteObject());
    // The first delete released the bitmap, so a second finds nothing and reports false.
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 0, 5));
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 5, -1));
    EXPECT_FALSE(bitmap.IsCreated());
}

TEST(BitmapDrawing, DrawingIntoAOneBitBitmapMakesItColourAsShown)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(QStringLiteral(":/gdi-test/mono_white_first.png")));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.MoveTo(0, 2);
    // LineTo leaves out its end point, so ending at 6 covers columns 0 to 5, the whole row.
    dc.LineTo(6, 2);

    const QImage& image = bitmap.GetImage();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.GetSize(), CSize(6, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb expected = y == 2 ? kRed : ExpectedBit(x, y) ? kWhite : kBlack;
            EXPECT_EQ(At(image, x, y), expected) << x << "," << y;
        }
    }
}

TEST(BitmapDrawing, AttachedImageOfAnotherFormatIsDrawnInColour)
{
    QImage window(4, 2, QImage::Format_Indexed8);
    window.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    // In an indexed format fill takes a table index, so the image starts as colour 200, 100, 50.
    window.fill(1);
    CDC dc;
    dc.AttachImage(&window);
    // Blue is not in the table. The context converts the caller's own image, and columns 2 and 3
    // must keep the colour index 1 stood for.
    dc.FillSolidRect(0, 0, 2, 2, RGB(0, 0, 255));
    EXPECT_EQ(window.format(), QImage::Format_RGB32);
    EXPECT_EQ(At(window, 1, 1), kBlue);
    EXPECT_EQ(At(window, 2, 1), Plain(200, 100, 50));
}

} // namespace
