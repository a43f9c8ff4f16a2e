#include "NextHopProver.h"

#include "LinkCosts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {
constexpr int kMostRouters = 1 << 20;
// One step of the routing computation rounds the exact sum to double, then to single
// precision: together within a factor 1 +- u.
constexpr double kRounding = 0x1p-24 + 0x1p-52;
// Rounded sums stay this far below INFINITE_COST (2^32): well clear of it.
constexpr double kFarFromInfinite = 2147483648.0;

struct Farther {
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.distance > b.distance;
    }
};
} // namespace

// ((1 + u) / (1 - u))^links, which bounds how far apart the rounded sums of two paths of
// at most that many links can lie from their exact ratio, rounded up: the logarithm of
// (1 + u) / (1 - u) is below 2u / (1 - u), and the factor 1 + 2^-29 covers the rounding
// of exp, of these products and of the search from the destination (at most
// ((1 + 2^-53) / (1 - 2^-53))^(N + 2) for N <= 2^20 routers).
double NextHopProver::Margin(int links)
{
    return std::exp(2.0 * links * kRounding / (1.0 - kRounding)) * (1.0 + 0x1p-29);
}

NextHopProver::NextHopProver(const LinkCosts& costs, int destination)
    : m_costs(costs), m_destination(destination),
      m_usable(!costs.HasNegativeWeight() && costs.Size() <= kMostRouters),
      m_distance(static_cast<std::size_t>(costs.Size()) + 1,
                 std::numeric_limits<double>::infinity()),
      m_settled(static_cast<std::size_t>(costs.Size()) + 1, false)
{
    if (!m_usable)
        return;
    m_distance[static_cast<std::size_t>(destination)] = 0.0;
    m_heap.push_back({0.0, destination});
}

bool NextHopProver::SettleNext()
{
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Farther{});
        const HeapEntry top = m_heap.back();
        m_heap.pop_back();
        const auto m = static_cast<std::size_t>(top.index);
        if (m_settled[m] || top.distance != m_distance[m])
            continue;
        m_settled[m] = true;
        m_settledDistances.push_back(top.distance);
        for (const LinkCosts::Arc& arc : m_costs.From(top.index)) {
            const auto k = static_cast<std::size_t>(arc.to);
            const double candidate = top.distance + static_cast<double>(arc.weight);
            if (!m_settled[k] && candidate < m_distance[k]) {
                m_distance[k] = candidate;
                m_heap.push_back({candidate, arc.to});
                std::push_heap(m_heap.begin(), m_heap.end(), Farther{});
            }
        }
        return true;
    }
    return false;
}

bool NextHopProver::SettleUntil(int index)
{
    while (!m_settled[static_cast<std::size_t>(index)]) {
        if (!SettleNext())
            return false;
    }
    return true;
}

void NextHopProver::SettleUpTo(double radius)
{
    while (!m_heap.empty() && m_heap.front().distance <= radius)
        SettleNext();
}

std::optional<int> NextHopProver::FirstHop(int source)
{
    if (!m_usable)
        return std::nullopt;
    if (source == m_destination)
        return 0;
    // Links join routers both ways: no path from the destination, no path to it.
    if (!SettleUntil(source))
        return 0;
    // The shortest path from the source, d, sums to at most d ((1 + u) / (1 - u))^N
    // relative to another once rounded; settle everything that near.
    const int n = m_costs.Size();
    const double shortest = m_distance[static_cast<std::size_t>(source)];
    const double reach = shortest * Margin(n);
    if (!(reach < kFarFromInfinite))
        return std::nullopt;
    SettleUpTo(reach);
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    double second = std::numeric_limits<double>::infinity();
    for (const LinkCosts::Arc& arc : m_costs.From(source)) {
        // Neighbours not settled yet lie farther than `reach` from the destination.
        if (!m_settled[static_cast<std::size_t>(arc.to)])
            continue;
        const double d = m_distance[static_cast<std::size_t>(arc.to)] + arc.weight;
        if (d < bestDistance) {
            second = bestDistance;
            bestDistance = d;
            best = arc.to;
        } else if (d < second) {
            second = d;
        }
    }
    if (best == 0)
        return std::nullopt;

    // A path that could compete with the shortest one sums to less than `reach` exactly.
    // It holds distinct routers, each no farther from the destination than that: it has
    // fewer links than there are routers that near. Its links are distinct links whose
    // weights add up to less than `reach`: it has no more links than that many of the
    // lightest links. The same holds for the shortest path. Either bounds the rounding far
    // better than N does; the second costs a sort of the weights, so it comes second.
    const auto near =
        std::upper_bound(m_settledDistances.begin(), m_settledDistances.end(), reach) -
        m_settledDistances.begin();
    int links = std::min(static_cast<int>(near), n);
    if (!(second > bestDistance * Margin(links)))
        links = std::min(links, m_costs.MostLinksWithin(reach));
    if (!(second > bestDistance * Margin(links)))
        return std::nullopt;
    return best;
}
