#pragma once

#include "RadixHeap.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class EqualWeightTracer;
class LinkCosts;

// The first hop that a router's routing computation (RoutingSearch) stores for one
// destination, found without running that computation over the whole network, for route
// walks: every router on a route is asked for its entry towards the same destination. One
// search outwards from the destination serves them all; its memory stays linear in the
// network however long the route is.
//
// Notation. Fix a source h and the destination d. The computation from h stores for every
// router v a cost c(v), a hop count and a first hop. Weights are 0 or more; g(x, w) =
// float(double(x) + double(w)) is the rounded extension, never below x and never falling
// with x. An offer is one relaxation m -> v with candidate y = c(m) + w in double; it is
// good when float(y) equals v's final cost c(v), bad when float(y) is above it (it is
// never below: the stored cost only falls, to float(y) of an offer taken).
//
// Lemma 1 (min). c(v) is the least, over all paths from h to v, of the path's weights
// summed from h with g; the direct link's row starts at its weight, which is g(0, w). So
// the rounded sum along ANY path from h to d is an upper bound of c(d).
//
// Lemma 2 (bad offers do not matter). An offer is taken when y < cur, or y == cur and the
// offering router has fewer hops than the row. While cur > c(v) a bad offer may be taken
// but leaves cur > c(v); the first good offer then has float(y) = c(v) < cur, hence y < cur,
// and is taken whatever came before; from then on cur = c(v) and a bad offer (y > c(v))
// is never taken. So v's final row is a function of its good offers, in their order only.
//
// Lemma 3 (chains). Follow from d the good offer that set each final row: d, m1, m2, ...
// back to a neighbour n of h whose row is still the direct link's. That chain is a path
// h, n, ..., d that does not pass through h again (h is settled first and never offered
// to), its rounded sum from h is exactly c(d), and its first router n is the stored first
// hop. Every router on it is settled before d. Call the set of routers reached backwards
// from d over good offers (the source included) R: its rows fix d's.
//
// Lemma 4 (lower bounds). Along a chain the partial sums rise from c(v) to c(d) <= U, for
// any upper bound U of c(d); let 2^e be the least power of two above U. One step rounds
// the exact x + w first to double, then to float, and the result is at most U: so x + w
// lies below 2^e (rounding never falls past a float, and 2^e is one), and the step loses
// less than delta = 2^(e - 25) (1 + 2^-29), half a float's unit in the last place there
// and the double's, and never falls below x. So a step adds at least max(w - delta, 0),
// which is at least w (1 - delta / w0) for w0 the lightest link above 0 (for w = 0 as
// well). Summed, the chain from v adds at least D(v) max(0, 1 - delta / w0), D(v) the
// distance from v to d (one search outwards from d, in double, taken with a margin for its
// own rounding). Hence v in R implies c(v) + D(v) max(0, 1 - delta / w0) <= c(d) <= U.
//
// Forced hops. By Lemmas 3 and 4 the first hop n satisfies w(h, n) + (the lower bound from n)
// <= U, and n reaches d without passing through h. Neighbours failing either test are out; when
// one is left it is the first hop (the chain exists once c(d) < INFINITE_COST, which U < 2^31
// ensures). U is first taken cheaply from the distance D(h) of the search from d (its path's
// rounded sum is at most D(h) (1 + 2^-23) per link), and where that leaves doubt exactly, as
// the rounded sum along that path (Lemma 1). Whether n reaches d avoiding h is read in
// O(degree) from one depth-first search from d (its low points, as for articulation points):
// this decides every hop on chains and in the tree-like parts of a network, where the band
// below would cost a search per hop; it is run once band searches have settled as many routers
// as the network has.
//
// The band. When several neighbours are left, h's own computation runs, but an offer to v with
// float(y) + (the lower bound from v) > U is dropped. By Lemma 4 it is bad for a router of R,
// or goes to a router outside R. By induction over the full computation's settle order, every
// router of R gets the same row in the restricted search: its good offers come from routers of
// R, settled before it with the same rows, in the same relative order (the heap order (cost,
// index) depends on the rows alone), and are never dropped; the offers it gets from elsewhere
// are bad (a router outside R keeps a cost at least its true one, as the restricted search sees
// fewer paths, so its offers stay above c(v)), and by Lemma 2 bad offers change nothing. In
// particular d's row, and its first hop, are exact. Only the routers within a thin band around
// the shortest path are settled.
//
// Exact sums. When every weight is a positive multiple of 2^-s and D(h) <= 2^(24 - s),
// every sum the computation forms on a path costing no more than D(h) is exact: costs are
// the true distances, a good offer is one with y = c(v) exactly, and the hop rule makes
// hops(v) the fewest links of a shortest path. The routers on shortest paths from h to d
// with fewest links are those reachable from h in the graph of links a -> b with
// D(a) = w + D(b) and L(a) = L(b) + 1 (L: fewest links on a shortest path to d, from the
// same search from d); there, c(v) = D(h) - D(v). On such a router v the good offers with
// fewest hops come from its predecessors in that graph, and the one taken last, the one
// settled last (highest (c, index): lowest D, then highest index), fixes the row, except
// that the direct link's row from h is never replaced. Tracing those choices back from d
// gives h's route. The choice at v depends on h only through which predecessors are
// reachable from h (the order by (D, index) is the same from every source). A router r of
// the route reaches fewer routers than h, but still the rest of the route after it: at
// every v of that rest the choice made for h is among r's and still the best, so r's
// route is the rest of h's, and one trace (one pass over the routers reachable from h)
// answers the whole walk.
//
// Equal weights. When every link weighs the same, EqualWeightTracer answers instead, as long
// as the rounded sums keep rising along the route: one pass over the routers between the
// ends of a walk, whether the sums are exact or not.
//
// Not answered (the caller runs the routing computation): any negative weight, and costs
// near INFINITE_COST (no upper bound below 2^31). Equal costs whose sums are inexact, with
// links of different weights, still cost a band search per hop over the routers of every
// shortest path (on a grid, the rectangle between the router and the destination).
//
// Reads `costs`, which it must not outlive; keeps O(routers) numbers.
class NextHopTracer {
public:
    NextHopTracer(const LinkCosts& costs, int destination);
    ~NextHopTracer();

    NextHopTracer(const NextHopTracer&) = delete;
    NextHopTracer& operator=(const NextHopTracer&) = delete;

    int Destination() const { return m_destination; }
    // The first hop from `source` towards the destination as the routing computation from
    // `source` stores it: 0 when there is no route (and for the destination itself), the
    // destination's own index for the direct link. Nothing when this cannot decide.
    std::optional<int> FirstHop(int source);

    // How many routers band searches have settled so far (for benchmarks and tests).
    std::int64_t BandSettled() const { return m_bandSettled; }

private:
    // The search from the destination over the weights: distances and fewest links.
    bool SettleUntil(int index);
    bool SettleNext();
    // Exact sums: the route from `source` traced back from the destination.
    std::optional<int> Trace(int source);
    bool ExactFor(int source) const;
    // The rounded sum from `source` along the search's path to the destination.
    double PathSum(int source) const;
    // Sets the factor that turns distances into lower bounds for sources costing at most
    // `bound` (Lemma 4).
    void Shrink(double bound);
    // Whether every way from `v` on, entered at `cost`, sums above `bound`.
    bool Beyond(int v, double cost, double bound);
    // Whether `neighbour` reaches the destination without passing through `via`.
    bool ReachesAvoiding(int neighbour, int via);
    void FindCuts();
    // h's own computation, held to the band of routers that can fix the entry.
    std::optional<int> BandSearch(int source, double bound);

    struct DistanceEntry {
        double distance;
        std::int32_t links;
        std::int32_t index;
    };
    // Nearer first, and among equal distances fewer links.
    struct ByDistanceThenLinks {
        static constexpr int kKeyBits = kDoubleKeyBits;
        static std::uint64_t Key(const DistanceEntry& e) { return DoubleKey(e.distance); }
        bool After(const DistanceEntry& a, const DistanceEntry& b) const
        {
            return a.distance > b.distance || (a.distance == b.distance && a.links > b.links);
        }
    };
    struct BandEntry {
        float cost;
        std::int32_t index;
    };
    struct BandRow {
        float cost;
        std::int32_t hops;
        std::int32_t firstHop;
        std::uint32_t mark; // 2 x search number, + 1 once settled
    };

    const LinkCosts& m_costs;
    int m_n;
    int m_destination;
    bool m_usable;
    bool m_positive = true; // no zero weight
    int m_scaleBits = 0;    // every weight is a multiple of 2^-m_scaleBits
    // When every link weighs the same.
    std::unique_ptr<EqualWeightTracer> m_equal;

    // By router: distance to d, fewest links, the next router on the search's path to d.
    struct Row {
        double distance;
        std::int32_t links;
        std::int32_t toward;
    };
    std::vector<Row> m_rows;
    std::vector<std::uint8_t> m_settled;
    // The search's queue (weights are not negative, so it only rises).
    RadixHeap<DistanceEntry, ByDistanceThenLinks> m_heap;

    // Exact sums: the next router of each router on a traced route, 0 where unknown.
    std::vector<std::int32_t> m_next;
    std::vector<std::uint32_t> m_reach;
    std::uint32_t m_reachMark = 0;

    // The lightest link that weighs more than 0, and the factor of Shrink.
    double m_lightest = std::numeric_limits<double>::infinity();
    double m_shrink = 1.0;

    // Depth-first search from the destination: entry time, last entry time below, low point.
    std::vector<std::int32_t> m_enter;
    std::vector<std::int32_t> m_exit;
    std::vector<std::int32_t> m_lowPoint;
    std::vector<std::int32_t> m_parent;

    std::vector<BandRow> m_band;
    std::vector<BandEntry> m_bandHeap;
    std::uint32_t m_bandMark = 0;
    std::int64_t m_bandSettled = 0;
    // Links walked by PathSum so far.
    std::int64_t m_pathWork = 0;
};
