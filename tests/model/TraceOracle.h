#pragma once

#include "model/Network.h"

#include <random>
#include <string>
#include <vector>

// The routing computation written out plainly over a dense cost matrix, step for step as the
// routing rules say, to check faster or instrumented versions against: index routers by list
// position, start from the direct links, select the cheapest unvisited row (lowest index
// among equals), relax in double precision, prefer no more links among equal costs.
struct OracleRow {
    std::string name;
    float cost;
    int links;            // 0 when unreachable
    std::string firstHop; // empty when unreachable
};

struct OracleTrace {
    std::vector<OracleRow> byPosition; // list order
    std::vector<OracleRow> settled;    // selection order
};

inline OracleTrace DenseOracleTrace(const Network& net, const Router* source)
{
    std::vector<const Router*> routers{nullptr};
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        routers.push_back(r);
    const std::size_t n = routers.size() - 1;
    const auto index = [&](const Router* r) {
        for (std::size_t i = 1; i <= n; ++i)
            if (routers[i] == r)
                return i;
        return std::size_t{0};
    };
    const float inf = 4294967296.0f;
    std::vector<std::vector<float>> matrix(n + 1, std::vector<float>(n + 1, inf));
    for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        matrix[index(l->m_routerA)][index(l->m_routerB)] = l->GetWeight();
        matrix[index(l->m_routerB)][index(l->m_routerA)] = l->GetWeight();
    }
    const std::size_t s = index(source);
    std::vector<float> cost(n + 1, inf);
    std::vector<int> hops(n + 1, 0);
    std::vector<std::size_t> first(n + 1, 0);
    std::vector<bool> visited(n + 1, false);
    for (std::size_t j = 1; j <= n; ++j) {
        cost[j] = matrix[s][j];
        first[j] = cost[j] != inf ? j : 0;
    }
    visited[s] = true;
    std::vector<std::size_t> order;
    for (;;) {
        std::size_t m = 0;
        for (std::size_t k = 1; k <= n; ++k)
            if (!visited[k] && cost[k] < cost[m])
                m = k;
        if (cost[m] == inf)
            break;
        visited[m] = true;
        order.push_back(m);
        for (std::size_t k = 1; k <= n; ++k) {
            if (visited[k])
                continue;
            const double candidate = double(matrix[m][k]) + double(cost[m]);
            if (candidate < double(cost[k]) ||
                (candidate == double(cost[k]) && hops[m] < hops[k])) {
                cost[k] = static_cast<float>(candidate);
                first[k] = first[m];
                hops[k] = hops[m] + 1;
            }
        }
    }
    const auto row = [&](std::size_t d) {
        if (cost[d] == inf)
            return OracleRow{routers[d]->m_name, inf, 0, ""};
        return OracleRow{routers[d]->m_name, cost[d], hops[d] + 1, routers[first[d]]->m_name};
    };
    OracleTrace trace;
    for (std::size_t d = 1; d <= n; ++d)
        trace.byPosition.push_back(row(d));
    for (const std::size_t d : order)
        trace.settled.push_back(row(d));
    return trace;
}

// A network full of ties: 2 to `most` routers R0, R1, ... with links of weight 0, 1/2, 1 or
// 2, so that many paths cost the same, with the same number of links or not.
inline void BuildTieNetwork(Network& net, std::mt19937& random, int most)
{
    const int n = 2 + static_cast<int>(random() % static_cast<unsigned>(most - 1));
    std::vector<Router*> routers;
    for (int i = 0; i < n; ++i)
        routers.push_back(net.AddRouter("R" + std::to_string(i), 100 * i, 0));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (random() % 5 < 2)
                net.m_links.AddLink(routers[i], routers[j], 1 + static_cast<int>(random() % 2),
                                    static_cast<int>(random() % 3));
}
