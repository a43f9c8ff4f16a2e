/*
 * Runs TraceRouting on small networks with hand-computed rows and on random ones where it must
 * equal DenseOracleTrace, then checks ShortestDecimal, the formatter that puts costs into the
 * expected texts. A trace holds two views of one search: settled lists the reached routers in the
 * order they were selected, destinations has a row per router in list order, reached or not. The
 * list runs from the router added last to the one added first, which decides both the row
 * positions and which of two equally cheap routers is selected first.
 */
#include "NetworkBuilder.h"
#include "TraceOracle.h"

#include "model/DecimalText.h"
#include "model/RoutingTrace.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// "NAME COST LINKS VIA" per settled router, in settle order.
std::vector<std::string> Steps(Network& net, const std::string& source)
{
    std::vector<std::string> steps;
    // firstHop is dereferenced unchecked because a settled router has been reached; unreached
    // rows, where it can be null, appear in destinations alone.
    for (const RouteCost& row : TraceRouting(net, &R(net, source)).settled)
        steps.push_back(row.destination->m_name + " " + ShortestDecimal(row.cost) + " " +
                        std::to_string(row.links) + " " + row.firstHop->m_name);
    return steps;
}

TEST(RoutingTrace, SettlesInSelectionOrder)
{
    struct Case {
        const char* what;
        const char* routers; // in the order they are added
        const char* links;
        const char* source;
        std::vector<std::string> steps;
    };
    // Links are written distance/speed, so 30/10 weighs 3. In the single-precision case the floats
    // nearest 0.1 and 0.2 add up in double to about 0.3000000045, below the float nearest 0.3
    // (about 0.3000000119), so the two-link path replaces the direct link; narrowed back to float,
    // the sum prints as 0.3 again. Adding in float would give a tie, which the direct link wins
    // with fewer links.
    const Case cases[] = {
        {"detour beats the direct link",
         "A B C",
         "A-B 10/10, B-C 10/10, A-C 30/10",
         "A",
         {"B 1 1 B", "C 2 2 B"}},
        // C (index 2) and B (index 3) cost the same: the lower index is selected first, and
        // the later selected B wins D's tie of equal cost and length.
        {"ties",
         "A B C D",
         "A-B 1/1, A-C 1/1, B-D 1/1, C-D 1/1",
         "A",
         {"C 1 1 C", "B 1 1 B", "D 2 2 B"}},
        {"fewer links win a tie",
         "A B C",
         "A-B 10/10, B-C 10/10, A-C 20/10",
         "A",
         {"B 1 1 B", "C 2 1 C"}},
        {"single-precision weights added in double",
         "A B C",
         "A-B 1/10, B-C 2/10, A-C 3/10",
         "A",
         {"B 0.1 1 B", "C 0.3 2 B"}},
        {"zero weight", "A B C", "A-B 0/10, B-C 10/10, A-C 10/10", "A", {"B 0 1 B", "C 1 1 C"}},
        {"unreached routers are left out",
         "A B C E",
         "A-B 1/3, B-C 1/1",
         "A",
         {"B 0.33333334 1 B", "C 1.3333334 2 B"}},
        {"no links", "A B", "", "A", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        AddRouters(net, c.routers);
        // The case without links leaves both routers unconnected and expects no settled rows.
        if (*c.links)
            AddLinks(net, c.links);
        EXPECT_EQ(Steps(net, c.source), c.steps);
    }
}

TEST(RoutingTrace, RowsFollowTheListAndAgreeWithTheTable)
{
    Network net;
    AddRouters(net, "A B C E");
    AddLinks(net, "A-B 10/10, B-C 10/10, A-C 30/10");
    Router& a = R(net, "A");
    const RoutingTrace trace = TraceRouting(net, &a);
    // The count includes the source, and the checks below index up to row 3, so a wrong size has
    // to end the test here.
    ASSERT_EQ(trace.destinations.size(), 4u);
    // List order: E, C, B, A. E is unreachable, A is the source.
    EXPECT_EQ(trace.destinations[0].destination, &R(net, "E"));
    EXPECT_FALSE(trace.destinations[0].Reached());
    EXPECT_EQ(trace.destinations[0].cost, INFINITE_COST);
    // C goes through B because 1 + 1 is less than the direct weight of 3.
    EXPECT_EQ(trace.destinations[1].firstHop, &R(net, "B"));
    EXPECT_EQ(trace.destinations[1].links, 2);
    EXPECT_EQ(trace.destinations[2].firstHop, &R(net, "B"));
    // The source gets no route to itself, so Reached() alone does not tell its row from that of an
    // isolated router such as E.
    EXPECT_FALSE(trace.destinations[3].Reached());
    EXPECT_EQ(trace.destinations[3].links, 0);
    EXPECT_NE(a.GetRoutingTable(), nullptr) << "building the caches computed A's table";
    EXPECT_EQ(Entry(net, "A", "C"), "B");

    // The single-pair query must give the same cost and link count as C's row in the full trace.
    const RouteCost ac = ComputedRouteCost(net, &a, &R(net, "C"));
    EXPECT_EQ(ac.cost, 2.0f);
    EXPECT_EQ(ac.links, 2);
    Network other;
    EXPECT_TRUE(TraceRouting(other, &a).destinations.empty());
}

// On networks full of ties every source's trace matches the plain computation exactly: the order,
// the costs to the bit, the link counts and the first hops, and the stored tables agree.
TEST(RoutingTrace, MatchesTheDenseOracleOnTies)
{
    // The fixed seed makes mt19937 yield the same networks on each run, so a reported round can be
    // reproduced.
    std::mt19937 random(1412);
    for (int round = 0; round < 150; ++round) {
        Network net;
        BuildTieNetwork(net, random, 13);
        for (Router* source = net.GetFirstRouter(); source; source = source->Next()) {
            SCOPED_TRACE(testing::Message() << "round " << round << " from " << source->m_name);
            const OracleTrace expected = DenseOracleTrace(net, source);
            const RoutingTrace trace = TraceRouting(net, source);
            // The oracle's rows hold names rather than pointers, hence the comparison by name. An
            // unreached row has a null firstHop, which corresponds to the oracle's empty string.
            const auto check = [](const RouteCost& got, const OracleRow& want) {
                EXPECT_EQ(got.destination->m_name, want.name);
                // Comparing bit patterns is stricter than ==, which would accept 0 and -0 as
                // equal.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got.cost),
                          std::bit_cast<std::uint32_t>(want.cost));
                EXPECT_EQ(got.links, want.links);
                EXPECT_EQ(got.firstHop ? got.firstHop->m_name : "", want.firstHop);
            };
            ASSERT_EQ(trace.settled.size(), expected.settled.size());
            for (std::size_t i = 0; i < trace.settled.size(); ++i)
                check(trace.settled[i], expected.settled[i]);
            ASSERT_EQ(trace.destinations.size(), expected.byPosition.size());
            for (std::size_t i = 0; i < trace.destinations.size(); ++i) {
                check(trace.destinations[i], expected.byPosition[i]);
                const RouteCost& row = trace.destinations[i];
                const std::string stored = Entry(net, source->m_name, row.destination->m_name);
                // The stored table uses its own notation: "-" for no route, the source's own name
                // for a direct link, otherwise the first hop. In a chain A-B-C, A's entry for B is
                // "A" and its entry for C is "B".
                const std::string via = !row.Reached()                    ? "-"
                                        : row.firstHop == row.destination ? source->m_name
                                                                          : row.firstHop->m_name;
                EXPECT_EQ(stored, via);
            }
        }
    }
}

TEST(ShortestDecimal, ReadsBackAsTheSameFloatWithoutAnExponent)
{
    struct Case {
        float value;
        const char* text;
    };
    // One third needs eight digits to read back as the same float. Exponents are absent up to
    // 4294967296, the cost of an unreached router, but 1e20 does get one.
    const Case cases[] = {
        {0.42f, "0.42"},
        {1.0f / 3.0f, "0.33333334"},
        {3.0f, "3"},
        {0.0f, "0"},
        {-0.5f, "-0.5"},
        {0.0001f, "0.0001"},
        {1e-6f, "0.000001"},
        {100000.0f, "100000"},
        {2147483648.0f, "2147483648"},
        {4294967296.0f, "4294967296"},
        {1e20f, "1e+20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortestDecimal(c.value), c.text);
    EXPECT_EQ(ShortestDecimal(0.42f, ','), "0,42");
    EXPECT_EQ(ShortestDecimal(12.0f, ','), "12");

    std::mt19937 random(5);
    // With these ranges a nonzero distance/speed lies between 0.000001 and 1000000 in magnitude,
    // the span in which the text must have no exponent.
    std::uniform_int_distribution<int> distance(-10000, 1000000);
    std::uniform_int_distribution<int> speed(1, 1000000);
    for (int i = 0; i < 20000; ++i) {
        const float weight = LinkWeight(distance(random), speed(random));
        const std::string text = ShortestDecimal(weight);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), weight) << text;
        ASSERT_EQ(text.find('e'), std::string::npos) << text;
    }
}

} // namespace
