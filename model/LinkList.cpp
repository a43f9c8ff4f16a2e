/*
 * Keeps a network's links in one owning chain and holds three indexes in step with it: a chain of
 * links at each router, a hash of end pairs and a grid of hit bounds built on demand. Links enter
 * through ChainLink and leave through UnchainLink, which update indexes, counts and back links
 * together, or go all at once in RemoveAll. Stamps (m_serial) fall from head to tail, so queries
 * that meet candidates in arbitrary order choose or sort by them. SetDown and BringAllUp leave
 * dropping the routing caches to their caller.
 */
#include "LinkList.h"

#include "ChainSlot.h"
#include "LinkException.h"
#include "Network.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {
// The one of two links that comes first in the list.
Link* Earlier(Link* a, Link* b)
{
    // New links go in at the front with rising stamps, so the larger stamp is nearer the head. A
    // null on either side gives the other.
    return a == nullptr || (b != nullptr && b->m_serial > a->m_serial) ? b : a;
}

void SortInListOrder(std::vector<Link*>& links)
{
    std::sort(links.begin(), links.end(),
              [](const Link* a, const Link* b) { return a->m_serial > b->m_serial; });
}
} // namespace

bool SegmentMeets(const Link& link, const CanvasRect& area)
{
    __extension__ typedef __int128 Wide;
    const std::int64_t ax = link.m_routerA->m_x;
    const std::int64_t ay = link.m_routerA->m_y;
    const std::int64_t bx = link.m_routerB->m_x;
    const std::int64_t by = link.m_routerB->m_y;
    const CanvasRect box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    if (!box.Overlaps(area))
        return false;
    // The boxes overlap, so the corners lie within the 32-bit range widened by the area:
    // clamp them there to keep the products exact.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    const std::int64_t xs[2] = {std::clamp(area.left, -kFar, kFar),
                                std::clamp(area.right, -kFar, kFar)};
    const std::int64_t ys[2] = {std::clamp(area.top, -kFar, kFar),
                                std::clamp(area.bottom, -kFar, kFar)};
    bool below = false;
    bool above = false;
    for (const std::int64_t x : xs)
        for (const std::int64_t y : ys) {
            // The sign tells on which side of the line a corner lies; zero sets both flags, so
            // touching counts as meeting. For a link from (0,0) to (10,10) and an area from (8,0)
            // to (10,1) the values are -80, -70, -100 and -90: the boxes overlap, but `above`
            // stays false and so does the result.
            const Wide side = Wide{bx - ax} * Wide{y - ay} - Wide{by - ay} * Wide{x - ax};
            below = below || side <= 0;
            above = above || side >= 0;
        }
    return below && above;
}

std::uint64_t LinkList::EndsKey::Hash(const Ends& e)
{
    const auto low = reinterpret_cast<std::uintptr_t>(e.low);
    const auto high = reinterpret_cast<std::uintptr_t>(e.high);
    return MixBits(MixBits(low) ^ high);
}

LinkList::Ends LinkList::EndsKey::KeyOf(const Link& link)
{
    return EndsOf(link.m_routerA, link.m_routerB);
}

bool LinkList::EndsKey::Matches(const Link& link, const Ends& e)
{
    const Ends own = KeyOf(link);
    return own.low == e.low && own.high == e.high;
}

LinkList::Ends LinkList::EndsOf(const Router* p, const Router* q)
{
    // std::less orders any two pointers, which a plain < does not promise for unrelated objects.
    // The fixed order makes p, q and q, p the same key.
    return std::less<const Router*>()(p, q) ? Ends{p, q} : Ends{q, p};
}

LinkList::~LinkList()
{
    // Unchain front to back so a long list is not destroyed recursively.
    while (m_head)
        m_head = std::move(m_head->m_next);
}

void LinkList::InvalidateRouting()
{
    if (m_network != nullptr)
        m_network->InvalidateRouting();
}

void LinkList::AddLink(Router* a, Router* b, int speed, int distance)
{
    if (FindLink(a, b) != nullptr)
        throw LinkException(LinkException::LINK_EXISTS);
    // The link is fully made before ChainLink starts, so a throw from its construction leaves the
    // chain and the indexes untouched.
    ChainLink(m_head, nullptr, std::make_unique<Link>(a, b, speed, distance));
    InvalidateRouting();
}

bool LinkList::Hashed(const Link& link)
{
    return link.m_routerA->m_linkCount > kWalkedLinks &&
           link.m_routerB->m_linkCount > kWalkedLinks;
}

// Runs when the count of `end` has just become 9. ChainLink passes the new link as `except`
// because it inserts that one itself after counting both ends; otherwise it could go in twice.
void LinkList::HashLinksAt(const Router* end, const Link* except)
{
    for (Link* l = end->m_firstLink; l != nullptr; l = l->NextAt(end))
        if (l != except && Hashed(*l))
            m_byEnds.Insert(l);
}

void LinkList::UnhashLinksAt(const Router* end)
{
    // Called with `end` at kWalkedLinks + 1 still, so the test is the one they went in by.
    for (Link* l = end->m_firstLink; l != nullptr; l = l->NextAt(end))
        if (Hashed(*l))
            m_byEnds.Erase(l);
}

void LinkList::Unindex(Link* link)
{
    // Hashed reads the current counts, so the entry has to go before either count drops.
    if (Hashed(*link))
        m_byEnds.Erase(link);
    for (Router* end : {link->m_routerA, link->m_routerB}) {
        PoolRef<Link>* slot = &end->m_firstLink;
        while (*slot != nullptr && *slot != link)
            slot = (*slot)->m_routerA == end ? &(*slot)->m_nextAtA : &(*slot)->m_nextAtB;
        if (*slot != nullptr) {
            *slot = link->NextAt(end);
            // The link has already left this chain, so the walk does not erase it a second time.
            if (end->m_linkCount == kWalkedLinks + 1)
                UnhashLinksAt(end);
            // A count that has reached kManyLinks no longer tells the real number, so it stays
            // there until RemoveAll sets it to zero.
            if (end->m_linkCount != Router::kManyLinks)
                --end->m_linkCount;
        }
    }
    link->m_nextAtA = nullptr;
    link->m_nextAtB = nullptr;
    if (m_gridBuilt)
        m_grid.Remove(link);
}

std::unique_ptr<Link> LinkList::UnchainLink(PoolOwner<Link>& slot)
{
    // Must come first: once TakeFromChain has run, `slot` holds the link's successor.
    Unindex(slot.get());
    std::unique_ptr<Link> removed = TakeFromChain(slot);
    if (slot)
        slot->m_prev = removed->m_prev;
    removed->m_prev = nullptr;
    --m_count;
    if (removed->IsDown())
        --m_downCount;
    return removed;
}

void LinkList::ChainLink(PoolOwner<Link>& slot, Link* before, std::unique_ptr<Link> link)
{
    // Stamps are 32 bits: one that wraps round to a small number no longer fits below and
    // the list is stamped anew.
    if (link->m_serial == 0)
        link->m_serial = static_cast<std::uint32_t>(m_nextSerial++);
    PutInChain(slot, std::move(link));
    Link* added = slot.get();
    added->m_prev = before;
    if (added->m_next)
        added->m_next->m_prev = added;
    // The link goes to the front of both routers' chains whatever its place in the list, so these
    // chains need not be in list order and FindLinkOf has to compare stamps.
    Router* a = added->m_routerA;
    Router* b = added->m_routerB;
    added->m_nextAtA = a->m_firstLink;
    a->m_firstLink = added;
    added->m_nextAtB = b->m_firstLink;
    b->m_firstLink = added;
    for (Router* end : {a, b}) {
        if (end->m_linkCount != Router::kManyLinks)
            ++end->m_linkCount;
        if (end->m_linkCount == kWalkedLinks + 1)
            HashLinksAt(end, added);
    }
    if (Hashed(*added))
        m_byEnds.Insert(added);
    if (m_gridBuilt)
        m_grid.Insert(added);
    ++m_count;
    if (added->IsDown())
        ++m_downCount;
    if (!StampFits(before, added->m_serial, added->Next()))
        RestampLinks();
    // After a restamp, a link put back can carry a stamp above m_nextSerial: a stamp of 100 when
    // the next is 6 raises it to 101, so links added later still sort in front.
    m_nextSerial = std::max(m_nextSerial, std::uint64_t{added->m_serial} + 1);
}

// Three links get 3, 2 and 1, and the next one added gets 4. m_count must already include a link
// just chained. The indexes do not depend on stamps and stay as they are.
void LinkList::RestampLinks()
{
    std::uint64_t serial = static_cast<std::uint64_t>(m_count);
    for (Link* link = m_head.get(); link != nullptr; link = link->Next())
        link->m_serial = serial--;
    m_nextSerial = static_cast<std::uint64_t>(m_count) + 1;
}

void LinkList::RemoveLink(Link* link)
{
    // Only a link of this list is found under its ends.
    if (link == nullptr || FindLink(link->m_routerA, link->m_routerB) != link)
        return;
    UnchainLink(link->m_prev ? link->m_prev->m_next : m_head).reset();
    InvalidateRouting();
}

void LinkList::RemoveAll()
{
    // The indexes hold non-owning pointers, so they are emptied before the links are deleted.
    m_byEnds.Clear();
    m_grid.Clear();
    m_gridBuilt = false;
    while (m_head) {
        for (Router* end : {m_head->m_routerA, m_head->m_routerB}) {
            end->m_firstLink = nullptr;
            end->m_linkCount = 0;
        }
        m_head = std::move(m_head->m_next);
    }
    m_count = 0;
    m_downCount = 0;
    InvalidateRouting();
}

void LinkList::SetDown(Link& link, bool down)
{
    if (link.List() != this || link.m_down == down)
        return;
    link.m_down = down;
    m_downCount += down ? 1 : -1;
}

void LinkList::BringAllUp()
{
    if (m_downCount == 0)
        return;
    for (Link* link = m_head.get(); link != nullptr; link = link->Next())
        link->m_down = false;
    m_downCount = 0;
}

Link* LinkList::FindLink(const Router* p, const Router* q) const
{
    // The chains are the network's: routers of another one have none of this list's links.
    if (p->m_network != m_network || p == q)
        return nullptr;
    const Router* fewer = FewerLinks(p, q);
    // Both ends have more than 8 links here, so a link between them is in the hash and a miss is
    // final.
    if (fewer->m_linkCount > kWalkedLinks)
        return m_byEnds.Find(EndsOf(p, q));
    const Router* other = fewer == p ? q : p;
    for (Link* link = fewer->m_firstLink; link != nullptr; link = link->NextAt(fewer))
        if (link->m_routerA == other || link->m_routerB == other)
            return link;
    return nullptr;
}

Link* LinkList::FindLinkOf(const Router* r) const
{
    Link* first = nullptr;
    for (Link* link = r->m_firstLink; link != nullptr; link = link->NextAt(r))
        first = Earlier(first, link);
    return first;
}

Link* LinkList::LinkAt(int x, int y) const
{
    Link* first = nullptr;
    Grid().ForEachNear(CanvasRect{x, y, x, y}, [&](Link* link) {
        if (link->HitTest(x, y))
            first = Earlier(first, link);
    });
    return first;
}

std::vector<Link*> LinkList::LinksIn(const CanvasRect& area) const
{
    std::vector<Link*> links;
    Grid().ForEachNear(area, [&](Link* link) {
        if (SegmentMeets(*link, area))
            links.push_back(link);
    });
    SortInListOrder(links);
    return links;
}

const LinkGrid& LinkList::Grid() const
{
    // LinkAt and LinksIn are const but fill the grid at their first call; from then on ChainLink
    // and Unindex maintain it until RemoveAll.
    if (!m_gridBuilt) {
        for (Link* link = m_head.get(); link != nullptr; link = link->Next())
            m_grid.Insert(link);
        m_gridBuilt = true;
    }
    return m_grid;
}

// Has to run before the router's coordinates change, because the grid finds a link's cell from its
// current bounds.
void LinkList::BeginRouterMove(const Router* r)
{
    if (m_gridBuilt)
        for (const Link* link = r->m_firstLink; link != nullptr; link = link->NextAt(r))
            m_grid.Remove(link);
}

// Runs after the coordinates are set. No query by position may come between the two calls: it
// could build the grid with these links already in it, and they would be inserted again here.
void LinkList::EndRouterMove(const Router* r)
{
    if (m_gridBuilt)
        for (Link* link = r->m_firstLink; link != nullptr; link = link->NextAt(r))
            m_grid.Insert(link);
}
