#pragma once

#include "BlockPool.h"
#include "CanvasRect.h"
#include "NetworkObject.h"
#include "Router.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class LinkList;
class Router;

// An undirected connection between two different routers of one network, carrying a
// distance in km and a speed in kbps. Owned by its LinkList through the link chain; its
// two routers are not owned. Created only by LinkList::AddLink.
class Link final : public NetworkObject {
public:
    // Throws LinkException SELF_LINK if a and b are the same router, then INVALID_SPEED
    // for a speed of 0 or less.
    Link(Router* a, Router* b, int speed, int distance);

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    bool Move(int x, int y);
    std::string GetLabel() const;
    std::string GetKind() const;

    float GetWeight() const { return m_weight; }
    int GetSpeed() const { return m_speed; }
    int GetDistance() const { return m_distance; }

    // Any distance is accepted; the network's routing caches are dropped.
    void SetDistance(int distance);
    // Throws LinkException INVALID_SPEED for 0 or less and then changes nothing.
    void SetSpeed(int speed);

    // Whether routing uses the link: neither the link nor one of its routers is down.
    bool Carries() const;

    // Whether (x, y) lies within 10 pixels across the link's dominant axis.
    bool HitTest(int x, int y) const;
    // A box holding every point where HitTest is true and the segment between the two
    // router centres; a little larger than either. Follows the routers' positions.
    CanvasRect HitBounds() const;

    Link* Next() const { return m_next.GetGuessing(this); }
    // The list the link belongs to, or would go back to: its routers' network's.
    LinkList* List() const;

    // Links live in a pool of their own (BlockPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // Bytes the pool holds from the system.
    static std::size_t HeldPoolBytes();
    // The next link with `end` (one of this link's routers) at an end, after this one.
    Link* NextAt(const Router* end) const { return end == m_routerA ? m_nextAtA : m_nextAtB; }

private:
    // First, to share a word with the flag of NetworkObject.
    int m_speed;
    int m_distance;
    float m_weight = 0.0f;

public:
    // The two routers, by their numbers in the pool of routers: half a pointer each. They
    // read as Router*.
    const PoolRef<Router> m_routerA;
    const PoolRef<Router> m_routerB;
    // The rest of the link list, newest first, owned by number: with no pointer left, a link
    // takes 44 bytes, laid 4 bytes apart in its pool.
    PoolOwner<Link> m_next;
    // The links that this one refers to without owning them are named by their numbers in
    // the pool of links, half a pointer each.
    // The link before this one in the list (null for the first), kept by the list.
    PoolRef<Link> m_prev;
    // The chains of the links of m_routerA and of m_routerB (see Router::m_firstLink).
    PoolRef<Link> m_nextAtA;
    PoolRef<Link> m_nextAtB;
    // Stamped by the list when the link joins it; the list runs in decreasing stamps, so
    // of two links the one with the larger stamp comes first. A link put back where it was
    // taken out keeps its stamp. When the stamps run out, the list stamps its links anew.
    std::uint32_t m_serial = 0;

private:
    // The slope (B - A) as HitTest takes it, rounded to single precision.
    float Slope() const;
    void UpdateWeight();
    void InvalidateRouting();
};

// Distance divided by speed in double precision, rounded to single precision.
float LinkWeight(int distance, int speed);
