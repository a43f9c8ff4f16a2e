// The mouse on the canvas: adding routers and links, routes, selecting and dragging, the
// hover label, context menus and the double click.
#include "../support/ModalDriver.h"
#include "ViewHarness.h"

#include "dialogs/CAddLinkDialog.h"

#include <QMenu>
#include <QTest>

namespace {

// Calls the canvas view's mouse handlers directly with points and button flags, then checks the
// network, the view's mode fields, the status text and the collected message texts. Toolbar modes
// are switched on first through a frame or view command, and the clicks that follow are read in
// that mode. A dialog opened by a click runs inside that click, so its answer has to be queued in
// the driver beforehand. Add-link clicks also depend on the preceding move, which determines the
// router under the pointer.
class Mouse : public ViewHarness {
public:
    // Sends no move first, so whatever the last Move found under the pointer still holds; the
    // add-link test relies on this.
    void Click(int x, int y)
    {
        View()->OnLButtonDown(0, CPoint(x, y));
        View()->OnLButtonUp(0, CPoint(x, y));
    }
    // The default of 0 means no button is held; a drag has to pass MK_LBUTTON.
    void Move(int x, int y, UINT flags = 0) { View()->OnMouseMove(flags, CPoint(x, y)); }
    QString NameField(CDialog& d)
    {
        return qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_NAME))->text();
    }
    // GoogleTest builds a new fixture for each test, so the queue starts empty and Shown() counts
    // from zero.
    ModalDriver driver;
};

TEST_F(Mouse, AddRouterSuggestsANameAndLetsTheUserRetry)
{
    Frame()->OnCommand(ID_ADD_ROUTER);
    QStringList offered;
    // Makes a dialog answer that records the suggested name before overwriting it. The inner
    // lambda copies the name pointer because it runs after this call has returned, while the list
    // is shared by reference.
    const auto offer = [&](const char* name) {
        return [&, name](CDialog& d) {
            offered << NameField(d);
            qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_NAME))->setText(name);
            qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
        };
    };
    driver.Then(offer("R1"));
    Click(100, 100);
    EXPECT_EQ(Net().FindRouterByName("R1")->m_x, 100);
    EXPECT_TRUE(Doc()->IsModified());

    // A used name, then an invalid one: the same dialog opens again with the name entered.
    driver.Then(offer("R1"));
    driver.Then(offer("R-2"));
    driver.Then(offer("R2"));
    Click(300, 100);
    // The first click was offered Router 1 and the second Router 2; the two retries were offered
    // the refused texts R1 and R-2. R2 was accepted, so it never came back as an offer.
    EXPECT_EQ(offered, QStringList({"Router 1", "Router 2", "R1", "R-2"}));
    EXPECT_EQ(messages,
              (std::vector<QString>{"Nama sudah digunakan",
                                    "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*"}));
    EXPECT_NE(Net().FindRouterByName("R2"), nullptr);

    // Too close ends the action without opening the dialog again.
    messages.clear();
    driver.Then(offer("R3"));
    Click(110, 110);
    EXPECT_EQ(messages, std::vector<QString>{"Jarak Router terlalu dekat"});
    EXPECT_EQ(Net().GetCount(), 2);
    // The queued answer was used, so the dialog did open: the distance check comes after the name
    // is entered.
    EXPECT_EQ(driver.Pending(), 0u);

    // Cancel adds nothing; the mode stays on.
    driver.Then(ModalDriver::Cancel());
    Click(500, 300);
    EXPECT_EQ(Net().GetCount(), 2);
    EXPECT_TRUE(View()->m_addRouterMode);
}

TEST_F(Mouse, AddRouterOffersTheNextNumber)
{
    // None of these names has the form "Router n", yet the offer is Router 10: the number follows
    // the nine routers present, not their names.
    for (int i = 0; i < 9; ++i)
        Add(("N" + std::to_string(i)).c_str(), 50 + 50 * i, 50);
    Frame()->OnCommand(ID_ADD_ROUTER);
    QString offered;
    driver.Then([&](CDialog& d) {
        offered = NameField(d);
        d.reject();
    });
    Click(300, 300);
    EXPECT_EQ(offered, "Router 10");
}

TEST_F(Mouse, AddLinkTakesTwoRouters)
{
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Router* c = Add("C", 300, 300);
    Frame()->OnCommand(ID_ADD_LINK);

    // A first click on empty canvas chooses nothing.
    Move(200, 250);
    Click(200, 250);
    EXPECT_EQ(View()->m_linkStart, nullptr);

    Move(a->m_x, a->m_y);
    Click(a->m_x, a->m_y);
    EXPECT_EQ(View()->m_linkStart, a);
    driver.Then(ModalDriver::Type({{IDC_DISTANCE, "120"}, {IDC_SPEED, "64"}}));
    // Three units off the centre still hits B; the pointer need not be exact.
    Move(b->m_x + 3, b->m_y + 3);
    Click(b->m_x + 3, b->m_y + 3);
    const Link* ab = Net().m_links.FindLink(a, b);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->GetLabel(), "120 km, 64 kbps");
    EXPECT_EQ(View()->m_linkStart, nullptr);
    EXPECT_EQ(View()->m_linkCandidate, b) << "a click without moving starts from B";
    EXPECT_TRUE(Doc()->IsModified());

    // The dialog comes before any check: the same router twice is refused after OK.
    Click(b->m_x, b->m_y);
    driver.Then(ModalDriver::Ok());
    Move(b->m_x + 1, b->m_y);
    Click(b->m_x + 1, b->m_y);
    EXPECT_EQ(messages, std::vector<QString>{"Tidak boleh ada link ke diri sendiri"});

    // Cancel adds nothing; a second click off any router abandons the link.
    Move(b->m_x, b->m_y);
    Click(b->m_x, b->m_y);
    driver.Then(ModalDriver::Cancel());
    Move(c->m_x, c->m_y);
    Click(c->m_x, c->m_y);
    EXPECT_EQ(Net().m_links.GetCount(), 1);
    Click(c->m_x, c->m_y);
    Move(500, 500);
    Click(500, 500);
    EXPECT_EQ(View()->m_linkStart, nullptr);
    // Typed values, OK and Cancel make three dialogs; the link abandoned on empty canvas opened
    // none.
    EXPECT_EQ(driver.Shown(), 3);
    EXPECT_EQ(g_addLinkDistance, 120u);
}

TEST_F(Mouse, RouteClicks)
{
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Router* lone = Add("Lone", 500, 400);
    Join(a, b, 10);
    Frame()->OnCommand(ID_ROUTE);

    Click(a->m_x, a->m_y);
    EXPECT_EQ(View()->m_routeFrom, a);
    Click(lone->m_x, lone->m_y);
    EXPECT_EQ(messages, std::vector<QString>{"Tidak ada rute diantara dua router ini."});
    // A refused destination clears the source too, so the next attempt has to choose A again.
    EXPECT_EQ(View()->m_routeFrom, nullptr);
    EXPECT_FALSE(View()->m_animating);

    Click(a->m_x, a->m_y);
    Click(a->m_x, a->m_y);
    // The messages are not cleared in between, so the second one belongs to this click.
    EXPECT_EQ(messages.size(), 2u) << "a route to the source itself is refused";

    Click(a->m_x, a->m_y);
    Click(200, 300); // off any router: nothing changes
    EXPECT_EQ(View()->m_routeTo, nullptr);
    Click(b->m_x, b->m_y);
    EXPECT_EQ(View()->m_routeTo, b);
    EXPECT_TRUE(View()->m_animating);
    EXPECT_EQ(View()->m_packetPos, CPoint(a->m_x, a->m_y));

    Click(600, 50); // with a route shown, a click elsewhere drops it
    EXPECT_EQ(View()->m_routeFrom, nullptr);
    EXPECT_FALSE(View()->m_animating);
}

TEST_F(Mouse, SelectAndDrag)
{
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Join(a, b, 10);

    View()->OnLButtonDown(MK_LBUTTON, CPoint(105, 95));
    EXPECT_EQ(View()->m_selected, a);
    Move(150, 200, MK_LBUTTON);
    // The centre jumps to the pointer: the grab was 5 units right of the centre, yet x becomes
    // 150, not 145.
    EXPECT_EQ(a->m_x, 150);
    EXPECT_EQ(a->m_y, 200);
    Move(290, 110, MK_LBUTTON); // B's place: refused
    EXPECT_EQ(a->m_x, 150);
    EXPECT_TRUE(Doc()->IsModified());
    View()->OnLButtonUp(0, CPoint(290, 110));
    Move(400, 400);
    EXPECT_EQ(a->m_x, 150) << "no drag without the button";

    // A link can be selected and "dragged": nothing moves, the document is marked anyway.
    Doc()->SetModifiedFlag(FALSE);
    // A is now at (150, 200) and B at (300, 100), so this is the exact middle of their link.
    View()->OnLButtonDown(MK_LBUTTON, CPoint(225, 150));
    EXPECT_EQ(View()->m_selected, Net().m_links.GetFirstLink());
    Move(230, 160, MK_LBUTTON);
    EXPECT_TRUE(Doc()->IsModified());
    View()->OnLButtonUp(0, CPoint(230, 160));

    View()->OnLButtonDown(MK_LBUTTON, CPoint(600, 500));
    EXPECT_EQ(View()->m_selected, nullptr);
    // Dragging with nothing selected must cope with the null selection.
    Move(610, 510, MK_LBUTTON);
    View()->OnLButtonUp(0, CPoint(610, 510));
}

bool HasYellow(const QImage& image, QRect area)
{
    // QRect's bottom() and right() are the last pixels inside, hence <=: a 6 wide area from 116
    // covers 116 to 121. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00)
                return true;
    return false;
}

TEST_F(Mouse, HoverLabelFollowsTheObjectUnderThePointer)
{
    Router* a = Add("Alpha", 100, 100);
    Router* b = Add("B", 300, 100);
    Join(a, b, 120, 64);
    View()->Redraw();

    Move(105, 100);
    EXPECT_EQ(Frame()->GetMessageText(), "Alpha");
    EXPECT_TRUE(HasYellow(View()->WindowSurface(), QRect(116, 111, 6, 6)));
    EXPECT_EQ(View()->m_hoverPos, CPoint(105, 100));

    // Within the same object the label stays where it was drawn.
    Move(110, 104);
    EXPECT_EQ(View()->m_hoverPos, CPoint(105, 100));

    Move(200, 100);
    EXPECT_EQ(Frame()->GetMessageText(), "120 km, 64 kbps");
    EXPECT_FALSE(HasYellow(View()->WindowSurface(), QRect(116, 111, 6, 6)));

    Move(200, 400);
    EXPECT_EQ(Frame()->GetMessageText(), " ");
    // With no label left, the window must equal the back buffer. The copy crops the surface to the
    // view, and the conversion is needed because QImage equality also compares formats.
    EXPECT_EQ(View()->WindowSurface().copy(0, 0, View()->width(), View()->height()),
              View()->m_memBitmap.GetImage().convertToFormat(QImage::Format_RGB32));

    // In add-link mode the label goes to the status bar only.
    View()->OnAddLink();
    Move(100, 100);
    EXPECT_EQ(Frame()->GetMessageText(), "Alpha");
    EXPECT_FALSE(HasYellow(View()->WindowSurface(), QRect(105, 105, 40, 30)));
}

// The texts of the popup menu the right button shows, or nothing when none shows. The menu
// runs its own event loop; a timer inside it reads and closes it.
QStringList ContextMenu(CVelunView* view, CPoint point)
{
    QStringList texts;
    QTimer poll;
    // At 20 ms a tick, 100 misses end the polling after about two seconds.
    int attempts = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            menu->close();
            poll.stop();
        } else if (++attempts > 100) {
            poll.stop();
        }
    });
    // Must start before the right click, which does not return while the menu is open.
    poll.start(20);
    view->OnRButtonUp(0, point);
    // Lets a few more ticks run, so a menu that appears only after the handler returns is still
    // read.
    QTest::qWait(60);
    poll.stop();
    return texts;
}

TEST_F(Mouse, ContextMenusByWhatIsUnderThePointer)
{
    Router* a = Add("A", 100, 100);
    Router* b = Add("B", 300, 100);
    Join(a, b, 10);
    EXPECT_EQ(ContextMenu(View(), CPoint(500, 400)),
              QStringList({"Add &Router\tCtrl+R", "Add &Link\tCtrl+L"}));
    EXPECT_EQ(View()->m_selected, nullptr);
    EXPECT_EQ(ContextMenu(View(), CPoint(100, 100)),
              QStringList({"Delete Router\tDel", "Take Down", "-", "Properties"}));
    // The right click also selects what it hits, so the menu's commands have a target.
    EXPECT_EQ(View()->m_selected, a);
    EXPECT_EQ(ContextMenu(View(), CPoint(200, 100)),
              QStringList({"Delete Link\tDel", "Take Down", "-", "Properties"}));
    // Route mode suppresses the menu even over a router.
    View()->OnRoute();
    EXPECT_TRUE(ContextMenu(View(), CPoint(100, 100)).isEmpty());
}

TEST_F(Mouse, DoubleClickOpensTheProperties)
{
    Add("A", 100, 100);
    QString caption;
    driver.Then([&](CDialog& d) {
        caption = d.windowTitle();
        d.reject();
    });
    // The first press selects A, and the double click then acts on that selection.
    View()->OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    View()->OnLButtonUp(0, CPoint(100, 100));
    View()->OnLButtonDblClk(MK_LBUTTON, CPoint(100, 100));
    EXPECT_EQ(caption, "Properti Router");

    // Pressing on empty canvas drops the selection of A, which would otherwise still be there for
    // the double click.
    View()->OnLButtonDown(MK_LBUTTON, CPoint(400, 400));
    View()->OnLButtonDblClk(MK_LBUTTON, CPoint(400, 400));
    EXPECT_EQ(driver.Shown(), 1) << "nothing selected, nothing opens";
}

} // namespace
