#include "RoutingTrace.h"

#include "DecimalText.h"
#include "LinkCosts.h"
#include "Network.h"
#include "RoutingSearch.h"

#include <cstdint>
#include <memory>

namespace {

// Runs `search` to its end and records it; the network's index table names the routers.
RoutingTrace Record(Network& network, RoutingSearch& search)
{
    RoutingTrace trace;
    const RouterIndexTable& routers = *network.m_indexTable;
    const auto n = static_cast<std::size_t>(network.GetCount());

    const auto row = [&](int d, float cost, std::int32_t hops, std::int32_t firstHop) {
        RouteCost result{routers[static_cast<std::size_t>(d)], cost};
        if (cost != INFINITE_COST) {
            result.links = hops + 1;
            result.firstHop = routers[static_cast<std::size_t>(firstHop)];
        }
        return result;
    };
    // Each step settles one router, the source never, with its final row.
    while (search.Step())
        trace.settled.push_back(SettledRouteCost(routers, search.Settled()));
    const WorkTable& rows = search.Rows();
    trace.destinations.reserve(n);
    for (std::size_t d = 1; d <= n; ++d) {
        const RoutingEntry& entry = rows[d];
        trace.destinations.push_back(
            row(static_cast<int>(d), entry.cost, entry.hops, entry.firstHop));
    }
    return trace;
}

} // namespace

RoutingTrace TraceRouting(Network& network, Router* source)
{
    if (source == nullptr || source->m_network != &network)
        return {};
    if (!network.m_indexTable)
        network.ComputeRoutingTable(source);
    // A search of its own, so the network's work table and tables are left as they were.
    const std::unique_ptr<RoutingSearch> search = network.StartSearch(source);
    return Record(network, *search);
}

RoutingTrace TraceRoutingIf(Network& network, Router* source,
                            const std::function<bool(const Link&)>& uses)
{
    if (source == nullptr || source->m_network != &network)
        return {};
    // Builds the caches, which number the routers.
    network.StartSearch(source);
    const LinkCosts costs(network.GetCount(), network.m_links.GetFirstLink(), uses);
    RoutingSearch search(costs, source->m_index);
    return Record(network, search);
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

RouteCost SettledRouteCost(const RouterIndexTable& routers, const SettledRouter& settled)
{
    RouteCost result{routers[static_cast<std::size_t>(settled.index)], settled.cost};
    if (settled.cost != INFINITE_COST) {
        result.links = settled.hops + 1;
        result.firstHop = routers[static_cast<std::size_t>(settled.firstHop)];
    }
    return result;
}

std::string TraceLine(int step, const RouteCost& settled)
{
    std::string line = std::to_string(step);
    line += '\t';
    line += settled.destination->m_name;
    line += '\t';
    line += ShortestDecimal(settled.cost);
    line += '\t';
    line += std::to_string(settled.links);
    line += '\t';
    line += settled.firstHop != nullptr ? settled.firstHop->m_name.str() : std::string();
    return line;
}
