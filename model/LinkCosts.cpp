#include "LinkCosts.h"

#include "Link.h"
#include "Router.h"
#include "Routing.h"

#include <algorithm>

LinkCosts::LinkCosts(int n) : m_n(n), m_start(static_cast<std::size_t>(n) + 2, 0) {}

template <class Uses>
void LinkCosts::Fill(const Link* first, std::size_t links, Uses uses, std::vector<Ends>& ends)
{
    // One walk over the list, which reaches into routers scattered over memory: the ends and
    // weights go into a flat array while each router's links are counted. The counts become
    // starts, and the arcs are filled in list order from the flat array.
    ends.clear();
    ends.reserve(links);
    for (const Link* l = first; l != nullptr; l = l->Next()) {
        if (!uses(*l))
            continue;
        const Ends e{l->m_routerA->m_index, l->m_routerB->m_index, l->GetWeight()};
        ends.push_back(e);
        ++m_start[static_cast<std::size_t>(e.a) + 1];
        ++m_start[static_cast<std::size_t>(e.b) + 1];
        m_negative = m_negative || e.weight < 0.0f;
    }
    for (std::size_t i = 1; i < m_start.size(); ++i)
        m_start[i] += m_start[i - 1];
    m_arcs.resize(static_cast<std::size_t>(m_start.back()));
    // m_start[i] runs through router i's arcs and ends as the start of router i + 1's.
    for (const Ends& e : ends) {
        m_arcs[static_cast<std::size_t>(m_start[static_cast<std::size_t>(e.a)]++)] = {e.b,
                                                                                      e.weight};
        m_arcs[static_cast<std::size_t>(m_start[static_cast<std::size_t>(e.b)]++)] = {e.a,
                                                                                      e.weight};
    }
    for (std::size_t i = m_start.size() - 1; i > 0; --i)
        m_start[i] = m_start[i - 1];
    m_start[0] = 0;
}

LinkCosts::LinkCosts(int n, const Link* first) : LinkCosts(n)
{
    std::vector<Ends> ends;
    Fill(
        first, 0, [](const Link& l) { return l.Carries(); }, ends);
}

LinkCosts::LinkCosts(int n, const Link* first, std::size_t links, bool anyDown, Storage& storage)
    : m_n(n), m_start(std::move(storage.start)), m_arcs(std::move(storage.arcs))
{
    m_start.assign(static_cast<std::size_t>(n) + 2, 0);
    if (anyDown)
        Fill(
            first, links, [](const Link& l) { return l.Carries(); }, storage.ends);
    else
        Fill(
            first, links, [](const Link&) { return true; }, storage.ends);
}

LinkCosts::LinkCosts(int n, const Link* first, const std::function<bool(const Link&)>& uses)
    : LinkCosts(n)
{
    std::vector<Ends> ends;
    Fill(first, 0, uses, ends);
}

void LinkCosts::ReleaseInto(Storage& storage)
{
    storage.start = std::move(m_start);
    storage.arcs = std::move(m_arcs);
    m_start.clear();
    m_arcs.clear();
    m_n = 0;
}

float LinkCosts::At(int i, int j) const
{
    for (const Arc& arc : From(i)) {
        if (arc.to == j)
            return arc.weight;
    }
    return INFINITE_COST;
}

int LinkCosts::MostLinksWithin(double total) const
{
    if (m_lightestSums.empty() && !m_arcs.empty()) {
        // Every link appears twice among the arcs, once from each end.
        std::vector<float> weights;
        weights.reserve(m_arcs.size() / 2);
        for (int i = 1; i <= m_n; ++i)
            for (const Arc& arc : From(i))
                if (i < arc.to)
                    weights.push_back(arc.weight);
        std::sort(weights.begin(), weights.end());
        m_lightestSums.reserve(weights.size());
        double sum = 0.0;
        for (const float w : weights) {
            sum += w;
            m_lightestSums.push_back(sum);
        }
    }
    // The sums are rounded; counting a little beyond `total` keeps the answer an upper bound.
    return static_cast<int>(
        std::upper_bound(m_lightestSums.begin(), m_lightestSums.end(), total * (1.0 + 0x1p-30)) -
        m_lightestSums.begin());
}
