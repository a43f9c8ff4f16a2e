/*
 * Builds the pictures the GDI tests draw on and compares the results. Filled and Noise supply
 * backgrounds; MemoryCanvas attaches one to a bitmap and selects that into a memory context, so a
 * test draws through dc() and reads back through image(). Difference and SameColours compare
 * through At, so alpha plays no part.
 */
#include "GdiTestSupport.h"

#include <algorithm>

namespace gdi_test {

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Colours made by Plain carry a zero alpha byte, so it is set to opaque here.
    image.fill(colour | 0xFF000000u);
    return image;
}

QImage Noise(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int base = static_cast<int>(state >> 24);
            // Alternating offsets keep neighbours apart in every channel.
            const int shift = ((x + y) & 1) * 128;
            image.setPixel(x, y,
                           qRgb((base + shift) & 0xFF, (base * 3 + shift + 40) & 0xFF,
                                (base * 7 + shift + 90) & 0xFF));
        }
    }
    return image;
}

QImage OneBit(QImage::Format format, std::initializer_list<QRgb> table, int width, int height,
              std::initializer_list<int> bits)
{
    QImage image(width, height, format);
    image.setColorTable(QList<QRgb>(table));
    // The caller must give width * height bits: the iterator moves on once per pixel without a
    // check.
    auto bit = bits.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, static_cast<uint>(*bit++));
        }
    }
    return image;
}

QRect Difference(const QImage& a, const QImage& b)
{
    QRect found;
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(a, x, y) != At(b, x, y)) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

bool SameColours(const QImage& a, const QImage& b)
{
    // Difference looks at the common area alone, so the sizes are compared first.
    return a.size() == b.size() && Difference(a, b).isEmpty();
}

MemoryCanvas::MemoryCanvas(const QImage& image)
{
    m_bitmap.Attach(image);
    m_dc.CreateCompatibleDC(nullptr);
    m_dc.SelectObject(&m_bitmap);
}

} // namespace gdi_test
