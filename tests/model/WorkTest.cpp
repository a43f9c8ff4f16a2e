// The model's side of long work beside the editor's window: networks exchanged whole once
// read elsewhere, and searches that stop when their work is given up.
#include "NetworkBuilder.h"

#include "model/RouterException.h"
#include "model/RoutingSearch.h"
#include "model/WorkControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NetworkSwap, EachNetworkTakesTheOthersObjectsAndKeepsWorkingOnThem)
{
    Network open;
    AddRouters(open, "A B");
    AddLinks(open, "A-B 10/10");
    Network read;
    AddRouters(read, "P Q R");
    AddLinks(read, "P-Q 1/1, Q-R 2/1");
    read.SetDown(R(read, "R"), true);
    Entry(open, "A", "B"); // routing caches on both sides
    Entry(read, "P", "Q");

    open.Swap(read);

    ASSERT_EQ(open.GetCount(), 3);
    ASSERT_EQ(read.GetCount(), 2);
    for (const Network* net : {&open, &read}) {
        for (const Router* r = net->GetFirstRouter(); r != nullptr; r = r->Next())
            EXPECT_EQ(r->m_network, net);
        for (const Link* l = net->m_links.GetFirstLink(); l != nullptr; l = l->Next())
            EXPECT_EQ(l->List(), &net->m_links);
    }
    // The lookups, the down state and the routing follow the objects.
    EXPECT_EQ(open.FindRouterByName("A"), nullptr);
    EXPECT_EQ(open.RouterAt(200, 100), &R(open, "Q"));
    EXPECT_EQ(open.m_links.FindLink(&R(open, "P"), &R(open, "Q"))->GetDistance(), 1);
    EXPECT_EQ(open.m_links.LinkAt(150, 100), open.m_links.FindLink(&R(open, "P"), &R(open, "Q")));
    EXPECT_EQ(open.DownCount(), 1);
    EXPECT_EQ(read.DownCount(), 0);
    EXPECT_EQ(Entry(open, "P", "Q"), "P");
    EXPECT_EQ(Entry(open, "P", "R"), "-");
    EXPECT_EQ(Entry(read, "A", "B"), "A");
    // And edits keep each network's rules and indexes.
    EXPECT_THROW(open.AddRouter("P", 900, 900), RouterException);
    open.RemoveRouter(&R(open, "Q"));
    EXPECT_EQ(open.m_links.GetCount(), 0);
    read.AddRouter("C", 300, 100);
    AddLinks(read, "B-C 1/1");
    EXPECT_EQ(Entry(read, "A", "C"), "B");
}

// A chain long enough that the search from one end takes many steps between two looks at
// its work's control.
Network& Chain(Network& net, int routers)
{
    for (int i = 0; i < routers; ++i) {
        net.AddRouter("R" + std::to_string(i), 50 * i, 0);
        if (i > 0)
            net.m_links.AddLink(net.FindRouterByName("R" + std::to_string(i - 1)),
                                net.FindRouterByName("R" + std::to_string(i)), 1, 1);
    }
    return net;
}

TEST(CancelledWork, ASearchStopsBetweenStepsAndResumesToTheSameRows)
{
    Network net;
    Chain(net, 3000);
    const std::unique_ptr<RoutingSearch> search = net.StartSearch(&R(net, "R0"));
    WorkControl control;
    control.Cancel();
    {
        const CurrentWork current(&control);
        EXPECT_THROW(search->Run(), WorkCancelled);
        EXPECT_FALSE(search->Done());
    }
    // Outside the work nothing stops it, and it ends as a search run at once.
    search->Run();
    const std::unique_ptr<RoutingSearch> whole = net.StartSearch(&R(net, "R0"));
    whole->Run();
    for (int v = 1; v <= net.GetCount(); ++v) {
        EXPECT_EQ(search->Rows()[static_cast<std::size_t>(v)].cost,
                  whole->Rows()[static_cast<std::size_t>(v)].cost);
        EXPECT_EQ(search->Rows()[static_cast<std::size_t>(v)].firstHop,
                  whole->Rows()[static_cast<std::size_t>(v)].firstHop);
    }
}

} // namespace
