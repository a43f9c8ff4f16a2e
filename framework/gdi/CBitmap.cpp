/*
 * Fills, measures and empties the single QImage behind a bitmap, where a null image is the empty
 * state that a failed load or creation leaves.
 */
#include "framework/gdi/CBitmap.h"

#include <utility>

bool CBitmap::Load(const QString& path)
{
    QImage image(path);
    // A failed read gives a null image, which is stored as well, so the previous picture is gone
    // either way.
    m_image = std::move(image);
    return !m_image.isNull();
}

bool CBitmap::Attach(QImage image)
{
    m_image = std::move(image);
    return !m_image.isNull();
}

bool CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int width, int height)
{
    m_image = QImage();
    if (width <= 0 || height <= 0) {
        return false;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    // QImage leaves new pixels uninitialized.
    image.fill(qRgb(0, 0, 0));
    m_image = std::move(image);
    return true;
}

CSize CBitmap::GetSize() const
{
    return CSize(m_image.width(), m_image.height());
}

int CBitmap::GetBitmap(BITMAP* pBitmap) const
{
    if (pBitmap == nullptr || m_image.isNull()) {
        return 0;
    }
    *pBitmap = BITMAP{};
    pBitmap->bmWidth = m_image.width();
    pBitmap->bmHeight = m_image.height();
    // Counts row padding: a 10-pixel row at 1 bit takes 4 bytes in an image Qt allocated.
    pBitmap->bmWidthBytes = static_cast<int>(m_image.bytesPerLine());
    pBitmap->bmPlanes = 1;
    pBitmap->bmBitsPixel = static_cast<WORD>(m_image.depth());
    return static_cast<int>(sizeof(BITMAP));
}

bool CBitmap::DeleteObject()
{
    const bool had = !m_image.isNull();
    m_image = QImage();
    return had;
}
