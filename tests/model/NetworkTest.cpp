/*
 * Exercises a network of routers and links through its public calls: adding, moving, finding and
 * removing, plus the routing tables and caches derived from them. The two helpers at the top turn
 * a thrown exception into an optional code, so that accepted and refused calls can be compared as
 * plain values. Tests build a fresh Network, mostly from short text such as "R1-R2 1/1", compute
 * routing tables where caching matters, make a change, then look at lists, counts and cache
 * pointers. Tables must be computed before the change, or a null pointer afterwards would prove
 * nothing.
 */
#include "NetworkBuilder.h"

#include "model/LinkException.h"
#include "model/RouterException.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

namespace {

// The code AddRouter throws, or nullopt when it adds the router.
std::optional<int> AddRouterCode(Network& net, const std::string& name, int x, int y)
{
    // Only RouterException is turned into a value. An exception of another type leaves the helper
    // and fails the test.
    try {
        net.AddRouter(name, x, y);
        return std::nullopt;
    } catch (const RouterException& e) {
        return e.code;
    }
}

// The counterpart of AddRouterCode for links: the code AddLink throws, or nullopt when the link
// goes in.
std::optional<int> AddLinkCode(Network& net, Router* a, Router* b, int speed, int distance)
{
    try {
        net.m_links.AddLink(a, b, speed, distance);
        return std::nullopt;
    } catch (const LinkException& e) {
        return e.code;
    }
}

// Pins which refusal wins when several apply: a malformed name, then a name in use, then a place
// too close to another router. R1 at (100, 100) is both taken by name and too close, and must
// report NAME_USED.
TEST(AddRouter, ValidatesInOrder)
{
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because one case holds a zero byte and needs its
        // length of 3 given.
        std::string name;
        int x, y;
        std::optional<int> code;
    };
    // R1 stands at (100, 100) with the standard 19 x 19 half box.
    const Case cases[] = {
        {"corner of the box", "X", 119, 119, RouterException::TOO_CLOSE},
        {"edge of the box", "X", 100, 81, RouterException::TOO_CLOSE},
        {"just outside", "X", 120, 100, std::nullopt},
        {"other case", "r1", 300, 300, std::nullopt},
        {"inner space", "A B", 300, 300, std::nullopt},
        {"single space", " ", 300, 300, std::nullopt},
        {"empty", "", 300, 300, std::nullopt},
        {"dash", "A-B", 300, 300, RouterException::INVALID_NAME},
        {"underscore", "A_B", 300, 300, RouterException::INVALID_NAME},
        {"high byte", "A\xE9", 300, 300, RouterException::INVALID_NAME},
        {"zero byte", std::string("A\0B", 3), 300, 300, RouterException::INVALID_NAME},
        {"1024 letters", std::string(1024, 'a'), 300, 300, std::nullopt},
        {"1025 letters", std::string(1025, 'a'), 300, 300, RouterException::INVALID_NAME},
        {"name before place", "R1", 100, 100, RouterException::NAME_USED},
        {"bad name before place", "R-1", 100, 100, RouterException::INVALID_NAME},
        {"far corner", "X", INT_MAX, INT_MIN, std::nullopt},
    };
    // Reach is inclusive: 119 - 100 = 19 is still too close, while 120 gives 20 and is accepted.
    // The far corner case needs a distance test that survives the extremes of int, where a plain
    // int subtraction such as INT_MIN - 100 would overflow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        net.AddRouter("R1", 100, 100);
        EXPECT_EQ(AddRouterCode(net, c.name, c.x, c.y), c.code);
        // The optional is tested for presence, not for its value: a refusal leaves R1 alone, a
        // success makes two.
        EXPECT_EQ(net.GetCount(), c.code ? 1 : 2);
    }
}

TEST(AddRouter, ReadsTheBoxSourceAtEveryTest)
{
    // Declared before the network, so it is destroyed after it; the network goes on asking it for
    // sizes.
    struct AdjustableBox : RouterBoxSource {
        int half = 19;
        int RouterHalfWidth() const override { return half; }
        int RouterHalfHeight() const override { return half; }
    } box;
    Network net(&box);
    net.AddRouter("A", 0, 0);
    EXPECT_EQ(AddRouterCode(net, "B", 20, 0), std::nullopt);
    // Existing routers grow too. With a half size of 25, C at (0, 25) falls on A's edge. A then
    // spans x from -25 to 25 and B from -5 to 45, so x = -6 hits only A and x = 45 only B.
    box.half = 25;
    EXPECT_EQ(AddRouterCode(net, "C", 0, 25), RouterException::TOO_CLOSE);
    EXPECT_EQ(net.RouterAt(-6, 25)->m_name, "A");
    EXPECT_EQ(net.RouterAt(45, 0)->m_name, "B");
}

TEST(Network, ListsNewestFirst)
{
    Network net;
    AddRouters(net, "R1 R2 R3");
    EXPECT_EQ(net.GetFirstRouter()->m_name, "R3");
    // Positions count from 1, newest first; 0, negative and past-the-end positions give null.
    EXPECT_EQ(net.GetRouterAt(1)->m_name, "R3");
    EXPECT_EQ(net.GetRouterAt(3)->m_name, "R1");
    EXPECT_EQ(net.GetRouterAt(4), nullptr);
    EXPECT_EQ(net.GetRouterAt(0), nullptr);
    EXPECT_EQ(net.GetRouterAt(-1), nullptr);

    AddLinks(net, "R1-R2 1/1, R2-R3 1/1");
    EXPECT_EQ(net.m_links.GetFirstLink()->m_routerA->m_name, "R2");
    // R2 is on both links, and the lookup returns the newer one, R2-R3.
    EXPECT_EQ(net.m_links.FindLinkOf(&R(net, "R2")), net.m_links.GetFirstLink());
}

TEST(Network, RouterAtPrefersNewestWhereBoxesOverlap)
{
    Network net;
    net.AddRouter("Old", 100, 100);
    net.AddRouter("New", 120, 100);
    // Centres 20 apart are allowed although the boxes overlap: Old covers x from 81 to 119, New
    // from 101 to 139. At 110 both match and the newer wins; 80 is one pixel outside Old.
    EXPECT_EQ(net.RouterAt(110, 100)->m_name, "New");
    EXPECT_EQ(net.RouterAt(81, 100)->m_name, "Old");
    EXPECT_EQ(net.RouterAt(80, 100), nullptr);
}

// Names differing only in case are separate routers, and a trailing space is not trimmed.
TEST(Network, FindRouterByNameIsExact)
{
    Network net;
    AddRouters(net, "R1 r1");
    EXPECT_EQ(net.FindRouterByName("R1"), &R(net, "R1"));
    EXPECT_EQ(net.FindRouterByName("r1"), &R(net, "r1"));
    EXPECT_EQ(net.FindRouterByName("R1 "), nullptr);
    EXPECT_EQ(net.FindRouterByName(""), nullptr);
}

TEST(Network, MoveRouterRefusesTakenPlacesAndKeepsTables)
{
    Network net;
    AddRouters(net, "R1 R2");
    AddLinks(net, "R1-R2 1/1");
    Router& r1 = R(net, "R1");
    net.ComputeRoutingTable(&r1);

    // Only R1's own centre is within reach of (110, 110).
    EXPECT_TRUE(r1.Move(110, 110));
    EXPECT_EQ(r1.m_x, 110);
    // Within 19 pixels of R2's centre (200, 100) in both axes.
    EXPECT_FALSE(r1.Move(181, 119));
    EXPECT_EQ(r1.m_x, 110);
    EXPECT_EQ(r1.m_y, 110);
    // 20 pixels from R2 is the nearest accepted distance on this axis. The table computed above
    // must outlive both accepted moves and the refused one.
    EXPECT_TRUE(r1.Move(180, 100));
    EXPECT_NE(r1.GetRoutingTable(), nullptr);
    EXPECT_NE(net.m_costs, nullptr);
}

TEST(AddLink, RefusesInOrderAndLeavesListUnchanged)
{
    Network net;
    AddRouters(net, "R1 R2 R3");
    AddLinks(net, "R2-R1 5/5");
    Router* r1 = &R(net, "R1");
    Router* r3 = &R(net, "R3");
    net.ComputeRoutingTable(r1);

    // The existing link was made as R2-R1, so the duplicate check ignores direction. Speed 0 is
    // invalid as well, which shows that the duplicate and self-link checks come before the speed
    // check.
    EXPECT_EQ(AddLinkCode(net, r1, &R(net, "R2"), 0, 1), LinkException::LINK_EXISTS);
    EXPECT_EQ(AddLinkCode(net, r1, r1, 0, 1), LinkException::SELF_LINK);
    EXPECT_EQ(AddLinkCode(net, r1, r3, 0, 1), LinkException::INVALID_SPEED);
    EXPECT_EQ(AddLinkCode(net, r1, r3, -3, 1), LinkException::INVALID_SPEED);
    EXPECT_EQ(net.m_links.GetCount(), 1);
    EXPECT_NE(r1->GetRoutingTable(), nullptr) << "a failed AddLink keeps the tables";

    // A negative distance is accepted, unlike a speed of 0 or below. This successful add is what
    // finally drops the table.
    EXPECT_EQ(AddLinkCode(net, r1, r3, 1, -7), std::nullopt);
    EXPECT_EQ(net.m_links.GetCount(), 2);
    EXPECT_EQ(r1->GetRoutingTable(), nullptr);
}

TEST(Network, RemoveRouterTakesItsLinks)
{
    Network net;
    AddRouters(net, "Hub A B C D");
    AddLinks(net, "Hub-A 1/1, B-Hub 1/1, Hub-C 1/1, C-D 1/1");
    // Hub is the first end of two links and the second end of another, so removal must check both
    // ends. Only C-D stays.
    net.RemoveRouter(&R(net, "Hub"));
    EXPECT_EQ(net.GetCount(), 4);
    EXPECT_EQ(net.m_links.GetCount(), 1);
    EXPECT_EQ(net.FindRouterByName("Hub"), nullptr);
    for (const Link* l = net.m_links.GetFirstLink(); l; l = l->Next())
        EXPECT_TRUE(l->m_routerA->m_name != "Hub" && l->m_routerB->m_name != "Hub");

    net.RemoveAll();
    EXPECT_EQ(net.GetCount(), 0);
    EXPECT_EQ(net.m_links.GetCount(), 0);
    EXPECT_EQ(net.GetFirstRouter(), nullptr);
    // Clearing an already empty network must work as well.
    net.RemoveAll();
    EXPECT_EQ(net.GetCount(), 0);
}

TEST(Network, RemoveLinkKeepsRouters)
{
    Network net;
    AddRouters(net, "A B C");
    AddLinks(net, "A-B 1/1, B-C 1/1, A-C 1/1");
    // Added as B-C but looked up as C-B: FindLink takes the ends in either order.
    net.m_links.RemoveLink(net.m_links.FindLink(&R(net, "C"), &R(net, "B")));
    EXPECT_EQ(net.m_links.GetCount(), 2);
    EXPECT_EQ(net.m_links.FindLink(&R(net, "B"), &R(net, "C")), nullptr);
    EXPECT_NE(net.m_links.FindLink(&R(net, "B"), &R(net, "A")), nullptr);
    EXPECT_EQ(net.GetCount(), 3);
}

// Which operations drop the routing caches, and which keep them.
TEST(Network, DropsCachesExactlyOnChanges)
{
    struct Case {
        const char* what;
        std::function<void(Network&)> change;
        bool drops;
    };
    // Refusals differ: a refused AddRouter still drops the caches, while a refused link, move or
    // speed keeps them.
    const Case cases[] = {
        {"move a router", [](Network& n) { R(n, "A").Move(100, 300); }, false},
        {"refused move", [](Network& n) { R(n, "A").Move(200, 100); }, false},
        {"add a router", [](Network& n) { n.AddRouter("D", 100, 500); }, true},
        {"refused router", [](Network& n) { EXPECT_TRUE(AddRouterCode(n, "A", 900, 900)); }, true},
        {"add a link", [](Network& n) { AddLinks(n, "A-C 1/1"); }, true},
        {"refused link",
         [](Network& n) { EXPECT_TRUE(AddLinkCode(n, &R(n, "A"), &R(n, "B"), 1, 1)); }, false},
        {"remove a link", [](Network& n) { n.m_links.RemoveLink(n.m_links.GetFirstLink()); },
         true},
        {"remove a router", [](Network& n) { n.RemoveRouter(&R(n, "C")); }, true},
        {"set distance", [](Network& n) { n.m_links.GetFirstLink()->SetDistance(3); }, true},
        {"set speed", [](Network& n) { n.m_links.GetFirstLink()->SetSpeed(3); }, true},
        {"refused speed",
         [](Network& n) { EXPECT_THROW(n.m_links.GetFirstLink()->SetSpeed(0), LinkException); },
         false},
        {"read-only lookups",
         [](Network& n) {
             n.FindRouterByName("A");
             n.RouterAt(100, 100);
             n.m_links.LinkAt(150, 100);
             n.GetRouterAt(2);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        AddRouters(net, "A B C");
        AddLinks(net, "A-B 1/1, B-C 1/1");
        // Fills every router's table first, so that both a drop and a survival can be seen.
        for (Router* r = net.GetFirstRouter(); r; r = r->Next())
            net.ComputeRoutingTable(r);
        c.change(net);
        const bool dropped = net.m_indexTable == nullptr;
        EXPECT_EQ(dropped, c.drops);
        // The index table, work area, costs and router tables must go or stay together; a mix
        // would leave stale data in use.
        EXPECT_EQ(net.m_work == nullptr, dropped);
        EXPECT_EQ(net.m_costs == nullptr, dropped);
        for (Router* r = net.GetFirstRouter(); r; r = r->Next()) {
            // D was added after the tables were computed, so its null table says nothing about
            // dropping.
            if (r->m_name != "D")
                EXPECT_EQ(r->GetRoutingTable() == nullptr, dropped) << r->m_name;
        }
    }
}

// Dropping the caches drops every table, also after more tables were made than there are
// routers (the same routers' tables made again, by the editor or by hand after letting one go).
TEST(Network, DropsEveryTableHoweverOftenTheyWereMade)
{
    // Four rounds make 12 tables for 3 routers; one round is the ordinary case, one table each.
    for (const int rounds : {1, 4}) {
        SCOPED_TRACE(rounds);
        Network net;
        AddRouters(net, "A B C");
        AddLinks(net, "A-B 1/1, B-C 1/1");
        for (int k = 0; k < rounds; ++k) {
            for (Router* r = net.GetFirstRouter(); r; r = r->Next()) {
                // In the first round no table exists yet, so dropping must also accept a router
                // without one.
                r->DropRoutingTable();
                net.ComputeRoutingTable(r);
            }
        }
        net.InvalidateRouting();
        for (Router* r = net.GetFirstRouter(); r; r = r->Next())
            EXPECT_EQ(r->GetRoutingTable(), nullptr) << r->m_name;
    }
}

} // namespace
