#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class LinkCosts;

// Proves the first hop that a router's routing computation gives towards one destination
// without running that computation, from distances to the destination found by one
// search outwards from it. A route walk asks every router on the way for its entry; with
// this, the whole walk costs about one search instead of one per router.
//
// Why the proof holds. With weights of 0 or more, the routing computation from a source h
// is Dijkstra over the extension x -> float(double(x) + w), which never decreases x and
// never decreases with x. So the cost it stores for the destination is the least, over all
// paths from h, of the path's weights summed from h in that rounded way, and the first hop
// it stores starts a path that reaches this least value. A rounded sum of k weights lies
// within a factor (1 +- u)^k of the exact sum, u = 2^-24 + 2^-52 covering both roundings.
// Let d(n) be the exact length of the shortest path from h whose first link goes to the
// neighbour n. If some n* has d(n*) (1 + u)^K < d(n) (1 - u)^K for every other neighbour
// n, where no path that matters has more than K links, then every path through another
// neighbour sums to more than the path through n* and on along a shortest path (which
// cannot pass through h again: the neighbour after h would do at least as well as n*),
// and the first hop can only be n*. K is the least of N (simple paths), the number of
// routers within reach of the destination, and the number of the lightest links that fit
// within reach (see FirstHop). The search from the destination runs in double precision;
// its own rounding is folded into the margin. Where the margin is not met (equal or nearly
// equal costs, costs near INFINITE_COST, any negative weight, more than 2^20 routers)
// there is no answer and the routing computation itself must decide.
//
// Reads `costs`, which it must not outlive; keeps O(routers) numbers.
class NextHopProver {
public:
    NextHopProver(const LinkCosts& costs, int destination);

    int Destination() const { return m_destination; }
    // The index of the first hop from `source` towards the destination, as the routing
    // computation from `source` stores it: 0 when the destination cannot be reached (and
    // for the destination itself), the destination's own index when the path starts with
    // the direct link. Nothing when it cannot be proved.
    std::optional<int> FirstHop(int source);

private:
    // Settles routers until `index` is settled; false if it never will be.
    bool SettleUntil(int index);
    // Settles every router at distance `radius` or less.
    void SettleUpTo(double radius);
    bool SettleNext();
    static double Margin(int links);

    struct HeapEntry {
        double distance;
        std::int32_t index;
    };

    const LinkCosts& m_costs;
    int m_destination;
    bool m_usable;
    std::vector<double> m_distance;
    std::vector<bool> m_settled;
    // The distances of the settled routers in the order they were settled (rising).
    std::vector<double> m_settledDistances;
    std::vector<HeapEntry> m_heap;
};
