// Undo and redo as the canvas sees them: whatever a step takes out of the network, the view
// lets go of at once, and a route on show stays only while it still exists.
#include "ViewHarness.h"

#include "document/AddDeleteCommand.h"

#include <QTest>

namespace {

// Drives undo and redo through real key and mouse events and checks that the view's pointers to
// routers and links are cleared as soon as a step removes the objects. A and B are added without a
// history step, so undo never takes them away; AddedRouter and AddedLink change the network and
// record the step. A test brings the view into some state, presses Ctrl+Z or Ctrl+Y and compares
// the pointers. Several then call FreeUndoneAndUseTheView, which drops the undone steps and
// exercises the view, so that a pointer left behind would be used.
class History : public ViewHarness {
public:
    void SetUp() override
    {
        ViewHarness::SetUp();
        a = Add("A", 100, 100);
        b = Add("B", 500, 100);
        Frame()->activateWindow();
        // Qt triggers shortcuts only in the active window, so Ctrl+Z would go nowhere if the test
        // went on too early.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // Edits as the canvas records them.
    Router* AddedRouter(const char* name, int x, int y)
    {
        Router* r = Add(name, x, y);
        Doc()->AddEditStep(std::make_unique<RouterCommand>(RouterCommand::Add, Net(), r));
        return r;
    }
    Link* AddedLink(Router* p, Router* q, int distance)
    {
        Join(p, q, distance);
        // Takes the first link in the list to be the one just joined. The test with three links
        // depends on this: its undo must remove A to B and not an older link.
        Link* link = Net().m_links.GetFirstLink();
        Doc()->AddEditStep(std::make_unique<LinkCommand>(LinkCommand::Add, Net(), link));
        return link;
    }

    void Key(QKeyCombination key) { QTest::keyClick(Frame(), key.key(), key.keyboardModifiers()); }
    void MoveTo(QPoint at)
    {
        // Sent straight to the view, so the hover state is up to date when the call returns. The
        // position is in view coordinates.
        QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View(), &move);
    }
    void Click(QPoint at)
    {
        // The move comes first so that the view already hovers over the target when the button
        // goes down, as with a real mouse.
        MoveTo(at);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // A new edit drops the steps undone, and with them the objects they held; then the view
    // is drawn, hovered, animated and asked to delete, none of which may reach those objects.
    void FreeUndoneAndUseTheView(QPoint where)
    {
        ++m_edits;
        // The counter keeps names and places apart when a test calls this twice: Z1 stands at x
        // 690, Z2 at x 730.
        AddedRouter(("Z" + std::to_string(m_edits)).c_str(), 650 + 40 * m_edits, 500);
        View()->Redraw();
        MoveTo(where);
        // Three pixels on is still within a router's box, so the second move asks again about the
        // same spot.
        MoveTo(where + QPoint(3, 3));
        // Runs the event loop, which gives repaints and the animation timer time to act.
        QTest::qWait(100);
        Frame()->OnCommand(ID_DELETE);
        Frame()->OnCommand(ID_PROPERTIES);
    }

    Router* a = nullptr;
    Router* b = nullptr;
    int m_edits = 0;
};

TEST_F(History, SelectionAndHoverLetGoOfAnUndoneRouter)
{
    Router* r = AddedRouter("R", 300, 300);
    Click({300, 300});
    ASSERT_EQ(View()->m_selected, r);
    ASSERT_EQ(View()->m_hover, r);
    ASSERT_EQ(Frame()->GetMessageText(), "R");
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(Net().FindRouterByName("R"), nullptr);
    EXPECT_EQ(View()->m_selected, nullptr);
    EXPECT_EQ(View()->m_hover, nullptr);
    // The idle status text is a single space, not an empty string.
    EXPECT_EQ(Frame()->GetMessageText(), " ") << "its label is gone from the status bar";
    FreeUndoneAndUseTheView({300, 300});
    EXPECT_TRUE(messages.empty()) << "nothing selected, nothing to delete";
}

TEST_F(History, RedoThatDeletesDropsTheSelection)
{
    Link* link = AddedLink(a, b, 10);
    View()->m_selected = link;
    answers.push_back(IDYES);
    Frame()->OnCommand(ID_DELETE);
    // Brings the deleted link back and leaves its deletion as the step that Ctrl+Y repeats below.
    Key(Qt::CTRL | Qt::Key_Z);
    // (300, 100) is halfway between A and B, on the link and away from both routers.
    Click({300, 100});
    ASSERT_EQ(View()->m_selected, Net().m_links.GetFirstLink());
    Key(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(Net().m_links.GetCount(), 0);
    EXPECT_EQ(View()->m_selected, nullptr);
    EXPECT_EQ(View()->m_hover, nullptr);
}

TEST_F(History, AddLinkModeLetsGoOfItsStart)
{
    AddedRouter("R", 300, 300);
    Key(Qt::CTRL | Qt::Key_L);
    Click({300, 300});
    // Two pixels off R's centre is still on R, so R is the link's start and its candidate end at
    // once, and both have to be cleared.
    MoveTo({302, 302});
    ASSERT_NE(View()->m_linkStart, nullptr);
    ASSERT_NE(View()->m_linkCandidate, nullptr);
    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(View()->m_linkStart, nullptr);
    EXPECT_EQ(View()->m_linkCandidate, nullptr);
    EXPECT_TRUE(View()->m_addLinkMode);
    FreeUndoneAndUseTheView({300, 300});
}

TEST_F(History, RouteEndsWhenItsRouterOrItsOnlyPathGoes)
{
    struct Case {
        const char* what;
        bool chooseDestination;
    };
    // Both cases run on the same network. The call that frees the undone steps also gets rid of
    // the old R, so the next round can add a new one under that name.
    for (const Case c : {Case{"source chosen", false}, Case{"route shown", true}}) {
        SCOPED_TRACE(c.what);
        Router* r = AddedRouter("R", 300, 300);
        // Recorded after the router, so the first undo takes the link and the second takes R.
        AddedLink(a, r, 10);
        Frame()->OnCommand(ID_ROUTE);
        Click({300, 300});
        if (c.chooseDestination) {
            Click({100, 100});
            ASSERT_TRUE(View()->m_animating);
            // Without the link there is no route any more.
            Key(Qt::CTRL | Qt::Key_Z);
            EXPECT_EQ(View()->m_routeFrom, nullptr);
            EXPECT_EQ(View()->m_routeTo, nullptr);
            EXPECT_FALSE(View()->m_animating);
            // The link is back, but the route's ends stay cleared, so R has to be picked as the
            // source again.
            Key(Qt::CTRL | Qt::Key_Y);
            Click({300, 300});
        }
        // Without R there is no source any more.
        Key(Qt::CTRL | Qt::Key_Z);
        Key(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(Net().FindRouterByName("R"), nullptr);
        EXPECT_EQ(View()->m_routeFrom, nullptr);
        EXPECT_TRUE(View()->m_routeMode);
        FreeUndoneAndUseTheView({300, 300});
        // Turns route mode off; otherwise the same command in the next round would leave the mode
        // instead of entering it.
        Frame()->OnCommand(ID_ROUTE);
    }
}

TEST_F(History, RouteWithAnotherPathGoesOnFromItsSource)
{
    Router* c = Add("C", 300, 300);
    Join(a, c, 1000);
    Join(c, b, 1000);
    // The direct link of 100 beats the way through C, 1000 + 1000 = 2000, so the route uses it
    // first. It is the only recorded step, and undoing it leaves just the detour.
    AddedLink(a, b, 100);
    Frame()->OnCommand(ID_ROUTE);
    Click({100, 100});
    Click({500, 100});
    ASSERT_TRUE(View()->m_animating);
    QTest::qWait(100);
    ASSERT_NE(View()->m_packetPos, CPoint(100, 100)) << "the packet is on its way";

    Key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(View()->m_routeFrom, a);
    EXPECT_EQ(View()->m_routeTo, b);
    EXPECT_TRUE(View()->m_animating);
    EXPECT_EQ(View()->m_packetPos, CPoint(100, 100)) << "back at the source";
    // No hop is under way right after the restart; the animation picks the first one on a later
    // tick, hence the wait before C is expected.
    EXPECT_EQ(View()->m_hopFrom, nullptr);
    EXPECT_EQ(View()->m_hopTo, nullptr);
    QTest::qWait(100);
    EXPECT_EQ(View()->m_hopTo, c) << "the packet takes the way through C";
    EXPECT_TRUE(c->m_onRoute);
}

} // namespace
