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
    return SegmentMeets(link, ToCanvas(area));
}
