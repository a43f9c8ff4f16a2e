#include "RoutingTrace.h"

#include "Network.h"

RoutingTrace TraceRouting(Network& network, Router* source)
{
    RoutingTrace trace;
    if (source == nullptr || source->m_network != &network)
        return trace;
    if (!network.m_indexTable)
        network.ComputeRoutingTable(source);
    const CostMatrix& costs = *network.m_costs;
    const RouterIndexTable& routers = *network.m_indexTable;
    const auto n = static_cast<std::size_t>(costs.Size());

    // A work table of its own, so the network's shared one is left as it was.
    WorkTable work(n + 1);
    ShortestPathSearch search(costs, work);
    search.Init(source->m_index);
    std::vector<std::size_t> order;
    std::vector<bool> settled(n + 1, false);
    settled[static_cast<std::size_t>(source->m_index)] = true;
    while (search.Step()) {
        // Each step marks exactly one more row visited: the router it selected.
        for (std::size_t k = 1; k <= n; ++k) {
            if (work[k].visited && !settled[k]) {
                settled[k] = true;
                order.push_back(k);
                break;
            }
        }
    }

    const auto row = [&](std::size_t d) {
        const RoutingEntry& entry = work[d];
        RouteCost cost{routers[d], entry.cost};
        if (entry.cost != INFINITE_COST) {
            cost.links = entry.hops + 1;
            cost.firstHop = routers[static_cast<std::size_t>(entry.firstHop)];
        }
        return cost;
    };
    trace.destinations.reserve(n);
    for (std::size_t d = 1; d <= n; ++d)
        trace.destinations.push_back(row(d));
    trace.settled.reserve(order.size());
    for (const std::size_t d : order)
        trace.settled.push_back(row(d));
    return trace;
}

RouteCost ComputedRouteCost(Network& network, Router* source, Router* destination)
{
    RoutingTrace trace = TraceRouting(network, source);
    // Read the index only now: the trace may have numbered the routers.
    const auto index = static_cast<std::size_t>(destination->m_index);
    if (index < 1 || index > trace.destinations.size())
        return {destination};
    return trace.destinations[index - 1];
}
