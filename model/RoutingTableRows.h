#pragma once

#include <vector>

class Network;
class Router;

// One line of a router's routing table as people read it: a destination and the router a
// packet for it goes through. `via` is null where there is no route (and for the shown
// router itself), and the shown router itself where the destination is its direct
// neighbour on the route.
struct RoutingTableRow {
    const Router* destination;
    const Router* via;
};

// A row for every router of the network, in list order, computing `shown`'s table if
// it has none yet.
std::vector<RoutingTableRow> RoutingTableRows(Network& network, Router* shown);
