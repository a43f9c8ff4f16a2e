#include "view/VisibleObjects.h"

#include "model/Network.h"

#include <algorithm>

std::vector<const Router*> RoutersIn(const Network& network, const QRect& area)
{
    std::vector<const Router*> found;
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        if (area.contains(r->m_x, r->m_y))
            found.push_back(r);
    }
    return found;
}

std::vector<const Link*> LinksIn(const Network& network, const QRect& area)
{
    std::vector<const Link*> found;
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        const Router* a = l->m_routerA;
        const Router* b = l->m_routerB;
        if (std::max(a->m_x, b->m_x) >= area.left() && std::min(a->m_x, b->m_x) <= area.right() &&
            std::max(a->m_y, b->m_y) >= area.top() && std::min(a->m_y, b->m_y) <= area.bottom())
            found.push_back(l);
    }
    return found;
}
