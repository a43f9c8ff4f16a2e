#include "RoutingSearch.h"

#include "LinkCosts.h"
#include "PackedCostHeap.h"
#include "SplitRun.h"
#include "WorkControl.h"

#include <algorithm>

namespace {
// Steps between two looks whether the work running the search was cancelled.
constexpr unsigned kStepsBetweenChecks = 256;
// Below this many arcs (twice the links) a binary heap is faster than the radix heap.
constexpr std::size_t kRadixFromArcs = 8192;
// A whole search runs faster on the packed heap below this many arcs, or below this many
// routers however many links they have (measured on random geometric networks of 4 and of 20
// neighbours); from both on, on the radix heap.
constexpr std::size_t kPackedBelowArcs = 9600;
constexpr int kPackedBelowRouters = 1200;
} // namespace

RoutingSearch::RoutingSearch(const LinkCosts& costs, int source, WorkTable rows)
    : m_costs(costs), m_source(source), m_rows(std::move(rows)),
      m_queue({}, costs.ArcCount() < kRadixFromArcs)
{
    // Routers count from 1, so slot 0 is spare and index 0 can mean no router.
    m_rows.resize(static_cast<std::size_t>(costs.Size()) + 1);
    if (costs.HasNegativeWeight()) {
        // The scan works on m_rows itself, so IsFinal() and Rows() see its progress; m_queue stays
        // empty in this mode.
        m_scan = std::make_unique<ShortestPathSearch>(costs, m_rows);
        m_scan->Init(source);
        return;
    }
    // As ShortestPathSearch::Init: every row unreached, except the source's neighbours.
    for (RoutingEntry& row : m_rows)
        row = RoutingEntry{};
    for (const LinkCosts::Arc& arc : costs.From(source)) {
        RoutingEntry& row = m_rows[static_cast<std::size_t>(arc.to)];
        row.cost = arc.weight;
        row.firstHop = arc.weight != INFINITE_COST ? arc.to : 0;
        if (row.cost < INFINITE_COST)
            m_queue.Push({row.cost, arc.to});
    }
    // Keeps Settle from relaxing a path back to the source.
    m_rows[static_cast<std::size_t>(source)].visited = true;
    m_done = m_queue.Size() == 0;
}

RoutingSearch::~RoutingSearch() = default;

void RoutingSearch::WholeTable(const LinkCosts& costs, int source, WorkTable& rows)
{
    const auto size = static_cast<std::size_t>(costs.Size()) + 1;
    const auto run = [&](auto& queue) {
        RunFromSource(
            size, source, queue, [&costs](int id) { return costs.From(id); },
            [](std::int32_t id) { return id; }, [](std::size_t i) { return i; },
            kStepsBetweenChecks, rows);
    };
    if (costs.ArcCount() < kPackedBelowArcs || costs.Size() < kPackedBelowRouters) {
        PackedCostHeap queue;
        run(queue);
    } else {
        Queue queue;
        run(queue);
    }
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
    CostEntry top;
    while (m_queue.Pop(top)) {
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(top.id)];
        // A router pushed at 9 and later at 5 has two entries: the 5 settles it, and the 9 is
        // dropped here when it comes up.
        if (row.visited || row.cost != top.cost)
            continue; // outdated: the row got cheaper since, or was settled
        Settle(top.id);
        // Nothing left to settle: done already, without another call.
        m_done = m_queue.Size() == 0;
        return true;
    }
    // Only outdated entries were left; they had kept m_done false after the last router was
    // settled.
    m_done = true;
    return false;
}

void RoutingSearch::Settle(int m)
{
    RoutingEntry& settledRow = m_rows[static_cast<std::size_t>(m)];
    // Set before the loop, so a link from m to itself is skipped.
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
        // Added in double so that a dearer path is not taken for a tie: 16777216 + 1 stays
        // 16777217, where float would round it back to 16777216.
        const double candidate =
            static_cast<double>(arc.weight) + static_cast<double>(settled.cost);
        const Offer offer = TakeOffer(row, candidate, settled.hops, settled.firstHop);
        if (offer != Offer::NotTaken) {
            // An offer taken without being cheaper leaves the stored cost alone, so the entry
            // already queued still matches the row.
            if (offer == Offer::Cheaper)
                m_queue.Push({row.cost, arc.to});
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
    // RunSplitRows works from m_queue, which the scan never fills, and is given neither m_pred nor
    // m_updated, so both cases go step by step.
    if (m_scan || KeepsTree()) {
        for (unsigned steps = 1; Step(); ++steps) {
            if (steps % kStepsBetweenChecks == 0)
                StopIfCancelled();
        }
        return;
    }
    if (!m_done)
        RunSplit();
    // Skipped when RunSplit throws, which leaves a cancelled search ready to resume.
    m_done = true;
}

void RoutingSearch::RunSplit()
{
    int last = 0;
    const auto record = [&] {
        // Nothing was settled in this run, so m_settled keeps the result of the step before it.
        if (last == 0)
            return;
        const RoutingEntry& row = m_rows[static_cast<std::size_t>(last)];
        m_settled = {last, row.cost, row.hops, row.firstHop};
    };
    try {
        RunSplitRows(
            m_rows, static_cast<std::size_t>(m_source), m_queue,
            [this](int id) { return m_costs.From(id); }, kStepsBetweenChecks, last);
    } catch (const WorkCancelled&) {
        record();
        throw;
    }
    record();
}
