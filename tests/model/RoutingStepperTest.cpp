// Stepping through the routing computation: after every step the state shown (settled in
// order, frontier, tentative costs and links, what the step replaced) is the state of the
// plain linear scan over the dense cost matrix after as many steps.
#include "NetworkBuilder.h"
#include "TraceOracle.h"

#include "model/RoutingStepper.h"
#include "model/RoutingTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The linear scan over the dense matrix, with the index numbering the stepper's search
// uses (the network's routing caches are built by then).
struct DenseScan {
    DenseScan(const Network& net, int source)
        : matrix(net.GetCount()), rows(static_cast<std::size_t>(net.GetCount()) + 1),
          scan(matrix, rows)
    {
        for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
            matrix.At(l->m_routerA->m_index, l->m_routerB->m_index) = l->GetWeight();
            matrix.At(l->m_routerB->m_index, l->m_routerA->m_index) = l->GetWeight();
        }
        scan.Init(source);
        scan.ReportUpdates(&updated);
    }
    CostMatrix matrix;
    WorkTable rows;
    ShortestPathSearch scan;
    // The rows the last step changed; an equal path through the router settled later
    // replaces one of the same cost and length, changing none of the row's numbers.
    std::vector<int> updated;
};

// Compares everything the stepper shows with the scan's rows after the same steps.
void ExpectSameState(const RoutingStepper& stepper, const DenseScan& dense,
                     const std::vector<int>& order)
{
    const Network& net = stepper.GetNetwork();
    const RouterIndexTable& routers = *net.m_indexTable;
    ASSERT_EQ(stepper.Settled().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(stepper.Settled()[i].destination, routers[static_cast<std::size_t>(order[i])])
            << "step " << i + 1;
    std::vector<Router*> frontier;
    for (int v = 1; v <= net.GetCount(); ++v) {
        const Router* r = routers[static_cast<std::size_t>(v)];
        const RoutingEntry& row = dense.rows[static_cast<std::size_t>(v)];
        SCOPED_TRACE(r->m_name);
        if (r == stepper.Source()) {
            EXPECT_EQ(stepper.StateOf(r), RoutingStepper::State::Source);
            EXPECT_FALSE(stepper.IsSettled(r));
            EXPECT_FALSE(stepper.IsFrontier(r));
            EXPECT_EQ(stepper.TentativeCost(r), 0.0f);
            continue;
        }
        const bool reached = row.cost != INFINITE_COST;
        EXPECT_EQ(stepper.IsSettled(r), row.visited);
        EXPECT_EQ(stepper.StateOf(r), row.visited ? RoutingStepper::State::Settled
                                      : reached   ? RoutingStepper::State::Frontier
                                                  : RoutingStepper::State::Unreached);
        EXPECT_EQ(stepper.IsFrontier(r), reached && !row.visited);
        if (reached && !row.visited)
            frontier.push_back(routers[static_cast<std::size_t>(v)]);
        EXPECT_EQ(stepper.TentativeCost(r), row.cost);
        EXPECT_EQ(stepper.TentativeLinks(r), reached ? row.hops + 1 : 0);
        // The path's last link ends here and adds up to the tentative cost.
        const Link* last = stepper.PathLink(r);
        ASSERT_EQ(last != nullptr, reached);
        if (last != nullptr) {
            const Router* from = last->m_routerA == r ? last->m_routerB : last->m_routerA;
            ASSERT_TRUE(last->m_routerA == r || last->m_routerB == r);
            EXPECT_EQ(static_cast<float>(double(stepper.TentativeCost(from)) +
                                         double(last->GetWeight())),
                      row.cost);
            EXPECT_EQ(stepper.TentativeLinks(from) + 1, stepper.TentativeLinks(r));
        }
    }
    EXPECT_EQ(stepper.Frontier(), frontier);
}

TEST(RoutingStepper, EveryStepShowsTheScansStateOnNetworksFullOfTies)
{
    std::mt19937 random(18);
    for (int round = 0; round < 150; ++round) {
        Network net;
        BuildTieNetwork(net, random, 9);
        Router* source = net.GetRouterAt(1 + static_cast<int>(random() % net.GetCount()));
        SCOPED_TRACE("round " + std::to_string(round) + " from " + source->m_name);
        RoutingStepper stepper(net, source);
        DenseScan dense(net, source->m_index);
        std::vector<int> order;
        ExpectSameState(stepper, dense, order);
        for (;;) {
            const WorkTable before = dense.rows;
            const bool stepped = dense.scan.Step();
            ASSERT_EQ(stepper.Next(), stepped);
            if (!stepped)
                break;
            order.push_back(dense.scan.Settled());
            ExpectSameState(stepper, dense, order);
            // The step replaced exactly the paths the scan replaced, of reached routers.
            std::vector<const Router*> replaced;
            for (const int v : dense.updated) {
                if (dense.rows[static_cast<std::size_t>(v)].cost != INFINITE_COST)
                    replaced.push_back((*net.m_indexTable)[static_cast<std::size_t>(v)]);
            }
            std::vector<const Router*> relaxed;
            for (const RoutingStepper::Relaxed& r : stepper.LastRelaxed()) {
                relaxed.push_back(r.router);
                EXPECT_EQ(r.costFell,
                          r.router->m_index > 0 &&
                              dense.rows[static_cast<std::size_t>(r.router->m_index)].cost <
                                  before[static_cast<std::size_t>(r.router->m_index)].cost);
                EXPECT_EQ(r.link, stepper.PathLink(r.router));
            }
            std::sort(relaxed.begin(), relaxed.end());
            std::sort(replaced.begin(), replaced.end());
            EXPECT_EQ(relaxed, replaced);
            EXPECT_EQ(stepper.LastSettled(), stepper.Settled().back().destination);
        }
        EXPECT_TRUE(stepper.Done());
        // The tree: one link into every settled router, and the trace's lines.
        EXPECT_EQ(stepper.Tree().size(), stepper.Settled().size());
        const RoutingTrace trace = TraceRouting(net, source);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < trace.settled.size(); ++i)
            lines.push_back(TraceLine(static_cast<int>(i) + 1, trace.settled[i]));
        EXPECT_EQ(stepper.TraceLines(), lines);
    }
}

TEST(RoutingStepper, AStepBackIsTheStateOfOneStepFewer)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        Network net;
        BuildTieNetwork(net, random, 8);
        Router* source = net.GetRouterAt(1);
        RoutingStepper forward(net, source);
        forward.RunToEnd();
        const int steps = forward.StepCount();
        for (int k = steps; k > 0; --k) {
            RoutingStepper back(net, source);
            back.GoTo(k);
            ASSERT_TRUE(back.Previous());
            RoutingStepper fresh(net, source);
            fresh.GoTo(k - 1);
            EXPECT_EQ(back.TraceLines(), fresh.TraceLines());
            EXPECT_EQ(back.Frontier(), fresh.Frontier());
            EXPECT_EQ(back.LastSettled(), fresh.LastSettled());
            for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
                EXPECT_EQ(back.TentativeCost(r), fresh.TentativeCost(r));
        }
    }
}

TEST(RoutingStepper, TheTraceLinesAreThoseOfTheTraceCommand)
{
    Network net;
    AddRouters(net, "A B C D");
    AddLinks(net, "A-B 1/1, A-C 1/1, B-D 1/1, C-D 1/1");
    RoutingStepper stepper(net, &R(net, "A"));
    stepper.Next();
    stepper.Next();
    EXPECT_EQ(stepper.TraceLines(), (std::vector<std::string>{"1\tC\t1\t1\tC", "2\tB\t1\t1\tB"}));
    ASSERT_NE(stepper.LastSettledLink(), nullptr);
    EXPECT_EQ(stepper.LastSettledLink(), net.m_links.FindLink(&R(net, "A"), &R(net, "B")));
    // D was reached from C first; B, settled later, wins the tie of equal cost and length.
    ASSERT_EQ(stepper.LastRelaxed().size(), 1u);
    EXPECT_EQ(stepper.LastRelaxed()[0].router, &R(net, "D"));
    EXPECT_FALSE(stepper.LastRelaxed()[0].costFell);
    EXPECT_EQ(stepper.PathLink(&R(net, "D")), net.m_links.FindLink(&R(net, "B"), &R(net, "D")));
    EXPECT_TRUE(stepper.Tree().empty()) << "not done yet";
    stepper.RunToEnd();
    EXPECT_EQ(stepper.Tree().size(), 3u);
}

TEST(RoutingStepper, AChangeOfTheNetworkEndsIt)
{
    Network net;
    AddRouters(net, "A B C");
    AddLinks(net, "A-B 10/10, B-C 10/10");
    RoutingStepper stepper(net, &R(net, "A"));
    stepper.Next();
    ASSERT_TRUE(stepper.Valid());
    net.MoveRouter(&R(net, "C"), 600, 600);
    EXPECT_TRUE(stepper.Valid()) << "a move changes no routing";
    net.m_links.RemoveLink(net.m_links.FindLink(&R(net, "B"), &R(net, "C")));
    EXPECT_FALSE(stepper.Valid());
    EXPECT_FALSE(stepper.Next());
    EXPECT_FALSE(stepper.Previous());
    EXPECT_TRUE(stepper.Settled().empty());
    EXPECT_TRUE(stepper.Frontier().empty());
    EXPECT_FALSE(stepper.IsSettled(&R(net, "B")));
    EXPECT_EQ(stepper.LastSettled(), nullptr);
    // A search started later is valid again, over the new caches.
    RoutingStepper again(net, &R(net, "A"));
    EXPECT_TRUE(again.Next());
    EXPECT_FALSE(again.Next());
}

} // namespace
