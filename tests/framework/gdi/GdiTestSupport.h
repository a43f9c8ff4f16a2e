#pragma once

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CDC.h"

#include <QImage>
#include <QRect>
#include <QtGui/qrgb.h>

#include <initializer_list>

namespace gdi_test {

// Colours compared without their alpha byte.
constexpr QRgb Plain(int red, int green, int blue)
{
    return qRgb(red, green, blue) & RGB_MASK;
}

constexpr QRgb kBlack = Plain(0, 0, 0);
constexpr QRgb kWhite = Plain(255, 255, 255);
constexpr QRgb kGrey = Plain(128, 128, 128);
constexpr QRgb kRed = Plain(255, 0, 0);
constexpr QRgb kGreen = Plain(0, 255, 0);
constexpr QRgb kBlue = Plain(0, 0, 255);
constexpr QRgb kYellow = Plain(255, 255, 0);

inline QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

// An RGB32 picture of one colour.
QImage Filled(int width, int height, QRgb colour);
// An RGB32 picture in which neighbouring pixels differ in every channel, the same for the
// same seed.
QImage Noise(int width, int height, unsigned seed);
// A 1-bit picture of `format` (Mono or MonoLSB) with the given colour table and bits,
// row by row.
QImage OneBit(QImage::Format format, std::initializer_list<QRgb> table, int width, int height,
              std::initializer_list<int> bits);

// The bounding rectangle of the pixels whose colours differ (empty when none do).
QRect Difference(const QImage& a, const QImage& b);
// True when both have the same size and the same colours everywhere, alpha aside.
bool SameColours(const QImage& a, const QImage& b);

// A memory context with its own bitmap selected. The bitmap is declared first so that it
// outlives the context.
class MemoryCanvas {
public:
    explicit MemoryCanvas(const QImage& image);
    MemoryCanvas(int width, int height, QRgb colour) : MemoryCanvas(Filled(width, height, colour))
    {
    }

    CDC& dc() { return m_dc; }
    CBitmap& bitmap() { return m_bitmap; }
    const QImage& image() const { return m_bitmap.GetImage(); }

private:
    CBitmap m_bitmap;
    CDC m_dc;
};

} // namespace gdi_test
