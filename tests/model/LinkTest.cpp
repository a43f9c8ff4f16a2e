/*
 * Checks a link's arithmetic, text, refusals and geometry from the outside, through a real network
 * rather than a bare link. The fixture tests start from two routers, add one link and take it back
 * as the head of the link list. The setter tests first fill the routing caches, then look at
 * whether a change dropped or kept them. The hit tests are table driven: each row builds its own
 * network and asks the link and the link list the same question.
 */
#include "NetworkBuilder.h"

#include "model/LinkException.h"
#include "model/RouterException.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(LinkWeight, IsDistanceOverSpeedRoundedToSinglePrecision)
{
    struct Case {
        int distance, speed;
        float weight;
    };
    // Expected values are compared exactly, so each must be the nearest float. INT_MAX is
    // 2147483647, which needs 31 bits; a float holds 24, so the quotient rounds up to 2147483648.
    const Case cases[] = {
        {0, 10, 0.0f},        {10, 4, 2.5f},  {1, 3, 0.33333334f},
        {10, 128, 0.078125f}, {-5, 1, -5.0f}, {INT_MAX, 1, 2147483648.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << "/" << c.speed);
        EXPECT_EQ(LinkWeight(c.distance, c.speed), c.weight);
    }
}

class LinkFixture : public testing::Test {
protected:
    // Runs before each test on a new fixture object, so links and caches from one test never reach
    // another.
    void SetUp() override
    {
        a = net.AddRouter("A", 100, 100);
        b = net.AddRouter("B", 200, 100);
    }
    Network net;
    Router* a = nullptr;
    Router* b = nullptr;
};

TEST_F(LinkFixture, LabelKindAndMove)
{
    // AddLink takes speed before distance, the reverse of LinkWeight and of the label: 64 is the
    // kbps and 120 the km.
    net.m_links.AddLink(a, b, 64, 120);
    Link* link = net.m_links.GetFirstLink();
    EXPECT_EQ(link->GetLabel(), "120 km, 64 kbps");
    EXPECT_EQ(link->GetKind(), "Link");
    // A link has no position of its own: Move reports false and must leave both end routers where
    // they were.
    EXPECT_FALSE(link->Move(500, 500));
    EXPECT_EQ(a->m_x, 100);
    EXPECT_EQ(b->m_x, 200);

    Router* spaced = net.AddRouter(" A B ", 400, 400);
    EXPECT_EQ(spaced->GetLabel(), " A B ");
    EXPECT_EQ(spaced->GetKind(), "Router");
}

TEST_F(LinkFixture, SetSpeedRefusesZeroAndKeepsEverything)
{
    net.m_links.AddLink(a, b, 10, 100);
    Link* link = net.m_links.GetFirstLink();
    // Without a table computed here, the last check would fail even if the refusal left the caches
    // alone.
    net.ComputeRoutingTable(a);
    try {
        link->SetSpeed(0);
        FAIL() << "no exception";
    } catch (const LinkException& e) {
        EXPECT_EQ(e.code, LinkException::INVALID_SPEED);
    }
    EXPECT_EQ(link->GetSpeed(), 10);
    EXPECT_EQ(link->GetWeight(), 10.0f);
    EXPECT_NE(a->GetRoutingTable(), nullptr) << "a refused change must keep the caches";
}

TEST_F(LinkFixture, SettersRecomputeWeightAndDropCaches)
{
    net.m_links.AddLink(a, b, 10, 100);
    Link* link = net.m_links.GetFirstLink();

    net.ComputeRoutingTable(a);
    // A negative distance is accepted and carries its sign into the weight: -5 / 10 = -0.5, and
    // after the speed change below -5 / 4 = -1.25.
    link->SetDistance(-5);
    EXPECT_EQ(link->GetDistance(), -5);
    EXPECT_EQ(link->GetWeight(), -0.5f);
    EXPECT_EQ(a->GetRoutingTable(), nullptr);
    EXPECT_EQ(net.m_indexTable, nullptr);

    // Computed again because SetDistance dropped the table; otherwise the null checks after
    // SetSpeed would pass whatever it did.
    net.ComputeRoutingTable(a);
    link->SetSpeed(4);
    EXPECT_EQ(link->GetWeight(), -1.25f);
    EXPECT_EQ(a->GetRoutingTable(), nullptr);
    EXPECT_EQ(net.m_costs, nullptr);
}

// Texts are compared character by character, so rewording a message in the model means changing it
// here too.
TEST(LinkException, MessagesAndCodes)
{
    EXPECT_STREQ(LinkException(0).GetMessageText(), "Unknown Error");
    EXPECT_STREQ(LinkException(LinkException::LINK_EXISTS).GetMessageText(),
                 "Link dua Router ini sudah ada");
    EXPECT_STREQ(LinkException(LinkException::INVALID_SPEED).GetMessageText(),
                 "Kecepatan seharusnya lebih dari nol");
    EXPECT_STREQ(LinkException(LinkException::SELF_LINK).GetMessageText(),
                 "Tidak boleh ada link ke diri sendiri");
    EXPECT_STREQ(RouterException(0).GetMessageText(), "Unknown Error");
    EXPECT_STREQ(RouterException(RouterException::NAME_USED).GetMessageText(),
                 "Nama sudah digunakan");
    EXPECT_STREQ(RouterException(RouterException::INVALID_NAME).GetMessageText(),
                 "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*");
    EXPECT_STREQ(RouterException(RouterException::TOO_CLOSE).GetMessageText(),
                 "Jarak Router terlalu dekat");
    EXPECT_STREQ(RouterException(RouterException::LINK_NOT_FOUND).GetMessageText(),
                 "Link ke Router tidak ditemukan");
    EXPECT_STREQ(RouterException(RouterException::INVALID_COUNT).GetMessageText(),
                 "Jumlah Router tidak valid!");
    // Codes outside the tables never index past them.
    EXPECT_STREQ(RouterException(99).GetMessageText(), "Unknown Error");
    // With a signed code, an upper bound alone would let -1 through, so this covers the lower end.
    EXPECT_STREQ(LinkException(-1).GetMessageText(), "Unknown Error");
}

// A link between two routers at the given centres, for hit tests.
struct HitCase {
    int ax, ay, bx, by;
    int x, y;
    bool hit;
};

class LinkHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(LinkHitTest, FollowsDominantAxisWithTruncation)
{
    const HitCase& c = GetParam();
    // A box of 0 lets routers stand next to each other anywhere.
    const FixedRouterBox point(0, 0);
    // The box is declared before the network, which is given its address, so it is destroyed after
    // it.
    Network net(&point);
    Router* a = net.AddRouter("A", c.ax, c.ay);
    Router* b = net.AddRouter("B", c.bx, c.by);
    // The order of the ends matters for vertical links: at y = 150 the hit columns are 90 to 110
    // one way and 89 to 109 the other.
    net.m_links.AddLink(a, b, 1, 1);
    EXPECT_EQ(net.m_links.GetFirstLink()->HitTest(c.x, c.y), c.hit);
    // With a single link in the network, the list lookup must agree with the link's own test.
    EXPECT_EQ(net.m_links.LinkAt(c.x, c.y) != nullptr, c.hit);
}

// For the reversed vertical link the offset is (150 - 200) / 999999, about -0.00005, which gives
// 99.99995 and truncates to 99. In the corner cases the ends lie 4294967295 apart, more than an
// int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkHitTest,
    testing::Values(
        // Horizontal: 10 pixels across, nothing beyond the ends.
        HitCase{100, 100, 200, 100, 150, 110, true}, HitCase{100, 100, 200, 100, 150, 90, true},
        HitCase{100, 100, 200, 100, 150, 111, false}, HitCase{100, 100, 200, 100, 201, 100, false},
        HitCase{100, 100, 200, 100, 100, 100, true},
        // Slope 1.5 still counts as shallow (the threshold is 2): y = 75 at x = 50.
        HitCase{0, 0, 100, 150, 50, 65, true}, HitCase{0, 0, 100, 150, 50, 85, true},
        HitCase{0, 0, 100, 150, 50, 86, false},
        // Slope 2 is steep: measured across x. At y = 100, x = 50.
        HitCase{0, 0, 100, 200, 60, 100, true}, HitCase{0, 0, 100, 200, 61, 100, false},
        HitCase{0, 0, 100, 200, 50, 201, false},
        // Vertical, both ways round; the reversed one truncates 99.99995 to 99.
        HitCase{100, 100, 100, 200, 110, 150, true}, HitCase{100, 100, 100, 200, 90, 150, true},
        HitCase{100, 100, 100, 200, 111, 150, false}, HitCase{100, 100, 100, 200, 100, 201, false},
        HitCase{100, 200, 100, 100, 89, 150, true}, HitCase{100, 200, 100, 100, 110, 150, false},
        // Ends at the far corners of the coordinate range must not overflow.
        HitCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, true},
        HitCase{INT_MIN, 0, INT_MAX, 0, INT_MAX, 10, true},
        HitCase{0, INT_MIN, 0, INT_MAX, 10, INT_MIN, true},
        HitCase{0, INT_MIN, 5, INT_MAX, INT_MAX, 0, false}));

} // namespace
