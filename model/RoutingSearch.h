#pragma once

#include "RadixHeap.h"
#include "Routing.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LinkCosts;

// What one step of a search settled: the router's index and its row, final from then on.
struct SettledRouter {
    int index = 0;
    float cost = INFINITE_COST;
    std::int32_t hops = 0;     // links on the path, minus one
    std::int32_t firstHop = 0; // index of the source's neighbour the path starts with
};

// Dijkstra from one router over link lists with a radix heap: O(links + 32 n) per table, plus
// a heap by index over the entries of one cost. Settles the routers in exactly the order of
// the linear scan of ShortestPathSearch and leaves exactly its results, so tables computed
// either way are the same:
//
// - The queue gives the entry of least (stored single-precision cost, index). The linear scan
//   picks the cheapest unvisited row and, among equal costs, the lowest index; a row at
//   INFINITE_COST is never picked. The queue holds an entry for every unvisited row below
//   INFINITE_COST with its current cost, so its least entry is that row. A row's stored cost
//   only falls; an entry is pushed whenever it falls, and entries whose cost is no longer the
//   row's are skipped.
// - The queue is a radix heap on the bits of the costs (RadixHeap), by (cost, index); on
//   networks of fewer than 4,096 links, where it is faster, a binary heap by the same order. It
//   is monotone: a row pushed while router m is settled costs float(w + cost(m)) >= cost(m),
//   since w >= 0 (with no negative weight) and rounding to float is monotone, so no cost
//   below the last one taken out is ever pushed. The entries left after each step, outdated
//   ones included, are those a binary heap keyed by (cost, index) would hold: Done() turns
//   true at the same step.
// - Relaxation applies the scan's rule (the double sum of weight and stored cost against
//   the stored cost in double, ties to the path with fewer hops) to the settled router's
//   links only. With no negative weight every stored cost is at least 0, so the scan's
//   candidate for an unlinked row, INFINITE_COST plus that cost, never undercuts a row;
//   at most it ties a row that is itself at INFINITE_COST, changing only hops and first
//   hop of a row that stays unreachable, is never picked and gives an empty table entry.
//   An update that rounds back to the same stored cost changes hops and first hop but not
//   the key, as in the scan.
// - A negative weight breaks that argument (INFINITE_COST plus a negative cost undercuts
//   unreached rows), so with any negative weight in the network the search runs the linear
//   scan itself, over the same lists (ShortestPathSearch), at N^2 time but linear memory.
//
// - Run (the rest of the search at once) keeps the rows split apart while it runs, with the
//   same rule and order (RunSplitRows).
//
// The search may be stopped after any step and resumed later: the order is fixed, so the
// rows of settled routers are final and the same as after a full run. Keeps its own rows;
// reads `costs`, which it must not outlive.
class RoutingSearch {
public:
    // Ready to settle routers from `source` (1..n). `rows` is storage to reuse, if any.
    RoutingSearch(const LinkCosts& costs, int source, WorkTable rows = {});
    ~RoutingSearch();

    // The rows that RoutingSearch(costs, source).Run() leaves, into `rows` (resized to n + 1),
    // without the rows of a search in between. `costs` must have no negative weight. Stops
    // with WorkCancelled when the work running it is cancelled, leaving `rows` as they were.
    static void WholeTable(const LinkCosts& costs, int source, WorkTable& rows);

    RoutingSearch(const RoutingSearch&) = delete;
    RoutingSearch& operator=(const RoutingSearch&) = delete;

    // Settles the next router; false once no reachable router is left (the search is done).
    bool Step();
    // What the last successful Step settled.
    const SettledRouter& Settled() const { return m_settled; }
    // Steps until `index` is settled or the search is done. Both stop between two steps with
    // WorkCancelled when the work running them is cancelled (StopIfCancelled); the search
    // may be resumed later.
    void RunUntilSettled(int index);
    void Run();

    int Source() const { return m_source; }
    bool Done() const { return m_done; }
    // Whether router `index`'s row holds its final values: settled, or the search is done.
    bool IsFinal(int index) const
    {
        return m_done || m_rows[static_cast<std::size_t>(index)].visited;
    }
    // Row i of the work table (1..n), as ShortestPathSearch leaves it for a settled router,
    // and for every router once Done(). Rows at INFINITE_COST are unreachable routers,
    // whose hops and first hop mean nothing.
    const WorkTable& Rows() const { return m_rows; }
    // Hands the rows over for reuse; the search is of no further use.
    WorkTable TakeRows() { return std::move(m_rows); }

    // The state between steps, for router `v` (1..n). Reached: the source, or a path to it
    // is known (its row is below INFINITE_COST).
    bool Reached(int v) const { return v == m_source || Row(v).cost != INFINITE_COST; }
    // Settled, its row final (the source from the start).
    bool Processed(int v) const { return Row(v).visited; }
    // The cost of the best path known so far: 0 for the source, INFINITE_COST unreached.
    float CurrentDist(int v) const { return v == m_source ? 0.0f : Row(v).cost; }
    // The links on that path: 0 for the source and for unreached routers.
    int CurrentLinks(int v) const { return v == m_source || !Reached(v) ? 0 : Row(v).hops + 1; }

    // Records the shortest-path tree and what each step changed, at the cost of a row of
    // n + 1 indices; to be asked for before the first Step.
    void KeepTree();
    bool KeepsTree() const { return !m_pred.empty(); }
    // With KeepTree: the router that router `v`'s best path so far comes from (its last link
    // joins the two); 0 for the source and for unreached routers.
    int PredNode(int v) const { return m_pred[static_cast<std::size_t>(v)]; }
    // With KeepTree: the routers whose best path the last successful Step replaced, in the
    // order it relaxed them, each now reached through the router that step settled.
    const std::vector<int>& LastUpdated() const { return m_updated; }

private:
    // Cheaper first, and among equal costs the lower index.
    struct ByCostThenIndex {
        static constexpr int kKeyBits = kFloatKeyBits;
        static std::uint64_t Key(const CostEntry& e) { return FloatKey(e.cost); }
        bool After(const CostEntry& a, const CostEntry& b) const
        {
            return a.cost > b.cost || (a.cost == b.cost && a.id > b.id);
        }
        std::uint64_t SortKey(const CostEntry& e) const
        {
            return CostBits(e.cost) << 32 | static_cast<std::uint32_t>(e.id);
        }
    };
    using Queue = RadixHeap<CostEntry, ByCostThenIndex>;

    void Settle(int m);
    // The rest of the search at once (RunSplitRows); resumes exactly when stopped.
    void RunSplit();
    const RoutingEntry& Row(int v) const { return m_rows[static_cast<std::size_t>(v)]; }

    const LinkCosts& m_costs;
    int m_source;
    WorkTable m_rows;
    // The rows to settle (see above).
    Queue m_queue;
    // The linear scan, used instead of the heap when a weight is negative.
    std::unique_ptr<ShortestPathSearch> m_scan;
    SettledRouter m_settled;
    bool m_done = false;
    // With KeepTree: each router's predecessor, and the rows the last step replaced.
    std::vector<std::int32_t> m_pred;
    std::vector<int> m_updated;
};
