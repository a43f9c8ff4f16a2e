#pragma once

#include "Routing.h"

#include <functional>
#include <string>
#include <vector>

class Link;
class Network;
class Router;
struct SettledRouter;

// What a routing computation from one source found for one destination.
struct RouteCost {
    Router* destination = nullptr;
    // The path's cost as the computation stores it; INFINITE_COST when unreachable.
    float cost = INFINITE_COST;
    // Links on the path; 0 when unreachable.
    int links = 0;
    // The source's neighbour the path starts with (the destination itself for a direct
    // link); null when unreachable, and always for the source itself.
    Router* firstHop = nullptr;

    bool Reached() const { return firstHop != nullptr; }
};

// A routing computation from one source, step by step. Changes no routing table.
struct RoutingTrace {
    // One row per router, in list order.
    std::vector<RouteCost> destinations;
    // The routers the computation reaches, in the order its selection settles them. The
    // source itself is never selected and is not among them.
    std::vector<RouteCost> settled;
};

// Runs the same computation as Network::ComputeRoutingTable for `source` and records its
// costs, link counts, first hops and selection order. Builds the network's routing caches
// if they are absent (which computes and stores `source`'s table). Empty for a router of
// another network.
RoutingTrace TraceRouting(Network& network, Router* source);

// The same computation with the links for which `uses` is true instead of those routing uses
// (Link::Carries): what the routing would be with other routers or links down. Leaves the
// network's tables and work table alone; builds its routing caches if they are absent.
RoutingTrace TraceRoutingIf(Network& network, Router* source,
                            const std::function<bool(const Link&)>& uses);

// The row of `destination` in TraceRouting(network, source).
RouteCost ComputedRouteCost(Network& network, Router* source, Router* destination);

// The row of a router that a search settled, with its routers looked up in `routers` (the
// network's index table).
RouteCost SettledRouteCost(const RouterIndexTable& routers, const SettledRouter& settled);

// One line of the trace as velun-cli prints it, without the line break: the step (from 1),
// the router's name, its cost in the shortest decimal that reads back as the stored value,
// the number of links and the neighbour of the source the path starts with, tab-separated.
std::string TraceLine(int step, const RouteCost& settled);
