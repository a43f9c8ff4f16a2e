// Route walks checked hop by hop against the full routing table of every router they pass:
// long chains, equal-cost grids, random networks full of ties and zero weights or of one
// weight only, and
// negative weights (where the walk falls back to each router's own search).
#include "NetworkBuilder.h"

#include "model/EqualWeightTracer.h"
#include "model/Link.h"
#include "model/LinkCosts.h"
#include "model/NextHopTracer.h"
#include "model/RouteWalk.h"
#include "model/RoutingSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The entry of `owner`'s full table for `destination` (indices), as a first hop: 0 none.
int TableHop(const LinkCosts& costs, int owner, int destination)
{
    if (owner == destination)
        return 0;
    RoutingSearch search(costs, owner);
    // The rows of settled routers are those of the finished search.
    search.RunUntilSettled(destination);
    const RoutingEntry& row = search.Rows()[static_cast<std::size_t>(destination)];
    return row.cost == INFINITE_COST ? 0 : row.firstHop;
}

// Walks from `from` to `to` with fresh caches and checks each next hop against the full
// table of the router it leaves; a chain that breaks off must break off in the tables too.
void CheckWalk(Network& net, Router* from, Router* to)
{
    net.InvalidateRouting();
    const RouteWalk walk = WalkRoute(net, from, to);
    ASSERT_NE(net.m_costs, nullptr);
    const LinkCosts& costs = *net.m_costs;
    const RouterIndexTable& routers = *net.m_indexTable;
    for (std::size_t i = 0; i < walk.routers.size(); ++i) {
        Router* h = walk.routers[i];
        if (h == to)
            break;
        const int hop = TableHop(costs, h->m_index, to->m_index);
        if (i + 1 == walk.routers.size()) {
            // Unless it went round in circles as long as the network has routers.
            if (static_cast<int>(i) < net.GetCount())
                ASSERT_EQ(hop, 0) << "the walk stopped at " << h->m_name;
            break;
        }
        ASSERT_NE(hop, 0) << "no route from " << h->m_name;
        ASSERT_EQ(walk.routers[i + 1], routers[static_cast<std::size_t>(hop)])
            << "hop " << i << " from " << h->m_name << " to " << to->m_name;
    }
    EXPECT_EQ(walk.reached, walk.routers.back() == to);
}

// Long chains: every hop decided without a search per router.
struct ChainCase {
    const char* what;
    Weight weight;
    int routers;
    bool spurs; // dead ends hanging off every tenth router, some of zero weight
};

class LongChains : public testing::TestWithParam<ChainCase> {};

TEST_P(LongChains, EveryHopAsTheTablesHaveIt)
{
    const ChainCase& c = GetParam();
    std::mt19937 random(21);
    Network net;
    const int n = c.routers;
    const std::vector<Router*> at = AddShuffled(net, n + n / 10, random, 100, 40);
    for (int i = 0; i + 1 < n; ++i)
        net.m_links.AddLink(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(i) + 1],
                            c.weight.speed, c.weight.distance);
    if (c.spurs) {
        for (int i = 0; i < n / 10; ++i)
            net.m_links.AddLink(at[static_cast<std::size_t>(10 * i)],
                                at[static_cast<std::size_t>(n + i)], 1, i % 3 == 0 ? 0 : 7);
    }
    CheckWalk(net, at.front(), at[n - 1]);
    for (const Router* r : at)
        ASSERT_EQ(r->GetRoutingTable(), nullptr) << "a walk stores no table: memory stays linear";
    if (c.spurs)
        CheckWalk(net, at.back(), at[n - 40]);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongChains,
                         testing::Values(ChainCase{"sevenths with spurs", {3, 7}, 5001, true},
                                         ChainCase{"whole", {60, 1}, 1201, false}));

// Grids where every shortest path of the same length costs the same: the order in which
// the routers were added decides, through the settle order, which of them the route takes.
struct GridCase {
    const char* what;
    Weight weight;
    int columns;
    int rows;
};

class EqualCostGrids : public testing::TestWithParam<GridCase> {};

TEST_P(EqualCostGrids, EveryHopAsTheTablesHaveIt)
{
    const GridCase& c = GetParam();
    std::mt19937 random(22);
    Network net;
    const int n = c.columns * c.rows;
    const std::vector<Router*> at = AddShuffled(net, n, random, c.columns, 40);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i) {
        if (i % c.columns + 1 < c.columns)
            pairs.emplace_back(i, i + 1);
        if (i + c.columns < n)
            pairs.emplace_back(i, i + c.columns);
    }
    std::shuffle(pairs.begin(), pairs.end(), random);
    for (const auto& [a, b] : pairs)
        net.m_links.AddLink(at[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(b)],
                            c.weight.speed, c.weight.distance);
    CheckWalk(net, at.front(), at.back());
    CheckWalk(net, at.back(), at.front());
    CheckWalk(net, at[static_cast<std::size_t>(c.columns - 1)],
              at[static_cast<std::size_t>(n - c.columns)]);
    for (int q = 0; q < 6; ++q)
        CheckWalk(net, at[random() % static_cast<unsigned>(n)],
                  at[random() % static_cast<unsigned>(n)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualCostGrids,
                         testing::Values(GridCase{"whole", {60, 1}, 60, 40},
                                         GridCase{"tenths", {1, 10}, 40, 25},
                                         GridCase{"thirds, long", {1, 3}, 150, 6},
                                         GridCase{"huge", {2147483647, 1}, 20, 20}));

// Random networks of few distinct weights (zero among them) and of inexact sums: every
// entry the tracer gives is the table's, and with costs well below INFINITE_COST it always
// gives one.
TEST(NextHopTracer, EveryAnswerIsTheTables)
{
    constexpr Weight kWeights[] = {{0, 1}, {1, 1}, {2, 1}, {1, 10}, {2, 10}, {3, 10},
                                   {1, 3}, {2, 3}, {7, 7}, {5, 35}, {6, 3},  {0, 7}};
    std::mt19937 random(23);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        const int n = 2 + static_cast<int>(random() % 40);
        const std::vector<Router*> at = AddShuffled(net, n, random, 8, 40);
        const int few = 1 + static_cast<int>(random() % 3);
        const int links = n + static_cast<int>(random() % static_cast<unsigned>(2 * n));
        AddRandomLinks(net, at, random, links, [&] {
            return kWeights[random() % (round % 2 == 0 ? few : std::size(kWeights))];
        });
        net.InvalidateRouting();
        net.StartSearch(at.front()); // numbers the routers
        const LinkCosts& costs = *net.m_costs;
        for (int d = 1; d <= n; ++d) {
            NextHopTracer tracer(costs, d);
            for (int s = 1; s <= n; ++s) {
                const std::optional<int> hop = tracer.FirstHop(s);
                ASSERT_TRUE(hop.has_value()) << "from " << s << " to " << d;
                ASSERT_EQ(*hop, TableHop(costs, s, d)) << "from " << s << " to " << d;
            }
        }
    }
}

// Ladders and grids of inexact equal weights leave several candidates at every hop: the
// search held to the band decides, and settles far fewer routers than a search per hop.
TEST(NextHopTracer, BandSearchesOnEqualCosts)
{
    std::mt19937 random(24);
    Network net;
    const int columns = 300;
    const std::vector<Router*> at = AddShuffled(net, 2 * columns, random, columns, 40);
    for (int i = 0; i + 1 < columns; ++i) {
        net.m_links.AddLink(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(i) + 1],
                            10, 1);
        net.m_links.AddLink(at[static_cast<std::size_t>(columns + i)],
                            at[static_cast<std::size_t>(columns + i) + 1], 10, 1);
    }
    for (int i = 0; i < columns; i += 1 + static_cast<int>(random() % 3))
        net.m_links.AddLink(at[static_cast<std::size_t>(i)],
                            at[static_cast<std::size_t>(columns + i)], 10, 1);
    // One link of another weight, off the ladder: with all weights equal, the trace for
    // equal weights would answer instead.
    net.m_links.AddLink(net.AddRouter("X1", 0, 400), net.AddRouter("X2", 40, 400), 3, 1);
    CheckWalk(net, at.front(), at.back());
    CheckWalk(net, at[columns], at[columns - 1]);

    net.InvalidateRouting();
    net.StartSearch(at.front());
    const LinkCosts& costs = *net.m_costs;
    const int d = at.back()->m_index;
    NextHopTracer tracer(costs, d);
    for (int h = at.front()->m_index; h != d;) {
        const std::optional<int> hop = tracer.FirstHop(h);
        ASSERT_TRUE(hop.has_value());
        ASSERT_EQ(*hop, TableHop(costs, h, d));
        h = *hop;
    }
    EXPECT_GT(tracer.BandSettled(), 0);
    EXPECT_LT(tracer.BandSettled(), 2 * columns * columns / 2);
}

// Networks whose links all weigh the same, with sums that round up at some levels and down
// at others: the trace for equal weights answers every source, walked along routes or
// asked in any order, as the tables have it; routers and links taken down included.
TEST(EqualWeightTracer, EveryAnswerIsTheTables)
{
    constexpr Weight kWeights[] = {{6, 10}, {1, 10}, {1, 3}, {7, 10}, {1, 7}, {1000, 3}, {5, 1}};
    std::mt19937 random(26);
    for (int round = 0; round < 140; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        const int n = 2 + static_cast<int>(random() % 60);
        const std::vector<Router*> at = AddShuffled(net, n, random, 8, 40);
        const Weight w = kWeights[static_cast<std::size_t>(round) % std::size(kWeights)];
        const int links = n + static_cast<int>(random() % static_cast<unsigned>(2 * n));
        AddRandomLinks(net, at, random, links, [w] { return w; }, 12);
        if (round % 3 == 0)
            net.SetDown(*at[random() % static_cast<unsigned>(n)], true);
        net.InvalidateRouting();
        net.StartSearch(at.front()); // numbers the routers
        const LinkCosts& costs = *net.m_costs;
        const float weight = LinkWeight(w.distance, w.speed);
        // Every router's whole table, by index.
        std::vector<std::vector<int>> table(static_cast<std::size_t>(n) + 1);
        for (int s = 1; s <= n; ++s) {
            RoutingSearch search(costs, s);
            search.Run();
            for (int d = 1; d <= n; ++d) {
                const RoutingEntry& row = search.Rows()[static_cast<std::size_t>(d)];
                table[static_cast<std::size_t>(s)].push_back(
                    s == d || row.cost == INFINITE_COST ? 0 : row.firstHop);
            }
        }
        const auto tableHop = [&table](int s, int d) {
            return table[static_cast<std::size_t>(s)][static_cast<std::size_t>(d) - 1];
        };
        for (int d = 1; d <= n; ++d) {
            EqualWeightTracer tracer(costs, d, weight);
            // Along the route from every source, then every source in index order.
            for (int s = 1; s <= n; ++s) {
                for (int h = s, hops = 0; h != 0 && h != d && hops <= n; ++hops) {
                    const std::optional<int> hop = tracer.FirstHop(h);
                    ASSERT_TRUE(hop.has_value()) << "from " << h << " to " << d;
                    ASSERT_EQ(*hop, tableHop(h, d)) << "from " << h << " to " << d;
                    h = *hop;
                }
            }
            for (int s = n; s >= 1; --s)
                ASSERT_EQ(tracer.FirstHop(s), tableHop(s, d)) << s << " to " << d;
        }
    }
}

// On a grid of equal inexact weights every shortest path ties in its links: a walk from
// corner to corner takes in each router between its ends once, not once per hop.
TEST(EqualWeightTracer, AWalkTakesInTheRoutersBetweenOnce)
{
    std::mt19937 random(27);
    Network net;
    constexpr int kColumns = 70;
    constexpr int kRows = 50;
    const std::vector<Router*> at = AddShuffled(net, kColumns * kRows, random, kColumns, 40);
    for (int i = 0; i < kColumns * kRows; ++i) {
        if (i % kColumns + 1 < kColumns)
            net.m_links.AddLink(at[static_cast<std::size_t>(i)],
                                at[static_cast<std::size_t>(i) + 1], 100, 60);
        if (i + kColumns < kColumns * kRows)
            net.m_links.AddLink(at[static_cast<std::size_t>(i)],
                                at[static_cast<std::size_t>(i + kColumns)], 100, 60);
    }
    net.InvalidateRouting();
    net.StartSearch(at.front());
    const LinkCosts& costs = *net.m_costs;
    const int d = at.back()->m_index;
    EqualWeightTracer tracer(costs, d, LinkWeight(60, 100));
    int hops = 0;
    for (int h = at.front()->m_index; h != d; ++hops) {
        const std::optional<int> hop = tracer.FirstHop(h);
        ASSERT_TRUE(hop.has_value());
        ASSERT_EQ(*hop, TableHop(costs, h, d)) << "hop " << hops;
        h = *hop;
    }
    EXPECT_EQ(hops, kColumns + kRows - 2);
    EXPECT_EQ(tracer.RoutersTakenIn(), kColumns * kRows);
}

// With a negative weight the tracer keeps silent and each router's own search decides.
TEST(NextHopTracer, NegativeWeightsFallBackToEachRoutersSearch)
{
    std::mt19937 random(25);
    for (int round = 0; round < 30; ++round) {
        Network net;
        const int n = 3 + static_cast<int>(random() % 25);
        const std::vector<Router*> at = AddShuffled(net, n, random, 8, 40);
        for (int i = 0; i + 1 < n; ++i)
            net.m_links.AddLink(at[static_cast<std::size_t>(i)],
                                at[static_cast<std::size_t>(i) + 1],
                                1 + static_cast<int>(random() % 5),
                                static_cast<int>(random() % 7) - (random() % 4 == 0 ? 9 : 0));
        for (int i = 0; i < n / 2; ++i) {
            Router* a = at[random() % static_cast<unsigned>(n)];
            Router* b = at[random() % static_cast<unsigned>(n)];
            if (a != b && net.m_links.FindLink(a, b) == nullptr)
                net.m_links.AddLink(a, b, 1, static_cast<int>(random() % 9) - 2);
        }
        CheckWalk(net, at.front(), at.back());
        CheckWalk(net, at.back(), at[static_cast<std::size_t>(n / 2)]);
        if (net.m_costs->HasNegativeWeight())
            EXPECT_EQ(NextHopTracer(*net.m_costs, 1).FirstHop(2), std::nullopt);
    }
}

} // namespace
