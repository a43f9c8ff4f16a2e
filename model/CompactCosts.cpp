#include "CompactCosts.h"

#include "RadixHeap.h"
#include "SplitRun.h"
#include "WorkControl.h"

namespace {
// Pops between two looks whether the work running the search was cancelled.
constexpr unsigned kPopsBetweenChecks = 256;

// The queue's order: cheaper first, and among equal costs the lower router index, as in
// RoutingSearch.
struct ByCostThenIndex {
    const std::int32_t* index;
    static std::uint64_t Key(const CostEntry& e) { return FloatKey(e.cost); }
    bool After(const CostEntry& a, const CostEntry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && index[a.id] > index[b.id]);
    }
};
} // namespace

CompactCosts::CompactCosts(const LinkCosts& costs) : m_n(costs.Size())
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    m_index.reserve(size);
    m_index.push_back(0);
    m_place.assign(size, 0);
    // Breadth first from each router not placed yet, in index order.
    for (int root = 1; root <= m_n; ++root) {
        if (m_place[static_cast<std::size_t>(root)] != 0)
            continue;
        m_place[static_cast<std::size_t>(root)] = static_cast<std::int32_t>(m_index.size());
        m_index.push_back(root);
        for (std::size_t head = m_index.size() - 1; head < m_index.size(); ++head) {
            if (head % (16 * kPopsBetweenChecks) == 0)
                StopIfCancelled();
            for (const LinkCosts::Arc& arc : costs.From(m_index[head])) {
                std::int32_t& place = m_place[static_cast<std::size_t>(arc.to)];
                if (place == 0) {
                    place = static_cast<std::int32_t>(m_index.size());
                    m_index.push_back(arc.to);
                }
            }
        }
    }
    m_start.assign(size + 1, 0);
    for (std::size_t p = 1; p < size; ++p)
        m_start[p + 1] = m_start[p] + static_cast<std::int32_t>(costs.From(m_index[p]).size());
    m_arcs.resize(static_cast<std::size_t>(m_start.back()));
    auto out = m_arcs.begin();
    for (std::size_t p = 1; p < size; ++p) {
        for (const LinkCosts::Arc& arc : costs.From(m_index[p]))
            *out++ = {m_place[static_cast<std::size_t>(arc.to)], arc.weight};
    }
}

void CompactCosts::Run(int source, WorkTable& rows)
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    const auto arcsOf = [this](std::int32_t p) {
        return std::span<const LinkCosts::Arc>(
            m_arcs.data() + m_start[static_cast<std::size_t>(p)],
            m_arcs.data() + m_start[static_cast<std::size_t>(p) + 1]);
    };
    // As RoutingSearch's constructor: every row unreached, except the source's neighbours.
    m_rows.assign(size, RoutingEntry{});
    RadixHeap<CostEntry, ByCostThenIndex> queue(ByCostThenIndex{m_index.data()});
    const std::int32_t from = m_place[static_cast<std::size_t>(source)];
    for (const LinkCosts::Arc& arc : arcsOf(from)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        row.cost = arc.weight;
        row.firstHop = arc.weight != INFINITE_COST ? m_index[static_cast<std::size_t>(arc.to)] : 0;
        if (row.cost < INFINITE_COST)
            queue.Push({row.cost, arc.to});
    }
    m_rows[static_cast<std::size_t>(from)].visited = true;

    // As RoutingSearch::Run.
    int last = 0;
    RunSplitRows(m_rows, static_cast<std::size_t>(from), queue, arcsOf, kPopsBetweenChecks, last);

    rows.resize(size);
    rows[0] = m_rows[0];
    for (std::size_t i = 1; i < size; ++i)
        rows[i] = m_rows[static_cast<std::size_t>(m_place[i])];
}
