#pragma once

#include "LinkCosts.h"
#include "Routing.h"
#include "WorkControl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The rest of a routing search at once, over its rows split apart: the costs in an array of
// their own, so that the first look at a neighbour reads four bytes, and hops, first hop and
// the visited mark beside it. The rule, the order and the rows left are those of settling the
// routers one by one (RoutingSearch::Step, TakeOffer):
//
// - A settled router m never lowers the cost of a visited row v: w + cost(m) >= cost(m) >=
//   cost(v), since settled costs never fall (weights are at least 0; see RoutingSearch.h). So
//   an offer cheaper than the stored cost is taken without reading the mark, which is read
//   only for an offer that ties.
// - The source is visited without a cost of its own (INFINITE_COST). While the rows are split
//   its cost is 0, which no offer undercuts; it goes back when they are joined again.
//
// `rows` are the search's rows by id (router index, or a place standing for one), `source` the
// source's id, `queue` the search's queue of (cost, id) entries and `arcsOf(id)` the arcs of an
// id, which lead to ids; arcsOf.Ahead(id), where it has one, is told of each id pushed into the
// queue, to ask for its arcs ahead of its settling. Looks whether the work running it was
// cancelled every `checkEvery` pops, before an entry is taken; stopped with WorkCancelled, the
// rows are joined again first, so that the search resumes exactly. `last` becomes the id settled
// last, if any.
namespace split_run_detail {
struct Tail {
    std::int32_t hops;
    std::int32_t firstHop;
};

// Kept for the next run in the same thread: on large networks fresh pages cost more than the
// run itself.
struct Rows {
    std::vector<float> cost;
    std::vector<Tail> tail;
    std::vector<std::uint8_t> visited;
};

inline Rows& Scratch()
{
    thread_local Rows rows;
    return rows;
}
} // namespace split_run_detail

// The loop itself, over rows split already (`cost`, `tail`, `visited` by id, the source's cost
// 0): stops with WorkCancelled as the rows stand. `kHold`: see below.
template <bool kHold, class Queue, class ArcsOf>
void RunSplitLoop(float* const cost, split_run_detail::Tail* const tail,
                  std::uint8_t* const visited, Queue& queue, const ArcsOf& arcsOf,
                  unsigned checkEvery, int& last)
{
    using split_run_detail::Tail;
    // With kHold, for a radix heap that gives an entry back only through a refill, an entry
    // pushed into the empty queue is held here instead, until the next push or pop: it is the
    // least then, and along chains and trees a search mostly has no other. (Where the search
    // is small enough for the queue to stay in the nearest caches, the extra tests cost more
    // than they save.)
    float heldCost = 0.0f;
    std::int32_t heldId = 0;
    bool holding = false;
    const auto push = [&](float entryCost, std::int32_t id) {
        if constexpr (kHold) {
            if (holding) {
                queue.Push({heldCost, heldId});
                holding = false;
            } else if (queue.Size() == 0) {
                heldCost = entryCost;
                heldId = id;
                holding = true;
                return;
            }
        }
        queue.Push({entryCost, id});
    };
    CostEntry top;
    for (unsigned pops = 1;; ++pops) {
        if (pops % checkEvery == 0) {
            // Stopped, the search resumes from the queue alone.
            if (holding) {
                queue.Push({heldCost, heldId});
                holding = false;
            }
            StopIfCancelled();
        }
        if (kHold && holding) {
            top = {heldCost, heldId};
            holding = false;
        } else if (!queue.Pop(top)) {
            break;
        }
        const auto m = static_cast<std::size_t>(top.id);
        if (visited[m] != 0 || cost[m] != top.cost)
            continue; // outdated: the row got cheaper since, or was settled
        visited[m] = 1;
        last = top.id;
        const double settledCost = cost[m];
        const Tail settled = tail[m];
        for (const LinkCosts::Arc& arc : arcsOf(top.id)) {
            const auto v = static_cast<std::size_t>(arc.to);
            const double candidate = static_cast<double>(arc.weight) + settledCost;
            const float current = cost[v];
            if (candidate < static_cast<double>(current)) {
                const auto offered = static_cast<float>(candidate);
                cost[v] = offered;
                tail[v] = {settled.hops + 1, settled.firstHop};
                if (offered < current) {
                    push(offered, arc.to);
                    if constexpr (requires { arcsOf.Ahead(arc.to); })
                        arcsOf.Ahead(arc.to);
                }
            } else if (candidate == static_cast<double>(current) && visited[v] == 0 &&
                       settled.hops < tail[v].hops) {
                tail[v] = {settled.hops + 1, settled.firstHop};
            }
        }
    }
}

template <class Queue, class ArcsOf>
void RunSplitRows(WorkTable& rows, std::size_t source, Queue& queue, const ArcsOf& arcsOf,
                  unsigned checkEvery, int& last)
{
    using split_run_detail::Tail;
    split_run_detail::Rows& split = split_run_detail::Scratch();
    const std::size_t size = rows.size();
    split.cost.resize(size);
    split.tail.resize(size);
    split.visited.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        const RoutingEntry& row = rows[i];
        split.cost[i] = row.cost;
        split.tail[i] = {row.hops, row.firstHop};
        split.visited[i] = row.visited ? 1 : 0;
    }
    const float sourceCost = split.cost[source];
    split.cost[source] = 0.0f;
    float* const cost = split.cost.data();
    Tail* const tail = split.tail.data();
    std::uint8_t* const visited = split.visited.data();
    const auto join = [&] {
        split.cost[source] = sourceCost;
        for (std::size_t i = 0; i < size; ++i)
            rows[i] = {visited[i] != 0, cost[i], tail[i].hops, tail[i].firstHop};
    };
    try {
        RunSplitLoop<false>(cost, tail, visited, queue, arcsOf, checkEvery, last);
    } catch (const WorkCancelled&) {
        join();
        throw;
    }
    join();
}

// A whole search from `source` over split rows by id (Scratch(), ids 1..size - 1), as
// RoutingSearch's constructor and Run leave it: every row unreached, except the source's
// neighbours, each with the first hop indexOf(id); the source visited, its cost 0 while the
// search runs. Then `rows` (resized to `size`) get, for each router index i, the row of id
// placeOf(i). Stops with WorkCancelled as RunSplitLoop does, leaving `rows` as they were.
// `kHold`: as RunSplitLoop, for large searches over a radix heap.
template <bool kHold = false, class Queue, class ArcsOf, class IndexOf, class PlaceOf>
void RunFromSource(std::size_t size, std::int32_t source, Queue& queue, const ArcsOf& arcsOf,
                   const IndexOf& indexOf, const PlaceOf& placeOf, unsigned checkEvery,
                   WorkTable& rows)
{
    using split_run_detail::Tail;
    split_run_detail::Rows& split = split_run_detail::Scratch();
    split.cost.assign(size, INFINITE_COST);
    split.tail.assign(size, Tail{0, 0});
    split.visited.assign(size, 0);
    float* const cost = split.cost.data();
    Tail* const tail = split.tail.data();
    std::uint8_t* const visited = split.visited.data();
    for (const LinkCosts::Arc& arc : arcsOf(source)) {
        const auto to = static_cast<std::size_t>(arc.to);
        cost[to] = arc.weight;
        tail[to].firstHop = arc.weight != INFINITE_COST ? indexOf(arc.to) : 0;
        if (arc.weight < INFINITE_COST)
            queue.Push({arc.weight, arc.to});
    }
    const auto from = static_cast<std::size_t>(source);
    visited[from] = 1;
    cost[from] = 0.0f;
    int last = 0;
    RunSplitLoop<kHold>(cost, tail, visited, queue, arcsOf, checkEvery, last);

    cost[from] = INFINITE_COST;
    rows.resize(size);
    rows[0] = RoutingEntry{};
    for (std::size_t i = 1; i < size; ++i) {
        const auto id = static_cast<std::size_t>(placeOf(i));
        rows[i] = {visited[id] != 0, cost[id], tail[id].hops, tail[id].firstHop};
    }
}
