#include "Routing.h"

CostMatrix::CostMatrix(int n)
    : m_n(n),
      m_cells(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1), INFINITE_COST)
{
}

ShortestPathSearch::ShortestPathSearch(const CostMatrix& costs, WorkTable& work)
    : m_costs(costs), m_work(work)
{
}

void ShortestPathSearch::Init(int source)
{
    const int n = m_costs.Size();
    m_work[0].cost = INFINITE_COST;
    for (int j = 1; j <= n; ++j) {
        RoutingEntry& row = m_work[static_cast<std::size_t>(j)];
        row.cost = m_costs.At(source, j);
        row.firstHop = row.cost != INFINITE_COST ? j : 0;
        row.visited = false;
        row.hops = 0;
    }
    m_work[static_cast<std::size_t>(source)].visited = true;
}

bool ShortestPathSearch::Step()
{
    const int n = m_costs.Size();
    std::size_t m = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        if (!m_work[k].visited && m_work[k].cost < m_work[m].cost)
            m = k;
    }
    if (m_work[m].cost == INFINITE_COST)
        return false;

    const RoutingEntry settled = m_work[m];
    m_work[m].visited = true;
    for (int k = 1; k <= n; ++k) {
        RoutingEntry& row = m_work[static_cast<std::size_t>(k)];
        if (row.visited)
            continue;
        const double candidate = static_cast<double>(m_costs.At(static_cast<int>(m), k)) +
                                 static_cast<double>(settled.cost);
        const double current = row.cost;
        if (candidate < current || (candidate == current && settled.hops < row.hops)) {
            row.cost = static_cast<float>(candidate);
            row.firstHop = settled.firstHop;
            row.hops = settled.hops + 1;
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
