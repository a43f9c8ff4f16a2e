#include "RoutingSearch.h"

#include "LinkCosts.h"
#include "WorkControl.h"

#include <algorithm>
#include <bit>

namespace {
// Steps between two looks whether the work running the search was cancelled.
constexpr unsigned kStepsBetweenChecks = 256;

// Order of the least bucket: the least cost on top, and among equal costs the lowest index.
struct After {
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && a.index > b.index);
    }
};

// The low bits of a cost that the least bucket sorts by itself: costs within 2^kFineBits
// units in the last place of each other share a radix key.
constexpr int kFineBits = 8;

// The radix key of a cost: costs at least 0 order like their bit patterns once the sign is
// dropped (which only makes -0 equal to +0, as it compares); the fine bits are dropped too.
std::uint32_t Key(float cost)
{
    return (std::bit_cast<std::uint32_t>(cost) & 0x7fffffffu) >> kFineBits;
}
} // namespace

RoutingSearch::RoutingSearch(const LinkCosts& costs, int source, WorkTable rows)
    : m_costs(costs), m_source(source), m_rows(std::move(rows))
{
    m_rows.resize(static_cast<std::size_t>(costs.Size()) + 1);
    if (costs.HasNegativeWeight()) {
        m_scan = std::make_unique<ShortestPathSearch>(costs, m_rows);
        m_scan->Init(source);
        return;
    }
    std::swap(m_buckets, SpareBuckets());
    // As ShortestPathSearch::Init: every row unreached, except the source's neighbours.
    for (RoutingEntry& row : m_rows)
        row = RoutingEntry{};
    for (const LinkCosts::Arc& arc : costs.From(source)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        row.cost = arc.weight;
        row.firstHop = arc.weight != INFINITE_COST ? arc.to : 0;
        if (row.cost < INFINITE_COST)
            Push(row.cost, arc.to);
    }
    m_rows[static_cast<std::size_t>(source)].visited = true;
    m_done = m_queued == 0;
}

RoutingSearch::~RoutingSearch()
{
    for (std::vector<HeapEntry>& bucket : m_buckets)
        bucket.clear();
    std::swap(m_buckets, SpareBuckets());
}

RoutingSearch::Buckets& RoutingSearch::SpareBuckets()
{
    thread_local Buckets spare;
    return spare;
}

void RoutingSearch::KeepTree()
{
    m_pred.assign(m_rows.size(), 0);
    // Before the first step the routers reached are the source's neighbours.
    for (std::size_t v = 1; v < m_rows.size(); ++v) {
        if (static_cast<int>(v) != m_source && m_rows[v].cost != INFINITE_COST)
            m_pred[v] = m_source;
    }
    if (m_scan)
        m_scan->ReportUpdates(&m_updated);
}

int RoutingSearch::BucketOf(std::uint32_t key) const
{
    return key == m_last ? 0 : 32 - std::countl_zero(key ^ m_last);
}

void RoutingSearch::Push(float cost, int index)
{
    ++m_queued;
    const std::uint32_t key = Key(cost);
    if (key == m_last) {
        m_buckets[0].push_back({cost, index});
        std::push_heap(m_buckets[0].begin(), m_buckets[0].end(), After{});
    } else {
        const int b = BucketOf(key);
        m_buckets[static_cast<std::size_t>(b)].push_back({cost, index});
        m_filled |= 1u << b;
    }
}

bool RoutingSearch::Pop(HeapEntry& top)
{
    if (m_queued == 0)
        return false;
    std::vector<HeapEntry>& least = m_buckets[0];
    if (least.empty()) {
        // The first bucket holding entries: its least key becomes the key last taken out,
        // and its entries spread over the buckets below (they share the bits above it).
        const int b = std::countr_zero(m_filled);
        m_filled &= m_filled - 1;
        std::vector<HeapEntry>& from = m_buckets[static_cast<std::size_t>(b)];
        if (from.size() == 1) {
            m_last = Key(from.front().cost);
            least.push_back(from.front());
        } else {
            std::uint32_t lowest = Key(from.front().cost);
            for (const HeapEntry& e : from)
                lowest = std::min(lowest, Key(e.cost));
            m_last = lowest;
            for (const HeapEntry& e : from) {
                const int to = BucketOf(Key(e.cost));
                m_buckets[static_cast<std::size_t>(to)].push_back(e);
                m_filled |= 1u << to;
            }
            m_filled &= ~1u;
            std::make_heap(least.begin(), least.end(), After{});
        }
        from.clear();
    }
    if (least.size() > 1)
        std::pop_heap(least.begin(), least.end(), After{});
    top = least.back();
    least.pop_back();
    --m_queued;
    return true;
}

bool RoutingSearch::Step()
{
    if (m_done)
        return false;
    if (m_scan) {
        if (!m_scan->Step()) {
            m_done = true;
            return false;
        }
        const int m = m_scan->Settled();
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(m)];
        m_settled = {m, row.cost, row.hops, row.firstHop};
        if (KeepsTree()) {
            for (const int v : m_updated)
                m_pred[static_cast<std::size_t>(v)] = m;
        }
        return true;
    }
    HeapEntry top;
    while (Pop(top)) {
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(top.index)];
        if (row.visited || row.cost != top.cost)
            continue; // outdated: the row got cheaper since, or was settled
        Settle(top.index);
        // Nothing left to settle: done already, without another call.
        m_done = m_queued == 0;
        return true;
    }
    m_done = true;
    return false;
}

void RoutingSearch::Settle(int m)
{
    RoutingEntry& settledRow = m_rows[static_cast<std::size_t>(m)];
    settledRow.visited = true;
    const RoutingEntry settled = settledRow;
    m_settled = {m, settled.cost, settled.hops, settled.firstHop};
    const bool tree = KeepsTree();
    if (tree)
        m_updated.clear();
    for (const LinkCosts::Arc& arc : m_costs.From(m)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        if (row.visited)
            continue;
        const double candidate =
            static_cast<double>(arc.weight) + static_cast<double>(settled.cost);
        const Offer offer = TakeOffer(row, candidate, settled.hops, settled.firstHop);
        if (offer != Offer::NotTaken) {
            if (offer == Offer::Cheaper)
                Push(row.cost, arc.to);
            if (tree) {
                m_pred[static_cast<std::size_t>(arc.to)] = m;
                m_updated.push_back(arc.to);
            }
        }
    }
}

void RoutingSearch::RunUntilSettled(int index)
{
    for (unsigned steps = 1; !IsFinal(index) && Step(); ++steps) {
        if (steps % kStepsBetweenChecks == 0)
            StopIfCancelled();
    }
}

void RoutingSearch::Run()
{
    if (m_scan || KeepsTree()) {
        for (unsigned steps = 1; Step(); ++steps) {
            if (steps % kStepsBetweenChecks == 0)
                StopIfCancelled();
        }
        return;
    }
    // Step by step without asking, each time, how the search runs.
    HeapEntry top;
    // The check comes before an entry is taken, so that a cancelled search resumes whole.
    for (unsigned pops = 1; !m_done; ++pops) {
        if (pops % kStepsBetweenChecks == 0)
            StopIfCancelled();
        if (!Pop(top))
            break;
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(top.index)];
        if (!row.visited && row.cost == top.cost)
            Settle(top.index);
    }
    m_done = true;
}
