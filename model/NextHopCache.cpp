/*
 * Finds the first hop from a source to a destination, 0 for no route, by the least work: a
 * remembered answer, a kept search from the source that has already settled the destination, a
 * trace from the destination, and only then a search from the source. Such searches stay half run,
 * so a later question resumes them. One that runs out is handed to the caller through `done`,
 * otherwise left untouched.
 */
#include "NextHopCache.h"

#include "LinkCosts.h"
#include "NextHopTracer.h"
#include "RoutingSearch.h"

#include <algorithm>

// A search is reckoned at Size() + 1 rows; at least four are kept, however small the budget.
NextHopCache::NextHopCache(const LinkCosts& costs, std::size_t budget)
    : m_costs(costs),
      m_mostSearches(std::max<std::size_t>(
          4, budget / (sizeof(RoutingEntry) * (static_cast<std::size_t>(costs.Size()) + 1))))
{
}

NextHopCache::~NextHopCache() = default;

int NextHopCache::FirstHop(int source, int destination, std::unique_ptr<RoutingSearch>& done)
{
    // Source in the high half, destination in the low: 3 to 5 gives 0x300000005.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(source) << 32) | static_cast<std::uint32_t>(destination);
    if (const auto known = m_answers.find(key); known != m_answers.end())
        return known->second;

    const auto firstHopIn = [destination](const RoutingSearch& search) {
        const RoutingEntry& row = search.Rows()[static_cast<std::size_t>(destination)];
        return row.cost == INFINITE_COST ? 0 : row.firstHop;
    };
    int hop = 0;
    const auto kept = m_searches.find(source);
    if (kept != m_searches.end() && kept->second->IsFinal(destination)) {
        hop = firstHopIn(*kept->second);
    } else {
        // A tracer serves one destination: questions grouped by destination share it, alternating
        // ones rebuild it each time.
        if (!m_tracer || m_tracer->Destination() != destination)
            m_tracer = std::make_unique<NextHopTracer>(m_costs, destination);
        if (const std::optional<int> traced = m_tracer->FirstHop(source)) {
            hop = *traced;
        } else {
            RoutingSearch& search = SearchFrom(source);
            search.RunUntilSettled(destination);
            hop = firstHopIn(search);
            if (search.Done())
                done = TakeSearch(source);
        }
    }
    // Only a cache: it starts over rather than outgrow a few times the network.
    if (m_answers.size() >= 4 * static_cast<std::size_t>(m_costs.Size()) + 1024)
        m_answers.clear();
    m_answers.emplace(key, hop);
    return hop;
}

RoutingSearch& NextHopCache::SearchFrom(int source)
{
    if (const auto kept = m_searches.find(source); kept != m_searches.end())
        return *kept->second;
    // Make room first: the oldest searches go (a source listed again later, or already
    // taken, is merely looked up in vain).
    while (m_searches.size() >= m_mostSearches && !m_started.empty()) {
        m_searches.erase(m_started.front());
        m_started.pop_front();
    }
    m_started.push_back(source);
    return *(m_searches[source] = std::make_unique<RoutingSearch>(m_costs, source));
}

std::unique_ptr<RoutingSearch> NextHopCache::TakeSearch(int source)
{
    const auto kept = m_searches.find(source);
    if (kept == m_searches.end())
        return nullptr;
    // Moved out first, since erasing the entry would destroy the search.
    std::unique_ptr<RoutingSearch> search = std::move(kept->second);
    m_searches.erase(kept);
    return search;
}
