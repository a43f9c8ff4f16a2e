// The dialogs: their templates, the data-exchange rules and messages, and how the view uses
// them.
#include "../support/AppHarness.h"
#include "../support/ModalDriver.h"

#include "dialogs/CAddLinkDialog.h"
#include "dialogs/CAddRouterDialog.h"
#include "dialogs/CLinkPropertiesDialog.h"
#include "dialogs/CRouterPropertiesDialog.h"
#include "framework/CommandIds.h"
#include "framework/DialogUnits.h"
#include "resources/Resource.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Opens the dialogs and checks what they show, store and refuse. UpdateData(FALSE) fills the
// fields from the dialog's values, accept() reads the fields back and checks them, and reject()
// leaves without reading. Some tests show a dialog without blocking and call these steps
// themselves; others open it through DoModal or the Properties command, which block, so the answer
// has to be queued on a ModalDriver first. Message boxes are not answered by hand: their texts
// land in the harness's lists, which the tests compare.
class Dialogs : public AppHarness {
public:
    void SetUp() override
    {
        AppHarness::SetUp();
        ASSERT_TRUE(Start());
        // These two values are globals that outlive a dialog, and one test leaves 20000 behind.
        // Setting them here keeps the tests independent of their order.
        g_addLinkDistance = 10;
        g_addLinkSpeed = 128;
    }

    // Gives null when the control is missing or is no line edit. Callers use the result unchecked,
    // so the id must be that of an edit field in this dialog.
    static QLineEdit* Field(CDialog& dialog, int id)
    {
        return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    }

    // Rows of a router properties dialog after its first paint.
    static std::vector<std::pair<QString, QString>> Rows(CRouterPropertiesDialog& dialog)
    {
        // Takes columns 0 and 1 alone, destination and the router before it, so the cost and link
        // columns do not matter to the tests that compare these pairs.
        std::vector<std::pair<QString, QString>> rows;
        QTreeWidget* list = dialog.m_routeList.GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        return rows;
    }
};

// Distance is exchanged before speed, and the first failure ends the exchange. A number is stored
// before its range is checked: "20000" leaves 20000 in the distance while the speed keeps 128, and
// speed "0" is stored although refused. A blank field stores nothing.
TEST_F(Dialogs, AddLinkExchangeRules)
{
    struct Case {
        const char* distance;
        const char* speed;
        QString message; // empty: the dialog closes with OK
        UINT storedDistance;
        UINT storedSpeed;
        // Stays 0 in the rows that succeed, since the loop moves on before reading it.
        int focused; // the field that gets the focus back
    };
    const QString positive = QStringLiteral("Please enter a positive integer.");
    // Reading skips leading blanks and stops at the first character that is no digit, so "7 kbps"
    // gives 7. Too large a number saturates: 99999999999 becomes 4294967295, the largest 32-bit
    // unsigned value, and then fails the range check.
    const Case cases[] = {
        {"25", "512", {}, 25, 512, 0},
        {"0", "1", {}, 0, 1, 0},
        {"  42", "7 kbps", {}, 42, 7, 0},
        {"12abc", "3", {}, 12, 3, 0},
        {"", "512", positive, 10, 128, IDC_DISTANCE},
        {"   ", "512", positive, 10, 128, IDC_DISTANCE},
        {"5", "", positive, 5, 128, IDC_SPEED},
        {"20000", "5", "Please enter an integer between 0 and 10000.", 20000, 128, IDC_DISTANCE},
        {"5", "0", "Please enter an integer between 1 and 10000.", 5, 0, IDC_SPEED},
        {"5", "10001", "Please enter an integer between 1 and 10000.", 5, 10001, IDC_SPEED},
        {"99999999999", "5", "Please enter an integer between 0 and 10000.", 4294967295u, 128,
         IDC_DISTANCE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.distance << "\", \"" << c.speed << '"');
        // A refused round leaves its numbers in the globals, so each round has to start again from
        // 10 and 128, the values that show a field was not stored.
        g_addLinkDistance = 10;
        g_addLinkSpeed = 128;
        messages.clear();
        CAddLinkDialog dialog;
        dialog.show();
        dialog.UpdateData(FALSE);
        EXPECT_EQ(Field(dialog, IDC_DISTANCE)->text(), "10");
        EXPECT_EQ(Field(dialog, IDC_SPEED)->text(), "128");
        // setText puts in letters and blanks that typing into a digits-only field would drop,
        // which is how "12abc" reaches the reading code.
        Field(dialog, IDC_DISTANCE)->setText(c.distance);
        Field(dialog, IDC_SPEED)->setText(c.speed);
        dialog.accept();
        EXPECT_EQ(g_addLinkDistance, c.storedDistance);
        EXPECT_EQ(g_addLinkSpeed, c.storedSpeed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dialog.result(), IDOK);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(captions[0], "Velun");
        EXPECT_EQ(types[0], MB_ICONEXCLAMATION);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        QLineEdit* focused = Field(dialog, c.focused);
        EXPECT_EQ(dialog.focusWidget(), focused);
        // The whole text is selected, so that typing replaces the refused value.
        EXPECT_EQ(focused->selectedText(), focused->text());
    }
}

// A new link's speed may go up to 10000, an existing link's up to 1000000. 10001 is therefore
// refused by the dialog for adding and accepted here.
TEST_F(Dialogs, SpeedBoundsDifferBetweenNewAndExistingLinks)
{
    struct Case {
        const char* speed;
        QString message;
    };
    const Case cases[] = {
        {"10001", {}},
        {"1000000", {}},
        {"1000001", "Please enter an integer between 1 and 1000000."},
        {"0", "Please enter an integer between 1 and 1000000."},
    };
    for (const Case& c : cases) {
        messages.clear();
        CLinkPropertiesDialog dialog;
        dialog.show();
        // The members must be set before UpdateData(FALSE) copies them to the fields. Distance 3
        // is in range, so the speed alone decides whether a message appears.
        dialog.m_distance = 3;
        dialog.m_speed = 4;
        dialog.UpdateData(FALSE);
        Field(dialog, IDC_SPEED)->setText(c.speed);
        dialog.accept();
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.empty()) << c.speed;
        else
            EXPECT_EQ(messages, std::vector<QString>{c.message}) << c.speed;
    }
}

TEST_F(Dialogs, NumberFieldsTakeDigitsOnlyAndTheNameHasALimit)
{
    CAddLinkDialog link;
    link.show();
    link.UpdateData(FALSE);
    Field(link, IDC_DISTANCE)->clear();
    // Real key presses are needed here, because the filter works on typing: a, b and the minus
    // sign are dropped and 1, 2 and 3 remain.
    QTest::keyClicks(Field(link, IDC_DISTANCE), "a1b2-3");
    EXPECT_EQ(Field(link, IDC_DISTANCE)->text(), "123");
    EXPECT_EQ(Field(link, IDC_DISTANCE)->alignment() & Qt::AlignRight, Qt::AlignRight);

    CAddRouterDialog router;
    router.m_name = "Router 4";
    router.UpdateData(FALSE);
    EXPECT_EQ(Field(router, IDC_NAME)->text(), "Router 4");
    EXPECT_EQ(Field(router, IDC_NAME)->maxLength(), 1024);
}

TEST_F(Dialogs, NegativeDistanceShowsAsUnsigned)
{
    CLinkPropertiesDialog dialog;
    dialog.show();
    // As a 32-bit unsigned number, -5 is 4294967296 - 5 = 4294967291. The field shows that, and
    // accept() reads it back as far above 10000.
    dialog.m_distance = static_cast<UINT>(-5);
    dialog.m_speed = 10;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(Field(dialog, IDC_DISTANCE)->text(), "4294967291");
    dialog.accept();
    EXPECT_EQ(messages, std::vector<QString>{"Please enter an integer between 0 and 10000."});
}

TEST_F(Dialogs, TemplatesGiveCaptionsButtonsAndTabOrder)
{
    CAddLinkDialog link;
    EXPECT_EQ(link.windowTitle(), "Tambahkan Link");
    auto* ok = qobject_cast<QPushButton*>(link.GetDlgItem(IDOK));
    auto* cancel = qobject_cast<QPushButton*>(link.GetDlgItem(IDCANCEL));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(cancel->text(), "Batal");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_LT(cancel->x(), ok->x()) << "Batal stands left of OK";
    const DialogUnits units;
    // The template's sizes are in dialog units, which are converted to pixels before comparing, so
    // no pixel size is fixed here.
    EXPECT_EQ(link.size(), units.ToPixels(QSize(152, 58)));
    EXPECT_EQ(ok->geometry(), units.ToPixels(QRect(95, 38, 50, 14)));
    EXPECT_EQ(link.GetDlgItem(IDC_DISTANCE)->nextInFocusChain(), link.GetDlgItem(IDC_SPEED));

    EXPECT_EQ(CLinkPropertiesDialog().windowTitle(), "Properti Link");
    EXPECT_EQ(CAddRouterDialog().windowTitle(), "Tambahkan Router");
}

TEST_F(Dialogs, EscapeAndCancelReadNothing)
{
    CAddLinkDialog dialog;
    dialog.show();
    dialog.UpdateData(FALSE);
    // 77 is a valid distance, so it would have been stored if Escape had run the exchange.
    Field(dialog, IDC_DISTANCE)->setText("77");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(g_addLinkDistance, 10u);
}

TEST_F(Dialogs, AddLinkValuesLastForTheWholeRun)
{
    ModalDriver driver;
    driver.Then(ModalDriver::Type({{IDC_DISTANCE, "25"}, {IDC_SPEED, "512"}}));
    CAddLinkDialog first;
    EXPECT_EQ(first.DoModal(), IDOK);

    // A new document between the two dialogs shows that the values belong to the run and not to
    // the document.
    Frame()->OnCommand(ID_FILE_NEW);
    QStringList shown;
    driver.Then([&](CDialog& d) {
        shown << Field(d, IDC_DISTANCE)->text() << Field(d, IDC_SPEED)->text();
        d.reject();
    });
    CAddLinkDialog second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, QStringList({"25", "512"}));

    // A value refused by its range check is kept even when the dialog is then cancelled.
    driver.Then([](CDialog& d) {
        Field(d, IDC_DISTANCE)->setText("20000");
        d.accept();
        // The refused accept() leaves the dialog open; without this reject() DoModal would not
        // return.
        d.reject();
    });
    CAddLinkDialog third;
    third.DoModal();
    EXPECT_EQ(g_addLinkDistance, 20000u);
}

TEST_F(Dialogs, LinkPropertiesChangeTheLinkOnOkOnly)
{
    Router* a = Net().AddRouter("A", 100, 100);
    Router* b = Net().AddRouter("B", 300, 100);
    // Speed comes before distance in this call: 10 is the speed and 100 the distance, as the
    // fields below confirm.
    Net().m_links.AddLink(a, b, 10, 100);
    Link* link = Net().m_links.GetFirstLink();
    View()->m_selected = link;
    ModalDriver driver;

    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Properti Link");
        EXPECT_EQ(Field(d, IDC_DISTANCE)->text(), "100");
        EXPECT_EQ(Field(d, IDC_SPEED)->text(), "10");
        Field(d, IDC_SPEED)->setText("999");
        d.reject();
    });
    Frame()->OnCommand(ID_PROPERTIES);
    EXPECT_EQ(link->GetSpeed(), 10);
    EXPECT_FALSE(Doc()->IsModified());

    // Gives A a routing table first, so that finding none after OK proves it was dropped.
    Net().ComputeRoutingTable(a);
    driver.Then(ModalDriver::Ok());
    Frame()->OnCommand(ID_PROPERTIES);
    EXPECT_EQ(link->GetSpeed(), 10);
    EXPECT_TRUE(Doc()->IsModified()) << "OK marks the document even without a change";
    EXPECT_EQ(a->GetRoutingTable(), nullptr) << "and drops the routing caches";

    driver.Then(ModalDriver::Type({{IDC_DISTANCE, "250"}, {IDC_SPEED, "500000"}}));
    Frame()->OnCommand(ID_PROPERTIES);
    EXPECT_EQ(link->GetDistance(), 250);
    EXPECT_EQ(link->GetSpeed(), 500000);
    // No step is left over, so each Properties command did open a dialog.
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(Dialogs, RouterPropertiesListTheRoutingTable)
{
    struct Case {
        const char* links;
        const char* shown;
        std::vector<std::pair<QString, QString>> rows;
    };
    // Rows run in reverse order of adding: C, B, A. The second column names the router just before
    // the destination, with "-" for the shown router itself and for one out of reach. With all
    // three links, A reaches C through B, as 1 + 1 is less than the direct 3.
    const Case cases[] = {
        {"AB BC", "B", {{"C", "B"}, {"B", "-"}, {"A", "B"}}},
        {"AB BC", "A", {{"C", "B"}, {"B", "A"}, {"A", "-"}}},
        {"AB BC AC", "A", {{"C", "B"}, {"B", "A"}, {"A", "-"}}},
        {"BC", "A", {{"C", "-"}, {"B", "-"}, {"A", "-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        Net().RemoveAll();
        Router* a = Net().AddRouter("A", 100, 100);
        Router* b = Net().AddRouter("B", 200, 100);
        Router* r3 = Net().AddRouter("C", 300, 100);
        const std::map<char, Router*> byName{{'A', a}, {'B', b}, {'C', r3}};
        // Steps over two letters and a space, or over two letters alone at the last pair, so that
        // the pointer lands on the terminator and not beyond it.
        for (const char* p = c.links; *p; p += (p[2] ? 3 : 2)) {
            // A-C is slow (30 km), the others fast (10 km).
            const int distance = (p[0] == 'A' && p[1] == 'C') ? 30 : 10;
            Net().m_links.AddLink(byName.at(p[0]), byName.at(p[1]), 10, distance);
        }
        CRouterPropertiesDialog dialog(Net().FindRouterByName(c.shown));
        dialog.UpdateData(FALSE);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The list is filled when the dialog paints, so a paint is forced before the rows are
        // read.
        dialog.repaint();
        EXPECT_EQ(Rows(dialog), c.rows);
        // Painting again (covered and uncovered) adds nothing.
        dialog.repaint();
        EXPECT_EQ(Rows(dialog).size(), c.rows.size());
        EXPECT_EQ(dialog.windowTitle(), "Properti Router");
        EXPECT_EQ(Field(dialog, IDC_NAME)->text(), c.shown);
        EXPECT_FALSE(Field(dialog, IDC_NAME)->isEnabled());
        QTreeWidget* list = dialog.m_routeList.GetList();
        EXPECT_EQ(list->headerItem()->text(0), "Router Tujuan");
        EXPECT_EQ(list->headerItem()->text(1), "Melalui Router");
    }
}

TEST_F(Dialogs, RouterPropertiesFromTheCommandChangeNothing)
{
    Router* a = Net().AddRouter("Solo", 100, 100);
    View()->m_selected = a;
    ModalDriver driver;
    std::vector<std::pair<QString, QString>> rows;
    driver.Then([&](CDialog& d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.repaint();
        // The cast is unchecked: it holds because a router is selected, for which the command
        // opens this dialog. The rows are copied out, as the dialog is closed by the time they are
        // compared.
        rows = Rows(static_cast<CRouterPropertiesDialog&>(d));
        qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
    });
    Frame()->OnCommand(ID_PROPERTIES);
    EXPECT_EQ(rows, (std::vector<std::pair<QString, QString>>{{"Solo", "-"}}));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(a->GetRoutingTable(), nullptr) << "the table computed for the dialog stays";
}

// The cost and link columns after the two of the routing table, read from the dialog that the
// Properties command opens modally.
TEST_F(Dialogs, RouterPropertiesShowCostAndLinks)
{
    Router* a = Net().AddRouter("A", 100, 100);
    Router* b = Net().AddRouter("B", 200, 100);
    Router* c = Net().AddRouter("C", 300, 100);
    // D has no link, so its row shows "-" in every column.
    Net().AddRouter("D", 400, 300);
    // A link costs distance divided by speed, here 1 / 3. C is then reached through B for
    // 0.33333334 + 1 = 1.3333334 over two links, cheaper than the direct 3.
    Net().m_links.AddLink(a, b, 3, 1);   // 0.33333334
    Net().m_links.AddLink(b, c, 10, 10); // 1
    Net().m_links.AddLink(a, c, 10, 30); // 3
    View()->m_selected = a;
    ModalDriver driver;
    std::vector<QStringList> rows;
    QStringList headers;
    std::vector<int> widths;
    driver.Then([&](CDialog& d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.repaint();
        QTreeWidget* list = static_cast<CRouterPropertiesDialog&>(d).m_routeList.GetList();
        for (int column = 0; column < list->columnCount(); ++column) {
            headers << list->headerItem()->text(column);
            widths.push_back(list->columnWidth(column));
        }
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList row;
            for (int column = 0; column < list->columnCount(); ++column)
                row << list->topLevelItem(i)->text(column);
            rows.push_back(row);
        }
        qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
    });
    Frame()->OnCommand(ID_PROPERTIES);
    EXPECT_EQ(headers, QStringList({"Router Tujuan", "Melalui Router", "Biaya", "Jumlah Link"}));
    ASSERT_EQ(widths.size(), 4u);
    const int dpi = View()->logicalDpiX();
    // The width is given in millimetres and turned into pixels at 25.4 mm to the inch: at 96 dpi,
    // 34.69 mm makes 131 pixels.
    EXPECT_EQ(widths[0], qRound(34.69 / 25.4 * dpi)) << "the first two columns as before";
    EXPECT_EQ(widths[1], widths[0]);
    EXPECT_GT(widths[3], 0);
    // Costs are shown with a decimal comma and in single precision, hence the final 4 in both
    // fractions.
    EXPECT_EQ(rows, (std::vector<QStringList>{{"D", "-", "-", "-"},
                                              {"C", "B", "1,3333334", "2"},
                                              {"B", "A", "0,33333334", "1"},
                                              {"A", "-", "-", "-"}}));
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
