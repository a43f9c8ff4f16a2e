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
    std::unique_ptr<Router>* slot = FindChainSlot(m_routers, router, position);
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
    ChainRouter(ChainSlotAt(m_routers, detached.position), std::move(detached.router));
    // Last out, first back: each link finds the list as it was when it was taken out.
    for (auto it = detached.links.rbegin(); it != detached.links.rend(); ++it)
        m_links.ReinsertLink(std::move(*it));
}

std::unique_ptr<Router> Network::UnchainRouter(std::unique_ptr<Router>& slot)
{
    --m_count;
    return TakeFromChain(slot);
}

void Network::ChainRouter(std::unique_ptr<Router>& slot, std::unique_ptr<Router> router)
{
    PutInChain(slot, std::move(router));
    ++m_count;
}
