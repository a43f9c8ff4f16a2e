#include "Network.h"

#include <utility>

// Every member is exchanged here by name: a member added to either class must be added
// below, which these sizes (of the one standard library the program is built with) remind of.
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(LinkList) == 1648, "LinkList changed: exchange the new member in Swap");
static_assert(sizeof(Network) == 1912, "Network changed: exchange the new member in Swap");
#endif

void LinkList::Swap(LinkList& other)
{
    using std::swap;
    swap(m_count, other.m_count);
    swap(m_head, other.m_head);
    swap(m_byEnds, other.m_byEnds);
    swap(m_grid, other.m_grid);
    swap(m_gridBuilt, other.m_gridBuilt);
    swap(m_nextSerial, other.m_nextSerial);
    swap(m_downCount, other.m_downCount);
    // A link finds its list through its routers' network, which Network::Swap sets.
}

void Network::Swap(Network& other)
{
    if (&other == this)
        return;
    // Tables and searches refer to the routers of their own network: they go first.
    InvalidateRouting();
    other.InvalidateRouting();
    using std::swap;
    swap(m_count, other.m_count);
    swap(m_routers, other.m_routers);
    m_links.Swap(other.m_links);
    swap(m_byName, other.m_byName);
    swap(m_grid, other.m_grid);
    swap(m_nextSerial, other.m_nextSerial);
    swap(m_downRouters, other.m_downRouters);
    // Each router knows its network; the box source, the routing and shape generations (both
    // new since InvalidateRouting above), the moves (none since), the (empty) caches, the
    // routers with a table (none since) and the memory kept for the caches stay with the
    // network object.
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next())
        r->m_network = this;
    for (Router* r = other.m_routers.get(); r != nullptr; r = r->Next())
        r->m_network = &other;
}
