#pragma once

#include <vector>

class Network;
class Router;

// The next router after `current` on the way to `destination`, from `current`'s routing
// table (Network::TableEntry: computed only as far as that entry needs if absent): null
// when there is no route, `destination` itself when it is the direct neighbour on the route.
Router* NextHop(Network& network, Router* current, Router* destination);

// Whether `from` has a route to `to`: its routing table (as far as needed) has an
// entry for `to`. A router never has a route to itself.
bool HasRoute(Network& network, Router* from, Router* to);

// A route as the chain of next hops: each router's own table names the next one.
struct RouteWalk {
    // The source first, then every router reached; ends early where the chain breaks.
    std::vector<Router*> routers;
    // Whether the chain arrived at the destination.
    bool reached = false;
};

// Follows the next hops from `from` towards `to`. Always ends: after as many hops as the
// network has routers, a chain that has not arrived is going round in a circle (possible
// only with negative link weights) and the walk stops there, not reached.
RouteWalk WalkRoute(Network& network, Router* from, Router* to);
