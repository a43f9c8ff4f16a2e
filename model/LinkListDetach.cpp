// Taking links out of the list whole and putting them back at their places, so that an edit
// can be undone to the exact list order.
#include "ChainSlot.h"
#include "LinkList.h"
#include "Network.h"

#include <utility>

DetachedLink LinkList::DetachLink(Link* link)
{
    DetachedLink detached;
    int position = 0;
    std::unique_ptr<Link>* slot = FindChainSlot(m_head, link, position);
    if (slot == nullptr)
        return detached;
    detached.position = position;
    detached.link = UnchainLink(*slot);
    if (m_network != nullptr)
        m_network->InvalidateRouting();
    return detached;
}

void LinkList::ReinsertLink(DetachedLink detached)
{
    if (!detached.link)
        return;
    ChainLink(ChainSlotAt(m_head, detached.position), std::move(detached.link));
    if (m_network != nullptr)
        m_network->InvalidateRouting();
}

std::unique_ptr<Link> LinkList::UnchainLink(std::unique_ptr<Link>& slot)
{
    --m_count;
    return TakeFromChain(slot);
}

void LinkList::ChainLink(std::unique_ptr<Link>& slot, std::unique_ptr<Link> link)
{
    PutInChain(slot, std::move(link));
    ++m_count;
}
