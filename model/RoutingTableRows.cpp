#include "RoutingTableRows.h"

#include "Network.h"

std::vector<RoutingTableRow> RoutingTableRows(Network& network, Router* shown)
{
    if (!shown->GetRoutingTable())
        network.ComputeRoutingTable(shown);
    const RoutingTable& table = *shown->GetRoutingTable();
    std::vector<RoutingTableRow> rows;
    rows.reserve(static_cast<std::size_t>(network.GetCount()));
    // Position i in the list is index i while the routing caches exist.
    std::size_t i = 1;
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next(), ++i)
        rows.push_back({r, i < table.size() ? table[i] : nullptr});
    return rows;
}
