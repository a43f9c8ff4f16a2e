#include "RoutingSearch.h"

#include "LinkCosts.h"
#include "WorkControl.h"

#include <algorithm>

namespace {
// Steps between two looks whether the work running the search was cancelled.
constexpr unsigned kStepsBetweenChecks = 256;

// Heap order: an entry is below another when cheaper, or as cheap with a lower index.
struct After {
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && a.index > b.index);
    }
};
} // namespace

RoutingSearch::RoutingSearch(const LinkCosts& costs, int source, WorkTable rows)
    : m_costs(costs), m_source(source), m_rows(std::move(rows))
{
    m_rows.resize(static_cast<std::size_t>(costs.Size()) + 1);
    if (costs.HasNegativeWeight()) {
        m_scan = std::make_unique<ShortestPathSearch>(costs, m_rows);
        m_scan->Init(source);
        return;
    }
    // As ShortestPathSearch::Init: every row unreached, except the source's neighbours.
    for (RoutingEntry& row : m_rows)
        row = RoutingEntry{};
    for (const LinkCosts::Arc& arc : costs.From(source)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        row.cost = arc.weight;
        row.firstHop = arc.weight != INFINITE_COST ? arc.to : 0;
        if (row.cost < INFINITE_COST)
            Push(row.cost, arc.to);
    }
    m_rows[static_cast<std::size_t>(source)].visited = true;
    m_done = m_heap.empty();
}

RoutingSearch::~RoutingSearch() = default;

void RoutingSearch::KeepTree()
{
    m_pred.assign(m_rows.size(), 0);
    // Before the first step the routers reached are the source's neighbours.
    for (std::size_t v = 1; v < m_rows.size(); ++v) {
        if (static_cast<int>(v) != m_source && m_rows[v].cost != INFINITE_COST)
            m_pred[v] = m_source;
    }
    if (m_scan)
        m_scan->ReportUpdates(&m_updated);
}

void RoutingSearch::Push(float cost, int index)
{
    m_heap.push_back({cost, index});
    std::push_heap(m_heap.begin(), m_heap.end(), After{});
}

bool RoutingSearch::Step()
{
    if (m_done)
        return false;
    if (m_scan) {
        if (!m_scan->Step()) {
            m_done = true;
            return false;
        }
        const int m = m_scan->Settled();
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(m)];
        m_settled = {m, row.cost, row.hops, row.firstHop};
        if (KeepsTree()) {
            for (const int v : m_updated)
                m_pred[static_cast<std::size_t>(v)] = m;
        }
        return true;
    }
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), After{});
        const HeapEntry top = m_heap.back();
        m_heap.pop_back();
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(top.index)];
        if (row.visited || row.cost != top.cost)
            continue; // outdated: the row got cheaper since, or was settled
        Settle(top.index);
        // Nothing left to settle: done already, without another call.
        m_done = m_heap.empty();
        return true;
    }
    m_done = true;
    return false;
}

void RoutingSearch::Settle(int m)
{
    RoutingEntry& settledRow = m_rows[static_cast<std::size_t>(m)];
    settledRow.visited = true;
    const RoutingEntry settled = settledRow;
    m_settled = {m, settled.cost, settled.hops, settled.firstHop};
    const bool tree = KeepsTree();
    if (tree)
        m_updated.clear();
    for (const LinkCosts::Arc& arc : m_costs.From(m)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        if (row.visited)
            continue;
        const double candidate =
            static_cast<double>(arc.weight) + static_cast<double>(settled.cost);
        const double current = row.cost;
        if (candidate < current || (candidate == current && settled.hops < row.hops)) {
            const float before = row.cost;
            row.cost = static_cast<float>(candidate);
            row.firstHop = settled.firstHop;
            row.hops = settled.hops + 1;
            if (row.cost < before)
                Push(row.cost, arc.to);
            if (tree) {
                m_pred[static_cast<std::size_t>(arc.to)] = m;
                m_updated.push_back(arc.to);
            }
        }
    }
}

void RoutingSearch::RunUntilSettled(int index)
{
    for (unsigned steps = 1; !IsFinal(index) && Step(); ++steps) {
        if (steps % kStepsBetweenChecks == 0)
            StopIfCancelled();
    }
}

void RoutingSearch::Run()
{
    for (unsigned steps = 1; Step(); ++steps) {
        if (steps % kStepsBetweenChecks == 0)
            StopIfCancelled();
    }
}
