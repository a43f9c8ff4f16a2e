// Routers and links taken down: routing as on a copy of the network without them, checked on
// random networks full of ties and zero weights, and bringing them up again gives back the
// tables exactly.
#include "NetworkBuilder.h"
#include "TraceOracle.h"

#include "model/ObjectNames.h"
#include "model/RouteWalk.h"
#include "model/RoutingTableRows.h"
#include "model/RoutingTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A copy of the network in the same list orders, without the links that routing does not use
// (down, or with a router that is down); every router is copied, up.
void CopyCarriedLinks(const Network& from, Network& to)
{
    // AddRouter puts the new router at the head of its list, so the routers are gathered first to
    // last and added last to first. Adding them in forward order would reverse the list, and ties
    // between equal routes could then be settled differently in the copy.
    std::vector<const Router*> routers;
    for (const Router* r = from.GetFirstRouter(); r != nullptr; r = r->Next())
        routers.push_back(r);
    for (auto it = routers.rbegin(); it != routers.rend(); ++it)
        to.AddRouter((*it)->m_name, (*it)->m_x, (*it)->m_y);
    std::vector<const Link*> links;
    for (const Link* l = from.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        if (l->Carries())
            links.push_back(l);
    // Links are turned round for the same reason as the routers. Their ends are looked up by name
    // in `to`, because a link of the copy must join the copy's own routers, not those of `from`.
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        to.m_links.AddLink(&R(to, (*it)->m_routerA->m_name), &R(to, (*it)->m_routerB->m_name),
                           (*it)->GetSpeed(), (*it)->GetDistance());
}

// Every router's whole table by names: "owner>destination:via" for every pair.
std::vector<std::string> AllTables(Network& net)
{
    // Names stand in for pointers, so the lists of two separate networks can be compared directly.
    // The order of the entries counts too: both networks must list their routers alike.
    std::vector<std::string> entries;
    for (Router* owner = net.GetFirstRouter(); owner != nullptr; owner = owner->Next())
        for (const RoutingTableRow& row : RoutingTableRows(net, owner))
            entries.push_back(owner->m_name + ">" + row.destination->m_name + ":" +
                              (row.via ? row.via->m_name : "-"));
    return entries;
}

// Every router's computation as recorded step by step, costs as bits.
std::vector<std::string> AllTraces(Network& net)
{
    // The lines follow the order in which destinations were settled, so two networks match only if
    // the search took the same steps, not merely if it reached the same costs. Costs go in as bit
    // patterns because std::to_string on a float keeps six decimals and would hide small
    // differences.
    std::vector<std::string> lines;
    for (Router* s = net.GetFirstRouter(); s != nullptr; s = s->Next()) {
        const RoutingTrace trace = TraceRouting(net, s);
        for (const RouteCost& c : trace.settled)
            lines.push_back(s->m_name + " settles " + c.destination->m_name + " " +
                            std::to_string(std::bit_cast<std::uint32_t>(c.cost)) + " " +
                            std::to_string(c.links) + " " + c.firstHop->m_name);
    }
    return lines;
}

// The entries asked one at a time without tables, in random order, and every route walked.
std::vector<std::string> LazyEntriesAndRoutes(Network& net, unsigned seed)
{
    // The same seed on two networks with equally long router lists asks the same questions in the
    // same order, which makes the answers comparable one by one.
    std::mt19937 random(seed);
    // Tables left by an earlier AllTables would answer the questions below, so they are dropped
    // first.
    net.InvalidateRouting();
    std::vector<Router*> routers;
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        routers.push_back(r);
    std::vector<std::string> answers;
    for (std::size_t q = 0; q < 3 * routers.size(); ++q) {
        Router* s = routers[random() % routers.size()];
        Router* d = routers[random() % routers.size()];
        const Router* e = net.TableEntry(s, d);
        answers.push_back(s->m_name + ">" + d->m_name + ":" + (e ? e->m_name : "-"));
    }
    // Each ordered pair is walked, a router to itself included. A walk that stops short still
    // lists the routers it passed, only without "reached", so dead ends are compared as well.
    for (Router* s : routers)
        for (Router* d : routers) {
            std::string line = "walk";
            const RouteWalk walk = WalkRoute(net, s, d);
            for (const Router* r : walk.routers)
                line += " " + r->m_name;
            answers.push_back(line + (walk.reached ? " reached" : ""));
        }
    return answers;
}

// Takes a random part of the routers and links down, in random order.
std::vector<NetworkObject*> TakeSomeDown(Network& net, std::mt19937& random)
{
    std::vector<NetworkObject*> objects;
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        objects.push_back(r);
    for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        objects.push_back(l);
    std::shuffle(objects.begin(), objects.end(), random);
    // Between none and a third of the objects stay in the list: with 20 objects the remainder is
    // taken by 7, which gives 0 to 6. A round with nothing down is therefore possible.
    objects.resize(random() % (objects.size() / 3 + 1));
    // The objects are distinct, so on a network that was all up the down count afterwards equals
    // the length of the returned list. Both callers check this.
    for (NetworkObject* o : objects)
        net.SetDown(*o, true);
    return objects;
}

TEST(Down, RoutingIsThatOfTheNetworkWithoutThemAndComesBackExactly)
{
    std::mt19937 random(19);
    int downSeen = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        BuildTieNetwork(net, random, 12);
        // The answers with everything up are kept here, to be compared at the end of the round
        // once all objects are back.
        const std::vector<std::string> tables = AllTables(net);
        const std::vector<std::string> traces = AllTraces(net);
        const std::vector<std::string> lazy = LazyEntriesAndRoutes(net, round);

        std::vector<NetworkObject*> down = TakeSomeDown(net, random);
        downSeen += static_cast<int>(down.size());
        ASSERT_EQ(net.DownCount(), static_cast<int>(down.size()));
        // A router that is down still exists in the copy, up but without links. Both networks thus
        // have the same routers, and the comparisons below need no special case for the missing
        // ones.
        Network without;
        CopyCarriedLinks(net, without);
        ASSERT_EQ(AllTables(net), AllTables(without));
        ASSERT_EQ(AllTraces(net), AllTraces(without));
        // The round number serves as seed for both calls, so both networks get the same questions.
        ASSERT_EQ(LazyEntriesAndRoutes(net, round), LazyEntriesAndRoutes(without, round));
        // The oracle, which reads every link, agrees on the copy.
        for (Router* s = without.GetFirstRouter(); s != nullptr; s = s->Next()) {
            // The oracle runs on the copy while the trace runs on the network with objects down,
            // so the down flags are checked against a computation that never meets them.
            const OracleTrace oracle = DenseOracleTrace(without, s);
            const RoutingTrace trace = TraceRouting(net, &R(net, s->m_name));
            ASSERT_EQ(oracle.settled.size(), trace.settled.size());
            for (std::size_t i = 0; i < trace.settled.size(); ++i) {
                const RouteCost& got = trace.settled[i];
                ASSERT_EQ(got.destination->m_name, oracle.settled[i].name);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(got.cost),
                          std::bit_cast<std::uint32_t>(oracle.settled[i].cost));
                ASSERT_EQ(got.links, oracle.settled[i].links);
                ASSERT_EQ(got.firstHop->m_name, oracle.settled[i].firstHop);
            }
        }

        // Up again: half one by one, the rest all at once, or all one by one.
        std::shuffle(down.begin(), down.end(), random);
        // With 5 objects down, the mixed way brings 2 up singly and leaves 3 to BringAllUp; the
        // other way brings up all 5 singly. The shuffle before it keeps the order from matching
        // the one in which they went down.
        const bool allAtOnce = random() % 2 == 0;
        for (std::size_t i = 0; i < (allAtOnce ? down.size() / 2 : down.size()); ++i)
            net.SetDown(*down[i], false);
        if (allAtOnce)
            net.BringAllUp();
        ASSERT_EQ(net.DownCount(), 0);
        ASSERT_EQ(AllTables(net), tables);
        ASSERT_EQ(AllTraces(net), traces);
        ASSERT_EQ(LazyEntriesAndRoutes(net, round), lazy);
    }
    // Guards against a test that passes because hardly anything was ever taken down.
    EXPECT_GT(downSeen, 200) << "the rounds took enough down";
}

// The what-if computation gives what the network would route with other objects down.
TEST(Down, TraceIfOtherObjectsWereDown)
{
    std::mt19937 random(20);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Network net;
        BuildTieNetwork(net, random, 10);
        Network copy;
        // Nothing is down in `net` yet, so the copy gets every link. That is why the lookup of a
        // twin below can be used without a null check.
        CopyCarriedLinks(net, copy);
        std::vector<NetworkObject*> down = TakeSomeDown(copy, random);
        ASSERT_EQ(copy.DownCount(), static_cast<int>(down.size()));
        // `net` stays all up; its twin links in `copy` say which to use.
        const auto uses = [&](const Link& l) {
            const Link* twin = copy.m_links.FindLink(&R(copy, l.m_routerA->m_name),
                                                     &R(copy, l.m_routerB->m_name));
            // Carries also turns false when only a router at one end is down, so the predicate
            // covers routers as well as links.
            return twin->Carries();
        };
        for (Router* s = net.GetFirstRouter(); s != nullptr; s = s->Next()) {
            const RoutingTrace ifDown = TraceRoutingIf(net, s, uses);
            const RoutingTrace real = TraceRouting(copy, &R(copy, s->m_name));
            ASSERT_EQ(ifDown.destinations.size(), real.destinations.size());
            for (std::size_t i = 0; i < real.destinations.size(); ++i) {
                ASSERT_EQ(ifDown.destinations[i].destination->m_name,
                          real.destinations[i].destination->m_name);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ifDown.destinations[i].cost),
                          std::bit_cast<std::uint32_t>(real.destinations[i].cost));
                ASSERT_EQ(ifDown.destinations[i].links, real.destinations[i].links);
            }
        }
        // The what-if runs must leave the network's own state alone.
        EXPECT_EQ(net.DownCount(), 0);
    }
}

TEST(Down, TogglingDropsTablesOnlyWhenRoutingChanges)
{
    // A reaches C through B at cost 1 + 1 = 2, against 3 on the direct link. The entry for C is
    // "B" on the way through B, "A" when the direct link is used, and "-" when there is no route.
    Network net;
    AddRouters(net, "A B C E");
    AddLinks(net, "A-B 1/1, B-C 1/1, A-C 3/1");
    Router& a = R(net, "A");
    Link* ab = net.m_links.FindLink(&a, &R(net, "B"));
    struct Step {
        const char* what;
        NetworkObject* object;
        bool down;
        bool dropsTables;
        const char* entryAC;
    };
    // Each step starts from the state the one before left. Raising A-B while B is down changes
    // nothing, since the link still cannot carry; raising B then brings both its links back at
    // once. E has no links, so its state never affects a route.
    const Step steps[] = {
        {"A-B down", ab, true, true, "A"},
        {"A-B down again", ab, true, false, "A"},
        {"B down", &R(net, "B"), true, true, "A"},
        {"A-B up while B is down", ab, false, false, "A"},
        {"B up", &R(net, "B"), false, true, "B"},
        {"E, without links, down", &R(net, "E"), true, false, "B"},
        {"C down", &R(net, "C"), true, true, "-"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The table is computed afresh before each toggle; otherwise a table missing from an
        // earlier step would look like a drop.
        net.ComputeRoutingTable(&a);
        const std::uint64_t generation = net.RoutingGeneration();
        net.SetDown(*s.object, s.down);
        EXPECT_EQ(s.object->IsDown(), s.down);
        EXPECT_EQ(a.GetRoutingTable() == nullptr, s.dropsTables);
        EXPECT_EQ(net.RoutingGeneration() != generation, s.dropsTables);
        EXPECT_EQ(Entry(net, "A", "C"), s.entryAC);
    }
    EXPECT_EQ(net.DownCount(), 2);
    EXPECT_EQ(Entry(net, "A", "B"), "A") << "E and C are down, A-B is up";
    net.BringAllUp();
    EXPECT_EQ(net.DownCount(), 0);
    EXPECT_EQ(Entry(net, "A", "C"), "B");
}

// Down objects go and come back with the edits that take them out; the count follows.
TEST(Down, RemovingAndPuttingBackKeepsTheCount)
{
    Network net;
    AddRouters(net, "A B C");
    AddLinks(net, "A-B 1/1, B-C 1/1, A-C 1/1");
    Link* bc = net.m_links.FindLink(&R(net, "B"), &R(net, "C"));
    net.SetDown(R(net, "B"), true);
    net.SetDown(*bc, true);
    // Only objects taken down themselves count. A-B is unusable because of B, but it is not
    // counted.
    ASSERT_EQ(net.DownCount(), 2);

    DetachedRouter b = net.DetachRouter(&R(net, "B"));
    EXPECT_EQ(net.DownCount(), 0) << "B and its down link went out";
    EXPECT_EQ(Entry(net, "A", "C"), "A");
    net.ReinsertRouter(std::move(b));
    EXPECT_EQ(net.DownCount(), 2) << "and came back down";
    EXPECT_TRUE(R(net, "B").IsDown());
    EXPECT_EQ(Entry(net, "A", "B"), "-");

    // `bc` went out with B and came back, and the pointer is used again here, so putting back must
    // return the same link object.
    DetachedLink link = net.m_links.DetachLink(bc);
    EXPECT_EQ(net.DownCount(), 1);
    net.m_links.ReinsertLink(std::move(link));
    EXPECT_EQ(net.DownCount(), 2);

    // Removal for good lowers the count just as detaching does: first for the link, then for B,
    // and then for A when the whole network is emptied.
    net.m_links.RemoveLink(bc);
    EXPECT_EQ(net.DownCount(), 1);
    net.RemoveRouter(&R(net, "B"));
    EXPECT_EQ(net.DownCount(), 0);
    net.SetDown(R(net, "A"), true);
    net.RemoveAll();
    EXPECT_EQ(net.DownCount(), 0);
}

// Objects named as people write them, names with spaces included.
TEST(Down, ObjectsByName)
{
    Network net;
    Router* a = net.AddRouter("A", 100, 100);
    Router* far = net.AddRouter("Far Away", 300, 100);
    Router* b = net.AddRouter("B", 500, 100);
    net.m_links.AddLink(a, far, 1, 1);
    Link* link = net.m_links.GetFirstLink();
    EXPECT_EQ(ObjectName(*link), "A-Far Away");
    EXPECT_EQ(ObjectName(*far), "Far Away");
    // A link is found with its ends in either order. "A-B" names two existing routers without a
    // link between them and gives null, as do names with an empty half.
    const std::pair<const char*, const NetworkObject*> cases[] = {
        {"A", a},         {"Far Away", far}, {"A-Far Away", link}, {"Far Away-A", link},
        {"A-B", nullptr}, {"B", b},          {"Nobody", nullptr},  {"A-", nullptr},
        {"-A", nullptr},  {"", nullptr},
    };
    for (const auto& [name, object] : cases)
        EXPECT_EQ(FindObjectNamed(net, name), object) << name;
}

} // namespace
