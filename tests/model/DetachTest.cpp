// Taking routers and links out whole and putting them back: the lists come back in exactly
// the order they had, and the routing caches are dropped both ways.
#include "NetworkBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both lists in order, with every value a saved file holds, and the counts.
std::string Picture(const Network& net)
{
    std::string text = std::to_string(net.GetCount()) + " routers:";
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        text += " " + r->m_name + "@" + std::to_string(r->m_x) + "," + std::to_string(r->m_y);
    text += "; " + std::to_string(net.m_links.GetCount()) + " links:";
    for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        text += " " + l->m_routerA->m_name + "-" + l->m_routerB->m_name + " " +
                std::to_string(l->GetDistance()) + "/" + std::to_string(l->GetSpeed());
    return text;
}

// A network whose links to each router sit at the head, the middle and the tail of the list.
class Detach : public testing::Test {
protected:
    void SetUp() override
    {
        AddRouters(net, "A B C D E");
        AddLinks(net, "A-B 1/1, C-A 2/1, D-E 3/1, B-C 4/1, A-E 5/1, C-D 6/1");
    }

    // Computes every routing table, so that a drop shows.
    void ComputeAll()
    {
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            net.ComputeRoutingTable(r);
    }

    bool CachesDropped() const
    {
        for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next()) {
            if (r->GetRoutingTable())
                return false;
        }
        return !net.m_indexTable && !net.m_work && !net.m_costs;
    }

    Network net;
};

TEST_F(Detach, EveryRouterComesBackInPlaceWithItsLinks)
{
    const std::string before = Picture(net);
    for (const char* name : {"E", "C", "A"}) { // head, middle and tail of the router list
        SCOPED_TRACE(name);
        Router* router = &R(net, name);
        const int links = net.m_links.GetCount();
        int touching = 0;
        for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
            touching += l->m_routerA == router || l->m_routerB == router;

        ComputeAll();
        DetachedRouter out = net.DetachRouter(router);
        EXPECT_TRUE(CachesDropped());
        EXPECT_EQ(out.router.get(), router);
        EXPECT_EQ(net.GetCount(), 4);
        EXPECT_EQ(net.FindRouterByName(name), nullptr);
        EXPECT_EQ(net.m_links.FindLinkOf(router), nullptr);
        EXPECT_EQ(static_cast<int>(out.links.size()), touching);
        EXPECT_EQ(net.m_links.GetCount(), links - touching);

        ComputeAll();
        net.ReinsertRouter(std::move(out));
        EXPECT_TRUE(CachesDropped());
        EXPECT_EQ(Picture(net), before);
        EXPECT_EQ(net.FindRouterByName(name), router) << "the same object is back";
    }
}

TEST_F(Detach, EveryLinkComesBackInPlace)
{
    const std::string before = Picture(net);
    for (int position = 1; position <= net.m_links.GetCount(); ++position) {
        SCOPED_TRACE(position);
        Link* link = net.m_links.GetFirstLink();
        for (int i = 1; i < position; ++i)
            link = link->Next();

        ComputeAll();
        DetachedLink out = net.m_links.DetachLink(link);
        EXPECT_TRUE(CachesDropped());
        EXPECT_EQ(out.position, position);
        EXPECT_EQ(net.m_links.GetCount(), 5);
        EXPECT_EQ(net.m_links.FindLink(link->m_routerA, link->m_routerB), nullptr);

        ComputeAll();
        net.m_links.ReinsertLink(std::move(out));
        EXPECT_TRUE(CachesDropped());
        EXPECT_EQ(Picture(net), before);
    }
}

TEST_F(Detach, NestedTakeOutsComeBackLastOutFirstIn)
{
    const std::string before = Picture(net);
    DetachedLink bc = net.m_links.DetachLink(net.m_links.FindLink(&R(net, "B"), &R(net, "C")));
    DetachedRouter a = net.DetachRouter(&R(net, "A"));
    DetachedRouter d = net.DetachRouter(&R(net, "D"));
    EXPECT_EQ(Picture(net), "3 routers: E@500,100 C@300,100 B@200,100; 0 links:");
    net.ReinsertRouter(std::move(d));
    net.ReinsertRouter(std::move(a));
    net.m_links.ReinsertLink(std::move(bc));
    EXPECT_EQ(Picture(net), before);
    // The restored network routes as before: B reaches D through A and E (1 + 5 + 3) rather
    // than through C (4 + 6).
    EXPECT_EQ(Entry(net, "B", "D"), "A");
}

TEST_F(Detach, WhatIsOutMayOutliveTheNetworkOrDieFirst)
{
    DetachedRouter early = net.DetachRouter(&R(net, "B"));
    {
        auto other = std::make_unique<Network>();
        AddRouters(*other, "X Y");
        AddLinks(*other, "X-Y 1/1");
        DetachedRouter late = other->DetachRouter(&R(*other, "X"));
        other.reset();
        EXPECT_EQ(late.links.size(), 1u);
    }
    early = {};
    EXPECT_EQ(net.GetCount(), 4);
    EXPECT_EQ(net.m_links.GetCount(), 4);
}

TEST_F(Detach, SomethingNotInTheListIsLeftAlone)
{
    Network other;
    AddRouters(other, "A");
    const std::string before = Picture(net);
    EXPECT_EQ(net.DetachRouter(&R(other, "A")).router, nullptr);
    EXPECT_EQ(Picture(net), before);
    net.ReinsertRouter({});
    net.m_links.ReinsertLink({});
    EXPECT_EQ(Picture(net), before);
}

} // namespace
