#include "LinkCosts.h"

#include "Link.h"
#include "LinkList.h"
#include "Router.h"
#include "RoutersAhead.h"
#include "Routing.h"

#include <algorithm>

LinkCosts::LinkCosts(int n) : m_n(n), m_start(static_cast<std::size_t>(n) + 2, 0) {}

namespace {
// How the lists number the routers: OfIndex for the router of an index, OfEnd for a link's end.
// kReadsRouters: whether OfEnd reads the router.
struct ByIndex {
    static constexpr bool kReadsRouters = true;
    std::int32_t OfIndex(std::int32_t index) const { return index; }
    std::int32_t OfEnd(const PoolRef<Router>& end) const { return end->m_index; }
};
struct ByNumber {
    static constexpr bool kReadsRouters = false;
    const std::int32_t* byIndex;
    const std::int32_t* bySlot;
    std::int32_t OfIndex(std::int32_t index) const
    {
        return byIndex[static_cast<std::size_t>(index)];
    }
    std::int32_t OfEnd(const PoolRef<Router>& end) const
    {
        return bySlot[PoolOf<Router>::SlotOf(end.Number())];
    }
};
// Which links the lists take. kReadsRouters: whether the test reads the link's routers.
struct UsesEvery {
    static constexpr bool kReadsRouters = false;
    bool operator()(const Link&) const { return true; }
};
struct UsesCarrying {
    static constexpr bool kReadsRouters = true;
    bool operator()(const Link& l) const { return l.Carries(); }
};
struct UsesAsked {
    static constexpr bool kReadsRouters = true;
    const std::function<bool(const Link&)>& uses;
    bool operator()(const Link& l) const { return uses(l); }
};

// A walk ahead of a walk over a list of `links` links from `first` that reads the links'
// routers (`readsRouters`): only lists too long for the processor's caches gain from one.
RoutersAhead AheadOf(const Link* first, std::size_t links, bool readsRouters)
{
    constexpr std::size_t kAheadFrom = 16384;
    return RoutersAhead(readsRouters && links >= kAheadFrom ? first : nullptr, 24);
}
} // namespace

template <class EachLink> void LinkCosts::Place(EachLink eachLink)
{
    std::int32_t* const start = m_start.data();
    const std::size_t size = m_start.size();
    for (std::size_t i = 1; i < size; ++i)
        start[i] += start[i - 1];
    m_arcs.resize(static_cast<std::size_t>(start[size - 1]));
    // start[i] runs through router i's arcs and ends as the start of router i + 1's.
    Arc* const arcs = m_arcs.data();
    eachLink([start, arcs](std::int32_t a, std::int32_t b, float weight) {
        arcs[start[a]++] = {b, weight};
        arcs[start[b]++] = {a, weight};
    });
    for (std::size_t i = size - 1; i > 0; --i)
        start[i] = start[i - 1];
    start[0] = 0;
}

template <class Uses, class Number>
void LinkCosts::Fill(const Link* first, std::size_t links, Uses uses, Number number,
                     std::vector<Ends>& ends)
{
    // One walk over the list, which reaches into routers scattered over memory: the ends and
    // weights go into a flat array while each router's links are counted. The counts become
    // starts, and the arcs are filled in list order from the flat array.
    if (links == 0) {
        for (const Link* l = first; l != nullptr; l = l->Next())
            ++links;
    }
    ends.resize(links);
    Ends* out = ends.data();
    std::int32_t* const start = m_start.data();
    bool negative = false;
    RoutersAhead ahead = AheadOf(first, links, Uses::kReadsRouters || Number::kReadsRouters);
    for (const Link* l = first; l != nullptr; l = l->Next()) {
        ahead.Step();
        if (!uses(*l))
            continue;
        const Ends e{number.OfEnd(l->m_routerA), number.OfEnd(l->m_routerB), l->GetWeight()};
        *out++ = e;
        ++start[e.a + 1];
        ++start[e.b + 1];
        negative = negative || e.weight < 0.0f;
    }
    ends.resize(static_cast<std::size_t>(out - ends.data()));
    m_negative = negative;
    Place([&ends](const auto& put) {
        for (const Ends& e : ends)
            put(e.a, e.b, e.weight);
    });
}

template <class Number>
bool LinkCosts::FillByCounts(const std::vector<Router*>& routers, const LinkList& list,
                             Number number)
{
    std::int32_t* const start = m_start.data();
    const auto links = static_cast<std::size_t>(list.GetCount());
    std::size_t total = 0;
    bool known = true;
    for (std::size_t i = 1; i < routers.size() && known; ++i) {
        const std::uint16_t count = routers[i]->m_linkCount;
        known = count != Router::kManyLinks;
        start[number.OfIndex(static_cast<std::int32_t>(i)) + 1] = count;
        total += count;
    }
    if (!known || total != 2 * links) {
        std::fill(m_start.begin(), m_start.end(), 0);
        return false;
    }
    // The lengths are known, so the arcs go straight to their places while the list is walked.
    Place([&](const auto& put) {
        const Link* first = list.GetFirstLink();
        RoutersAhead ahead = AheadOf(first, links, Number::kReadsRouters);
        bool negative = false; // a local, kept out of memory while the walk runs
        for (const Link* l = first; l != nullptr; l = l->Next()) {
            ahead.Step();
            const float weight = l->GetWeight();
            put(number.OfEnd(l->m_routerA), number.OfEnd(l->m_routerB), weight);
            negative = negative || weight < 0.0f;
        }
        m_negative = negative;
    });
    return true;
}

template <class Number>
void LinkCosts::Fill(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
                     Number number, Storage& storage)
{
    const auto links = static_cast<std::size_t>(list.GetCount());
    if (anyDown)
        Fill(list.GetFirstLink(), links, UsesCarrying{}, number, storage.ends);
    else if (!FillByCounts(routers, list, number))
        Fill(list.GetFirstLink(), links, UsesEvery{}, number, storage.ends);
}

LinkCosts::LinkCosts(int n, const Link* first) : LinkCosts(n)
{
    std::vector<Ends> ends;
    Fill(first, 0, UsesCarrying{}, ByIndex{}, ends);
}

LinkCosts::LinkCosts(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
                     Storage& storage)
    : m_n(static_cast<int>(routers.size()) - 1), m_start(std::move(storage.start)),
      m_arcs(std::move(storage.arcs))
{
    m_start.assign(routers.size() + 1, 0);
    Fill(routers, list, anyDown, ByIndex{}, storage);
}

LinkCosts::LinkCosts(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
                     Storage& storage, const std::int32_t* number,
                     const std::int32_t* numberOfSlot)
    : m_n(static_cast<int>(routers.size()) - 1), m_start(std::move(storage.start)),
      m_arcs(std::move(storage.arcs))
{
    m_start.assign(routers.size() + 1, 0);
    Fill(routers, list, anyDown, ByNumber{number, numberOfSlot}, storage);
}

LinkCosts::LinkCosts(int n, const Link* first, const std::function<bool(const Link&)>& uses)
    : LinkCosts(n)
{
    std::vector<Ends> ends;
    Fill(first, 0, UsesAsked{uses}, ByIndex{}, ends);
}

void LinkCosts::ReleaseInto(Storage& storage)
{
    storage.start = std::move(m_start);
    storage.arcs = std::move(m_arcs);
    m_start.clear();
    m_arcs.clear();
    m_n = 0;
}

float LinkCosts::At(int i, int j) const
{
    for (const Arc& arc : From(i)) {
        if (arc.to == j)
            return arc.weight;
    }
    return INFINITE_COST;
}

int LinkCosts::MostLinksWithin(double total) const
{
    if (m_lightestSums.empty() && !m_arcs.empty()) {
        // Every link appears twice among the arcs, once from each end.
        std::vector<float> weights;
        weights.reserve(m_arcs.size() / 2);
        for (int i = 1; i <= m_n; ++i)
            for (const Arc& arc : From(i))
                if (i < arc.to)
                    weights.push_back(arc.weight);
        std::sort(weights.begin(), weights.end());
        m_lightestSums.reserve(weights.size());
        double sum = 0.0;
        for (const float w : weights) {
            sum += w;
            m_lightestSums.push_back(sum);
        }
    }
    // The sums are rounded; counting a little beyond `total` keeps the answer an upper bound.
    return static_cast<int>(
        std::upper_bound(m_lightestSums.begin(), m_lightestSums.end(), total * (1.0 + 0x1p-30)) -
        m_lightestSums.begin());
}
