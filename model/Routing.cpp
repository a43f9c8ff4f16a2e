/*
 * Finds the cheapest paths from one source by settling routers one at a time in a work table the
 * caller owns. Init fills the rows from the source's direct links; each Step then settles the
 * cheapest open row and offers paths through it to the rest, until it returns false. Both forms of
 * weights are read through Row, so the search is the same for either.
 */
#include "Routing.h"

#include "LinkCosts.h"

CostMatrix::CostMatrix(int n)
    : m_n(n),
      m_cells(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1), INFINITE_COST)
{
}

ShortestPathSearch::ShortestPathSearch(const CostMatrix& costs, WorkTable& work)
    : m_matrix(&costs), m_work(work), m_n(costs.Size())
{
}

ShortestPathSearch::ShortestPathSearch(const LinkCosts& costs, WorkTable& work)
    : m_lists(&costs), m_work(work), m_n(costs.Size()),
      m_row(static_cast<std::size_t>(costs.Size()) + 1, INFINITE_COST)
{
}

const float* ShortestPathSearch::Row(int i)
{
    if (m_matrix != nullptr)
        return m_matrix->Row(i);
    if (m_rowOf != i) {
        // Resets just the cells the previous router filled, which spares clearing the whole row.
        // The lists must not change during a search, or a removed arc's weight would stay behind.
        for (const LinkCosts::Arc& arc : m_lists->From(m_rowOf))
            m_row[static_cast<std::size_t>(arc.to)] = INFINITE_COST;
        for (const LinkCosts::Arc& arc : m_lists->From(i))
            m_row[static_cast<std::size_t>(arc.to)] = arc.weight;
        m_rowOf = i;
    }
    return m_row.data();
}

void ShortestPathSearch::Init(int source)
{
    const float* costs = Row(source);
    m_work[0].cost = INFINITE_COST;
    for (int j = 1; j <= m_n; ++j) {
        RoutingEntry& row = m_work[static_cast<std::size_t>(j)];
        row.cost = costs[j];
        row.firstHop = row.cost != INFINITE_COST ? j : 0;
        row.visited = false;
        row.hops = 0;
    }
    m_work[static_cast<std::size_t>(source)].visited = true;
}

bool ShortestPathSearch::Step()
{
    // Row 0 has infinite cost, so it stays chosen only when no open row is reachable.
    std::size_t m = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(m_n); ++k) {
        if (!m_work[k].visited && m_work[k].cost < m_work[m].cost)
            m = k;
    }
    if (m_work[m].cost == INFINITE_COST)
        return false;

    const RoutingEntry settled = m_work[m];
    m_work[m].visited = true;
    if (m_updated != nullptr)
        m_updated->clear();
    m_settled = static_cast<int>(m);
    const float* costs = Row(m_settled);
    for (int k = 1; k <= m_n; ++k) {
        RoutingEntry& row = m_work[static_cast<std::size_t>(k)];
        if (row.visited)
            continue;
        const double candidate = static_cast<double>(costs[k]) + static_cast<double>(settled.cost);
        const double current = row.cost;
        // At equal cost, a direct link (hops 0) holds against a path through a settled row with
        // hops 0, but a row with hops 1 gives way to it.
        if (candidate < current || (candidate == current && settled.hops < row.hops)) {
            row.cost = static_cast<float>(candidate);
            row.firstHop = settled.firstHop;
            row.hops = settled.hops + 1;
            if (m_updated != nullptr)
                m_updated->push_back(k);
        }
    }
    return true;
}

void ShortestPathSearch::Run(int source)
{
    Init(source);
    while (Step()) {
    }
}
