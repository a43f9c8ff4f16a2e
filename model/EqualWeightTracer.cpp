#include "EqualWeightTracer.h"

#include "LinkCosts.h"

namespace {
// Costs at or beyond this are left to the routing computation: far from INFINITE_COST.
constexpr float kMostCost = 2147483648.0f;
} // namespace

EqualWeightTracer::EqualWeightTracer(const LinkCosts& costs, int destination, float weight)
    : m_costs(costs), m_destination(destination), m_weight(weight)
{
    const auto size = static_cast<std::size_t>(costs.Size()) + 1;
    m_fewest.assign(size, -1);
    m_fewest[static_cast<std::size_t>(destination)] = 0;
    m_queue.push_back(destination);
    // Levels 0 and 1: no choice to make there.
    m_highestWins.assign(2, 0);
    m_lastCost = weight;
    m_stopsRising = !(weight > 0.0f && weight < kMostCost);
}

bool EqualWeightTracer::ReachFromDestination(int index)
{
    // Breadth first: a router gets its level when its first neighbour is taken out.
    while (Fewest(index) < 0 && m_head < m_queue.size()) {
        const int v = m_queue[m_head++];
        const std::int32_t next = Fewest(v) + 1;
        for (const LinkCosts::Arc& arc : m_costs.From(v)) {
            std::int32_t& fewest = m_fewest[static_cast<std::size_t>(arc.to)];
            if (fewest < 0) {
                fewest = next;
                m_queue.push_back(arc.to);
            }
        }
    }
    return Fewest(index) >= 0;
}

bool EqualWeightTracer::RisesThrough(int k)
{
    while (!m_stopsRising && static_cast<int>(m_highestWins.size()) <= k) {
        // Exactly the routing computation's sum: the link's weight plus the stored cost.
        const double y = static_cast<double>(m_weight) + static_cast<double>(m_lastCost);
        const auto c = static_cast<float>(y);
        if (!(c > m_lastCost && c < kMostCost)) {
            m_stopsRising = true;
            break;
        }
        m_highestWins.push_back(y <= static_cast<double>(c) ? 1 : 0);
        m_lastCost = c;
    }
    return static_cast<int>(m_highestWins.size()) > k;
}

void EqualWeightTracer::StartFrom(int source)
{
    const auto size = m_fewest.size();
    if (m_in.empty()) {
        m_in.assign(size, 0);
        m_reached.assign(size, 0);
    }
    for (const std::int32_t v : m_between) {
        m_in[static_cast<std::size_t>(v)] = 0;
        m_reached[static_cast<std::size_t>(v)] = 0;
    }
    m_between.clear();
    m_passed = 0;
    m_start = source;
    // Every router at most one link nearer d than the source was reached by the search from
    // d (it went through all routers nearer than the source), so the levels read are final.
    m_between.push_back(source);
    m_reached[static_cast<std::size_t>(source)] = 1;
    for (std::size_t i = 0; i < m_between.size(); ++i) {
        const int a = m_between[i];
        const std::int32_t below = Fewest(a) - 1;
        for (const LinkCosts::Arc& arc : m_costs.From(a)) {
            const auto b = static_cast<std::size_t>(arc.to);
            if (m_fewest[b] != below)
                continue;
            ++m_in[b];
            if (!m_reached[b]) {
                m_reached[b] = 1;
                m_between.push_back(arc.to);
            }
        }
    }
    m_takenIn += static_cast<std::int64_t>(m_between.size());
}

void EqualWeightTracer::MoveTo(int source)
{
    const std::int32_t level = Fewest(source);
    const auto drop = [this, source](int first) {
        m_dropping.push_back(first);
        m_reached[static_cast<std::size_t>(first)] = 0;
        while (!m_dropping.empty()) {
            const int a = m_dropping.back();
            m_dropping.pop_back();
            const std::int32_t below = Fewest(a) - 1;
            for (const LinkCosts::Arc& arc : m_costs.From(a)) {
                const auto b = static_cast<std::size_t>(arc.to);
                if (m_fewest[b] != below || !m_reached[b])
                    continue;
                if (--m_in[b] == 0 && arc.to != source) {
                    m_reached[b] = 0;
                    m_dropping.push_back(arc.to);
                }
            }
        }
    };
    // The start goes first; m_between runs from the start towards d, level by level.
    if (m_reached[static_cast<std::size_t>(m_start)])
        drop(m_start);
    while (m_passed < m_between.size() && Fewest(m_between[m_passed]) >= level) {
        const int v = m_between[m_passed++];
        if (v != source && m_reached[static_cast<std::size_t>(v)])
            drop(v);
    }
    m_start = source;
}

std::optional<int> EqualWeightTracer::FirstHop(int source)
{
    if (source == m_destination)
        return 0;
    // Links join routers both ways: no path from the destination, no path to it.
    if (!ReachFromDestination(source))
        return 0;
    const std::int32_t levels = Fewest(source);
    if (!RisesThrough(levels + 1))
        return std::nullopt;
    if (source != m_start) {
        if (m_start != 0 && m_reached[static_cast<std::size_t>(source)] &&
            Fewest(source) < Fewest(m_start))
            MoveTo(source);
        else
            StartFrom(source);
    }
    // A single neighbour on a path of fewest links is the first hop (chains, trees).
    int only = 0;
    for (const LinkCosts::Arc& arc : m_costs.From(source)) {
        if (Fewest(arc.to) != levels - 1 || arc.to == only)
            continue;
        if (only != 0) {
            only = 0;
            break;
        }
        only = arc.to;
    }
    if (only != 0)
        return only;
    // Back from d to level 1 (Lemma 2), through the routers the source reaches.
    int v = m_destination;
    for (std::int32_t k = levels; k > 1; --k) {
        const std::int32_t farther = Fewest(v) + 1;
        const bool highest = m_highestWins[static_cast<std::size_t>(k)] != 0;
        int chosen = 0;
        for (const LinkCosts::Arc& arc : m_costs.From(v)) {
            const auto m = static_cast<std::size_t>(arc.to);
            if (m_fewest[m] != farther || !m_reached[m])
                continue;
            if (chosen == 0 || (highest ? arc.to > chosen : arc.to < chosen))
                chosen = arc.to;
        }
        if (chosen == 0)
            return std::nullopt; // cannot happen: v is reachable from the source
        v = chosen;
    }
    return v;
}
