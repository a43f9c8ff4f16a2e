#include "NextHopTracer.h"

#include "EqualWeightTracer.h"
#include "LinkCosts.h"
#include "Routing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Costs at or beyond this are left to the routing computation: far from INFINITE_COST.
constexpr double kMostCost = 2147483648.0;

// How many bits below the binary point `w` needs: w is a multiple of 2^-bits.
int FractionBits(float w)
{
    const auto bits = std::bit_cast<std::uint32_t>(w);
    const int exponent = static_cast<int>((bits >> 23) & 0xff);
    std::uint32_t significand = bits & 0x7fffff;
    if (exponent != 0)
        significand |= 0x800000;
    if (significand == 0)
        return 0;
    // w = significand * 2^(exponent - 150), or 2^-149 for subnormals.
    const int scale = (exponent == 0 ? 1 : exponent) - 150;
    return std::max(0, -(scale + std::countr_zero(significand)));
}

// Heap order: the least entry on top, as RoutingSearch: cheaper first, then the lower index.
struct LaterBand {
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && a.index > b.index);
    }
};
} // namespace

NextHopTracer::NextHopTracer(const LinkCosts& costs, int destination)
    : m_costs(costs), m_n(costs.Size()), m_destination(destination),
      m_usable(!costs.HasNegativeWeight())
{
    if (!m_usable)
        return;
    // One pass over every arc; a weight equal to the one before adds nothing new (long runs
    // of one weight are common: grids, and each link's two arcs are often next to each other).
    const std::span<const LinkCosts::Arc> arcs = costs.AllArcs();
    const float first = arcs.empty() ? 0.0f : arcs.front().weight;
    bool equal = true;
    float last = first;
    bool seen = false;
    for (const LinkCosts::Arc& arc : arcs) {
        const float w = arc.weight;
        if (seen && std::bit_cast<std::uint32_t>(w) == std::bit_cast<std::uint32_t>(last))
            continue;
        seen = true;
        last = w;
        equal = equal && w == first;
        if (w == 0.0f)
            m_positive = false;
        if (w > 0.0f)
            m_lightest = std::min(m_lightest, static_cast<double>(w));
        m_scaleBits = std::max(m_scaleBits, FractionBits(w));
    }
    if (equal && !arcs.empty() && first > 0.0f)
        m_equal = std::make_unique<EqualWeightTracer>(costs, destination, first);
    const auto size = static_cast<std::size_t>(m_n) + 1;
    m_rows.assign(size, Row{kInfinity, 0, 0});
    m_settled.assign(size, 0);
    m_rows[static_cast<std::size_t>(destination)].distance = 0.0;
    m_heap.Push({0.0, 0, destination});
}

NextHopTracer::~NextHopTracer() = default;

bool NextHopTracer::SettleNext()
{
    DistanceEntry top;
    while (m_heap.Pop(top)) {
        const auto m = static_cast<std::size_t>(top.index);
        if (m_settled[m] || top.distance != m_rows[m].distance || top.links != m_rows[m].links)
            continue;
        m_settled[m] = 1;
        for (const LinkCosts::Arc& arc : m_costs.From(top.index)) {
            const auto k = static_cast<std::size_t>(arc.to);
            if (m_settled[k])
                continue;
            const double candidate = top.distance + static_cast<double>(arc.weight);
            const std::int32_t links = top.links + 1;
            Row& row = m_rows[k];
            if (candidate < row.distance || (candidate == row.distance && links < row.links)) {
                row = Row{candidate, links, top.index};
                m_heap.Push({candidate, links, arc.to});
            }
        }
        return true;
    }
    return false;
}

bool NextHopTracer::SettleUntil(int index)
{
    while (!m_settled[static_cast<std::size_t>(index)]) {
        if (!SettleNext())
            return false;
    }
    return true;
}

std::optional<int> NextHopTracer::FirstHop(int source)
{
    if (!m_usable)
        return std::nullopt;
    if (source == m_destination)
        return 0;
    if (m_equal) {
        if (const std::optional<int> hop = m_equal->FirstHop(source))
            return hop;
    }
    // Links join routers both ways: no path from the destination, no path to it.
    if (!SettleUntil(source))
        return 0;
    const auto h = static_cast<std::size_t>(source);
    if (ExactFor(source))
        return Trace(source);

    // An upper bound of the cost from the source: the search's path has that many links,
    // each rounding up by less than a factor 1 + 2^-23 (and the search's own rounding
    // is far smaller than the rest of the factor).
    double bound = m_rows[h].distance * std::exp((m_rows[h].links + 2) * 0x1p-22);
    bool tight = false;
    if (!(bound < kMostCost)) {
        bound = PathSum(source);
        tight = true;
        if (!(bound < kMostCost))
            return std::nullopt;
    }
    Shrink(bound);

    std::vector<int> candidates;
    for (const LinkCosts::Arc& arc : m_costs.From(source)) {
        if (!Beyond(arc.to, arc.weight, bound))
            candidates.push_back(arc.to);
    }
    // The exact bound costs a walk along the path; the walks stay within a few times the
    // network's size in all (beyond that, on long chains, the cut test decides for less).
    if (candidates.size() > 1 && !tight && m_pathWork <= 4 * static_cast<std::int64_t>(m_n)) {
        m_pathWork += m_rows[h].links;
        bound = PathSum(source);
        Shrink(bound);
        tight = true;
        std::erase_if(candidates, [&](int n) { return Beyond(n, m_costs.At(source, n), bound); });
    }
    // Band searches are cheap where the band is thin; once they have settled as many
    // routers as the network has, the cut test (one pass over the network) comes first.
    if (candidates.size() > 1 && (!m_enter.empty() || m_bandSettled > m_n))
        std::erase_if(candidates, [&](int n) { return !ReachesAvoiding(n, source); });
    if (candidates.size() > 1 && !tight) {
        bound = PathSum(source);
        Shrink(bound);
        std::erase_if(candidates, [&](int n) { return Beyond(n, m_costs.At(source, n), bound); });
    }
    if (candidates.size() == 1)
        return candidates.front();
    if (candidates.empty())
        return std::nullopt; // cannot happen: the chain of Lemma 3 passes every test
    return BandSearch(source, bound);
}

bool NextHopTracer::ExactFor(int source) const
{
    return m_positive && m_scaleBits <= 60 &&
           m_rows[static_cast<std::size_t>(source)].distance <= std::ldexp(1.0, 24 - m_scaleBits);
}

double NextHopTracer::PathSum(int source) const
{
    float sum = 0.0f;
    for (int v = source; v != m_destination; v = m_rows[static_cast<std::size_t>(v)].toward) {
        const int toward = m_rows[static_cast<std::size_t>(v)].toward;
        const double next = static_cast<double>(m_costs.At(v, toward)) + static_cast<double>(sum);
        sum = static_cast<float>(next);
        if (sum >= INFINITE_COST)
            return kInfinity;
    }
    return sum;
}

std::optional<int> NextHopTracer::Trace(int source)
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    if (m_next.empty())
        m_next.assign(size, 0);
    if (const int known = m_next[static_cast<std::size_t>(source)]; known != 0)
        return known;
    if (m_reach.empty() || ++m_reachMark == 0) {
        m_reach.assign(size, 0);
        m_reachMark = 1;
    }
    // A link a -> b lies on a shortest path to d with fewest links.
    const auto onward = [this](int a, int b, float w) {
        const auto i = static_cast<std::size_t>(a);
        const auto k = static_cast<std::size_t>(b);
        return m_settled[k] && m_rows[i].distance == static_cast<double>(w) + m_rows[k].distance &&
               m_rows[i].links == m_rows[k].links + 1;
    };
    // The routers reachable from the source that way (all settled: nearer to d, or as
    // near with fewer links).
    std::vector<std::int32_t> queue{source};
    m_reach[static_cast<std::size_t>(source)] = m_reachMark;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int a = queue[head];
        for (const LinkCosts::Arc& arc : m_costs.From(a)) {
            auto& mark = m_reach[static_cast<std::size_t>(arc.to)];
            if (mark != m_reachMark && onward(a, arc.to, arc.weight)) {
                mark = m_reachMark;
                queue.push_back(arc.to);
            }
        }
    }
    if (m_reach[static_cast<std::size_t>(m_destination)] != m_reachMark)
        return std::nullopt; // cannot happen: the search's own path is such a path
    // Back from d: the predecessor whose offer was taken last.
    for (int v = m_destination; v != source;) {
        int chosen = 0;
        for (const LinkCosts::Arc& arc : m_costs.From(v)) {
            const int m = arc.to;
            if (m_reach[static_cast<std::size_t>(m)] != m_reachMark || !onward(m, v, arc.weight))
                continue;
            if (m == source) {
                chosen = m;
                break;
            }
            const double dm = m_rows[static_cast<std::size_t>(m)].distance;
            if (chosen == 0 || dm < m_rows[static_cast<std::size_t>(chosen)].distance ||
                (dm == m_rows[static_cast<std::size_t>(chosen)].distance && m > chosen))
                chosen = m;
        }
        if (chosen == 0)
            return std::nullopt; // cannot happen: v is reachable from the source
        m_next[static_cast<std::size_t>(chosen)] = v;
        v = chosen;
    }
    return m_next[static_cast<std::size_t>(source)];
}

bool NextHopTracer::Beyond(int v, double cost, double bound)
{
    // The sums stay at least `cost` (weights are not negative).
    if (cost > bound)
        return true;
    const auto k = static_cast<std::size_t>(v);
    const auto above = [&](double distance) {
        return (cost + distance * m_shrink) * (1.0 - 0x1p-52) > bound;
    };
    while (!m_settled[k]) {
        // Every router not settled yet lies at least as far as the least heap entry.
        const DistanceEntry* least = m_heap.Top();
        if (least == nullptr || above(least->distance))
            return true;
        SettleNext();
    }
    return above(m_rows[k].distance);
}

void NextHopTracer::Shrink(double bound)
{
    // delta of Lemma 4 (half a float's unit in the last place below 2^e > bound, and the
    // double sum's rounding), a little larger to cover the rounding of this product; each
    // sum of the search from the destination rounds by at most 2^-53 relative.
    int e = 0;
    std::frexp(bound, &e);
    const double delta = std::ldexp(1.0, e - 25) * (1.0 + 0x1p-20);
    m_shrink = std::max(0.0, 1.0 - delta / m_lightest) *
               (1.0 - (static_cast<double>(m_n) + 2.0) * 0x1p-52);
}

void NextHopTracer::FindCuts()
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    m_enter.assign(size, 0);
    m_exit.assign(size, 0);
    m_lowPoint.assign(size, 0);
    m_parent.assign(size, 0);
    std::int32_t time = 0;
    // Each frame: a router and how many of its links were looked at.
    std::vector<std::pair<std::int32_t, std::int32_t>> stack;
    const auto enter = [&](int v, int parent) {
        const auto i = static_cast<std::size_t>(v);
        m_enter[i] = m_lowPoint[i] = ++time;
        m_parent[i] = parent;
        stack.emplace_back(v, 0);
    };
    enter(m_destination, 0);
    while (!stack.empty()) {
        const int v = stack.back().first;
        const auto arcs = m_costs.From(v);
        const auto i = static_cast<std::size_t>(v);
        if (static_cast<std::size_t>(stack.back().second) < arcs.size()) {
            const int to = arcs[static_cast<std::size_t>(stack.back().second++)].to;
            const auto t = static_cast<std::size_t>(to);
            if (m_enter[t] == 0)
                enter(to, v);
            else if (to != m_parent[i])
                m_lowPoint[i] = std::min(m_lowPoint[i], m_enter[t]);
            continue;
        }
        stack.pop_back();
        m_exit[i] = time;
        if (const int p = m_parent[i]; p != 0) {
            const auto pi = static_cast<std::size_t>(p);
            m_lowPoint[pi] = std::min(m_lowPoint[pi], m_lowPoint[i]);
        }
    }
}

bool NextHopTracer::ReachesAvoiding(int neighbour, int via)
{
    if (neighbour == m_destination)
        return true;
    if (m_enter.empty())
        FindCuts();
    const auto n = static_cast<std::size_t>(neighbour);
    const auto h = static_cast<std::size_t>(via);
    if (m_enter[n] == 0)
        return false;
    // Not below `via` in the search tree: its own tree path to d avoids `via`.
    if (m_enter[n] < m_enter[h] || m_enter[n] > m_exit[h])
        return true;
    // Below the child c of `via` whose subtree holds it: that subtree has no links to
    // other subtrees of `via`, only to `via` and its ancestors.
    for (const LinkCosts::Arc& arc : m_costs.From(via)) {
        const auto c = static_cast<std::size_t>(arc.to);
        if (m_parent[c] == via && m_enter[c] <= m_enter[n] && m_enter[n] <= m_exit[c])
            return m_lowPoint[c] < m_enter[h];
    }
    return true;
}

std::optional<int> NextHopTracer::BandSearch(int source, double bound)
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    if (m_band.empty() || m_bandMark >= 0x7ffffffe) {
        m_band.assign(size, BandRow{INFINITE_COST, 0, 0, 0});
        m_bandMark = 0;
    }
    ++m_bandMark;
    const std::uint32_t reached = 2 * m_bandMark;
    const std::uint32_t settled = reached + 1;
    m_bandHeap.clear();
    const auto row = [&](int v) -> BandRow& {
        BandRow& r = m_band[static_cast<std::size_t>(v)];
        if (r.mark != reached && r.mark != settled)
            r = BandRow{INFINITE_COST, 0, 0, reached};
        return r;
    };
    const auto push = [&](float cost, int index) {
        m_bandHeap.push_back({cost, index});
        std::push_heap(m_bandHeap.begin(), m_bandHeap.end(), LaterBand{});
    };
    // As RoutingSearch starts: the direct links, each an offer from the source.
    row(source).mark = settled;
    for (const LinkCosts::Arc& arc : m_costs.From(source)) {
        if (Beyond(arc.to, arc.weight, bound))
            continue;
        BandRow& r = row(arc.to);
        r.cost = arc.weight;
        r.firstHop = arc.weight != INFINITE_COST ? arc.to : 0;
        if (r.cost < INFINITE_COST)
            push(r.cost, arc.to);
    }
    while (!m_bandHeap.empty()) {
        std::pop_heap(m_bandHeap.begin(), m_bandHeap.end(), LaterBand{});
        const BandEntry top = m_bandHeap.back();
        m_bandHeap.pop_back();
        BandRow& settledRow = m_band[static_cast<std::size_t>(top.index)];
        if (settledRow.mark == settled || settledRow.cost != top.cost)
            continue;
        if (top.index == m_destination)
            return settledRow.firstHop;
        settledRow.mark = settled;
        ++m_bandSettled;
        const BandRow from = settledRow;
        // As RoutingSearch::Settle, dropping the offers outside the band.
        for (const LinkCosts::Arc& arc : m_costs.From(top.index)) {
            BandRow& r = row(arc.to);
            if (r.mark == settled)
                continue;
            const double candidate =
                static_cast<double>(arc.weight) + static_cast<double>(from.cost);
            if (Beyond(arc.to, static_cast<float>(candidate), bound))
                continue;
            if (TakeOffer(r, candidate, from.hops, from.firstHop) == Offer::Cheaper)
                push(r.cost, arc.to);
        }
    }
    return std::nullopt; // cannot happen: the chain of Lemma 3 stays in the band
}
