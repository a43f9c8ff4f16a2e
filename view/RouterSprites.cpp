#include "view/RouterSprites.h"

#include "framework/gdi/Raster.h"
#include "resources/VelunResources.h"

namespace {

// Sizes kept at once; zooming through many levels starts the collection again.
constexpr std::size_t kKeptSizes = 48;

QImage Load(int resourceId)
{
    velun::initResources();
    return velun::gdi::ToSurface(QImage(QString::fromLatin1(velun::bitmapPath(resourceId))));
}

// canvas AND mask XOR picture on white, transparent where that leaves the canvas alone.
QImage Combine(const QImage& mask, const QImage& picture)
{
    QImage sprite(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(sprite.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb maskColour = m[x] & RGB_MASK;
            const QRgb pictureColour = p[x] & RGB_MASK;
            out[x] = maskColour == RGB_MASK && pictureColour == 0
                         ? 0
                         : ((maskColour ^ pictureColour) | 0xFF000000u);
        }
    }
    return sprite;
}

// The standard or the large pictures of a look, combined.
QImage Combined(RouterLook look, bool printing, bool large)
{
    const int mask = look == RouterLook::Endpoint   ? IDB_MASK_ENDPOINT
                     : look == RouterLook::Selected ? IDB_MASK_SELECTED
                                                    : IDB_MASK_NORMAL;
    const int picture = printing ? IDB_ROUTER_PRINT : IDB_ROUTER;
    // The large pictures' ids are the standard ones plus 100.
    const int offset = large ? IDB_LARGE_ROUTER - IDB_ROUTER : 0;
    return Combine(Load(mask + offset), Load(picture + offset));
}

} // namespace

const QImage& RouterSprites::Large(RouterLook look, bool printing)
{
    QImage& large = m_large[static_cast<std::size_t>(look) * 2 + (printing ? 1 : 0)];
    if (large.isNull())
        large = Combined(look, printing, true);
    return large;
}

const QImage& RouterSprites::Sprite(RouterLook look, bool printing, QSize pixels)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    const auto key = std::tuple(static_cast<int>(look), printing, pixels.width(), pixels.height());
    if (auto it = m_sized.find(key); it != m_sized.end())
        return it->second;
    if (m_sized.size() >= kKeptSizes)
        m_sized.clear();
    // At the standard size the standard pictures themselves, pixel for pixel.
    QImage standard = Combined(look, printing, false);
    if (standard.size() == pixels)
        return m_sized[key] = std::move(standard);
    const QImage& large = Large(look, printing);
    return m_sized[key] = large.size() == pixels ? large
                                                 : large.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation);
}
