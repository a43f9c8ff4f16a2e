// Whole tables over the link lists numbered by position: row for row and bit for bit the
// rows of the search over the lists as the routers are numbered.
#include "NetworkBuilder.h"

#include "model/CompactCosts.h"
#include "model/Link.h"
#include "model/LinkCosts.h"
#include "model/RoutingSearch.h"
#include "model/WorkControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

void ExpectSameRows(const WorkTable& got, const WorkTable& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_EQ(got[i].visited, want[i].visited);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i].cost),
                  std::bit_cast<std::uint32_t>(want[i].cost));
        ASSERT_EQ(got[i].hops, want[i].hops);
        ASSERT_EQ(got[i].firstHop, want[i].firstHop);
    }
}

WorkTable SearchRows(const LinkCosts& costs, int source)
{
    RoutingSearch search(costs, source);
    search.Run();
    return search.TakeRows();
}

// The numbered lists of the network as its routing caches number the routers.
CompactCosts NumberedLists(Network& net, Router* any, CompactCosts::Storage& storage)
{
    net.StartSearch(any); // numbers the routers
    return CompactCosts(*net.m_indexTable, net.m_links, net.DownCount() != 0, storage);
}

// Random networks in several pieces, of few weights: zero, whole, inexact sums, weights so
// large that sums reach INFINITE_COST; links and routers taken down.
TEST(CompactCosts, EveryRowAsTheSearchLeavesIt)
{
    constexpr Weight kWeights[] = {{0, 1},  {1, 1}, {1, 10},         {1, 3},
                                   {6, 10}, {7, 7}, {2147483647, 1}, {5, 35}};
    std::mt19937 random(31);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        const int n = 1 + static_cast<int>(random() % 80);
        const std::vector<Router*> at = AddShuffled(net, n, random, 9, 40);
        const int few = 1 + static_cast<int>(random() % std::size(kWeights));
        const int links = n / 2 + static_cast<int>(random() % static_cast<unsigned>(3 * n));
        AddRandomLinks(
            net, at, random, links,
            [&] { return kWeights[random() % static_cast<unsigned>(few)]; }, 15);
        if (round % 4 == 0)
            net.SetDown(*at[random() % static_cast<unsigned>(n)], true);
        net.InvalidateRouting();
        CompactCosts::Storage storage;
        CompactCosts compact = NumberedLists(net, at.front(), storage);
        const LinkCosts& costs = *net.m_costs;
        ASSERT_FALSE(compact.HasNegativeWeight());
        for (int s = 1; s <= n; ++s) {
            SCOPED_TRACE("from " + std::to_string(s));
            WorkTable rows;
            compact.Run(s, rows);
            ExpectSameRows(rows, SearchRows(costs, s));
        }
    }
}

// A negative weight is seen (the search must not run then), unless its link is left out.
TEST(CompactCosts, SeesANegativeWeightOfALinkThatRoutes)
{
    std::mt19937 random(3);
    Network net;
    const std::vector<Router*> at = AddShuffled(net, 3, random, 3, 40);
    net.m_links.AddLink(at[0], at[1], 10, 5);
    net.m_links.AddLink(at[1], at[2], 10, -5);
    CompactCosts::Storage storage;
    EXPECT_TRUE(NumberedLists(net, at[0], storage).HasNegativeWeight());
    net.SetDown(*at[2], true);
    EXPECT_FALSE(NumberedLists(net, at[0], storage).HasNegativeWeight());
}

// A large network's whole tables take the numbered lists; every entry stays the one the
// search over the lists gives.
TEST(CompactCosts, LargeNetworksTakeThemForWholeTables)
{
    std::mt19937 random(32);
    Network net;
    constexpr int kColumns = 250;
    constexpr int kRouters = kColumns * 200;
    const std::vector<Router*> at = AddShuffled(net, kRouters, random, kColumns, 40);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kRouters; ++i) {
        if (i % kColumns + 1 < kColumns)
            pairs.emplace_back(i, i + 1);
        if (i + kColumns < kRouters)
            pairs.emplace_back(i, i + kColumns);
    }
    std::shuffle(pairs.begin(), pairs.end(), random);
    for (const auto& [a, b] : pairs)
        net.m_links.AddLink(at[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(b)],
                            10 + static_cast<int>(random() % 2), 6);
    const auto expectTables = [&](std::vector<Router*> owners) {
        for (Router* owner : owners) {
            net.ComputeRoutingTable(owner);
            ASSERT_NE(net.StartSearch(owner), nullptr); // the lists to compare with
            const WorkTable want = SearchRows(*net.m_costs, owner->m_index);
            ExpectSameRows(*net.m_work, want);
            const RoutingTable& table = *owner->GetRoutingTable();
            for (int d = 1; d <= kRouters; ++d) {
                const RoutingEntry& row = want[static_cast<std::size_t>(d)];
                Router* entry = nullptr;
                if (row.cost != INFINITE_COST && d != owner->m_index)
                    entry = row.firstHop == d
                                ? owner
                                : (*net.m_indexTable)[static_cast<std::size_t>(row.firstHop)];
                ASSERT_EQ(table[static_cast<std::size_t>(d)], entry) << "destination " << d;
            }
        }
    };
    net.ComputeRoutingTable(at[5]);
    EXPECT_NE(net.m_compact, nullptr);
    expectTables({at.front(), at.back(), at[kRouters / 2 + 77]});
    EXPECT_NE(net.m_compact, nullptr);
    net.InvalidateRouting();
    EXPECT_EQ(net.m_compact, nullptr);

    // Links and routers down are left out.
    net.SetDown(*at[kColumns + 1], true);
    net.SetDown(*net.m_links.FindLink(at[3], at[4]), true);
    expectTables({at.front(), at[kRouters / 2 + 77]});
    EXPECT_NE(net.m_compact, nullptr);
}

TEST(CompactCosts, ACancelledTableLeavesTheRowsAsTheyWere)
{
    std::mt19937 random(33);
    Network net;
    const std::vector<Router*> at = AddShuffled(net, 3000, random, 60, 40);
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        net.m_links.AddLink(at[i], at[i + 1], 1 + static_cast<int>(random() % 9), 5);
    CompactCosts::Storage storage;
    CompactCosts compact = NumberedLists(net, at.front(), storage);
    WorkTable rows;
    compact.Run(1, rows);
    const WorkTable before = rows;
    WorkControl control;
    control.Cancel();
    {
        const CurrentWork current(&control);
        EXPECT_THROW(compact.Run(2, rows), WorkCancelled);
    }
    ExpectSameRows(rows, before);
    compact.Run(2, rows);
    ExpectSameRows(rows, SearchRows(*net.m_costs, 2));
}

} // namespace
