#pragma once

#include "LinkCosts.h"
#include "Routing.h"

#include <cstdint>
#include <vector>

// The link lists of LinkCosts once more, with the routers numbered in breadth-first order for
// whole routing tables of large networks. A search reaches each router's row and links at
// random through the router index; here a router's neighbours lie near it, so the rows and
// links a search touches share far more cache lines.
//
// Run gives exactly the rows of RoutingSearch::Run. It is the same search, step for step:
// the same source rows, the queue of RoutingSearch ordered by (cost, router index) whatever
// the numbering (ties are decided by the router index each place stands for), each router's
// links relaxed in the same order with the same rule (TakeOffer), rows keeping the router
// index of the first hop. Only where the rows lie in memory differs; they are put back in
// router order at the end.
//
// Copies what it needs from the lists; takes O(routers + links) memory, about as much again
// as the lists themselves.
class CompactCosts {
public:
    // `costs` must have no negative weight.
    explicit CompactCosts(const LinkCosts& costs);

    // The rows that RoutingSearch(costs, source).Run() leaves, into `rows` (resized to
    // n + 1). Stops with WorkCancelled when the work running it is cancelled (StopIfCancelled),
    // leaving `rows` as they were.
    void Run(int source, WorkTable& rows);

private:
    int m_n;
    std::vector<std::int32_t> m_index;  // place -> router index
    std::vector<std::int32_t> m_place;  // router index -> place
    std::vector<std::int32_t> m_start;  // links of place p: m_arcs[m_start[p] .. m_start[p + 1])
    std::vector<LinkCosts::Arc> m_arcs; // `to` is a place
    WorkTable m_rows;                   // by place
};
