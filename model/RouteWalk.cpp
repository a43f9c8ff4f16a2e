/*
 * Follows routes through the routers' tables; the route test and the walk both rely on NextHop to
 * turn the table's mark for a direct neighbour into that neighbour.
 */
#include "RouteWalk.h"

#include "Network.h"

Router* NextHop(Network& network, Router* current, Router* destination)
{
    Router* entry = network.TableEntry(current, destination);
    return entry == current ? destination : entry;
}

bool HasRoute(Network& network, Router* from, Router* to)
{
    return from != to && NextHop(network, from, to) != nullptr;
}

RouteWalk WalkRoute(Network& network, Router* from, Router* to)
{
    RouteWalk walk;
    walk.routers.push_back(from);
    Router* current = from;
    // When from equals to, the loop never runs and the walk counts as reached with one router,
    // although HasRoute says false.
    for (int hop = 0; current != to && hop < network.GetCount(); ++hop) {
        current = NextHop(network, current, to);
        if (current == nullptr)
            return walk;
        walk.routers.push_back(current);
    }
    walk.reached = current == to;
    return walk;
}
