#include "GdiTestSupport.h"

#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"

#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gdi_test;

TEST(DevicePdf, PrintingThroughAContextWritesTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("network.pdf"));
    MemoryCanvas buffer(Noise(80, 60, 1));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        CDC printer;
        EXPECT_FALSE(printer.m_bPrinting);
        ASSERT_TRUE(printer.AttachDevice(&writer));
        printer.m_bPrinting = true;
        EXPECT_NE(printer.GetSafeHdc(), nullptr);

        EXPECT_TRUE(printer.StretchBlt(50, 50, 800, 600, &buffer.dc(), 0, 0, 80, 60, SRCCOPY));
        EXPECT_TRUE(printer.TextOut(50, 700, QStringLiteral("Router 1")));
        EXPECT_GT(printer.GetTextExtent(QStringLiteral("Router 1")).cx, 0);
        EXPECT_TRUE(printer.Rectangle(40, 40, 860, 660));
        printer.MoveTo(40, 40);
        EXPECT_TRUE(printer.LineTo(860, 660));
        // A printer cannot combine with what is on the page.
        EXPECT_FALSE(printer.BitBlt(0, 0, 80, 60, &buffer.dc(), 0, 0, SRCAND));
        printer.SetROP2(R2_NOTXORPEN);
        EXPECT_FALSE(printer.LineTo(100, 100));
        EXPECT_TRUE(printer.m_bPrinting);

        // A memory context made for printing starts as any other.
        CDC memory;
        memory.CreateCompatibleDC(&printer);
        EXPECT_FALSE(memory.m_bPrinting);
        EXPECT_TRUE(printer.DeleteDC());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_TRUE(contents.startsWith("%PDF"));
    // The 80 x 60 picture is in the document.
    EXPECT_GT(contents.size(), 80 * 60);
}

TEST(DevicePdf, ContextEndsItsPainterWhenDestroyed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPdfWriter writer(path);
    {
        CDC printer;
        ASSERT_TRUE(printer.AttachDevice(&writer));
        printer.FillSolidRect(10, 10, 100, 100, RGB(0, 0, 0));
    }
    // The writer is free for another painter once the context is gone.
    CDC again;
    EXPECT_TRUE(again.AttachDevice(&writer));
}

// The same drawing through a QPainter on an image (the path printers take) gives the same
// pixels where the operation is a plain copy.
TEST(DeviceImage, PainterPathCopiesLikeTheImagePath)
{
    MemoryCanvas buffer(Noise(8, 6, 3));
    QImage page = Filled(100, 80, kWhite);
    {
        CDC device;
        ASSERT_TRUE(device.AttachDevice(&page));
        EXPECT_TRUE(device.StretchBlt(10, 10, 80, 60, &buffer.dc(), 0, 0, 8, 6, SRCCOPY));
        device.FillSolidRect(0, 0, 5, 5, RGB(0, 0, 255));
    }
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            QRgb expected = kWhite;
            if (x >= 10 && x < 90 && y >= 10 && y < 70) {
                expected = At(buffer.image(), (x - 10) / 10, (y - 10) / 10);
            } else if (x < 5 && y < 5) {
                expected = kBlue;
            }
            ASSERT_EQ(At(page, x, y), expected) << x << "," << y;
        }
    }
}

// A print preview records the page at the printer's resolution and shows it at a fraction of
// that: a one-pixel line copied ten times larger and shown at a twentieth stays unbroken
// when the context filters its copies, and breaks up when it samples them.
TEST(DevicePicture, APreviewShownSmallerKeepsThinLinesWhole)
{
    QImage line = Filled(300, 100, kWhite);
    for (int x = 0; x < 300; ++x)
        line.setPixel(x, x / 3, kBlack);
    MemoryCanvas buffer(line);
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "filtered" : "sampled");
        QPicture page;
        {
            CDC device;
            device.m_bSmoothStretch = smooth;
            ASSERT_TRUE(device.AttachDevice(&page));
            EXPECT_TRUE(
                device.StretchBlt(0, 0, 3000, 1000, &buffer.dc(), 0, 0, 300, 100, SRCCOPY));
        }
        QImage shown = Filled(150, 50, kWhite);
        {
            QPainter painter(&shown);
            painter.scale(0.05, 0.05);
            painter.drawPicture(0, 0, page);
        }
        int brokenColumns = 0;
        for (int x = 1; x < 149; ++x) {
            int darkest = 255;
            for (int y = 0; y < 50; ++y)
                darkest = std::min(darkest, qGray(shown.pixel(x, y)));
            brokenColumns += darkest > 220 ? 1 : 0;
        }
        if (smooth)
            EXPECT_EQ(brokenColumns, 0);
        else
            EXPECT_GT(brokenColumns, 20);
    }
}

TEST(DeviceImage, OneBitSourceIsBlackAndWhiteOnDevicesToo)
{
    MemoryCanvas mono(
        OneBit(QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, 4, 1, {0, 1, 1, 0}));
    QImage page = Filled(8, 2, kGrey);
    {
        CDC device;
        device.AttachDevice(&page);
        device.StretchBlt(0, 0, 8, 2, &mono.dc(), 0, 0, 4, 1, SRCCOPY);
    }
    const QRgb expected[] = {kBlack, kWhite, kWhite, kBlack};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(page, x, 0), expected[x / 2]) << x;
        EXPECT_EQ(At(page, x, 1), expected[x / 2]) << x;
    }
}

TEST(DeviceImage, RasterDevicesCombinePixelsLikeImages)
{
    // A mask (white, black, green) and a picture (black, red, black), side by side.
    QImage mask = Filled(6, 2, kWhite);
    QImage picture = Filled(6, 2, kBlack);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) {
            mask.setPixel(x, y, qRgb(0, 0, 0));
            picture.setPixel(x, y, qRgb(255, 0, 0));
        }
        for (int x = 4; x < 6; ++x) {
            mask.setPixel(x, y, qRgb(0, 255, 0));
        }
    }
    MemoryCanvas maskDC(mask);
    MemoryCanvas pictureDC(picture);
    QImage page = Filled(6, 2, kGrey);
    {
        CDC device;
        ASSERT_TRUE(device.AttachDevice(&page));
        EXPECT_TRUE(device.BitBlt(0, 0, 6, 2, &maskDC.dc(), 0, 0, SRCAND));
        EXPECT_TRUE(device.BitBlt(0, 0, 6, 2, &pictureDC.dc(), 0, 0, SRCINVERT));
    }
    const QRgb expected[] = {kGrey, kRed, Plain(0, 128, 0)};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(At(page, x, 0), expected[x / 2]) << x;
        EXPECT_EQ(At(page, x, 1), expected[x / 2]) << x;
    }

    // NOTXOR twice through the painter restores the page too.
    const QImage background = Noise(40, 30, 6);
    for (const int style : {PS_SOLID, PS_DOT}) {
        SCOPED_TRACE(style);
        QImage noisy = background;
        {
            CDC device;
            ASSERT_TRUE(device.AttachDevice(&noisy));
            CPen pen(style, 1, RGB(0, 0, 255));
            device.SelectObject(&pen);
            device.SetROP2(R2_NOTXORPEN);
            for (int pass = 0; pass < 2; ++pass) {
                device.MoveTo(2, 3);
                EXPECT_TRUE(device.LineTo(37, 21));
            }
        }
        EXPECT_TRUE(SameColours(noisy, background));
    }
}

} // namespace
