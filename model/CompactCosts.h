#pragma once

#include "LinkCosts.h"
#include "Routing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LinkList;
class Router;

// The link lists of LinkCosts once more, with the routers numbered by position, for whole
// routing tables of large networks. A search reaches each router's row and links at random
// through the router index, which follows the list, not the map; here routers that lie near
// each other lie near each other in memory too, and so do their neighbours, so the rows and
// links a search touches share far more cache lines.
//
// Run gives exactly the rows of RoutingSearch::Run. It is the same search, step for step:
// the same source rows, the queue of RoutingSearch ordered by (cost, router index) whatever
// the numbering (ties are decided by the router index each place stands for), each router's
// links relaxed in the same order with the same rule (TakeOffer), rows keeping the router
// index of the first hop. Only where the rows lie in memory differs; they are put back in
// router order at the end.
//
// Built straight from the network's lists, without LinkCosts; takes O(routers + links)
// memory, about as much again as LinkCosts.
class CompactCosts {
public:
    // The memory of numbered lists no longer needed, for the next ones to be built in: large
    // ones are built much faster in memory already in use than in fresh pages.
    struct Storage {
        std::vector<std::int32_t> index;
        std::vector<std::int32_t> place;
        std::vector<std::int32_t> placeOfSlot;
        std::vector<std::int32_t> cells; // scratch of the numbering
        LinkCosts::Storage lists;
    };

    // The routers `routers[1..n]`, each with that m_index, take places along a Z-shaped
    // curve through a grid of cells over the box they span (about two routers a cell; within
    // a cell in index order). The links are those of LinkCosts(routers, list, anyDown, ...),
    // in the same order. Built in `storage`'s memory. Run must not be used when
    // HasNegativeWeight.
    CompactCosts(const RouterIndexTable& routers, const LinkList& list, bool anyDown,
                 Storage& storage);

    // Whether some link weighs less than zero.
    bool HasNegativeWeight() const { return m_negative; }

    // The rows that RoutingSearch(costs, source).Run() leaves, into `rows` (resized to
    // n + 1). Stops with WorkCancelled when the work running it is cancelled (StopIfCancelled),
    // leaving `rows` as they were.
    void Run(int source, WorkTable& rows);

    // Hands over the memory; nothing is left to run.
    void ReleaseInto(Storage& storage);

private:
    int m_n;
    std::vector<std::int32_t> m_index; // place -> router index
    std::vector<std::int32_t> m_place; // router index -> place
    // The router's slot in its pool (PoolOf<Router>::SlotOf) -> place; other slots hold
    // anything.
    std::vector<std::int32_t> m_placeOfSlot;
    std::vector<std::int32_t> m_start;  // links of place p: m_arcs[m_start[p] .. m_start[p + 1])
    std::vector<LinkCosts::Arc> m_arcs; // `to` is a place
    bool m_negative = false;
};
