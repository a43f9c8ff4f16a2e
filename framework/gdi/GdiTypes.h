#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGui/qrgb.h>

#include <cstdint>

// The small value types, colour helpers and constants shared by the drawing classes.

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}

constexpr BYTE GetRValue(COLORREF color)
{
    return static_cast<BYTE>(color & 0xFF);
}

constexpr BYTE GetGValue(COLORREF color)
{
    return static_cast<BYTE>((color >> 8) & 0xFF);
}

constexpr BYTE GetBValue(COLORREF color)
{
    return static_cast<BYTE>((color >> 16) & 0xFF);
}

// The same colour as an opaque Qt pixel value (0xFFRRGGBB).
constexpr QRgb ToQRgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The colour of a Qt pixel value; its alpha is dropped.
constexpr COLORREF FromQRgb(QRgb pixel)
{
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
               static_cast<BYTE>(qBlue(pixel)));
}

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int xValue, int yValue) : x(xValue), y(yValue) {}

    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int width, int height) : cx(width), cy(height) {}

    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

// A rectangle whose right and bottom edges lie just outside it: CRect(0, 0, 10, 10) holds
// the pixels 0..9 in each direction.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }

    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// What CBitmap::GetBitmap reports about a picture.
struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// Raster operations of CDC::BitBlt and CDC::StretchBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;   // dest = source
inline constexpr DWORD SRCAND = 0x008800C6;    // dest = dest AND source
inline constexpr DWORD SRCINVERT = 0x00660046; // dest = dest XOR source

// How CDC pens and fills combine with what is already there (CDC::SetROP2).
inline constexpr int R2_NOTXORPEN = 10; // dest = dest XOR NOT pen: drawing twice undoes it
inline constexpr int R2_COPYPEN = 13;   // dest = pen

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DOT = 2; // one pixel on, one off; only for pens one pixel wide

// Whether CDC::TextOut first fills the text's box with the background colour.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
