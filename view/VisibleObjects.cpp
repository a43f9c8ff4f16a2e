#include "view/VisibleObjects.h"

#include "model/Network.h"

#include <algorithm>
#include <cstdint>

namespace {

CanvasRect ToCanvas(const QRect& area)
{
    // QRect::contains takes a rectangle of negative size the other way round.
    const QRect r = area.normalized();
    return CanvasRect{r.left(), r.top(), r.right(), r.bottom()};
}

} // namespace

std::vector<const Router*> RoutersIn(const Network& network, const QRect& area)
{
    const CanvasRect canvas = ToCanvas(area);
    std::vector<const Router*> found;
    // The network gives the routers whose box overlaps the area: keep those whose centre
    // lies in it.
    for (const Router* r : network.RoutersIn(canvas))
        if (canvas.Contains(r->m_x, r->m_y))
            found.push_back(r);
    return found;
}

std::vector<const Link*> LinksIn(const Network& network, const QRect& area)
{
    const std::vector<Link*> links = network.LinksIn(ToCanvas(area));
    return {links.begin(), links.end()};
}

bool LinkMeets(const Link& link, const QRect& area)
{
    const CanvasRect canvas = ToCanvas(area);
    const std::int64_t ax = link.m_routerA->m_x;
    const std::int64_t ay = link.m_routerA->m_y;
    const std::int64_t bx = link.m_routerB->m_x;
    const std::int64_t by = link.m_routerB->m_y;
    const CanvasRect box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    if (!box.Overlaps(canvas))
        return false;
    // The segment meets the area unless all four corners lie strictly on one side of its
    // line. The differences of int coordinates take 33 bits, so the products take 128.
    __extension__ typedef __int128 Wide;
    bool below = false;
    bool above = false;
    for (const std::int64_t x : {canvas.left, canvas.right})
        for (const std::int64_t y : {canvas.top, canvas.bottom}) {
            const Wide side = Wide{bx - ax} * Wide{y - ay} - Wide{by - ay} * Wide{x - ax};
            below = below || side <= 0;
            above = above || side >= 0;
        }
    return below && above;
}
