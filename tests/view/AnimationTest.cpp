// The packet travelling along a route.
#include "ViewHarness.h"

#include "document/NetworkFile.h"

#include <QTest>

namespace {

class Animation : public ViewHarness {
public:
    // Goes through the real command and two clicks on the routers' centres, so the view sets up
    // the animation itself. The network must already link the two.
    void ShowRoute(Router* from, Router* to)
    {
        Frame()->OnCommand(ID_ROUTE);
        View()->OnLButtonDown(0, CPoint(from->m_x, from->m_y));
        View()->OnLButtonDown(0, CPoint(to->m_x, to->m_y));
        ASSERT_TRUE(View()->m_animating);
    }
    // Calls the timer handler directly, so the number of steps does not depend on the clock.
    // Returns the packet's position after each step.
    std::vector<CPoint> Ticks(int count)
    {
        std::vector<CPoint> positions;
        for (int i = 0; i < count; ++i) {
            View()->OnTimer(ID_TIMER_ANIMATION);
            positions.push_back(View()->m_packetPos);
        }
        return positions;
    }
};

TEST_F(Animation, FollowsTheWorkedExample)
{
    // S to D goes through A; S-A weighs 3.7 (3 ticks), A-D 0.5 (2 ticks).
    Router* s = Add("S", 100, 100);
    Router* a = Add("A", 160, 130);
    Router* d = Add("D", 200, 130);
    Join(s, a, 37, 10);
    Join(a, d, 5, 10);
    ShowRoute(s, d);
    // S-A moves (60, 30) / 3 = (20, 10) a tick, A-D moves 40 / 2 = 20. The sixth tick puts the
    // packet back on S and the seventh starts the route again.
    const std::vector<CPoint> expected = {{120, 110}, {140, 120}, {160, 130}, {180, 130},
                                          {200, 130}, {100, 100}, {120, 110}, {140, 120}};
    EXPECT_EQ(Ticks(8), expected);
}

TEST_F(Animation, ShortHopTakesTwoTicksTruncatingTowardTheSource)
{
    Router* from = Add("From", 100, 100);
    Router* to = Add("To", 50, 200);
    Join(from, to, 10, 128); // weight 0.078125
    ShowRoute(from, to);
    // The weight truncates to 0, yet the hop still takes two ticks: (-50, 100) / 2 gives (75,
    // 150), then the target, then the source again.
    const std::vector<CPoint> expected = {{75, 150}, {50, 200}, {100, 100}, {75, 150}};
    EXPECT_EQ(Ticks(4), expected);
    EXPECT_EQ(View()->m_hopSteps, 2);
}

TEST_F(Animation, LongHopUsesTheTruncatedWeight)
{
    Router* from = Add("From", 100, 100);
    Router* to = Add("To", 50, 100);
    Join(from, to, 379, 10); // weight 37.9: 37 ticks
    ShowRoute(from, to);
    Ticks(1);
    EXPECT_EQ(View()->m_hopSteps, 37);
    // The offset is truncated, not the position: 50 / 37 is 1.35, cut to 1, so x is 99. Truncating
    // 98.65 would give 98.
    EXPECT_EQ(View()->m_packetPos, CPoint(99, 100)) << "100 - 50 * 1 / 37, toward zero";
}

TEST_F(Animation, PacketAndHoverLabelAreDrawnOverTheBuffer)
{
    Router* from = Add("From", 100, 100);
    Router* to = Add("To", 400, 100);
    Join(from, to, 100, 10);
    ShowRoute(from, to);
    View()->OnMouseMove(0, CPoint(from->m_x, from->m_y));
    Ticks(3);
    const QImage& window = View()->WindowSurface();
    const CPoint p = View()->m_packetPos;
    EXPECT_EQ(window.pixel(p.x - 5, p.y - 5) & 0xFFFFFF, 0x000000u) << "outline";
    EXPECT_EQ(window.pixel(p.x + 4, p.y), window.pixel(p.x - 5, p.y)) << "right edge left out";
    EXPECT_EQ(window.pixel(p.x, p.y) & 0xFFFFFF, 0xFFFFFFu) << "white fill";
    // The packet's square covers -5 to +4 around its centre, so this pixel lies just outside it
    // and must still show the back buffer.
    EXPECT_EQ(window.pixel(p.x + 5, p.y + 5),
              View()->m_memBitmap.GetImage().pixel(p.x + 5, p.y + 5));
    bool yellow = false;
    for (int y = 111; y < 118; ++y)
        for (int x = 111; x < 118; ++x)
            yellow = yellow || (window.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
    EXPECT_TRUE(yellow) << "the hover label is drawn again after the tick";
}

TEST_F(Animation, RunsOnItsTimerAndStopsWithTheMode)
{
    Router* from = Add("From", 100, 100);
    Router* to = Add("To", 400, 100);
    Join(from, to, 100, 10);
    ShowRoute(from, to);
    QTest::qWait(200);
    EXPECT_NE(View()->m_packetPos, CPoint(100, 100));
    // The same command a second time leaves route mode. The wait below would let a timer still
    // running move the packet off (0, 0).
    Frame()->OnCommand(ID_ROUTE);
    EXPECT_FALSE(View()->m_animating);
    EXPECT_EQ(View()->m_packetPos, CPoint(0, 0));
    QTest::qWait(100);
    EXPECT_EQ(View()->m_packetPos, CPoint(0, 0));
}

TEST_F(Animation, PassingTheOriginDoesNotStopOrConfuseTheTimer)
{
    Router* from = Add("From", 0, 0);
    Router* to = Add("To", 100, 0);
    Join(from, to, 30, 10);
    ShowRoute(from, to);
    EXPECT_EQ(View()->m_packetPos, CPoint(0, 0));
    // The hop weighs 3, so a round is three ticks and a return: the packet is at (0, 0) after
    // ticks 4 and 8. That is also the position of a stopped animation, so only m_animating can
    // tell the two apart.
    Ticks(10);
    EXPECT_TRUE(View()->m_animating);
    View()->StopAnimation();
    EXPECT_FALSE(View()->m_animating);
}

TEST_F(Animation, NoTickTouchesAnEmptiedNetwork)
{
    Router* from = Add("From", 100, 100);
    Router* to = Add("To", 400, 100);
    Join(from, to, 100, 10);
    ShowRoute(from, to);
    Ticks(2);
    // An unmodified document is replaced without a save question, which the harness would answer
    // with Cancel.
    Doc()->SetModifiedFlag(FALSE);
    app->OpenDocumentFile(QString());
    EXPECT_FALSE(View()->m_animating);
    Ticks(3); // routers are gone: nothing may look at them
    View()->Redraw();
    EXPECT_FALSE(View()->m_routeMode);
}

TEST_F(Animation, CirclingNextHopsKeepMovingWithoutBlocking)
{
    // A-B costs -5 each way: A and B each send D's packets to the other.
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Router* d = Add("D", 200, 300);
    Join(a, b, -5, 1);
    Join(a, d, 10, 1);
    Join(b, d, 10, 1);
    ShowRoute(a, d);
    // A to D costs 10 directly but -5 + 10 = 5 through B, and the same holds from B through A. The
    // packet swings between the two, and 200 ticks must return without it ever reaching D.
    for (const CPoint& p : Ticks(200))
        EXPECT_NE(p, CPoint(d->m_x, d->m_y));
    EXPECT_TRUE(View()->m_animating);
}

} // namespace
