// Taking links out of the list whole and putting them back at their places, so that an edit
// can be undone to the exact list order.
#include "ChainSlot.h"
#include "LinkList.h"
#include "Network.h"

#include <utility>

DetachedLink LinkList::DetachLink(Link* link)
{
    DetachedLink detached;
    // Only a link of this list is found under its ends.
    if (link == nullptr || FindLink(link->m_routerA, link->m_routerB) != link)
        return detached;
    detached.position = 1;
    for (const Link* l = link->m_prev; l != nullptr; l = l->m_prev)
        ++detached.position;
    detached.link = UnchainLink(link->m_prev ? link->m_prev->m_next : m_head);
    InvalidateRouting();
    return detached;
}

void LinkList::ReinsertLink(DetachedLink detached)
{
    if (!detached.link)
        return;
    Link* before = nullptr;
    PoolOwner<Link>& slot = ChainSlotAt(m_head, detached.position, before);
    ChainLink(slot, before, std::move(detached.link));
    InvalidateRouting();
}
