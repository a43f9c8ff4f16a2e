#include "view/StaticLayer.h"

#include "model/Network.h"
#include "view/CanvasPainter.h"
#include "view/VisibleObjects.h"

#include <QPainter>

#include <bit>
#include <functional>
#include <string_view>

namespace {

class Fingerprint {
public:
    void Add(std::uint64_t value)
    {
        // FNV-1a over the value's bytes, folded in one multiplication per word.
        m_hash = (m_hash ^ value) * 0x100000001B3ull;
        m_hash ^= m_hash >> 29;
    }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(const void* pointer)
    {
        Add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(pointer)));
    }
    void Add(std::string_view text)
    {
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>()(text)));
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

} // namespace

std::uint64_t StaticLayerKey(const CanvasScene& scene, const QTransform& toDevice, QSize pixels)
{
    Fingerprint f;
    for (double value : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(),
                         toDevice.dx(), toDevice.dy()})
        f.Add(value);
    f.Add(static_cast<std::uint64_t>(pixels.width()) << 32 |
          static_cast<std::uint32_t>(pixels.height()));
    f.Add(static_cast<std::uint64_t>(scene.names) << 1 |
          static_cast<std::uint64_t>(scene.printing));
    f.Add(static_cast<std::uint64_t>(scene.routerSize.width()) << 32 |
          static_cast<std::uint32_t>(scene.routerSize.height()));
    f.Add(scene.network);
    if (scene.network == nullptr)
        return f.Value();
    for (const Router* r = scene.network->GetFirstRouter(); r != nullptr; r = r->Next()) {
        f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r->m_x)) << 32 |
              static_cast<std::uint32_t>(r->m_y));
        if (scene.names)
            f.Add(r->m_name);
    }
    for (const Link* l = scene.network->m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(l->m_routerA->m_x)) << 32 |
              static_cast<std::uint32_t>(l->m_routerA->m_y));
        f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(l->m_routerB->m_x)) << 32 |
              static_cast<std::uint32_t>(l->m_routerB->m_y));
    }
    // The links drawn down are left out of the layer.
    for (const Link* l : scene.downLinks)
        f.Add(l);
    return f.Value();
}

bool StaticLayer::Update(const CanvasScene& scene, const QTransform& toDevice, QSize pixels,
                         CanvasPainter& painter)
{
    const std::uint64_t key = StaticLayerKey(scene, toDevice, pixels);
    if (key == m_key && m_image.size() == pixels)
        return false;
    m_key = key;
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    if (scene.network == nullptr)
        return true;
    QPainter p(&m_image);
    const QRect area = painter.NetworkArea(QRectF(QPointF(0, 0), QSizeF(pixels)), scene);
    painter.PaintLinks(p, scene.LinksUp(LinksIn(*scene.network, area)));
    const std::vector<const Router*> routers = RoutersIn(*scene.network, area);
    painter.PaintRouters(p, scene, routers, false);
    if (scene.names)
        painter.PaintNames(p, scene, routers);
    return true;
}

void StaticLayer::Clear()
{
    m_key = 0;
    m_image = QImage();
}
