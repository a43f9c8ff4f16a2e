#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class LinkCosts;

// The first hop that a router's routing computation (RoutingSearch) stores for one
// destination d, in a network whose links all weigh the same w > 0, for route walks. Answers
// a whole walk in one pass over the routers between its ends, plus one trace back from d per
// hop, however the equal sums round.
//
// Levels. Fix a source h. Every path of k links from h sums, rounded link by link, to the
// same c_k: c_1 = w (the direct link's row), y_k = double(w) + double(c_(k-1)) and
// c_k = float(y_k). Let c_1 < c_2 < ... < c_(L+1) < 2^31, L the fewest links from h to d
// (checked; otherwise this keeps silent). Call level of v the fewest links from h to v.
//
// Lemma 1 (rows). Every router v of level k <= L + 1 gets the cost c_k and the hops k - 1.
// Induction over the settle order (cost, index): all routers of level k - 1 cost c_(k-1) and
// are settled before any router of level k or more. Level 1 keeps the direct link's row: an
// offer to it costs at least y_2 > c_1. A router of level k >= 2 is first offered y_k by a
// neighbour of level k - 1 (none is nearer), and so stores c_k. Offers from its own level
// or beyond are y_(k+1) or more, above c_k (or equal to it only with as many hops: never
// taken); its neighbours beyond level k + 1 are settled after it.
//
// Lemma 2 (the offer that stays). At a router v of level k >= 2 every offer of level k - 1
// is y_k with k - 1 hops, made in the settle order of those neighbours, by index as they
// cost the same. The first is taken; a later one is taken if y_k < c_k, or y_k == c_k with
// fewer hops than the row's (k - 2 against k - 1, always). So if y_k <= c_k the neighbour
// of level k - 1 with the highest index fixes v's row, its hops and its first hop, and
// otherwise the one with the lowest index. The routers of level L + 1 or more are settled
// after d (c_(L+1) > c_L) and change nothing in its row.
//
// The trace. From d back, step from v of level k to its neighbour of level k - 1 chosen by
// Lemma 2, down to level 1: that router is d's first hop. A source with a single neighbour
// one link nearer d needs no trace: that neighbour is the first hop (chains, trees).
//
// The routers between. The neighbours of v one level nearer h are those that lie on a path
// of fewest links from h to d, one link farther from d (F, the fewest links to d, from one
// breadth-first search from d). Such routers are the ones reachable from h over downhill
// links a -> b, F(b) = F(a) - 1. Each reachable router counts the reachable routers with a
// downhill link into it. When a walk moves on from h to a router r it reaches, the routers
// before r's level and the others of its level go, and in turn every router whose count
// falls to 0: what stays is what r reaches. Every router goes once, so a whole walk costs
// one pass over the routers between its ends; a source that is not reachable from the one
// before starts over from it.
//
// Reads `costs`, which it must not outlive; keeps O(routers) numbers.
class EqualWeightTracer {
public:
    // `weight` is the weight of every link of `costs`, above 0.
    EqualWeightTracer(const LinkCosts& costs, int destination, float weight);

    // The first hop from `source` towards the destination as the routing computation from
    // `source` stores it: 0 when there is no route (and for the destination itself), the
    // destination's own index for the direct link. Nothing when the sums do not rise.
    std::optional<int> FirstHop(int source);

    // Routers that the sets of routers between have taken in, since construction (for tests).
    std::int64_t RoutersTakenIn() const { return m_takenIn; }

private:
    // The breadth-first search from the destination, run until `index` is reached.
    bool ReachFromDestination(int index);
    // Whether c_k rises through level `k` (Lemma 1's condition), extending the table.
    bool RisesThrough(int k);
    // The routers reachable from `source` over downhill links, counted anew.
    void StartFrom(int source);
    // Moves on to `source`, reachable from the current start.
    void MoveTo(int source);
    int Fewest(int v) const { return m_fewest[static_cast<std::size_t>(v)]; }

    const LinkCosts& m_costs;
    int m_destination;
    float m_weight;

    // Fewest links to the destination, -1 before the search reached the router.
    std::vector<std::int32_t> m_fewest;
    std::vector<std::int32_t> m_queue;
    std::size_t m_head = 0;

    // By level k from the source: whether the neighbour of highest index wins (Lemma 2).
    std::vector<std::uint8_t> m_highestWins;
    float m_lastCost = 0.0f; // c_k for the last level in the table
    bool m_stopsRising = false;

    // The routers reachable from m_start, farthest from d first, and their counts of
    // reachable routers with a downhill link into them (m_in[v] > 0 or v == m_start: in).
    int m_start = 0;
    std::vector<std::int32_t> m_between;
    std::size_t m_passed = 0; // routers of m_between already left behind by the walk
    std::vector<std::int32_t> m_in;
    std::vector<std::uint8_t> m_reached;
    std::vector<std::int32_t> m_dropping;
    std::int64_t m_takenIn = 0;
};
