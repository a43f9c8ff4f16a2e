#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class LinkCosts;
class Router;

// Cost of "no link" in the cost matrix and of "not reached" in the work table. Every test
// against it is an exact comparison.
inline constexpr float INFINITE_COST = 4294967296.0f;

// A router's next hop per destination index: null for no route (always for the owner's
// own index), the owner itself when the destination is its direct neighbour on the route,
// otherwise the neighbour to hand the packet to. Entry 0 is unused.
using RoutingTable = std::vector<Router*>;

// Entry i is the router at position i of the router list; entry 0 is null.
using RouterIndexTable = std::vector<Router*>;

// One row of the work table of a routing computation.
struct RoutingEntry {
    bool visited = false;
    float cost = INFINITE_COST;
    std::int32_t hops = 0;     // links on the best path so far, minus one
    std::int32_t firstHop = 0; // index of the first router after the source; 0 if unreached
};

// Row 0 is the sentinel; row i belongs to router i.
using WorkTable = std::vector<RoutingEntry>;

// What an offer did to a row (TakeOffer).
enum class Offer { NotTaken, Taken, Cheaper };

// The relaxation rule of the routing computation, for a row with cost, hops and first hop.
// `candidate` is the double sum of a link's weight and the stored cost of the router just
// settled, whose path has `hops` + 1 links and starts with `firstHop`. The row takes the
// offer when it is cheaper than the stored cost compared in double, or as cheap over fewer
// links, and stores it rounded to single precision. Cheaper: the stored cost fell (the row
// needs a new place in the queue); Taken: only hops and first hop changed.
template <class Row>
inline Offer TakeOffer(Row& row, double candidate, std::int32_t hops, std::int32_t firstHop)
{
    const double current = row.cost;
    if (!(candidate < current || (candidate == current && hops < row.hops)))
        return Offer::NotTaken;
    const float before = row.cost;
    row.cost = static_cast<float>(candidate);
    row.firstHop = firstHop;
    row.hops = hops + 1;
    return row.cost < before ? Offer::Cheaper : Offer::Taken;
}

// Direct link weights between routers 1..n, INFINITE_COST where there is no link.
// Row 0 and column 0 are not used. Holds (n + 1)^2 floats: the network keeps its weights as
// LinkCosts instead; this dense form remains for checking searches against.
class CostMatrix {
public:
    explicit CostMatrix(int n);

    int Size() const { return m_n; }
    float& At(int i, int j) { return m_cells[Offset(i, j)]; }
    float At(int i, int j) const { return m_cells[Offset(i, j)]; }
    // Row i, indexed by column.
    const float* Row(int i) const { return m_cells.data() + Offset(i, 0); }

private:
    std::size_t Offset(int i, int j) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n + 1) +
               static_cast<std::size_t>(j);
    }

    int m_n;
    std::vector<float> m_cells;
};

// Dijkstra with linear-scan selection, costs stored in single precision and compared in
// double precision. Among equal costs the path with no more links wins (the hops of the
// selected row are compared with the hops of the candidate row). N steps of N each.
// The results stay in the work table, which must have Size() + 1 rows. Reads the weights
// from a CostMatrix or, one row at a time, from LinkCosts; neither may be outlived.
class ShortestPathSearch {
public:
    ShortestPathSearch(const CostMatrix& costs, WorkTable& work);
    // The same search over link lists: the row of the router being settled is spread out
    // into a scratch row, so memory stays linear in the network.
    ShortestPathSearch(const LinkCosts& costs, WorkTable& work);

    // Sets up the rows for a search from `source` (1..n).
    void Init(int source);
    // Settles one more router; false once no reachable unvisited router is left.
    bool Step();
    void Run(int source);
    // The index of the router that the last successful Step settled.
    int Settled() const { return m_settled; }
    // From now on each Step lists in `updated` the rows it changed, in order (null: none).
    void ReportUpdates(std::vector<int>* updated) { m_updated = updated; }

private:
    const float* Row(int i);

    const CostMatrix* m_matrix = nullptr;
    const LinkCosts* m_lists = nullptr;
    WorkTable& m_work;
    int m_n;
    int m_settled = 0;
    // Router m_rowOf's weights spread out over columns 0..n, for searches over lists.
    std::vector<float> m_row;
    int m_rowOf = 0;
    std::vector<int>* m_updated = nullptr;
};
