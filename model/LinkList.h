#pragma once

#include "CanvasRect.h"
#include "FlatIndex.h"
#include "Link.h"
#include "LinkGrid.h"
#include "Router.h"

#include <cstdint>
#include <memory>
#include <vector>

class Network;
class Router;

// A link taken out of its list by LinkList::DetachLink: owned here until it is put back,
// with the 1-based place it had in the list.
struct DetachedLink {
    std::unique_ptr<Link> link;
    int position = 0;
};

// The links of one network, newest first; lookups return the first match in that order.
// Owns every link. Embedded in its Network and reaches it through `m_network`.
//
// Lookups do not walk the list: the chain of links at each router (Router::m_firstLink), a
// hash of the end pairs of the links between two routers with many links each, and a grid of
// hit bounds (LinkGrid, built at the first query by position), all kept in step with every
// change, give the same first matches in constant time, or in time that depends on what is
// near the point.
class LinkList {
public:
    LinkList() = default;
    ~LinkList();

    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;

    // Throws LinkException LINK_EXISTS, SELF_LINK or INVALID_SPEED, in that order of
    // checking, and then leaves the list unchanged.
    void AddLink(Router* a, Router* b, int speed, int distance);
    // `link` must belong to this list.
    void RemoveLink(Link* link);
    // Deletes every link at once, dropping the network's routing caches.
    void RemoveAll();

    // A link is found by walking the chain of its end with fewer links when that end has at
    // most this many; a link between two routers with more is also kept in a hash of end
    // pairs. Networks of a few links a router then need no hash at all (it took a third of
    // the memory of a link), and the walks stay short in denser ones.
    static constexpr std::uint16_t kWalkedLinks = 8;

    // The link between p and q (in either order), or null.
    Link* FindLink(const Router* p, const Router* q) const;
    // Brings into the cache what FindLink(p, q) and AddLink(p, q, ...) read first, for readers
    // that add many links in a row.
    [[gnu::always_inline]] void PrefetchLink(const Router* p, const Router* q) const
    {
        const Router* fewer = FewerLinks(p, q);
        if (fewer->m_linkCount > kWalkedLinks)
            m_byEnds.Prefetch(EndsKey::Hash(EndsOf(p, q)), false);
        else
            __builtin_prefetch(fewer->m_firstLink);
    }
    // A later look ahead for the same lookup, once what PrefetchLink asked for has come in:
    // brings in the next link of the chain that the lookup walks.
    [[gnu::always_inline]] void PrefetchLinkFurther(const Router* p, const Router* q) const
    {
        const Router* fewer = FewerLinks(p, q);
        if (fewer->m_linkCount >= 2 && fewer->m_linkCount <= kWalkedLinks)
            __builtin_prefetch(fewer->m_firstLink->NextAt(fewer));
    }
    Link* FindLinkOf(const Router* r) const;
    Link* LinkAt(int x, int y) const;

    // For drawing only what is visible: the links whose segment between the two router
    // centres meets `area` (edges included), in list order. A link whose segment misses the
    // area but whose pen or hit tolerance reaches into it is not included: widen the area
    // by the pen's half width (or 10 pixels for the hit tolerance) to catch those.
    std::vector<Link*> LinksIn(const CanvasRect& area) const;

    // The network calls these around a move of `r`, whose links' positions follow it.
    void BeginRouterMove(const Router* r);
    void EndRouterMove(const Router* r);

    int GetCount() const { return m_count; }
    Link* GetFirstLink() const { return m_head.get(); }

    // The links that are down (Network::SetDown, which also drops the routing caches).
    int DownCount() const { return m_downCount; }
    void SetDown(Link& link, bool down);
    void BringAllUp();

    // Taking a link out whole and putting it back where it was (LinkListDetach.cpp). Each drops
    // the routing caches afterwards, as RemoveLink and AddLink do. ReinsertLink expects the
    // list as it was just after the link was taken out; the link keeps its list-order stamp,
    // so the first matches of every lookup are again what they were.
    DetachedLink DetachLink(Link* link);
    void ReinsertLink(DetachedLink detached);

    // Exchanges the links with `other`'s (NetworkSwap.cpp, for Network::Swap); each list
    // keeps its network.
    void Swap(LinkList& other);

    int m_count = 0;
    PoolOwner<Link> m_head;
    Network* m_network = nullptr;

private:
    struct Ends {
        const Router* low;
        const Router* high;
    };
    struct EndsKey {
        static std::uint64_t Hash(const Ends& e);
        static Ends KeyOf(const Link& link);
        static bool Matches(const Link& link, const Ends& e);
    };
    static Ends EndsOf(const Router* p, const Router* q);
    // Of p and q, the one with fewer links (p when they have as many).
    static const Router* FewerLinks(const Router* p, const Router* q)
    {
        return q->m_linkCount < p->m_linkCount ? q : p;
    }
    // Whether the hash of end pairs holds `link`: both its ends have more than kWalkedLinks.
    static bool Hashed(const Link& link);
    // Puts into the hash, or takes out of it, the links at `end` (but `except`) that are hashed
    // while `end` has more than kWalkedLinks, for when its count crosses that line.
    void HashLinksAt(const Router* end, const Link* except);
    void UnhashLinksAt(const Router* end);
    void Unindex(Link* link);
    // The one way in and out of the chain for AddLink, RemoveLink, DetachLink and
    // ReinsertLink: keeps the indexes, the back links and the count in step. `before` is the
    // link ahead of `slot` (null at the head); a link that has a stamp keeps it.
    std::unique_ptr<Link> UnchainLink(PoolOwner<Link>& slot);
    void ChainLink(PoolOwner<Link>& slot, Link* before, std::unique_ptr<Link> link);
    // Stamps the links anew in list order; for a link put back where its stamp no longer
    // fits between its neighbours.
    void RestampLinks();
    void InvalidateRouting();
    // The grid of hit bounds, built at the first query that needs it.
    const LinkGrid& Grid() const;

    // The links whose two ends both have more than kWalkedLinks links, by their ends.
    FlatIndex<Link, Ends, EndsKey> m_byEnds;
    mutable LinkGrid m_grid;
    mutable bool m_gridBuilt = false;
    // The stamp of the next link added; it may run past the 32 bits of a stamp.
    std::uint64_t m_nextSerial = 1;
    int m_downCount = 0;
};

// Whether the segment between the link's router centres meets `area` (edges included): their
// boxes overlap and the segment's line does not leave all four corners strictly on one side.
bool SegmentMeets(const Link& link, const CanvasRect& area);
