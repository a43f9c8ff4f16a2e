#pragma once

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CPen.h"
#include "framework/gdi/GdiTypes.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QImage;
class QPaintDevice;
class QPainter;

namespace velun::gdi {
struct LinePen;
}

// A device context: drawing state (pen, raster mode, colours, current position) over one
// target, which is one of
//   - a memory context (CreateCompatibleDC): draws into the selected CBitmap's picture;
//   - an image owned elsewhere (AttachImage), such as a window's surface;
//   - any QPaintDevice (AttachDevice), such as a QPrinter or QPdfWriter, painted through a
//     QPainter that the context keeps active until DeleteDC or destruction.
// On images, lines, rectangles, fills and blits are computed pixel by pixel, so raster
// operations are exact; text goes through a QPainter that is begun and ended within TextOut.
// On other devices everything goes through the kept QPainter; raster operations the device
// cannot do (AND, XOR, NOTXOR on a printer) draw nothing there.
//
// The context owns its default pen and its empty default bitmap, nothing else. A selected
// bitmap, an attached image and an attached device must outlive the context or be detached
// (by selecting another bitmap, DeleteDC) before they go. Operations on a context without a
// target, or whose bitmap is empty, draw nothing and return false.
//
// Coordinates are device pixels; those beyond +-2^27 make an operation draw nothing.
class CDC {
public:
    CDC();
    virtual ~CDC();

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory context with the empty default bitmap selected; `pDC` may be null
    // and is not kept. An earlier target is given up first.
    bool CreateCompatibleDC(CDC* pDC);
    // Draws into `pImage` from now on; false for a null pointer. An image that is not 32-bit
    // is converted to Format_RGB32 when first drawn into.
    bool AttachImage(QImage* pImage);
    // Paints `pDevice` through a QPainter begun now; false if it cannot be begun.
    bool AttachDevice(QPaintDevice* pDevice);
    // Gives the target up (ending the painter of a device) and returns every setting to its
    // default; m_bPrinting is left alone.
    bool DeleteDC();
    // Non-null while the context has a target.
    const void* GetSafeHdc() const;

    // Selects a created pen, returning the one selected before (initially the context's own
    // solid one-pixel black pen). The pen's description is copied; null for an uncreated pen.
    CPen* SelectObject(CPen* pPen);
    // Memory contexts only: selects the bitmap to draw into and returns the previous one
    // (initially the context's own empty bitmap); null elsewhere or for a null pointer.
    CBitmap* SelectObject(CBitmap* pBitmap);

    // R2_COPYPEN or R2_NOTXORPEN, for lines and rectangles; returns the previous mode, or 0
    // (changing nothing) for another value.
    int SetROP2(int mode);
    int GetROP2() const { return m_rop2; }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    // A line from the current position, leaving out the end pixel; the current position moves
    // to the end whether or not anything could be drawn. A dotted pen's gaps, here and in
    // Rectangle, are drawn in the background colour while the background mode is OPAQUE
    // (under NOTXOR a white background leaves them as they are) and left alone when it is
    // TRANSPARENT.
    bool LineTo(int x, int y);
    bool LineTo(CPoint point) { return LineTo(point.x, point.y); }

    // Frame in the current pen (drawn inside the rectangle), filled with the brush (solid
    // white); the right and bottom edges lie outside. Both follow the ROP2 mode.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect& rect);

    // Fills with `color` regardless of the ROP2 mode. As with the classic call, the background
    // colour is left set to `color`.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillSolidRect(const CRect& rect, COLORREF color);

    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    // OPAQUE or TRANSPARENT; returns the previous mode, or 0 (changing nothing) otherwise.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // Draws `text` with its top-left corner at (x, y) in the application's font, on a box of
    // the background colour (the text's extent) when the mode is OPAQUE. Byte strings are
    // Windows-1252. Nothing is drawn without a QGuiApplication.
    bool TextOut(int x, int y, const QString& text);
    bool TextOut(int x, int y, const std::string& text);
    // Advance width and line height of `text` on this context's target; (0, 0) without a
    // QGuiApplication.
    CSize GetTextExtent(const QString& text) const;
    CSize GetTextExtent(const std::string& text) const;

    // Copies `pSrcDC`'s pixels at (xSrc, ySrc) onto (x, y, width, height) with SRCCOPY,
    // SRCAND or SRCINVERT; false for another operation, for negative extents (no mirroring)
    // or a source without pixels (a device context or an empty bitmap). Pixels whose source
    // lies outside the source picture stay as they are. 1-bit sources give black and white,
    // see CBitmap.
    bool BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);
    // The same, scaling (xSrc, ySrc, srcWidth, srcHeight) to (x, y, width, height) by nearest
    // neighbour.
    bool StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);

    // Draws with Qt's painter onto the target: `paint` gets a painter begun on the image of an
    // image or memory context (in the image's device-independent pixels) or the kept painter
    // of a device (its state restored afterwards), and returns the rectangle it changed in
    // those coordinates, which the context then reports like its own drawing. False, without
    // calling `paint`, when there is nothing to draw on.
    bool PaintWith(const std::function<QRectF(QPainter&)>& paint);

    // Set by whoever creates a context for printing; drawing does not depend on it.
    bool m_bPrinting = false;
    // Set for a print preview: copies stretched onto a device are filtered rather than
    // sampled, so that a page shown smaller than printed keeps its thin lines and its
    // texts. Left alone by DeleteDC, as m_bPrinting.
    bool m_bSmoothStretch = false;

protected:
    // Called after each operation that changed pixels, with the changed rectangle in target
    // coordinates (clipped to an image target).
    virtual void OnDrawn(const QRect& rect);

private:
    enum class Target { None, Memory, Image, Device };

    void Release();
    void ResetSettings();
    // The image to draw into, made 32-bit; null for devices and when there is nothing.
    QImage* Surface();
    // The pixels a blit reads; null when there are none.
    const QImage* SourcePixels() const;
    // The active painter of a device target, else null.
    QPainter* DevicePainter() const;
    const QPaintDevice* MetricsDevice() const;
    velun::gdi::LinePen CurrentLinePen() const;
    void SetDevicePen(QPainter& painter) const;
    void Drawn(const QRect& rect);

    Target m_target = Target::None;
    CBitmap m_defaultBitmap;
    CBitmap* m_pBitmap = nullptr;
    QImage* m_pImage = nullptr;
    QPaintDevice* m_pDevice = nullptr;
    std::unique_ptr<QPainter> m_painter;

    CPen m_defaultPen;
    CPen* m_pPen = nullptr;
    int m_penStyle = PS_SOLID;
    int m_penWidth = 1;
    COLORREF m_penColor = RGB(0, 0, 0);

    int m_rop2 = R2_COPYPEN;
    COLORREF m_brushColor = RGB(255, 255, 255);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    CPoint m_position;
};
