// Taking routers out of the network whole and putting them back at their places, so that an
// edit can be undone to the exact list order.
#include "ChainSlot.h"
#include "Network.h"

#include <utility>

DetachedRouter Network::DetachRouter(Router* router)
{
    InvalidateRouting();
    DetachedRouter detached;
    int position = 0;
    PoolOwner<Router>* slot = FindChainSlot(m_routers, router, position);
    if (slot == nullptr)
        return detached;
    detached.position = position;
    detached.router = UnchainRouter(*slot);
    while (Link* link = m_links.FindLinkOf(router))
        detached.links.push_back(m_links.DetachLink(link));
    return detached;
}

void Network::ReinsertRouter(DetachedRouter detached)
{
    InvalidateRouting();
    if (!detached.router)
        return;
    Router* before = nullptr;
    PoolOwner<Router>& slot = ChainSlotAt(m_routers, detached.position, before);
    ChainRouter(slot, before, std::move(detached.router));
    // Last out, first back: each link finds the list as it was when it was taken out.
    for (auto it = detached.links.rbegin(); it != detached.links.rend(); ++it)
        m_links.ReinsertLink(std::move(*it));
}
