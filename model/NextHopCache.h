#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

class LinkCosts;
class NextHopTracer;
class RoutingSearch;

// Single entries of routing tables that are not computed whole, for route walks: each
// router on a route is asked for one destination only. An entry is found from one search
// outwards from the destination where it can be (NextHopTracer, kept for the destination
// asked last: always, unless a weight is negative or costs come near INFINITE_COST), or
// else read from a search from the router that stops once the destination is settled and
// is kept to resume for the next destination. Answers are remembered, up to a few times as
// many as the network has routers.
// Searches kept hold O(routers) each; the oldest are dropped beyond a budget, 32 MB unless
// told otherwise, keeping at least four (a dropped search is only work lost: a new one
// settles the same routers again).
// A routing cache of the network: reads `costs`, which it must not outlive.
class NextHopCache {
public:
    explicit NextHopCache(const LinkCosts& costs, std::size_t budget = std::size_t{32} << 20);
    ~NextHopCache();

    NextHopCache(const NextHopCache&) = delete;
    NextHopCache& operator=(const NextHopCache&) = delete;

    // The first hop (an index) that the table of `source` gives for `destination`: 0 for
    // no route (and for `source` itself), `destination` for the direct link. When the
    // search from `source` runs out on the way, it is handed over in `done`, so that the
    // caller can keep the whole table.
    int FirstHop(int source, int destination, std::unique_ptr<RoutingSearch>& done);
    // Hands over the search kept for `source`, if any, to be run to the end.
    std::unique_ptr<RoutingSearch> TakeSearch(int source);

private:
    RoutingSearch& SearchFrom(int source);

    const LinkCosts& m_costs;
    std::unordered_map<std::uint64_t, int> m_answers;
    std::unique_ptr<NextHopTracer> m_tracer;
    std::unordered_map<int, std::unique_ptr<RoutingSearch>> m_searches;
    // The sources of the searches kept, oldest first (and some taken since).
    std::deque<int> m_started;
    std::size_t m_mostSearches;
};
