// The network's lookups answer from indexes (names, router grid, link ends, link grid).
// Here they are checked against plain walks of the lists, as the rules state them, after
// every step of long random edit sessions, with the router box changing on the way.
#include "NetworkBuilder.h"

#include "model/LinkException.h"
#include "model/RouterException.h"
#include "model/RouterGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rules as list walks.
Router* ScanRouterAt(const Network& net, int x, int y, const Router* skip = nullptr)
{
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        if (r != skip && net.InRouterBox(*r, x, y))
            return r;
    return nullptr;
}

Router* ScanName(const Network& net, const std::string& name)
{
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        if (r->m_name == name)
            return r;
    return nullptr;
}

Link* ScanLink(const Network& net, const Router* p, const Router* q)
{
    for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        if ((l->m_routerA == p && l->m_routerB == q) || (l->m_routerA == q && l->m_routerB == p))
            return l;
    return nullptr;
}

Link* ScanLinkOf(const Network& net, const Router* r)
{
    for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        if (l->m_routerA == r || l->m_routerB == r)
            return l;
    return nullptr;
}

Link* ScanLinkAt(const Network& net, int x, int y)
{
    for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
        if (l->HitTest(x, y))
            return l;
    return nullptr;
}

// A router's box overlaps the area.
bool BoxMeets(const Network& net, const Router& r, const CanvasRect& area)
{
    const std::int64_t cx = std::clamp<std::int64_t>(r.m_x, area.left, area.right);
    const std::int64_t cy = std::clamp<std::int64_t>(r.m_y, area.top, area.bottom);
    return net.InRouterBox(r, static_cast<int>(cx), static_cast<int>(cy));
}

// Whether two closed segments share a point, by orientations (small coordinates only).
bool SegmentsMeet(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                  std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy)
{
    const auto turn = [](std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy,
                         std::int64_t rx, std::int64_t ry) {
        const std::int64_t v = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        return (v > 0) - (v < 0);
    };
    const auto within = [](std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy,
                           std::int64_t rx, std::int64_t ry) {
        return std::min(px, qx) <= rx && rx <= std::max(px, qx) && std::min(py, qy) <= ry &&
               ry <= std::max(py, qy);
    };
    const int t1 = turn(ax, ay, bx, by, cx, cy);
    const int t2 = turn(ax, ay, bx, by, dx, dy);
    const int t3 = turn(cx, cy, dx, dy, ax, ay);
    const int t4 = turn(cx, cy, dx, dy, bx, by);
    if (t1 != t2 && t3 != t4)
        return true;
    return (t1 == 0 && within(ax, ay, bx, by, cx, cy)) ||
           (t2 == 0 && within(ax, ay, bx, by, dx, dy)) ||
           (t3 == 0 && within(cx, cy, dx, dy, ax, ay)) ||
           (t4 == 0 && within(cx, cy, dx, dy, bx, by));
}

// Whether the link's segment meets the area: an end inside, or a crossing of an edge.
bool SegmentMeetsArea(const Link& l, const CanvasRect& a)
{
    const std::int64_t ax = l.m_routerA->m_x;
    const std::int64_t ay = l.m_routerA->m_y;
    const std::int64_t bx = l.m_routerB->m_x;
    const std::int64_t by = l.m_routerB->m_y;
    return a.Contains(ax, ay) || a.Contains(bx, by) ||
           SegmentsMeet(ax, ay, bx, by, a.left, a.top, a.right, a.top) ||
           SegmentsMeet(ax, ay, bx, by, a.left, a.bottom, a.right, a.bottom) ||
           SegmentsMeet(ax, ay, bx, by, a.left, a.top, a.left, a.bottom) ||
           SegmentsMeet(ax, ay, bx, by, a.right, a.top, a.right, a.bottom);
}

struct AdjustableBox : RouterBoxSource {
    int halfWidth = 19;
    int halfHeight = 19;
    int RouterHalfWidth() const override { return halfWidth; }
    int RouterHalfHeight() const override { return halfHeight; }
};

// The indexes' own structure against the lists: counts, list-order stamps strictly
// decreasing, back links, and each router's chain and link count holding exactly its links.
void CheckStructure(const Network& net)
{
    int routers = 0;
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next(), ++routers) {
        if (r->Next() != nullptr)
            ASSERT_GT(r->m_serial, r->Next()->m_serial) << r->m_name;
        int chained = 0;
        for (const Link* l = r->m_firstLink; l != nullptr; l = l->NextAt(r), ++chained) {
            ASSERT_TRUE(l->m_routerA == r || l->m_routerB == r) << r->m_name;
            ASSERT_EQ(net.m_links.FindLink(l->m_routerA, l->m_routerB), l) << r->m_name;
        }
        int listed = 0;
        for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
            listed += l->m_routerA == r || l->m_routerB == r;
        ASSERT_EQ(chained, listed) << r->m_name;
        ASSERT_EQ(r->m_linkCount, listed) << r->m_name;
    }
    ASSERT_EQ(net.GetCount(), routers);
    int links = 0;
    const Link* prev = nullptr;
    for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; prev = l, l = l->Next()) {
        ++links;
        ASSERT_EQ(l->m_prev, prev);
        if (prev != nullptr)
            ASSERT_GT(prev->m_serial, l->m_serial);
        ASSERT_EQ(l->m_routerA->m_network, &net);
        ASSERT_EQ(l->m_routerB->m_network, &net);
        ASSERT_EQ(net.FindRouterByName(l->m_routerA->m_name), l->m_routerA);
        ASSERT_EQ(net.FindRouterByName(l->m_routerB->m_name), l->m_routerB);
    }
    ASSERT_EQ(net.m_links.GetCount(), links);
}

void CheckLookups(const Network& net, std::mt19937& random, int span)
{
    CheckStructure(net);
    if (testing::Test::HasFatalFailure())
        return;
    std::uniform_int_distribution<int> coordinate(-40, span + 40);
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next()) {
        ASSERT_EQ(net.FindRouterByName(r->m_name), r);
        ASSERT_EQ(net.m_links.FindLinkOf(r), ScanLinkOf(net, r)) << r->m_name;
    }
    for (const char* name : {"", "nobody", "R1 "})
        ASSERT_EQ(net.FindRouterByName(name), ScanName(net, name));
    for (int i = 0; i < 60; ++i) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        ASSERT_EQ(net.RouterAt(x, y), ScanRouterAt(net, x, y)) << x << "," << y;
        ASSERT_EQ(net.m_links.LinkAt(x, y), ScanLinkAt(net, x, y)) << x << "," << y;
        NetworkObject* expected = ScanRouterAt(net, x, y);
        if (expected == nullptr)
            expected = ScanLinkAt(net, x, y);
        ASSERT_EQ(net.ObjectAt(x, y), expected);
    }
    std::vector<Router*> all;
    for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        all.push_back(r);
    for (int i = 0; i < 30 && !all.empty(); ++i) {
        Router* p = all[random() % all.size()];
        Router* q = all[random() % all.size()];
        ASSERT_EQ(net.m_links.FindLink(p, q), ScanLink(net, p, q));
    }
    for (int i = 0; i < 8; ++i) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        const CanvasRect area{x, y, x + static_cast<int>(random() % 200),
                              y + static_cast<int>(random() % 120)};
        std::vector<Router*> routers;
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            if (BoxMeets(net, *r, area))
                routers.push_back(r);
        ASSERT_EQ(net.RoutersIn(area), routers);
        std::vector<Link*> links;
        for (Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
            if (SegmentMeetsArea(*l, area))
                links.push_back(l);
        ASSERT_EQ(net.LinksIn(area), links);
    }
}

TEST(NetworkIndexes, AgreeWithListWalksThroughRandomEdits)
{
    std::mt19937 random(5);
    for (int session = 0; session < 12; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        AdjustableBox box;
        Network net(&box);
        const int span = 300 + 150 * session;
        std::uniform_int_distribution<int> coordinate(0, span);
        int named = 0;
        for (int step = 0; step < 250; ++step) {
            std::vector<Router*> routers;
            for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
                routers.push_back(r);
            const auto any = [&]() { return routers[random() % routers.size()]; };
            const int action = static_cast<int>(random() % 20);
            if (action < 7 || routers.size() < 2) {
                try {
                    // Now and then a name in use, to take the refused paths as well.
                    const std::string name = "R" + std::to_string(random() % 8 == 0 ? 0 : ++named);
                    net.AddRouter(name, coordinate(random), coordinate(random));
                } catch (const RouterException&) {
                }
            } else if (action < 13) {
                try {
                    net.m_links.AddLink(any(), any(), 1 + static_cast<int>(random() % 5),
                                        static_cast<int>(random() % 50));
                } catch (const LinkException&) {
                }
            } else if (action < 16) {
                any()->Move(coordinate(random), coordinate(random));
            } else if (action < 17) {
                net.RemoveRouter(any());
            } else if (action < 19) {
                if (Link* link = net.m_links.FindLinkOf(any()))
                    net.m_links.RemoveLink(link);
            } else {
                // The box follows the picture: it may grow or shrink between tests.
                box.halfWidth = static_cast<int>(random() % 60);
                box.halfHeight = static_cast<int>(random() % 60);
            }
            CheckLookups(net, random, span);
            if (HasFatalFailure())
                return;
        }
        net.RemoveAll();
        EXPECT_EQ(net.GetCount(), 0);
        EXPECT_EQ(net.m_links.GetCount(), 0);
        EXPECT_EQ(net.RouterAt(span / 2, span / 2), nullptr);
        EXPECT_EQ(net.FindRouterByName("R1"), nullptr);
        EXPECT_TRUE(net.RoutersIn({INT_MIN, INT_MIN, INT_MAX, INT_MAX}).empty());
        EXPECT_TRUE(net.LinksIn({INT_MIN, INT_MIN, INT_MAX, INT_MAX}).empty());
        net.AddRouter("R1", 0, 0);
        EXPECT_EQ(net.RouterAt(0, 0), net.FindRouterByName("R1"));
    }
}

// Undo-style sessions: routers and links taken out whole and put back last out first in,
// mixed with adds that are undone by taking the new object out. After every step the
// indexes agree with list walks; at the end the network is the first one again, with every
// object at its place under its own stamp.
TEST(NetworkIndexes, AgreeWithListWalksThroughDetachAndReinsert)
{
    std::mt19937 random(11);
    for (int session = 0; session < 8; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        AdjustableBox box;
        Network net(&box);
        const int span = 400 + 100 * session;
        std::uniform_int_distribution<int> coordinate(0, span);
        int named = 0;
        for (int i = 0; i < 40; ++i) {
            try {
                net.AddRouter("R" + std::to_string(++named), coordinate(random),
                              coordinate(random));
            } catch (const RouterException&) {
            }
        }
        std::vector<Router*> all;
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            all.push_back(r);
        for (int i = 0; i < 80; ++i) {
            try {
                net.m_links.AddLink(all[random() % all.size()], all[random() % all.size()],
                                    1 + static_cast<int>(random() % 5),
                                    static_cast<int>(random() % 50));
            } catch (const LinkException&) {
            }
        }
        // Gaps in the stamps, so that stamping anew would show.
        for (int i = 0; i < 4; ++i) {
            net.RemoveRouter(all[static_cast<std::size_t>(3 * i)]);
            if (Link* link = net.m_links.FindLinkOf(all[static_cast<std::size_t>(3 * i + 1)]))
                net.m_links.RemoveLink(link);
        }
        const auto stamps = [&net]() {
            std::vector<std::pair<const void*, std::uint64_t>> s;
            for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
                s.emplace_back(r, r->m_serial);
            for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next())
                s.emplace_back(l, l->m_serial);
            return s;
        };
        const auto original = stamps();

        // What each step did, so that it can be undone.
        struct Step {
            DetachedRouter router;
            DetachedLink link;
            Router* addedRouter = nullptr;
            Link* addedLink = nullptr;
        };
        std::vector<Step> history;
        const auto undoLast = [&]() {
            Step undo = std::move(history.back());
            history.pop_back();
            if (undo.addedRouter != nullptr)
                net.DetachRouter(undo.addedRouter);
            else if (undo.addedLink != nullptr)
                net.m_links.DetachLink(undo.addedLink);
            else if (undo.router.router)
                net.ReinsertRouter(std::move(undo.router));
            else
                net.m_links.ReinsertLink(std::move(undo.link));
        };
        for (int step = 0; step < 300; ++step) {
            std::vector<Router*> routers;
            for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
                routers.push_back(r);
            const auto any = [&]() { return routers[random() % routers.size()]; };
            const int action = static_cast<int>(random() % 10);
            if (history.empty() || action < 5) {
                Step done;
                if (routers.size() < 2 || action == 4) {
                    try {
                        done.addedRouter = net.AddRouter("R" + std::to_string(++named),
                                                         coordinate(random), coordinate(random));
                    } catch (const RouterException&) {
                        continue;
                    }
                } else if (action < 2) {
                    done.router = net.DetachRouter(any());
                } else if (Link* link = net.m_links.FindLinkOf(any()); link && action == 2) {
                    done.link = net.m_links.DetachLink(link);
                } else {
                    Router* a = any();
                    Router* b = any();
                    if (a == b || net.m_links.FindLink(a, b) != nullptr)
                        continue;
                    net.m_links.AddLink(a, b, 1, static_cast<int>(random() % 50));
                    done.addedLink = net.m_links.GetFirstLink();
                }
                history.push_back(std::move(done));
            } else {
                undoLast();
            }
            CheckLookups(net, random, span);
            if (HasFatalFailure())
                return;
        }
        while (!history.empty())
            undoLast();
        CheckLookups(net, random, span);
        EXPECT_EQ(stamps(), original);
    }
}

// A router or link put back where its stamp no longer fits (the list changed meanwhile)
// still leaves the lookups exact: the list is stamped anew.
// Routers A, B and C, links A-B and B-C, with C taken out: the head of the router list, with
// link B-C, the head of the link list.
DetachedRouter ThreeInARowWithoutTheNewest(Network& net)
{
    AddRouters(net, "A B C");
    AddLinks(net, "A-B 1/1, B-C 1/1");
    return net.DetachRouter(&R(net, "C"));
}

TEST(NetworkIndexes, StampsRenewedWhenAPutBackObjectNoLongerFits)
{
    std::mt19937 random(3);
    Network net;
    DetachedRouter c = ThreeInARowWithoutTheNewest(net);
    DetachedLink ab = net.m_links.DetachLink(net.m_links.FindLink(&R(net, "A"), &R(net, "B")));
    net.AddRouter("D", 100, 300);
    net.m_links.AddLink(&R(net, "A"), &R(net, "D"), 1, 1);
    net.ReinsertRouter(std::move(c));        // ahead of D, which is newer
    net.m_links.ReinsertLink(std::move(ab)); // ahead of A-D, which is newer
    CheckLookups(net, random, 400);
    EXPECT_EQ(net.GetFirstRouter()->m_name, "C");
    EXPECT_EQ(net.m_links.FindLinkOf(&R(net, "A")),
              net.m_links.FindLink(&R(net, "A"), &R(net, "B")));
    // New objects still go to the front.
    net.AddRouter("E", 500, 300);
    CheckLookups(net, random, 600);
    EXPECT_EQ(net.RoutersIn({0, 0, 600, 400}).front()->m_name, "E");
}

// Routers whose link counts rise past the line from which links are also hashed by their
// ends and fall back below it, through adds, removals, links taken out and put back, and
// routers removed with their links: every link is still found by its ends in either
// order, no pair finds a link it does not have, and a network never finds another's links.
TEST(NetworkIndexes, FindLinksAsRoutersGainAndLoseManyLinks)
{
    std::mt19937 random(23);
    AdjustableBox box;
    Network net(&box);
    constexpr int kRouters = LinkList::kWalkedLinks + 8;
    int named = 0;
    for (int i = 0; i < kRouters; ++i)
        net.AddRouter("R" + std::to_string(++named), 40 * i, 30 * (i % 7));
    const auto routers = [&net]() {
        std::vector<Router*> all;
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            all.push_back(r);
        return all;
    };
    const auto checkPairs = [&net, &routers]() {
        const std::vector<Router*> all = routers();
        for (Router* p : all)
            for (Router* q : all) {
                ASSERT_EQ(net.m_links.FindLink(p, q), ScanLink(net, p, q))
                    << p->m_name << " " << q->m_name;
            }
    };
    int mostLinks = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Nearly every pair linked, then nearly none: each router crosses the line both ways.
        for (const bool filling : {true, false}) {
            const int goal = filling ? kRouters * (kRouters - 1) / 2 * 17 / 20 : kRouters;
            for (int step = 0; filling ? net.m_links.GetCount() < goal
                                       : net.m_links.GetCount() > goal;
                 ++step) {
                std::vector<Router*> all = routers();
                Router* p = all[random() % all.size()];
                Router* q = all[random() % all.size()];
                const int action = static_cast<int>(random() % 16);
                if (action < 2) {
                    // Taken out and put back at once, as an undo and redo do.
                    if (Link* link = net.m_links.FindLink(p, q)) {
                        DetachedLink out = net.m_links.DetachLink(link);
                        CheckStructure(net);
                        checkPairs();
                        net.m_links.ReinsertLink(std::move(out));
                    }
                } else if (action == 2 && !filling && all.size() > kRouters - 3) {
                    net.RemoveRouter(p);
                } else if (action == 3 && all.size() < kRouters) {
                    try {
                        net.AddRouter("R" + std::to_string(++named), 40 * named % 1000, 300);
                    } catch (const RouterException&) {
                    }
                } else if (filling == (action < 15)) {
                    try {
                        net.m_links.AddLink(p, q, 1 + static_cast<int>(random() % 5), 10);
                    } catch (const LinkException&) {
                    }
                } else if (Link* link = net.m_links.FindLink(p, q)) {
                    net.m_links.RemoveLink(link);
                }
                CheckStructure(net);
                if (step % 8 == 0)
                    checkPairs();
                if (HasFatalFailure())
                    return;
                for (const Router* r : routers())
                    mostLinks = std::max(mostLinks, static_cast<int>(r->m_linkCount));
            }
            checkPairs();
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(mostLinks, LinkList::kWalkedLinks + 2);

    // Another network's routers and links are never this one's, whatever their counts.
    Network other;
    std::vector<Router*> theirs;
    for (int i = 0; i < 3; ++i)
        theirs.push_back(other.AddRouter("T" + std::to_string(i), 50 * i, 0));
    other.m_links.AddLink(theirs[0], theirs[1], 1, 1);
    Link* foreign = other.m_links.FindLink(theirs[0], theirs[1]);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(net.m_links.FindLink(theirs[0], theirs[1]), nullptr);
    EXPECT_EQ(net.m_links.FindLink(theirs[0], net.GetFirstRouter()), nullptr);
    const int count = net.m_links.GetCount();
    net.m_links.RemoveLink(foreign);
    EXPECT_EQ(net.m_links.GetCount(), count);
    EXPECT_EQ(other.m_links.GetCount(), 1);
    EXPECT_EQ(other.m_links.FindLink(theirs[1], theirs[0]), foreign);
    CheckStructure(net);
    CheckStructure(other);
}

// Stamps are 32 bits. A router and a link put back at the head with the last stamp there
// is, and what is added after them, still go in list order: the lists are stamped anew.
TEST(NetworkIndexes, ListsStampedAnewWhenTheStampsRunOut)
{
    std::mt19937 random(4);
    Network net;
    DetachedRouter c = ThreeInARowWithoutTheNewest(net);
    c.router->m_serial = 0xffffffff;
    for (DetachedLink& link : c.links)
        link.link->m_serial = 0xffffffff;
    net.ReinsertRouter(std::move(c));
    net.AddRouter("D", 100, 300);
    net.m_links.AddLink(&R(net, "A"), &R(net, "D"), 1, 1);
    CheckLookups(net, random, 400);
    EXPECT_EQ(net.GetFirstRouter()->m_name, "D");
    EXPECT_EQ(net.m_links.GetFirstLink(), net.m_links.FindLink(&R(net, "A"), &R(net, "D")));
    EXPECT_EQ(net.RouterAt(100, 300), &R(net, "D"));
    EXPECT_LT(net.GetFirstRouter()->m_serial, 0xffffffffu);
}

// Links across the whole coordinate range: long, steep, vertical and nearly vertical
// links, whose hit line drifts from the segment through rounding, must still be found
// wherever HitTest says they are hit.
TEST(NetworkIndexes, LinkHitsAcrossTheWholeCoordinateRange)
{
    std::mt19937 random(9);
    std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX);
    for (int round = 0; round < 40; ++round) {
        Network net;
        std::vector<Router*> routers;
        for (int i = 0; i < 12; ++i) {
            int x = anywhere(random);
            const int y = anywhere(random);
            if (i % 3 == 1)
                x = routers.back()->m_x + static_cast<int>(random() % 3); // (nearly) vertical
            try {
                routers.push_back(net.AddRouter("R" + std::to_string(i), x, y));
            } catch (const RouterException&) {
            }
        }
        for (std::size_t i = 0; i + 1 < routers.size(); ++i)
            net.m_links.AddLink(routers[i], routers[i + 1], 1, 1);
        for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
            // Points along the segment and beside it.
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0;
                const double x = l->m_routerA->m_x +
                                 (static_cast<double>(l->m_routerB->m_x) - l->m_routerA->m_x) * t;
                const double y = l->m_routerA->m_y +
                                 (static_cast<double>(l->m_routerB->m_y) - l->m_routerA->m_y) * t;
                for (int dx : {-12, -10, 0, 10, 12})
                    for (int dy : {-12, -10, 0, 10, 12}) {
                        const double px = std::clamp(x + dx, double{INT_MIN}, double{INT_MAX});
                        const double py = std::clamp(y + dy, double{INT_MIN}, double{INT_MAX});
                        const int ix = static_cast<int>(px);
                        const int iy = static_cast<int>(py);
                        ASSERT_EQ(net.m_links.LinkAt(ix, iy), ScanLinkAt(net, ix, iy))
                            << ix << "," << iy;
                    }
            }
            // The hit line of a vertical link drifts by (y - ay) / 999999 pixels.
            const Link* vertical = l;
            if (vertical->m_routerA->m_x == vertical->m_routerB->m_x) {
                const int y = vertical->m_routerB->m_y;
                const auto drift = static_cast<std::int64_t>(
                    (static_cast<double>(y) - vertical->m_routerA->m_y) / 999999.0);
                const auto x = static_cast<int>(
                    std::clamp<std::int64_t>(vertical->m_routerA->m_x + drift, INT_MIN, INT_MAX));
                ASSERT_EQ(net.m_links.LinkAt(x, y), ScanLinkAt(net, x, y));
            }
        }
    }
}

TEST(NetworkIndexes, ViewQueriesKeepListOrderAndEdges)
{
    Network net;
    AddRouters(net, "A B C"); // at x = 100, 200, 300 on y = 100
    AddLinks(net, "A-B 1/1, B-C 1/1, A-C 1/1");
    const auto names = [](const auto& objects) {
        std::string s;
        for (const auto* o : objects)
            s += o->GetLabel() + ";";
        return s;
    };
    // Boxes reach 19 pixels around the centres, edges included.
    EXPECT_EQ(names(net.RoutersIn({0, 0, 400, 200})), "C;B;A;");
    EXPECT_EQ(names(net.RoutersIn({120, 81, 180, 119})), "");
    EXPECT_EQ(names(net.RoutersIn({119, 81, 180, 81})), "A;");
    EXPECT_EQ(names(net.RoutersIn({120, 0, 181, 81})), "B;");
    EXPECT_EQ(names(net.RoutersIn({181, 120, 400, 200})), "");
    EXPECT_EQ(names(net.RoutersIn({119, 119, 281, 119})), "C;B;A;");
    // Segments meet the area at their very ends, too; list order is newest first.
    EXPECT_EQ(net.LinksIn({150, 100, 150, 100}),
              (std::vector<Link*>{net.m_links.FindLink(&R(net, "A"), &R(net, "C")),
                                  net.m_links.FindLink(&R(net, "A"), &R(net, "B"))}));
    EXPECT_EQ(net.LinksIn({300, 100, 400, 100}).size(), 2u);
    EXPECT_TRUE(net.LinksIn({150, 101, 250, 200}).empty());
    EXPECT_TRUE(net.LinksIn({10, 10, 5, 5}).empty()) << "an empty area";
    // The object under the pointer: a router before a link, the newest link first.
    EXPECT_EQ(net.ObjectAt(110, 105), &R(net, "A"));
    EXPECT_EQ(net.ObjectAt(150, 110), net.m_links.FindLink(&R(net, "A"), &R(net, "C")));
    EXPECT_EQ(net.ObjectAt(150, 111), nullptr);
}

// The router grid on its own against a scan of the routers it holds, through long random
// sessions of inserts, removes and moves in which the grid fills, empties and fills again.
// A box of negative size lets routers share centres, so single cells grow to hundreds of
// routers and push runs of the table past its last slot; routers removed from the network
// hand their pool numbers on to new ones, so an entry left behind would show up.
TEST(RouterGrid, VisitsExactlyTheCentresInAreasThroughRandomEdits)
{
    static constexpr std::int64_t kMin = INT_MIN;
    static constexpr std::int64_t kMax = INT_MAX;
    const auto clampToInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp(v, kMin, kMax));
    };
    std::mt19937 random(11);
    const auto uniform = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    struct Case {
        const char* name;
        std::function<std::pair<int, int>()> centre;
    };
    const std::int64_t edges[] = {kMin, kMin + 127, kMin + 128, -129,       -128, -1,
                                  0,    127,        128,        kMax - 127, kMax};
    const std::pair<int, int> crowded[] = {{0, 0}, {-128, -128}, {640, -384}};
    int phase = 0;
    const Case cases[] = {
        {"spread over cells around the origin",
         [&] { return std::pair<int, int>(uniform(-1500, 1500), uniform(-1500, 1500)); }},
        {"three crowded cells",
         [&] {
             const auto [cx, cy] = crowded[random() % 3];
             return std::pair<int, int>(cx + uniform(0, 127), cy + uniform(0, 127));
         }},
        {"one crowded cell, another every 500 steps",
         [&] {
             const int cx = static_cast<int>(phase % 7) * 128 - 384;
             const int cy = static_cast<int>(phase % 5) * 128 - 256;
             return std::pair<int, int>(cx + uniform(0, 127), cy + uniform(0, 127));
         }},
        {"at and near the cell edges of the whole range",
         [&] {
             return std::pair<int, int>(clampToInt(edges[random() % 11] + uniform(-2, 2)),
                                        clampToInt(edges[random() % 11] + uniform(-2, 2)));
         }},
        {"anywhere in the range",
         [&] { return std::pair<int, int>(uniform(kMin, kMax), uniform(kMin, kMax)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustableBox box;
        box.halfWidth = -1;
        box.halfHeight = -1;
        Network net(&box);
        RouterGrid grid;
        std::vector<Router*> in;  // in the grid
        std::vector<Router*> out; // in the network only
        int named = 0;
        const auto take = [&](std::vector<Router*>& from) {
            const std::size_t i = random() % from.size();
            Router* r = from[i];
            from[i] = from.back();
            from.pop_back();
            return r;
        };
        const auto check = [&](const CanvasRect& area) {
            std::vector<Router*> visited;
            grid.ForEachIn(area, [&](Router* r) { visited.push_back(r); });
            std::vector<Router*> expected;
            for (Router* r : in)
                if (area.Contains(r->m_x, r->m_y))
                    expected.push_back(r);
            std::sort(visited.begin(), visited.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(visited, expected)
                << area.left << "," << area.top << " to " << area.right << "," << area.bottom;
        };
        for (int step = 0; step < 4000; ++step) {
            phase = step / 500;
            // Up to 400 routers, down to a few, and up again.
            const bool filling = step % 2000 < 1300;
            const int action = static_cast<int>(random() % 10);
            if (in.empty() || (filling ? action < 5 : action < 2)) {
                if (out.empty() || random() % 2 == 0) {
                    const auto [x, y] = c.centre();
                    out.push_back(net.AddRouter("R" + std::to_string(++named), x, y));
                }
                Router* r = take(out);
                grid.Insert(r);
                in.push_back(r);
            } else if (filling ? action < 7 : action < 8) {
                Router* r = take(in);
                grid.Remove(r);
                if (random() % 2 == 0)
                    net.RemoveRouter(r);
                else
                    out.push_back(r);
            } else {
                // To anywhere, or within a few pixels, often staying in its cell.
                Router* r = in[random() % in.size()];
                auto [x, y] = c.centre();
                if (random() % 2 == 0) {
                    x = clampToInt(r->m_x + uniform(-3, 3));
                    y = clampToInt(r->m_y + uniform(-3, 3));
                }
                grid.Remove(r);
                ASSERT_TRUE(net.MoveRouter(r, x, y));
                grid.Insert(r);
            }
            if (step % 500 == 499) {
                // Made anew, or made room in, the grid holds the same.
                if (random() % 2 == 0) {
                    grid.Clear();
                    for (Router* r : in)
                        grid.Insert(r);
                } else {
                    grid.Reserve(2 * in.size());
                }
            }
            // Memory follows the routers held, whatever happened before.
            ASSERT_LE(grid.SlotCount(), 10 * in.size() + 64) << "step " << step;
            if (!in.empty()) {
                // Around a centre held, by up to a few cells.
                const Router* r = in[random() % in.size()];
                const std::int64_t d = uniform(0, 300);
                check(CanvasRect{r->m_x - d, r->m_y - uniform(0, 300), r->m_x + uniform(0, 300),
                                 r->m_y + d});
                check(CanvasRect{r->m_x, r->m_y, r->m_x, r->m_y});
            }
            // Between two centres of the case: from a point to most of the range.
            const auto [x0, y0] = c.centre();
            const auto [x1, y1] = c.centre();
            check(CanvasRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                             std::max(y0, y1)});
            if (step % 50 == 0) {
                check(CanvasRect{kMin - 500, kMin - 500, kMax + 500, kMax + 500});
                check(CanvasRect{kMax + 1, kMin, kMax + 900, kMax});
                check(CanvasRect{kMin, kMin - 900, kMax, kMin - 1});
            }
            if (HasFatalFailure())
                return;
        }
        for (Router* r : in)
            grid.Remove(r);
        in.clear();
        check(CanvasRect{kMin, kMin, kMax, kMax});
        EXPECT_LE(grid.SlotCount(), 64u);
    }
}

} // namespace
