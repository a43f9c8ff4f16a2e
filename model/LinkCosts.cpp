#include "LinkCosts.h"

#include "Link.h"
#include "Router.h"
#include "Routing.h"

#include <algorithm>

LinkCosts::LinkCosts(int n) : m_n(n), m_start(static_cast<std::size_t>(n) + 2, 0) {}

LinkCosts::LinkCosts(int n, const Link* first)
    : LinkCosts(n, first, [](const Link& l) { return l.Carries(); })
{
}

LinkCosts::LinkCosts(int n, const Link* first, const std::function<bool(const Link&)>& uses)
    : LinkCosts(n)
{
    // Count each router's links, turn the counts into starts, then fill in list order.
    std::vector<const Link*> used;
    for (const Link* l = first; l != nullptr; l = l->Next()) {
        if (!uses(*l))
            continue;
        used.push_back(l);
        ++m_start[static_cast<std::size_t>(l->m_routerA->m_index) + 1];
        ++m_start[static_cast<std::size_t>(l->m_routerB->m_index) + 1];
    }
    for (std::size_t i = 1; i < m_start.size(); ++i)
        m_start[i] += m_start[i - 1];
    m_arcs.resize(static_cast<std::size_t>(m_start.back()));
    std::vector<std::int32_t> next(m_start.begin(), m_start.end() - 1);
    for (const Link* l : used) {
        const int a = l->m_routerA->m_index;
        const int b = l->m_routerB->m_index;
        const float w = l->GetWeight();
        m_arcs[static_cast<std::size_t>(next[static_cast<std::size_t>(a)]++)] = {b, w};
        m_arcs[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] = {a, w};
        if (w < 0.0f)
            m_negative = true;
    }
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
