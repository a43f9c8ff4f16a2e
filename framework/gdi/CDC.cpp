/*
 * Draws lines, rectangles, fills, text and pictures on one target at a time: a selected bitmap, a
 * caller's QImage or a paint device. Drawing calls ask Surface() for pixels first and otherwise
 * use the painter that AttachDevice opened, inside a saved state. The changed area then goes
 * through Drawn() to OnDrawn(). Pen, colours, modes and position are kept in the object and
 * applied at each call, so they survive a change of target until DeleteDC resets them. Targets and
 * selected objects are held by plain pointer, so they must outlive their use here.
 */
#include "framework/gdi/CDC.h"

#include "framework/CodePage1252.h"
#include "framework/gdi/Raster.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

using velun::gdi::LinePen;
using velun::gdi::PixelMode;

namespace {

// The 64-bit parameter keeps std::abs defined for INT_MIN, whose magnitude 2147483648 does not fit
// in an int.
bool WithinLimit(std::int64_t value)
{
    return std::abs(value) <= velun::gdi::kCoordinateLimit;
}

template <typename... T> bool AllWithinLimit(T... values)
{
    return (WithinLimit(values) && ...);
}

// Qt's fonts need a QGuiApplication. With a plain QCoreApplication, or no application at all, the
// cast gives null and the text methods return early.
bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Goes through UTF-16 because QString's own std::string conversion takes the bytes as UTF-8.
QString FromAnsi(const std::string& text)
{
    return QString::fromStdU16String(AnsiToUtf16(text));
}

QColor ToQColor(COLORREF color)
{
    return QColor(ToQRgb(color));
}

// Sets the painter up for `mode`; false if its device cannot combine pixels that way.
bool SetDeviceMode(QPainter& painter, PixelMode mode)
{
    // Plain painting works on every engine, so it is accepted before the engine is looked at.
    if (mode == PixelMode::Copy) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
    // Only the raster engine combines with pixels already there; others (PDF, printers)
    // claim the modes but just paint over.
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster ||
        !engine->hasFeature(QPaintEngine::RasterOpModes)) {
        return false;
    }
    switch (mode) {
    case PixelMode::NotXor:
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case PixelMode::And:
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case PixelMode::Xor:
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    // Already returned above; listed only to complete the switch.
    case PixelMode::Copy:
        break;
    }
    return true;
}

// Restores the painter's state when a device operation ends, however it ends.
class SavedState {
public:
    // Callers return early after this point, for example when the mode is refused, so the restore
    // has to happen in the destructor. The painter must still be active then.
    explicit SavedState(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~SavedState() { m_painter.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

CDC::CDC()
{
    // Selected from the start, so the first SelectObject has a pen to hand back.
    m_defaultPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_pPen = &m_defaultPen;
}

CDC::~CDC()
{
    Release();
}

// Ends painting and forgets the target but keeps the drawing settings. A QPainter must not outlive
// its device, so this has to run before an attached device is destroyed.
void CDC::Release()
{
    if (m_painter != nullptr && m_painter->isActive()) {
        m_painter->end();
    }
    m_painter.reset();
    m_target = Target::None;
    m_pBitmap = nullptr;
    m_pImage = nullptr;
    m_pDevice = nullptr;
}

void CDC::ResetSettings()
{
    // Drawing reads the copied style, width and colour, not the pen, so the copies are reset
    // together with the pointer.
    m_pPen = &m_defaultPen;
    m_penStyle = PS_SOLID;
    m_penWidth = 1;
    m_penColor = RGB(0, 0, 0);
    m_rop2 = R2_COPYPEN;
    m_brushColor = RGB(255, 255, 255);
    m_bkColor = RGB(255, 255, 255);
    m_bkMode = OPAQUE;
    m_textColor = RGB(0, 0, 0);
    m_position = CPoint();
}

bool CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    Release();
    m_target = Target::Memory;
    // The DC's own bitmap counts as selected at first, so the first SelectObject returns a pointer
    // that can be selected back later.
    m_pBitmap = &m_defaultBitmap;
    return true;
}

bool CDC::AttachImage(QImage* pImage)
{
    if (pImage == nullptr) {
        return false;
    }
    // Released only after the null check, so a null argument leaves the old target attached.
    Release();
    m_target = Target::Image;
    m_pImage = pImage;
    return true;
}

bool CDC::AttachDevice(QPaintDevice* pDevice)
{
    if (pDevice == nullptr) {
        return false;
    }
    // A device accepts one active painter at a time, so the old one must end before begin(), or
    // attaching the same device again would fail. If begin() fails, the DC is left without a
    // target.
    Release();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(pDevice)) {
        return false;
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter = std::move(painter);
    m_target = Target::Device;
    m_pDevice = pDevice;
    return true;
}

bool CDC::DeleteDC()
{
    const bool had = m_target != Target::None;
    Release();
    ResetSettings();
    return had;
}

// There is no system handle; the object's own address serves as a non-null token while a target is
// attached.
const void* CDC::GetSafeHdc() const
{
    return m_target == Target::None ? nullptr : this;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (pPen == nullptr || !pPen->IsCreated()) {
        return nullptr;
    }
    CPen* previous = m_pPen;
    m_pPen = pPen;
    // Later drawing uses these copies, so a pen changed after this shows its new attributes only
    // once it is selected again.
    m_penStyle = pPen->GetStyle();
    m_penWidth = pPen->GetWidth();
    m_penColor = pPen->GetColor();
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // Only a memory DC can take a bitmap. An empty one is accepted, but drawing on it fails until
    // it has pixels, because Surface() returns null.
    if (pBitmap == nullptr || m_target != Target::Memory) {
        return nullptr;
    }
    return std::exchange(m_pBitmap, pBitmap);
}

int CDC::SetROP2(int mode)
{
    // A refused mode returns 0 and leaves the current one in force.
    if (mode != R2_COPYPEN && mode != R2_NOTXORPEN) {
        return 0;
    }
    return std::exchange(m_rop2, mode);
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(m_position, CPoint(x, y));
}

// Returns the pixels to draw into, or null for a device target and for an empty image. An image in
// another format is converted in place, so the first drawing call changes the stored picture's
// format for good, and pointers to its old pixels go stale.
QImage* CDC::Surface()
{
    QImage* image = nullptr;
    if (m_target == Target::Memory && m_pBitmap != nullptr) {
        image = &m_pBitmap->m_image;
    } else if (m_target == Target::Image) {
        image = m_pImage;
    }
    if (image == nullptr || image->isNull()) {
        return nullptr;
    }
    if (!velun::gdi::IsSurfaceFormat(image->format())) {
        QImage converted = velun::gdi::ToSurface(*image);
        // Checked before the assignment, so a failed conversion keeps the original picture.
        if (converted.isNull()) {
            return nullptr;
        }
        *image = std::move(converted);
    }
    return image;
}

// Finds the same image as Surface() but never converts it, so measuring on a picture or copying
// from it leaves its format alone. A device target has no pixels to read and gives null.
const QImage* CDC::SourcePixels() const
{
    const QImage* image = nullptr;
    if (m_target == Target::Memory && m_pBitmap != nullptr) {
        image = &m_pBitmap->m_image;
    } else if (m_target == Target::Image) {
        image = m_pImage;
    }
    return image != nullptr && !image->isNull() ? image : nullptr;
}

QPainter* CDC::DevicePainter() const
{
    if (m_target != Target::Device || m_painter == nullptr || !m_painter->isActive()) {
        return nullptr;
    }
    return m_painter.get();
}

const QPaintDevice* CDC::MetricsDevice() const
{
    if (m_target == Target::Device) {
        return m_pDevice;
    }
    return SourcePixels();
}

void CDC::Drawn(const QRect& rect)
{
    // Only device areas are clipped here: on a 100x100 device, a 20x20 area at (90, 90) is
    // reported as 10x10. TextOut and PaintWith clip to the image themselves. An area that ends up
    // empty is not reported.
    QRect changed = rect;
    if (m_target == Target::Device && m_pDevice != nullptr) {
        changed &= QRect(0, 0, m_pDevice->width(), m_pDevice->height());
    }
    if (!changed.isEmpty()) {
        OnDrawn(changed);
    }
}

void CDC::OnDrawn(const QRect& /*rect*/) {}

LinePen CDC::CurrentLinePen() const
{
    return LinePen{ToQRgb(m_penColor), m_penWidth, m_penStyle == PS_DOT, m_bkMode == OPAQUE,
                   ToQRgb(m_bkColor)};
}

void CDC::SetDevicePen(QPainter& painter) const
{
    QPen pen(ToQColor(m_penColor));
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transform.
    pen.setWidth(m_penWidth <= 1 ? 0 : m_penWidth);
    // Qt's default square cap would lengthen each dot and close the one-pixel gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Only thin pens are dotted; PS_DOT with width 3 draws a solid line. In OPAQUE mode the gaps
    // are filled with the background colour set below.
    if (m_penStyle == PS_DOT && m_penWidth <= 1) {
        pen.setDashPattern({1.0, 1.0});
    }
    painter.setPen(pen);
    painter.setBackgroundMode(m_bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(ToQColor(m_bkColor));
}

bool CDC::LineTo(int x, int y)
{
    // The position moves before anything can fail, so the next LineTo starts from (x, y) even when
    // this one returns false.
    const CPoint from = std::exchange(m_position, CPoint(x, y));
    const PixelMode mode = m_rop2 == R2_NOTXORPEN ? PixelMode::NotXor : PixelMode::Copy;
    if (QImage* surface = Surface()) {
        Drawn(velun::gdi::DrawLine(*surface, QPoint(from.x, from.y), QPoint(x, y),
                                   CurrentLinePen(), mode));
        return true;
    }
    QPainter* painter = DevicePainter();
    if (painter == nullptr || !AllWithinLimit(from.x, from.y, x, y)) {
        return false;
    }
    SavedState saved(*painter);
    if (!SetDeviceMode(*painter, mode)) {
        return false;
    }
    SetDevicePen(*painter);
    painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
    // The stroke reaches beyond the line's end points, so the reported area is widened by the full
    // pen width: (0, 5) to (10, 5) with width 3 reports x from -3 to 13 and y from 2 to 8.
    // Normalizing first handles lines drawn leftwards or upwards.
    const int margin = std::max(m_penWidth, 1);
    Drawn(QRect(QPoint(from.x, from.y), QPoint(x, y))
              .normalized()
              .adjusted(-margin, -margin, margin, margin));
    return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const PixelMode mode = m_rop2 == R2_NOTXORPEN ? PixelMode::NotXor : PixelMode::Copy;
    if (QImage* surface = Surface()) {
        Drawn(velun::gdi::DrawRectangle(*surface, left, top, right, bottom, CurrentLinePen(),
                                        ToQRgb(m_brushColor), mode));
        return true;
    }
    QPainter* painter = DevicePainter();
    if (painter == nullptr || !AllWithinLimit(left, top, right, bottom)) {
        return false;
    }
    SavedState saved(*painter);
    if (!SetDeviceMode(*painter, mode)) {
        return false;
    }
    // The right column and bottom row are excluded: 0 to 10 covers pixels 0 to 9.
    const QRect area(left, top, right - left, bottom - top);
    if (area.isEmpty()) {
        return true;
    }
    painter->fillRect(area, ToQColor(m_brushColor));
    const int width = std::max(m_penWidth, 1);
    SetDevicePen(*painter);
    // The inside is already filled. With a brush it would be combined twice, and a second NotXor
    // undoes the first.
    painter->setBrush(Qt::NoBrush);
    // Qt centres a stroke on its path, so moving the path in by half the width keeps the outline
    // inside the area. From 0 to 10 with width 2, the path runs from 1 to 9 and the stroke covers
    // 0 to 10.
    const double inset = width / 2.0;
    painter->drawRect(
        QRectF(left + inset, top + inset, area.width() - width, area.height() - width));
    Drawn(area);
    return true;
}

bool CDC::Rectangle(const CRect& rect)
{
    return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // The background colour changes even when nothing is filled, as this comes before the checks.
    // The mask drops the top byte, which is not part of the colour.
    m_bkColor = color & 0x00FFFFFF;
    if (!AllWithinLimit(x, y, cx, cy) || cx <= 0 || cy <= 0) {
        return;
    }
    if (QImage* surface = Surface()) {
        Drawn(velun::gdi::FillRect(*surface, x, y, x + cx, y + cy, ToQRgb(color)));
        return;
    }
    if (QPainter* painter = DevicePainter()) {
        SavedState saved(*painter);
        // A solid fill ignores the mode chosen with SetROP2.
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->fillRect(QRect(x, y, cx, cy), ToQColor(color));
        Drawn(QRect(x, y, cx, cy));
    }
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height(), color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_bkColor, color & 0x00FFFFFF);
}

// The mode decides both whether text gets a filled box behind it and whether the gaps of a dotted
// line are painted. Other values return 0 and change nothing.
int CDC::SetBkMode(int mode)
{
    if (mode != OPAQUE && mode != TRANSPARENT) {
        return 0;
    }
    return std::exchange(m_bkMode, mode);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_textColor, color & 0x00FFFFFF);
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    if (!HaveGuiApplication() || !AllWithinLimit(x, y)) {
        return false;
    }
    const QFont font = QGuiApplication::font();
    if (QImage* surface = Surface()) {
        const QFontMetrics metrics(font, surface);
        const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
        if (m_bkMode == OPAQUE) {
            velun::gdi::FillRect(*surface, box.left(), box.top(), box.left() + box.width(),
                                 box.top() + box.height(), ToQRgb(m_bkColor));
        }
        // (x, y) is the top left of the text, while drawText wants the baseline: y 20 with an
        // ascent of 12 draws at 32.
        const QPoint baseline(x, y + metrics.ascent());
        {
            // Scoped so that the painter has let go of the image before Drawn() tells anyone about
            // the change.
            QPainter painter(surface);
            painter.setFont(font);
            painter.setPen(ToQColor(m_textColor));
            painter.drawText(baseline, text);
        }
        // Glyphs can stick out of the advance box, as slanted letters do, so both areas are
        // reported.
        const QRect glyphs = metrics.boundingRect(text).translated(baseline);
        Drawn((box | glyphs) & surface->rect());
        return true;
    }
    QPainter* painter = DevicePainter();
    if (painter == nullptr) {
        return false;
    }
    SavedState saved(*painter);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setFont(font);
    // Measured for the attached device, since a printer's resolution gives other pixel sizes than
    // the screen's.
    const QFontMetrics metrics(painter->font(), m_pDevice);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (m_bkMode == OPAQUE) {
        painter->fillRect(box, ToQColor(m_bkColor));
    }
    const QPoint baseline(x, y + metrics.ascent());
    painter->setPen(ToQColor(m_textColor));
    painter->drawText(baseline, text);
    Drawn(box | metrics.boundingRect(text).translated(baseline));
    return true;
}

bool CDC::TextOut(int x, int y, const std::string& text)
{
    return TextOut(x, y, FromAnsi(text));
}

CSize CDC::GetTextExtent(const QString& text) const
{
    if (!HaveGuiApplication()) {
        return {};
    }
    const QFont font = QGuiApplication::font();
    const QPaintDevice* device = MetricsDevice();
    // Uses the current target's metrics, so the size matches what TextOut draws there; without a
    // target or pixels, the default metrics have to do.
    const QFontMetrics metrics =
        device != nullptr ? QFontMetrics(font, device) : QFontMetrics(font);
    return CSize(metrics.horizontalAdvance(text), metrics.height());
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    return GetTextExtent(FromAnsi(text));
}

// Lends `paint` a painter on the current target; it returns the area it changed, in the painter's
// coordinates. The result tells only whether there was a target to paint on.
bool CDC::PaintWith(const std::function<QRectF(QPainter&)>& paint)
{
    if (QImage* surface = Surface()) {
        QRectF changed;
        {
            QPainter painter(surface);
            changed = paint(painter);
        }
        // Painters on a high-density image work in logical units while Drawn() gets pixels: with
        // ratio 2, a 10x10 area at (5, 5) becomes 20x20 at (10, 10).
        const qreal ratio = surface->devicePixelRatio();
        Drawn(QRectF(changed.topLeft() * ratio, changed.size() * ratio).toAlignedRect() &
              surface->rect());
        return true;
    }
    QPainter* painter = DevicePainter();
    if (painter == nullptr) {
        return false;
    }
    QRectF changed;
    {
        // Undoes whatever `paint` set on the long-lived device painter, before the change is
        // reported.
        SavedState saved(*painter);
        changed = paint(*painter);
    }
    Drawn(changed.toAlignedRect());
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(x, y, width, height, pSrcDC, xSrc, ySrc, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop)
{
    // Negative sizes are refused, so pictures cannot be mirrored this way.
    if (pSrcDC == nullptr || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) {
        return false;
    }
    PixelMode mode = PixelMode::Copy;
    switch (rop) {
    case SRCCOPY:
        mode = PixelMode::Copy;
        break;
    case SRCAND:
        mode = PixelMode::And;
        break;
    case SRCINVERT:
        mode = PixelMode::Xor;
        break;
    default:
        return false;
    }
    // Points to the QImage object, not its pixels, so it stays valid when source and target are
    // the same image and Surface() converts it in place.
    const QImage* source = pSrcDC->SourcePixels();
    if (source == nullptr) {
        return false;
    }
    if (QImage* surface = Surface()) {
        Drawn(velun::gdi::StretchBlit(*surface, x, y, width, height, *source, xSrc, ySrc, srcWidth,
                                      srcHeight, mode));
        return true;
    }
    QPainter* painter = DevicePainter();
    if (painter == nullptr ||
        !AllWithinLimit(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight)) {
        return false;
    }
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) {
        return true;
    }
    // Only the part of the source that exists is drawn, and nothing left to draw counts as
    // success.
    const QRect region = QRect(xSrc, ySrc, srcWidth, srcHeight) & source->rect();
    if (region.isEmpty()) {
        return true;
    }
    SavedState saved(*painter);
    if (!SetDeviceMode(*painter, mode)) {
        return false;
    }
    // Smoothing applies to device targets only, and the saved state puts the hint back.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_bSmoothStretch);
    const double scaleX = static_cast<double>(width) / srcWidth;
    const double scaleY = static_cast<double>(height) / srcHeight;
    // The target shrinks with the clipped source so the scale stays the same. With x 100, width 8,
    // xSrc -2 and srcWidth 4 on a 10-pixel source, the scale is 2 and the region is pixels 0 and
    // 1, drawn from 104 to 108.
    const QRectF target(x + (region.x() - xSrc) * scaleX, y + (region.y() - ySrc) * scaleY,
                        region.width() * scaleX, region.height() * scaleY);
    painter->drawImage(target, velun::gdi::SurfaceCopy(*source, region));
    Drawn(target.toAlignedRect());
    return true;
}
