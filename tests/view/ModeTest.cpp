// The editing modes: every command from every state, Esc, Delete, cursors and prompts.
#include "ViewHarness.h"

#include <QPixmap>

namespace {

// Puts the view into an editing state, sends one command and checks mode flags, picked objects,
// status text and cursor. Two of the states are a mode plus clicks already made: a link with its
// start chosen, and a route on show. Enter builds a state through the view's handlers, while most
// commands under test go through the frame. The mode handlers are toggles, so Enter expects a view
// without a mode. The remaining tests cover Esc without a mode, deletion and the drawing
// resources.
enum class Mode { None, AddRouter, AddLink, AddLinkStarted, Route, RouteShown };

const char* Name(Mode m)
{
    switch (m) {
    case Mode::None:
        return "no mode";
    case Mode::AddRouter:
        return "add router";
    case Mode::AddLink:
        return "add link";
    case Mode::AddLinkStarted:
        return "add link with a start";
    case Mode::Route:
        return "route";
    case Mode::RouteShown:
        return "route shown and animated";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// Idle is one space, and the status text is compared exactly, so an empty text would not match.
const QString kIdle = QStringLiteral(" ");
const QString kRouterPrompt = QStringLiteral("Klik dimana saja untuk menambahkan router.");
const QString kLinkPrompt =
    QStringLiteral("Klik dua router untuk menambahkan link yang menghubungkan keduanya.");
const QString kRoutePrompt =
    QStringLiteral("Klik pada dua router untuk melihat rute terdekat diantara keduanya.");

class Modes : public ViewHarness {
public:
    void SetUp() override
    {
        ViewHarness::SetUp();
        a = Add("A", 100, 100);
        b = Add("B", 300, 100);
        Join(a, b, 10);
    }

    // Expects that no mode is on: calling the handler of the current mode would switch it off.
    void Enter(Mode mode)
    {
        CVelunView* v = View();
        switch (mode) {
        case Mode::None:
            break;
        case Mode::AddRouter:
            v->OnAddRouter();
            break;
        case Mode::AddLink:
            v->OnAddLink();
            break;
        case Mode::AddLinkStarted:
            v->OnAddLink();
            // For a link the pointer is moved onto the router before the press; the route case
            // below manages with presses alone.
            v->OnMouseMove(0, CPoint(a->m_x, a->m_y));
            v->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
            break;
        case Mode::Route:
            v->OnRoute();
            break;
        case Mode::RouteShown:
            v->OnRoute();
            v->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
            v->OnLButtonDown(0, CPoint(b->m_x, b->m_y));
            break;
        }
        // Every transition also drops a selection.
        v->m_selected = b;
    }

    Router* a = nullptr;
    Router* b = nullptr;
};

TEST_F(Modes, EveryCommandFromEveryState)
{
    struct Case {
        Mode from;
        UINT command;
        Mode to; // None, AddRouter, AddLink or Route
        QString status;
    };
    // A mode's own command leaves it, another mode's command switches over directly, and Esc goes
    // back to none. For example, a started link plus ID_ROUTE must end in route mode with the
    // route prompt and without the link's start. Esc with no mode has its own test, since it must
    // leave the status text alone.
    const Case cases[] = {
        {Mode::None, ID_ADD_ROUTER, Mode::AddRouter, kRouterPrompt},
        {Mode::None, ID_ADD_LINK, Mode::AddLink, kLinkPrompt},
        {Mode::None, ID_ROUTE, Mode::Route, kRoutePrompt},
        {Mode::AddRouter, ID_ADD_ROUTER, Mode::None, kIdle},
        {Mode::AddRouter, ID_ADD_LINK, Mode::AddLink, kLinkPrompt},
        {Mode::AddRouter, ID_ROUTE, Mode::Route, kRoutePrompt},
        {Mode::AddRouter, ID_CANCEL_MODE, Mode::None, kIdle},
        {Mode::AddLink, ID_ADD_ROUTER, Mode::AddRouter, kRouterPrompt},
        {Mode::AddLinkStarted, ID_ADD_ROUTER, Mode::AddRouter, kRouterPrompt},
        {Mode::AddLinkStarted, ID_ADD_LINK, Mode::None, kIdle},
        {Mode::AddLinkStarted, ID_ROUTE, Mode::Route, kRoutePrompt},
        {Mode::AddLinkStarted, ID_CANCEL_MODE, Mode::None, kIdle},
        {Mode::Route, ID_ROUTE, Mode::None, kIdle},
        {Mode::RouteShown, ID_ADD_ROUTER, Mode::AddRouter, kRouterPrompt},
        {Mode::RouteShown, ID_ADD_LINK, Mode::AddLink, kLinkPrompt},
        {Mode::RouteShown, ID_ROUTE, Mode::None, kIdle},
        {Mode::RouteShown, ID_CANCEL_MODE, Mode::None, kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.from) << " + " << c.command);
        // Each row starts from a new view, so no mode or selection carries over. The network is
        // then emptied and rebuilt, and a and b are set again, because Enter uses them.
        Restart();
        Frame()->show();
        Net().RemoveAll();
        a = Add("A", 100, 100);
        b = Add("B", 300, 100);
        Join(a, b, 10);
        Enter(c.from);
        // Without a running animation the row would test plain route mode only.
        if (c.from == Mode::RouteShown)
            ASSERT_TRUE(View()->m_animating);
        Frame()->OnCommand(c.command);

        CVelunView* v = View();
        // Comparing each flag with the expected mode also proves the other two are off; for None
        // all three must be.
        EXPECT_EQ(v->m_addRouterMode, c.to == Mode::AddRouter);
        EXPECT_EQ(v->m_addLinkMode, c.to == Mode::AddLink);
        EXPECT_EQ(v->m_routeMode, c.to == Mode::Route);
        // The picks are cleared in every row, even when the new mode is of the kind that would use
        // them.
        EXPECT_EQ(v->m_linkStart, nullptr);
        EXPECT_EQ(v->m_routeFrom, nullptr);
        EXPECT_EQ(v->m_routeTo, nullptr);
        EXPECT_FALSE(v->m_animating);
        EXPECT_EQ(v->m_selected, nullptr);
        EXPECT_EQ(Frame()->GetMessageText(), c.status);
    }
}

TEST_F(Modes, EscWithoutAModeChangesNothing)
{
    // Esc in a mode resets the text to idle, so a text of the test's own shows whether the command
    // did anything here.
    Frame()->SetMessageText(QStringLiteral("keep me"));
    Frame()->OnCommand(ID_CANCEL_MODE);
    EXPECT_EQ(Frame()->GetMessageText(), "keep me");
}

TEST_F(Modes, DeleteAsksFirstAndTakesTheLinksAlong)
{
    View()->m_selected = a;
    // Answers are queued before the command, because the question is asked while it runs. After a
    // No the network and the modified flag must be as before.
    answers.push_back(IDNO);
    Frame()->OnCommand(ID_DELETE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Hapus obyek ini?");
    EXPECT_EQ(captions[0], "Konfirmasi");
    EXPECT_EQ(types[0], MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(Net().GetCount(), 2);
    EXPECT_FALSE(Doc()->IsModified());

    // The hovered link hangs on A and goes with it, so deleting one object has to clear two
    // pointers, the selection and the hover.
    View()->m_hover = Net().m_links.GetFirstLink();
    answers.push_back(IDYES);
    Frame()->OnCommand(ID_DELETE);
    // Only B is left.
    EXPECT_EQ(Net().GetCount(), 1);
    EXPECT_EQ(Net().m_links.GetCount(), 0);
    EXPECT_EQ(View()->m_selected, nullptr);
    EXPECT_EQ(View()->m_hover, nullptr);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(Modes, CursorFollowsTheState)
{
    // The widget returns its cursor by value, so there is no pointer to compare; equal pixels and
    // an equal hot spot count as the same cursor.
    const auto shows = [this](const QCursor* expected) {
        const QCursor shown = View()->cursor();
        return shown.pixmap().toImage() == expected->pixmap().toImage() &&
               shown.hotSpot() == expected->hotSpot();
    };
    View()->OnAddRouter();
    EXPECT_TRUE(shows(app->m_curAddRouter));
    EXPECT_EQ(app->m_curAddRouter->hotSpot(), QPoint(16, 16));
    View()->OnAddLink();
    EXPECT_TRUE(shows(app->m_curPickFirst));
    View()->OnMouseMove(0, CPoint(a->m_x, a->m_y));
    View()->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
    // Entering a mode sets the cursor by itself, but after a press the test asks for the update
    // before looking.
    View()->UpdateCursor();
    EXPECT_TRUE(shows(app->m_curPickSecond));
    // Switching from a started link to route mode goes back to the cursor for the first pick.
    View()->OnRoute();
    EXPECT_TRUE(shows(app->m_curPickFirst));
    View()->OnLButtonDown(0, CPoint(a->m_x, a->m_y));
    View()->UpdateCursor();
    EXPECT_TRUE(shows(app->m_curPickSecond));
    View()->OnLButtonDown(0, CPoint(b->m_x, b->m_y));
    View()->UpdateCursor();
    // With both ends chosen the next press would begin a new pair, so the first cursor returns.
    EXPECT_TRUE(shows(app->m_curPickFirst));
    View()->OnRoute();
    EXPECT_EQ(View()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Modes, DrawingResourcesComeFromTheRouterPicture)
{
    EXPECT_EQ(app->m_routerWidth, 39);
    EXPECT_EQ(app->m_routerHeight, 38);
    // Halves are whole numbers: 39 / 2 and 38 / 2 both give 19.
    EXPECT_EQ(app->m_routerHalfWidth, 19);
    EXPECT_EQ(app->m_routerHalfHeight, 19);
    // The network's router box is the application's.
    EXPECT_EQ(Net().RouterAt(a->m_x + 19, a->m_y - 19), a);
    // A width of 39 is the centre column with 19 on either side. With A at x 100, column 119 still
    // hits and 120 is the first to miss.
    EXPECT_EQ(Net().RouterAt(a->m_x + 20, a->m_y), nullptr);
    EXPECT_EQ(app->m_penHighlight.GetWidth(), 2);
    EXPECT_EQ(app->m_penRubberBand.GetStyle(), PS_DOT);
    EXPECT_EQ(app->m_penRubberBand.GetColor(), RGB(0, 0, 255));
}

} // namespace
