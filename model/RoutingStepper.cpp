/*
 * Plays a routing search forwards and back, keeping the routers settled so far and the changes of
 * the last step. Restart obtains the search and notes the routing generation it belongs to; Valid
 * compares that generation with the network's current one. Next advances the search and translates
 * its indices into routers and links, while going back means a restart and a replay. Queries about
 * a router go through IndexOf, whose 0 stands for a null or foreign router and for a stepper that
 * is no longer valid.
 */
#include "RoutingStepper.h"

#include "Network.h"
#include "RoutingSearch.h"

RoutingStepper::RoutingStepper(Network& network, Router* source)
    : m_network(network), m_source(source), m_generation(0)
{
    Restart();
}

// Defined here because the header only declares RoutingSearch, and unique_ptr needs the complete
// type to delete it.
RoutingStepper::~RoutingStepper() = default;

void RoutingStepper::Restart()
{
    m_settled.clear();
    m_relaxed.clear();
    m_search = m_network.StartSearch(m_source);
    // Starting the search builds the caches it reads; this generation is theirs.
    m_generation = m_network.RoutingGeneration();
    // Without a search Valid() stays false, so the stepper reports itself done with no steps.
    if (!m_search)
        return;
    m_search->KeepTree();
    const int n = m_network.GetCount();
    // Starts from the costs of the direct links, so the first step already has something to
    // compare with.
    m_known.assign(static_cast<std::size_t>(n) + 1, INFINITE_COST);
    for (int v = 1; v <= n; ++v)
        m_known[static_cast<std::size_t>(v)] = m_search->CurrentDist(v);
}

bool RoutingStepper::Valid() const
{
    return m_search != nullptr && m_network.RoutingGeneration() == m_generation &&
           m_network.m_indexTable != nullptr;
}

bool RoutingStepper::Done() const
{
    // An invalid stepper counts as done, so a loop that waits for Done() ends.
    return !Valid() || m_search->Done();
}

Router* RoutingStepper::RouterOf(int index) const
{
    // Does no checking: the caller must have a valid stepper and an index from 1 to n.
    return (*m_network.m_indexTable)[static_cast<std::size_t>(index)];
}

int RoutingStepper::IndexOf(const Router* router) const
{
    if (router == nullptr || !Valid() || router->m_network != &m_network)
        return 0;
    const int index = router->m_index;
    // The index stored in the router is believed only if the table holds this same router there;
    // the range test must come first to keep the lookup in bounds.
    if (index < 1 || index > m_network.GetCount() || RouterOf(index) != router)
        return 0;
    return index;
}

bool RoutingStepper::Next()
{
    if (!Valid() || !m_search->Step())
        return false;
    const SettledRouter& settled = m_search->Settled();
    m_settled.push_back(SettledRouteCost(*m_network.m_indexTable, settled));
    // Cleared only after a successful step, so a call at the end leaves the last step's changes
    // readable.
    m_relaxed.clear();
    for (const int v : m_search->LastUpdated()) {
        if (!m_search->Reached(v))
            continue; // a path of INFINITE_COST, which reaches nothing
        const auto at = static_cast<std::size_t>(v);
        const float cost = m_search->CurrentDist(v);
        Router* router = RouterOf(v);
        // Compared before m_known is overwritten: 7 falling to 5 sets costFell, while 7 staying 7
        // over fewer links does not. Step has already updated the predecessor, so PathLink gives
        // the new link.
        m_relaxed.push_back({router, PathLink(router), cost < m_known[at]});
        m_known[at] = cost;
    }
    return true;
}

bool RoutingStepper::Previous()
{
    if (!Valid() || m_settled.empty())
        return false;
    GoTo(StepCount() - 1);
    return true;
}

void RoutingStepper::GoTo(int steps)
{
    if (!Valid())
        return;
    // From step 8, GoTo(5) restarts and takes five steps; from step 3 it takes just two more.
    if (steps < StepCount())
        Restart();
    while (StepCount() < steps && Next()) {
    }
}

void RoutingStepper::RunToEnd()
{
    while (Next()) {
    }
}

const std::vector<RouteCost>& RoutingStepper::Settled() const
{
    // Gives the returned reference something lasting to point to when the stepper is invalid.
    static const std::vector<RouteCost> s_none;
    return Valid() ? m_settled : s_none;
}

const std::vector<RoutingStepper::Relaxed>& RoutingStepper::LastRelaxed() const
{
    static const std::vector<Relaxed> s_none;
    return Valid() ? m_relaxed : s_none;
}

std::vector<std::string> RoutingStepper::TraceLines() const
{
    std::vector<std::string> lines;
    int step = 0;
    for (const RouteCost& row : Settled())
        lines.push_back(TraceLine(++step, row));
    return lines;
}

RoutingStepper::State RoutingStepper::StateOf(const Router* router) const
{
    // Comes first, so even the source is drawn as unreached once the stepper is invalid.
    if (IndexOf(router) == 0)
        return State::Unreached;
    // Must precede the settled and frontier tests, which both exclude the source.
    if (router == m_source)
        return State::Source;
    if (IsSettled(router))
        return State::Settled;
    return IsFrontier(router) ? State::Frontier : State::Unreached;
}

bool RoutingStepper::IsSettled(const Router* router) const
{
    const int v = IndexOf(router);
    return v != 0 && router != m_source && m_search->Processed(v);
}

bool RoutingStepper::IsFrontier(const Router* router) const
{
    const int v = IndexOf(router);
    return v != 0 && router != m_source && m_search->Reached(v) && !m_search->Processed(v);
}

std::vector<Router*> RoutingStepper::Frontier() const
{
    std::vector<Router*> frontier;
    if (!Valid())
        return frontier;
    for (int v = 1; v <= m_network.GetCount(); ++v) {
        if (RouterOf(v) != m_source && m_search->Reached(v) && !m_search->Processed(v))
            frontier.push_back(RouterOf(v));
    }
    return frontier;
}

float RoutingStepper::TentativeCost(const Router* router) const
{
    const int v = IndexOf(router);
    return v != 0 ? m_search->CurrentDist(v) : INFINITE_COST;
}

int RoutingStepper::TentativeLinks(const Router* router) const
{
    const int v = IndexOf(router);
    return v != 0 ? m_search->CurrentLinks(v) : 0;
}

const Link* RoutingStepper::PathLink(const Router* router) const
{
    const int v = IndexOf(router);
    if (v == 0 || router == m_source || !m_search->Reached(v))
        return nullptr;
    // For a frontier router this can still change with later steps; once it is settled it is
    // fixed.
    const int from = m_search->PredNode(v);
    if (from == 0)
        return nullptr;
    return m_network.m_links.FindLink(RouterOf(from), RouterOf(v));
}

Router* RoutingStepper::LastSettled() const
{
    return m_settled.empty() || !Valid() ? nullptr : m_settled.back().destination;
}

const Link* RoutingStepper::LastSettledLink() const
{
    // Before the first step this passes null, which PathLink answers with null.
    return PathLink(LastSettled());
}

std::vector<const Link*> RoutingStepper::Tree() const
{
    std::vector<const Link*> tree;
    // Done() is also true for an invalid stepper, but Settled() is then empty and so is the tree.
    if (!Done())
        return tree;
    for (const RouteCost& row : Settled()) {
        if (const Link* link = PathLink(row.destination))
            tree.push_back(link);
    }
    return tree;
}
