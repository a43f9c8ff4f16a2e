// The routing tables of the network, computed over link lists with a heap, checked against
// the linear scan over a full cost matrix (ShortestPathSearch) on random networks built to
// hit every way two paths can compare: equal costs, zero weights, float sums such as
// 0.1 + 0.2, weights whose sums reach the infinite cost, negative distances, and grids
// where every path of the same length costs the same.
#include "NetworkBuilder.h"

#include "model/NextHopCache.h"
#include "model/NextHopTracer.h"
#include "model/RouteWalk.h"
#include "model/RoutingSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Tables by the book: routers numbered by list position, direct weights in a matrix,
// the linear scan from every source.
class DenseOracle {
public:
    explicit DenseOracle(const Network& net) : m_costs(net.GetCount())
    {
        m_routers.push_back(nullptr);
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            m_routers.push_back(r);
        for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
            if (!l->Carries())
                continue; // routing goes on as if a link that is down were not there
            const int a = Position(l->m_routerA);
            const int b = Position(l->m_routerB);
            m_costs.At(a, b) = l->GetWeight();
            m_costs.At(b, a) = l->GetWeight();
        }
    }

    int Size() const { return m_costs.Size(); }
    Router* RouterOf(int position) const { return m_routers[static_cast<std::size_t>(position)]; }
    int Position(const Router* r) const
    {
        return static_cast<int>(std::find(m_routers.begin(), m_routers.end(), r) -
                                m_routers.begin());
    }

    // What the linear scan settles from `source`, step by step.
    std::vector<SettledRouter> Steps(int source) const
    {
        WorkTable work(static_cast<std::size_t>(Size()) + 1);
        ShortestPathSearch search(m_costs, work);
        search.Init(source);
        std::vector<SettledRouter> steps;
        while (search.Step()) {
            const int m = search.Settled();
            const RoutingEntry& row = work[static_cast<std::size_t>(m)];
            steps.push_back({m, row.cost, row.hops, row.firstHop});
        }
        return steps;
    }

    // The work table after the search from `source`.
    WorkTable Rows(int source) const
    {
        WorkTable work(static_cast<std::size_t>(Size()) + 1);
        ShortestPathSearch(m_costs, work).Run(source);
        return work;
    }

    // The table of the router at `source`, entry 0 unused.
    RoutingTable Table(int source) const
    {
        const WorkTable work = Rows(source);
        RoutingTable table(static_cast<std::size_t>(Size()) + 1, nullptr);
        for (int d = 1; d <= Size(); ++d) {
            const RoutingEntry& row = work[static_cast<std::size_t>(d)];
            if (row.cost == INFINITE_COST)
                continue;
            table[static_cast<std::size_t>(d)] =
                row.firstHop == d ? RouterOf(source) : RouterOf(row.firstHop);
        }
        return table;
    }

private:
    CostMatrix m_costs;
    std::vector<Router*> m_routers; // by position, 0 unused
};

// Distance / speed pairs whose weights tie, sum inexactly or reach 2^32 together.
constexpr Weight kWeights[] = {
    {0, 1},          {0, 7},          {1, 10},         {2, 10},         {3, 10},
    {1, 3},          {2, 3},          {1, 1},          {2, 1},          {3, 1},
    {10, 10},        {7, 7},          {6, 3},          {1, 7},          {5, 35},
    {2147483647, 1}, {2147483647, 2}, {2147483520, 1}, {1073741824, 1}, {1431655765, 1},
    {2147483647, 3}, {1, 2147483647}, {4294967, 1000}, {16777217, 1},   {16777216, 1},
};
constexpr Weight kNegativeWeights[] = {{-1, 1}, {-3, 10}, {-1, 3}, {-2147483647, 1}, {-256, 1}};

struct TrapOptions {
    bool negative = false;
};

// A random network of one of several shapes, routers and links added in random order.
void BuildTrapNetwork(Network& net, std::mt19937& random, TrapOptions options)
{
    const auto pick = [&random](auto& table) { return table[random() % std::size(table)]; };
    const int shape = static_cast<int>(random() % 4);
    const int n =
        shape == 1 ? 4 + static_cast<int>(random() % 22) : 1 + static_cast<int>(random() % 30);
    const int columns = shape == 1 ? 2 + static_cast<int>(random() % 4) : 8;
    const std::vector<Router*> at = AddShuffled(net, n, random, columns, 60);

    // Candidate links by shape, then added in random order with weights from the tables.
    std::vector<std::pair<int, int>> pairs;
    const Weight same = pick(kWeights);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            bool want = false;
            switch (shape) {
            case 0: // sparse
                want = random() % 4 == 0;
                break;
            case 1: // grid
                want = (j == i + 1 && j % columns != 0) || j == i + columns;
                break;
            case 2: // chain with chords
                want = j == i + 1 || random() % 10 == 0;
                break;
            default: // dense
                want = random() % 3 != 0;
                break;
            }
            if (want)
                pairs.emplace_back(i, j);
        }
    std::shuffle(pairs.begin(), pairs.end(), random);
    const bool sameEverywhere = shape == 1 && random() % 2 == 0;
    for (const auto& [i, j] : pairs) {
        Weight w = sameEverywhere ? same : pick(kWeights);
        if (options.negative && random() % 6 == 0)
            w = pick(kNegativeWeights);
        Router* a = at[static_cast<std::size_t>(i)];
        Router* b = at[static_cast<std::size_t>(j)];
        if (random() % 2 == 0)
            std::swap(a, b);
        net.m_links.AddLink(a, b, w.speed, w.distance);
    }
}

std::string Describe(const SettledRouter& s)
{
    return std::to_string(s.index) + " cost " +
           std::to_string(std::bit_cast<std::uint32_t>(s.cost)) + " hops " +
           std::to_string(s.hops) + " first " + std::to_string(s.firstHop);
}

// Every step of the search from router `s` against the oracle's.
void CheckSteps(Network& net, const DenseOracle& oracle, int s)
{
    SCOPED_TRACE("steps from " + std::to_string(s));
    std::unique_ptr<RoutingSearch> search = net.StartSearch(oracle.RouterOf(s));
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(search->Source(), s) << "indices follow list positions";
    std::vector<std::string> fast;
    while (search->Step())
        fast.push_back(Describe(search->Settled()));
    std::vector<std::string> dense;
    for (const SettledRouter& step : oracle.Steps(s))
        dense.push_back(Describe(step));
    ASSERT_EQ(fast, dense);
}

// Every table, every stepwise search and every lazily asked entry against the oracle.
void CheckAgainstOracle(Network& net, std::mt19937& random)
{
    const DenseOracle oracle(net);
    const int n = oracle.Size();

    net.InvalidateRouting();
    for (int s = 1; s <= n; ++s) {
        CheckSteps(net, oracle, s);
        if (testing::Test::HasFatalFailure())
            return;
    }

    // Entries asked one at a time in random order, so searches stop and resume; then whole
    // tables, some finishing a search begun by an entry.
    std::vector<RoutingTable> tables(1);
    for (int s = 1; s <= n; ++s)
        tables.push_back(oracle.Table(s));
    net.InvalidateRouting();
    for (int q = 0; q < 3 * n; ++q) {
        const int s = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        const int d = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        ASSERT_EQ(net.TableEntry(oracle.RouterOf(s), oracle.RouterOf(d)),
                  tables[static_cast<std::size_t>(s)][static_cast<std::size_t>(d)])
            << "entry of " << s << " for " << d;
    }
    for (int s = 1; s <= n; ++s) {
        Router* owner = oracle.RouterOf(s);
        net.ComputeRoutingTable(owner);
        ASSERT_NE(owner->GetRoutingTable(), nullptr);
        ASSERT_EQ(*owner->GetRoutingTable(), tables[static_cast<std::size_t>(s)]) << "table of " << s;
        // The work table holds the rows of the last table, as the linear scan leaves them
        // (hops and first hops of unreachable rows mean nothing).
        const WorkTable rows = oracle.Rows(s);
        for (int d = 1; d <= n; ++d) {
            const RoutingEntry& got = (*net.m_work)[static_cast<std::size_t>(d)];
            const RoutingEntry& want = rows[static_cast<std::size_t>(d)];
            ASSERT_EQ(std::bit_cast<std::uint32_t>(got.cost),
                      std::bit_cast<std::uint32_t>(want.cost));
            if (want.cost != INFINITE_COST) {
                ASSERT_EQ(got.hops, want.hops);
                ASSERT_EQ(got.firstHop, want.firstHop);
            }
        }
        for (int d = 1; d <= n; ++d)
            ASSERT_EQ(net.TableEntry(owner, oracle.RouterOf(d)),
                      tables[static_cast<std::size_t>(s)][static_cast<std::size_t>(d)]);
    }
}

void CheckTrapNetworks(unsigned seed, int rounds, TrapOptions options)
{
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        BuildTrapNetwork(net, random, options);
        CheckAgainstOracle(net, random);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(RoutingOracle, RandomNetworksFullOfTraps)
{
    CheckTrapNetworks(11, 400, {});
}

// Negative weights make the linear scan reach routers that have no link to the settled
// one; the search falls back to the scan itself and must still agree.
TEST(RoutingOracle, RandomNetworksWithNegativeDistances)
{
    CheckTrapNetworks(12, 200, {.negative = true});
}

// Larger random networks of many equal weights, where the heap holds many ties at once.
TEST(RoutingOracle, LargerNetworksOfEqualWeights)
{
    std::mt19937 random(13);
    for (int round = 0; round < 3; ++round) {
        Network net;
        const int n = 250;
        std::vector<Router*> routers;
        for (int i = 0; i < n; ++i)
            routers.push_back(
                net.AddRouter("R" + std::to_string(i), 60 * (i % 25), 60 * (i / 25)));
        for (int i = 0; i < 3 * n; ++i) {
            Router* a = routers[random() % n];
            Router* b = routers[random() % n];
            if (a != b && net.m_links.FindLink(a, b) == nullptr)
                net.m_links.AddLink(a, b, 1 + static_cast<int>(random() % 2),
                                    static_cast<int>(random() % 3));
        }
        const DenseOracle oracle(net);
        for (int s = 1; s <= n; s += 7) {
            net.ComputeRoutingTable(oracle.RouterOf(s));
            ASSERT_EQ(*oracle.RouterOf(s)->GetRoutingTable(), oracle.Table(s)) << "table of " << s;
        }
    }
}

// The queue orders costs by their bits: weights from 0 to 2^31 mix costs whose bits differ
// anywhere, small weights vanish in large sums (so a row's cost can stay the same while its
// hops change), and whole runs of equal costs must still come out by index. Routers and links
// taken down must be left out exactly as the dense oracle leaves them out.
TEST(RoutingOracle, CostsOfEveryMagnitudeWithRoutersAndLinksDown)
{
    constexpr Weight kMagnitudes[] = {
        {0, 1},       {0, 5},       {1, 1},          {1, 2},
        {1, 3},       {3, 1},       {1, 1000000},    {1, 1 << 24},
        {1000, 1},    {1 << 20, 1}, {1 << 24, 1},    {16777217, 1},
        {2, 1},       {5, 5},       {2147483647, 1}, {2147483647, 1 << 30},
        {7, 1 << 23}, {9, 9},
    };
    std::mt19937 random(14);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        const int n = 2 + static_cast<int>(random() % 40);
        std::vector<Router*> routers;
        for (int i = 0; i < n; ++i)
            routers.push_back(net.AddRouter("R" + std::to_string(i), 60 * (i % 8), 60 * (i / 8)));
        // Few distinct weights in some rounds (ties everywhere), all of them in others.
        const std::size_t kinds = 1 + random() % std::size(kMagnitudes);
        const std::size_t offset = random() % std::size(kMagnitudes);
        for (int i = 0; i < 3 * n; ++i) {
            Router* a = routers[random() % routers.size()];
            Router* b = routers[random() % routers.size()];
            if (a == b || net.m_links.FindLink(a, b) != nullptr)
                continue;
            const Weight w = kMagnitudes[(offset + random() % kinds) % std::size(kMagnitudes)];
            net.m_links.AddLink(a, b, w.speed, w.distance);
        }
        if (round % 2 == 1) {
            for (Router* r : routers)
                if (random() % 8 == 0)
                    net.SetDown(*r, true);
            for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
                if (random() % 6 == 0)
                    net.SetDown(*l, true);
        }
        CheckAgainstOracle(net, random);
        if (HasFatalFailure())
            return;
    }
}

// Networks of 4,096 links and more take the radix heap: every step of some searches and
// their tables against the oracle, with costs of every magnitude, runs of equal costs and
// zero weights, and routers and links taken down.
TEST(RoutingOracle, NetworksLargeEnoughForTheRadixHeap)
{
    constexpr Weight kWeights[] = {{0, 1},    {1, 1},       {1, 10},         {1, 3},
                                   {6, 10},   {1000, 1},    {1 << 24, 1},    {16777217, 1},
                                   {7, 1000}, {1 << 20, 1}, {2147483647, 1}, {1, 1 << 24}};
    std::mt19937 random(15);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        const int n = 1600;
        std::vector<Router*> routers;
        for (int i = 0; i < n; ++i)
            routers.push_back(
                net.AddRouter("R" + std::to_string(i), 60 * (i % 40), 60 * (i / 40)));
        const std::size_t kinds = round == 0 ? 2 : std::size(kWeights);
        for (int i = 0; i < 4 * n; ++i) {
            Router* a = routers[random() % routers.size()];
            Router* b = routers[random() % routers.size()];
            if (a == b || net.m_links.FindLink(a, b) != nullptr)
                continue;
            const Weight w = kWeights[random() % kinds];
            net.m_links.AddLink(a, b, w.speed, w.distance);
        }
        for (Router* r : routers)
            if (random() % 20 == 0)
                net.SetDown(*r, true);
        const DenseOracle oracle(net);
        net.InvalidateRouting();
        for (int s = 1; s <= n; s += 397) {
            CheckSteps(net, oracle, s);
            if (HasFatalFailure())
                return;
            net.ComputeRoutingTable(oracle.RouterOf(s));
            ASSERT_EQ(*oracle.RouterOf(s)->GetRoutingTable(), oracle.Table(s));
        }
    }
}

// Counts the first hops the tracer answers, checking each against the oracle's table.
int CheckProvedHops(Network& net)
{
    const DenseOracle oracle(net);
    const int n = oracle.Size();
    net.InvalidateRouting();
    net.StartSearch(net.GetFirstRouter()); // builds the caches: indices are positions now
    int proved = 0;
    for (int d = 1; d <= n; ++d) {
        NextHopTracer prover(*net.m_costs, d);
        for (int s = 1; s <= n; ++s) {
            const std::optional<int> hop = prover.FirstHop(s);
            if (!hop)
                continue;
            ++proved;
            Router* entry = *hop == 0   ? nullptr
                            : *hop == d ? oracle.RouterOf(s)
                                        : oracle.RouterOf(*hop);
            EXPECT_EQ(entry, oracle.Table(s)[static_cast<std::size_t>(d)])
                << "from " << s << " to " << d;
        }
    }
    return proved;
}

// Whatever the tracer answers is what the table says.
TEST(NextHopTracer, ProvesOnlyTheTablesHops)
{
    std::mt19937 random(14);
    int proved = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        BuildTrapNetwork(net, random, {});
        proved += CheckProvedHops(net);
        if (HasFailure())
            return;
    }
    EXPECT_GT(proved, 1000) << "the traps leave plenty to prove";

    // Distinct weights leave few near ties: nearly every hop is proved.
    Network net;
    std::vector<Router*> routers;
    for (int i = 0; i < 60; ++i)
        routers.push_back(net.AddRouter("R" + std::to_string(i), 60 * (i % 8), 60 * (i / 8)));
    for (int i = 0; i < 180; ++i) {
        Router* a = routers[random() % routers.size()];
        Router* b = routers[random() % routers.size()];
        if (a != b && net.m_links.FindLink(a, b) == nullptr)
            net.m_links.AddLink(a, b, 1 + static_cast<int>(random() % 1000),
                                1 + static_cast<int>(random() % 1000));
    }
    EXPECT_GT(CheckProvedHops(net), 60 * 60 * 9 / 10);
}

TEST(NextHopTracer, NeverAnswersWithNegativeWeights)
{
    Network net;
    AddRouters(net, "A B C");
    AddLinks(net, "A-B 1/1, B-C -1/1");
    net.ComputeRoutingTable(&R(net, "A"));
    for (int d = 1; d <= 3; ++d) {
        NextHopTracer prover(*net.m_costs, d);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(prover.FirstHop(s), std::nullopt);
    }
}

// With room for four searches only, entries from many routers in turn (equal weights whose
// sums come near INFINITE_COST: the searches decide them) still come out as the tables
// have them.
TEST(NextHopCache, DroppingSearchesLosesOnlyWork)
{
    Network net;
    std::vector<Router*> routers;
    for (int i = 0; i < 36; ++i)
        routers.push_back(net.AddRouter("R" + std::to_string(i), 60 * (i % 6), 60 * (i / 6)));
    for (int i = 0; i < 36; ++i) {
        if (i % 6 != 5)
            net.m_links.AddLink(routers[i], routers[i + 1], 1, 536870912);
        if (i + 6 < 36)
            net.m_links.AddLink(routers[i], routers[i + 6], 1, 536870912);
    }
    const DenseOracle oracle(net);
    net.StartSearch(routers[0]); // numbers the routers by position
    NextHopCache cache(*net.m_costs, 0);
    std::mt19937 random(15);
    int finished = 0;
    for (int q = 0; q < 2000; ++q) {
        const int s = 1 + static_cast<int>(random() % 36);
        const int d = 1 + static_cast<int>(random() % 36);
        std::unique_ptr<RoutingSearch> done;
        const int hop = cache.FirstHop(s, d, done);
        finished += done != nullptr;
        Router* entry = hop == 0 ? nullptr : hop == d ? oracle.RouterOf(s) : oracle.RouterOf(hop);
        ASSERT_EQ(entry, oracle.Table(s)[static_cast<std::size_t>(d)]) << s << " to " << d;
    }
    EXPECT_GT(finished, 0) << "some searches run out and are handed over";
}

// Entries asked without a table where the search from the destination cannot decide (costs
// near INFINITE_COST): from a search that stops at the destination, resumes for the next
// one and becomes the table once done.
TEST(RoutingOracle, EntriesWithoutTablesAndTheirCaches)
{
    Network net;
    AddRouters(net, "A B C D F E");
    AddLinks(net, "A-B 1073741824/1, A-C 1073741824/1, B-D 1073741824/1, C-D 1073741824/1, "
                  "D-F 1073741824/1");
    Router& a = R(net, "A");
    EXPECT_EQ(net.TableEntry(&a, &R(net, "B")), &a);
    EXPECT_EQ(net.TableEntry(&a, &R(net, "E")), nullptr);
    EXPECT_EQ(net.TableEntry(&a, &a), nullptr);
    EXPECT_NE(net.m_indexTable, nullptr);
    // Two paths of equal cost to D: the search decides, and stops at D.
    EXPECT_EQ(NextHop(net, &a, &R(net, "D")), &R(net, "B"));
    EXPECT_EQ(a.GetRoutingTable(), nullptr);
    EXPECT_EQ(net.TableEntry(&a, &R(net, "F")), &R(net, "B"));
    EXPECT_NE(a.GetRoutingTable(), nullptr) << "a search that ran out becomes the table";

    // A change drops half-done searches with the rest.
    Router& d = R(net, "D");
    EXPECT_EQ(net.TableEntry(&d, &a), &R(net, "B"));
    AddLinks(net, "A-E 1/1");
    EXPECT_EQ(net.m_indexTable, nullptr);
    EXPECT_EQ(a.GetRoutingTable(), nullptr);
    EXPECT_EQ(net.TableEntry(&d, &R(net, "E")), &R(net, "B"));
    EXPECT_EQ(net.TableEntry(&R(net, "E"), &d), &a);

    Network other;
    EXPECT_EQ(other.TableEntry(&a, &d), nullptr) << "a router of another network";
    EXPECT_EQ(other.StartSearch(&a), nullptr);
}

} // namespace
