/*
 * Builds small networks, from text or from a fixed random seed, and checks the routing results at
 * three levels: the stored next hop, the table rows, and the whole walk from router to router.
 * Hand-written cases pin down the tie rules, while AllPairs works out costs and link counts on its
 * own, so that random networks can be compared with an independent answer. Queries such as Entry,
 * NextHop and WalkRoute follow straight after the links are added, with no explicit computation in
 * between. Tests that read indices, the index table or the link lists directly first compute a
 * table or start a search.
 */
#include "NetworkBuilder.h"

#include "model/RouteWalk.h"
#include "model/RoutingTableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

// The strings name a complete scenario: routers separated by spaces, and links as "A-B x/y" with
// weight x divided by y, so "30/10" weighs 3. The order of the router names matters, because it
// decides the indices and through them the winner of some ties.
struct EntryCase {
    const char* what;
    const char* routers; // in the order they are added
    const char* links;
    const char* owner;
    const char* destination;
    const char* expected; // next hop as stored: "-" none, the owner's name for direct
};

class RoutingEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(RoutingEntries, MatchExpectedNextHop)
{
    const EntryCase& c = GetParam();
    // A new network per case keeps indices and routing results of one case out of the next.
    Network net;
    AddRouters(net, c.routers);
    AddLinks(net, c.links);
    EXPECT_EQ(Entry(net, c.owner, c.destination), c.expected);
}

// In the triangle, A to C costs 3 directly but 1 + 1 = 2 through B, so B is stored. With A-C at
// 20/10 both ways cost 2, and the single link wins over two. The zero weight tie works likewise: 0
// + 1 equals the direct 1, and the direct link is kept. The square A, B, C, D has two paths of
// cost 2 and two links, which leaves only the order of selection to decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingEntries,
    testing::Values(
        EntryCase{"direct neighbour", "A B C", "A-B 10/10, B-C 10/10, A-C 30/10", "A", "B", "A"},
        EntryCase{"cheaper detour", "A B C", "A-B 10/10, B-C 10/10, A-C 30/10", "A", "C", "B"},
        EntryCase{"own entry", "A B C", "A-B 10/10, B-C 10/10, A-C 30/10", "A", "A", "-"},
        EntryCase{"detour backwards", "A B C", "A-B 10/10, B-C 10/10, A-C 30/10", "C", "A", "B"},
        EntryCase{"tie: fewer links", "A B C", "A-B 10/10, B-C 10/10, A-C 20/10", "A", "C", "A"},
        // Equal cost, equal length: the router selected later (higher index, added
        // earlier) wins.
        EntryCase{"tie: later selected", "A B C D", "A-B 1/1, A-C 1/1, B-D 1/1, C-D 1/1", "A", "D",
                  "B"},
        EntryCase{"tie: later selected back", "A B C D", "A-B 1/1, A-C 1/1, B-D 1/1, C-D 1/1", "D",
                  "A", "B"},
        // 0.1f + 0.2f is below 0.3f once added in double precision.
        EntryCase{"float sum", "A B C", "A-B 1/10, B-C 2/10, A-C 3/10", "A", "C", "B"},
        EntryCase{"zero weight tie", "A B C", "A-B 0/10, B-C 10/10, A-C 10/10", "A", "C", "A"},
        EntryCase{"zero weight", "A B C", "A-B 0/10, B-C 10/10, A-C 10/10", "A", "B", "A"},
        EntryCase{"isolated from", "A B C E", "A-B 1/1, B-C 1/1", "E", "A", "-"},
        EntryCase{"isolated to", "A B C E", "A-B 1/1, B-C 1/1", "A", "E", "-"},
        EntryCase{"other part", "A B C D", "A-B 1/1, C-D 1/1", "A", "D", "-"},
        // 2^31 + 2^31 reaches the infinite cost: unreachable.
        EntryCase{"cost reaches infinity", "A B C", "A-B 2147483647/1, B-C 2147483647/1", "A", "C",
                  "-"},
        EntryCase{"huge but finite", "A B C", "A-B 2147483647/1, B-C 2147483647/1", "A", "B",
                  "A"}));

TEST(Routing, IndicesFollowListPositions)
{
    Network net;
    AddRouters(net, "A B C");
    net.ComputeRoutingTable(&R(net, "A"));
    // Routers are numbered from the newest to the oldest, so the last one added gets index 1.
    EXPECT_EQ(R(net, "C").m_index, 1);
    EXPECT_EQ(R(net, "B").m_index, 2);
    EXPECT_EQ(R(net, "A").m_index, 3);
    // Indices start at 1, so three routers take four slots and slot 0 stays null.
    EXPECT_EQ(net.m_indexTable->size(), 4u);
    EXPECT_EQ((*net.m_indexTable)[0], nullptr);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ((*net.m_indexTable)[static_cast<std::size_t>(i)], net.GetRouterAt(i));
}

TEST(Routing, RecomputingReplacesTheTable)
{
    Network net;
    AddRouters(net, "A B");
    AddLinks(net, "A-B 1/1");
    Router& a = R(net, "A");
    net.ComputeRoutingTable(&a);
    net.ComputeRoutingTable(&a);
    EXPECT_EQ(Entry(net, "A", "B"), "A");
    // A router of another network is left alone.
    Network other;
    other.ComputeRoutingTable(&a);
    // The index table is still null, which shows that the call built nothing for a router it does
    // not own.
    EXPECT_EQ(other.m_indexTable, nullptr);
}

TEST(RoutingTableRows, ListEveryRouterInListOrder)
{
    struct Case {
        const char* links;
        const char* shown;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Rows run C, B, A, the reverse of the order of adding. A direct neighbour is shown with the
    // table's owner as its via, and "-" stands for a null via, which covers both the owner's own
    // row and unreachable routers. In the third case the direct A-C link costs 3 against 2 through
    // B, so C keeps B.
    const Case cases[] = {
        {"A-B 10/10, B-C 10/10", "B", {{"C", "B"}, {"B", "-"}, {"A", "B"}}},
        {"A-B 10/10, B-C 10/10", "A", {{"C", "B"}, {"B", "A"}, {"A", "-"}}},
        {"A-B 10/10, B-C 10/10, A-C 30/10", "A", {{"C", "B"}, {"B", "A"}, {"A", "-"}}},
        {"B-C 1/1", "A", {{"C", "-"}, {"B", "-"}, {"A", "-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        Network net;
        AddRouters(net, "A B C");
        AddLinks(net, c.links);
        std::vector<std::pair<std::string, std::string>> rows;
        for (const RoutingTableRow& row : RoutingTableRows(net, &R(net, c.shown)))
            rows.emplace_back(row.destination->m_name, row.via ? row.via->m_name : "-");
        EXPECT_EQ(rows, c.rows);
    }
    // With no links and no other router the table still has one row, the router's own, without a
    // via.
    Network single;
    AddRouters(single, "Solo");
    const auto rows = RoutingTableRows(single, &R(single, "Solo"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].via, nullptr);
}

// Shortest (cost, links) between every pair by exhaustive relaxation, for checking.
struct Best {
    // Costs are whole numbers here, so sums and ties are exact and owe nothing to the
    // floating-point arithmetic of the routing under test.
    long long cost;
    int links;
};

// Takes a square matrix in which a negative entry means no link, so it cannot express negative
// weights. The result holds 0 cost and 0 links on the diagonal, and pairs without a path keep the
// kNone cost.
std::vector<std::vector<Best>> AllPairs(const std::vector<std::vector<long long>>& w)
{
    const std::size_t n = w.size();
    // A quarter of the maximum lets two missing paths be added without overflow. Such a sum is not
    // below kNone, so an unreachable pair keeps exactly this value.
    constexpr long long kNone = LLONG_MAX / 4;
    std::vector<std::vector<Best>> best(n, std::vector<Best>(n, {kNone, 0}));
    for (std::size_t i = 0; i < n; ++i) {
        best[i][i] = {0, 0};
        for (std::size_t j = 0; j < n; ++j)
            if (w[i][j] >= 0)
                best[i][j] = {w[i][j], 1};
    }
    // The intermediate router k has to be the outermost loop: after its round, best covers the
    // paths whose inner routers are numbered up to k, and the next round builds on that.
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                const Best via{best[i][k].cost + best[k][j].cost,
                               best[i][k].links + best[k][j].links};
                // Equal cost is decided by fewer links: a direct link of cost 2 stays in place
                // against 1 + 1 over two links.
                if (via.cost < best[i][j].cost ||
                    (via.cost == best[i][j].cost && via.links < best[i][j].links))
                    best[i][j] = via;
            }
    return best;
}

// With positive integer weights every walk reaches its destination along a cheapest path
// with the fewest links among the cheapest, and every next hop is a neighbour.
TEST(RoutingProperties, RandomNetworksWithPositiveWeights)
{
    // The fixed seed and the plain remainders, instead of library distributions, give the same
    // networks on every run.
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + static_cast<int>(random() % 11);
        Network net;
        std::vector<Router*> routers;
        for (int i = 0; i < n; ++i)
            routers.push_back(net.AddRouter("R" + std::to_string(i), 100 * i, 0));
        std::vector<std::vector<long long>> w(static_cast<std::size_t>(n),
                                              std::vector<long long>(n, -1));
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (random() % 3 == 0) {
                    // Only the distances 1 to 4 occur, which makes equal-cost paths frequent. With
                    // 1 as the other link value, the distance is itself the weight, so w can hold
                    // it as an integer.
                    const int distance = 1 + static_cast<int>(random() % 4);
                    net.m_links.AddLink(routers[i], routers[j], 1, distance);
                    w[i][j] = w[j][i] = distance;
                }
        const auto best = AllPairs(w);

        for (int s = 0; s < n; ++s)
            for (int d = 0; d < n; ++d) {
                SCOPED_TRACE(testing::Message()
                             << "round " << round << ": R" << s << " to R" << d);
                Router* next = NextHop(net, routers[s], routers[d]);
                // A router has no next hop to itself, so the diagonal counts as unreachable
                // although its cost is 0.
                const bool reachable = s != d && best[s][d].cost < LLONG_MAX / 4;
                ASSERT_EQ(next != nullptr, reachable);
                if (!reachable)
                    continue;
                // The stored entry for a direct neighbour names the owner, but NextHop has to give
                // a router at the far end of one of the owner's links.
                EXPECT_NE(net.m_links.FindLink(routers[s], next), nullptr);
                const RouteWalk walk = WalkRoute(net, routers[s], routers[d]);
                ASSERT_TRUE(walk.reached);
                long long cost = 0;
                for (std::size_t i = 0; i + 1 < walk.routers.size(); ++i) {
                    const Link* l = net.m_links.FindLink(walk.routers[i], walk.routers[i + 1]);
                    ASSERT_NE(l, nullptr);
                    cost += l->GetDistance();
                }
                // Both totals are compared, since a walk of the right cost could still use more
                // links than needed. The walk lists its start as well, hence one less than its
                // size.
                EXPECT_EQ(cost, best[s][d].cost);
                EXPECT_EQ(static_cast<int>(walk.routers.size()) - 1, best[s][d].links);
            }
    }
}

// Zero and negative weights may make the chain of next hops circle; a walk still ends
// within as many hops as there are routers, and each hop follows a link.
TEST(RoutingProperties, WalksEndWhateverTheWeights)
{
    std::mt19937 random(7);
    int circling = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + static_cast<int>(random() % 9);
        Network net;
        std::vector<Router*> routers;
        for (int i = 0; i < n; ++i)
            routers.push_back(net.AddRouter("R" + std::to_string(i), 100 * i, 0));
        // About half of the pairs are linked, with weights from -3 to 3, so that negative and zero
        // cycles turn up often.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (random() % 2 == 0)
                    net.m_links.AddLink(routers[i], routers[j], 1,
                                        static_cast<int>(random() % 7) - 3);
        for (Router* s : routers)
            for (Router* d : routers) {
                const RouteWalk walk = WalkRoute(net, s, d);
                // The start plus at most n hops gives n + 1 entries.
                ASSERT_LE(walk.routers.size(), static_cast<std::size_t>(n) + 1);
                EXPECT_EQ(walk.routers.front(), s);
                for (std::size_t i = 0; i + 1 < walk.routers.size(); ++i)
                    EXPECT_NE(net.m_links.FindLink(walk.routers[i], walk.routers[i + 1]), nullptr);
                // An unreached walk of full length has used up its hops and counts as circling; a
                // shorter one ended at a router without a next hop.
                if (walk.reached)
                    EXPECT_EQ(walk.routers.back(), d);
                else if (walk.routers.size() == static_cast<std::size_t>(n) + 1)
                    ++circling;
            }
    }
    // Without this check the test could pass on a sample that did not exercise the hop limit at
    // all.
    EXPECT_GT(circling, 0) << "the sample should contain circling chains";
}

TEST(RouteWalk, EndsAtOnceForTheSameRouterAndAtTheFirstGap)
{
    Network net;
    AddRouters(net, "A B C D");
    AddLinks(net, "A-B 1/1, C-D 1/1");
    const RouteWalk self = WalkRoute(net, &R(net, "A"), &R(net, "A"));
    EXPECT_TRUE(self.reached);
    EXPECT_EQ(self.routers.size(), 1u);
    // D lies in the other part of the network, so the walk holds only its start.
    const RouteWalk gap = WalkRoute(net, &R(net, "A"), &R(net, "D"));
    EXPECT_FALSE(gap.reached);
    EXPECT_EQ(gap.routers.size(), 1u);
}

TEST(RouteWalk, CircleOfNegativeWeightsStopsUnreached)
{
    // A-B costs -5 each way, so B's best way to D leads back through A and A's through B.
    Network net;
    AddRouters(net, "A B D");
    AddLinks(net, "A-B -5/1, A-D 10/1, B-D 10/1");
    // From A, D costs 10 directly but -5 + 10 = 5 through B, and the same holds from B through A.
    // The walk therefore goes A, B, A, B: three hops for three routers, four entries.
    const RouteWalk walk = WalkRoute(net, &R(net, "A"), &R(net, "D"));
    EXPECT_EQ(Entry(net, "A", "D"), "B");
    EXPECT_EQ(Entry(net, "B", "D"), "A");
    EXPECT_FALSE(walk.reached);
    EXPECT_EQ(walk.routers.size(), 4u) << "stops after as many hops as there are routers";
}

// The link lists that searches run over hold each router's links in list order, seen from the
// router, with their weights: taken straight from the routers' link counts, or counted with
// something down.
TEST(LinkCosts, HoldEachRoutersLinksInListOrder)
{
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down ? "a link down" : "all up");
        Network net;
        AddRouters(net, "A B C D E");
        // The weights all differ, so a misplaced or swapped entry shows up. C-A and E-A name A
        // second, which checks that the far end is found from either side of a link.
        AddLinks(net, "A-B 1/1, C-A 2/1, A-D 3/1, B-C 4/1, E-A 5/1, D-E 6/1");
        if (down)
            net.SetDown(*net.m_links.FindLink(&R(net, "D"), &R(net, "E")), true);
        ASSERT_NE(net.StartSearch(&R(net, "A")), nullptr); // builds the lists
        const LinkCosts& costs = *net.m_costs;
        for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next()) {
            std::vector<std::pair<int, float>> want;
            for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
                // A link that is down has to be absent from the lists of both its ends, so D and E
                // each lose one entry in the second pass.
                if (l->Carries() && (l->m_routerA == r || l->m_routerB == r))
                    want.emplace_back((l->m_routerA == r ? l->m_routerB : l->m_routerA)->m_index,
                                      l->GetWeight());
            }
            std::vector<std::pair<int, float>> got;
            for (const LinkCosts::Arc& arc : costs.From(r->m_index))
                got.emplace_back(arc.to, arc.weight);
            // Comparing the vectors checks the order as well as the contents, with the weights
            // equal to the last bit.
            EXPECT_EQ(got, want) << r->m_name;
        }
    }
}

} // namespace
