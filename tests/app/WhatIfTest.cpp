// Routers and links taken down and brought up in the real window: context menus clicked,
// keys typed on the main window, the route summary, the routing-table dock and the saved file.
#include "../support/RealInputHarness.h"
#include "../support/VlnBytes.h"

#include "dialogs/CRouterPropertiesDialog.h"
#include "framework/gdi/CDC.h"
#include "resources/Resource.h"
#include "view/CanvasScene.h"

#include <QDockWidget>
#include <QEventLoop>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// A at (100, 100), B at (300, 100), C at (300, 300): A-B and B-C of weight 1, A-C of
// weight 3, so that the route from A to C runs through B unless a link fails.
class WhatIf : public RealInput {
public:
    void StartOnTriangle()
    {
        Network net;
        Router* a = net.AddRouter("A", 100, 100);
        Router* b = net.AddRouter("B", 300, 100);
        Router* c = net.AddRouter("C", 300, 300);
        net.m_links.AddLink(a, b, 10, 10);
        net.m_links.AddLink(b, c, 10, 10);
        net.m_links.AddLink(a, c, 10, 30);
        file = Path("triangle.vln");
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
        ASSERT_TRUE(Start({file}));
        ShowWindow();
    }

    Router* Named(const char* name) const { return Net().FindRouterByName(name); }
    Link* Between(const char* p, const char* q) const
    {
        return Net().m_links.FindLink(Named(p), Named(q));
    }

    // Right-clicks at `at` and clicks the menu item `text`, as a person does; the texts of
    // the menu's items go to `items`.
    void ContextMenuItem(QPoint at, const QString& text, QStringList* items = nullptr)
    {
        bool clicked = false;
        AnswerNextModal([&](QWidget* up) {
            auto* menu = qobject_cast<QMenu*>(up);
            ASSERT_NE(menu, nullptr);
            QAction* item = nullptr;
            for (QAction* action : menu->actions()) {
                if (items != nullptr)
                    *items << (action->isSeparator() ? QStringLiteral("-") : action->text());
                if (action->text() == text)
                    item = action;
            }
            if (item == nullptr || !item->isEnabled()) {
                menu->close();
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(item).center());
            clicked = true;
        });
        Click(at, Qt::RightButton);
        EXPECT_TRUE(clicked) << text.toStdString();
    }

    // The route shown from A to C, as the canvas walks it.
    QString ShownRoute() const
    {
        QString names;
        for (const Router* r : MarkRoute(Net(), View()->m_routeFrom, View()->m_routeTo))
            names += QString::fromStdString(r->m_name);
        return names;
    }
};

TEST_F(WhatIf, ALinkGoesDownAndUpWithoutTouchingTheFile)
{
    StartOnTriangle();
    // What saving the file just opened writes (every load and save reverses the lists).
    Network loaded;
    ASSERT_TRUE(LoadNetworkFile(file.toStdString(), loaded).ok);
    const std::string opened = NetworkBytes(loaded);

    // The link's context menu offers to take it down, then to bring it up.
    QStringList items;
    ContextMenuItem({200, 100}, "Take Down", &items);
    EXPECT_EQ(items, QStringList({"Delete Link\tDel", "Take Down", "-", "Properties"}));
    ASSERT_TRUE(Between("A", "B")->IsDown());
    items.clear();
    ContextMenuItem({200, 100}, "Bring Up", &items);
    EXPECT_EQ(items, QStringList({"Delete Link\tDel", "Bring Up", "-", "Properties"}));
    EXPECT_FALSE(Between("A", "B")->IsDown());
    ContextMenuItem({200, 100}, "Take Down");
    EXPECT_FALSE(Doc()->IsModified()) << "a what-if is no edit";
    EXPECT_FALSE(UpdatedAction(ID_EDIT_UNDO)->isEnabled()) << "and no step to undo";
    EXPECT_TRUE(UpdatedAction(ID_BRING_ALL_UP)->isEnabled());

    // The route from A to C goes round the failed link.
    Frame()->CommandAction(ID_ROUTE)->trigger();
    Click({100, 100});
    Click({300, 300});
    EXPECT_EQ(ShownRoute(), "AC");
    EXPECT_EQ(Frame()->GetMessageText(), QString::fromUtf8("Rute A → C: 1 link, biaya 3"));

    // In route mode, Ctrl+K acts on the object under the pointer.
    struct Step {
        const char* what;
        QPoint pointer;
        const char* route;
        const char* summary;
        const char* previous; // the route kept from before the toggle
    };
    const Step steps[] = {
        {"A-B up",
         {200, 100},
         "ABC",
         "Rute A → C: 2 link, biaya 2 (sebelumnya: 1 link, biaya 3)",
         "AC"},
        {"A-B down",
         {200, 100},
         "AC",
         "Rute A → C: 1 link, biaya 3 (sebelumnya: 2 link, biaya 2)",
         "ABC"},
        {"B-C down: no change, the link's label stays", {300, 200}, "AC", "10 km, 10 kbps", "ABC"},
        {"A-C down: cut off",
         {200, 200},
         "A",
         "Rute A → C: tidak ada rute (sebelumnya: 1 link, biaya 3)",
         "AC"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QTest::mouseMove(View(), s.pointer);
        Key(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(ShownRoute(), s.route);
        EXPECT_EQ(Frame()->GetMessageText(), QString::fromUtf8(s.summary));
        QString previous;
        for (const Router* r : View()->m_previousRoute)
            previous += QString::fromStdString(r->m_name);
        EXPECT_EQ(previous, s.previous);
    }
    EXPECT_FALSE(View()->m_animating) << "no packet without a route";
    EXPECT_EQ(Net().DownCount(), 3);

    // Saved with three links down, the file keeps its bytes.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(file.toStdString()), opened);

    // Everything up again from the Edit menu.
    QMenu* edit = Frame()->menuBar()->actions()[1]->menu();
    edit->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QAction* allUp = Frame()->CommandAction(ID_BRING_ALL_UP);
    ASSERT_TRUE(allUp->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(allUp).center());
    EXPECT_EQ(Net().DownCount(), 0);
    EXPECT_EQ(ShownRoute(), "ABC");
    EXPECT_EQ(Frame()->GetMessageText(),
              QString::fromUtf8("Rute A → C: 2 link, biaya 2 (sebelumnya: tidak ada rute)"));
    EXPECT_TRUE(View()->m_animating);
    EXPECT_FALSE(UpdatedAction(ID_BRING_ALL_UP)->isEnabled());
    EXPECT_FALSE(Doc()->IsModified());

    // The next route chosen lets go of the one kept.
    Click({300, 300});
    EXPECT_TRUE(View()->m_previousRoute.empty());

    // Ctrl+N starts without anything down; the file opened again too.
    Key(Qt::Key_Escape);
    Click({300, 300});
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Named("C")->IsDown());
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Net().DownCount(), 0);
    EXPECT_TRUE(View()->m_lastToggle.empty());
    ASSERT_NE(app->OpenDocumentFile(file), nullptr);
    EXPECT_EQ(Net().DownCount(), 0);
}

// The window's picture as it paints itself, at the zoom given (the view's own drawing: the
// exact painter at 100 %, the vector one zoomed).
QImage WindowPicture(CVelunView* view, double zoom)
{
    view->m_viewport.ZoomAt(zoom, QPointF(0, 0));
    view->m_viewport.SetScroll(QPoint(0, 0));
    QImage image(view->size(), QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    view->OnDraw(&dc);
    view->m_viewport.ZoomAt(1.0, QPointF(0, 0));
    view->m_viewport.SetScroll(QPoint(0, 0));
    return image;
}

bool Grey(QRgb pixel)
{
    const auto near = [](int p, int q) { return std::abs(p - q) < 12; };
    return near(qRed(pixel), qGreen(pixel)) && near(qGreen(pixel), qBlue(pixel)) &&
           qRed(pixel) > 50 && qRed(pixel) < 200;
}

bool LightGrey(QRgb pixel)
{
    const auto near = [](int p, int q) { return std::abs(p - q) < 12; };
    return near(qRed(pixel), qGreen(pixel)) && near(qGreen(pixel), qBlue(pixel)) &&
           qRed(pixel) > 120 && qRed(pixel) < 200;
}

bool Ghostly(QRgb pixel)
{
    return qBlue(pixel) > 200 && qBlue(pixel) - qRed(pixel) > 40 && qRed(pixel) > 100;
}

// Along the vertical network line x from y0 to y1, beside a link: how many pixels show the
// route shown before, and how many are white (the gaps of its dashes).
std::pair<int, int> GhostAndGaps(const QImage& picture, double zoom, int x, int y0, int y1)
{
    int ghost = 0;
    int gaps = 0;
    for (int y = y0; y <= y1; ++y) {
        const QRgb pixel = picture.pixel(static_cast<int>((x + 0.5) * zoom) + 2,
                                         static_cast<int>((y + 0.5) * zoom));
        ghost += Ghostly(pixel) ? 1 : 0;
        gaps += pixel == qRgb(255, 255, 255) ? 1 : 0;
    }
    return {ghost, gaps};
}

TEST_F(WhatIf, ADownLinkAndTheRouteBeforeShowOnTheCanvas)
{
    StartOnTriangle();
    // The selected link A-B taken down with Ctrl+K: at its middle, a grey cross instead of
    // the black line, at 100 % and zoomed.
    Click({200, 100});
    ASSERT_EQ(View()->m_selected, Between("A", "B"));
    const QImage before = WindowPicture(View(), 1.0);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const QPoint middle(static_cast<int>(200.5 * zoom), static_cast<int>(100.5 * zoom));
        EXPECT_EQ(WindowPicture(View(), zoom).pixel(middle), qRgb(0, 0, 0));
    }
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Between("A", "B")->IsDown());
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const QImage down = WindowPicture(View(), zoom);
        const QPoint middle(static_cast<int>(200.5 * zoom), static_cast<int>(100.5 * zoom));
        EXPECT_TRUE(Grey(down.pixel(middle))) << std::hex << down.pixel(middle);
        // Dashed: along the link, away from the cross, the line's light grey with gaps
        // between (showing the selection's colour under it).
        int dashes = 0;
        for (int x = 140; x < 180; ++x)
            dashes +=
                LightGrey(down.pixel(static_cast<int>((x + 0.5) * zoom), middle.y())) ? 1 : 0;
        EXPECT_GT(dashes, 5);
        EXPECT_LT(dashes, 35);
    }
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_FALSE(Between("A", "B")->IsDown());
    EXPECT_EQ(WindowPicture(View(), 1.0), before) << "up again, the picture is as before";

    // The route from A to C runs through B; A-B taken down, it runs straight, and the route
    // before stays drawn, ghosted, along B-C.
    Frame()->CommandAction(ID_ROUTE)->trigger();
    Click({100, 100});
    Click({300, 300});
    ASSERT_EQ(ShownRoute(), "ABC");
    const QImage routeBefore = WindowPicture(View(), 1.0);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(GhostAndGaps(WindowPicture(View(), zoom), zoom, 300, 150, 250).first, 0);
    }
    QTest::mouseMove(View(), {200, 100});
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(ShownRoute(), "AC");
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const auto [ghost, gaps] = GhostAndGaps(WindowPicture(View(), zoom), zoom, 300, 150, 250);
        EXPECT_GT(ghost, 30);
        EXPECT_GT(gaps, 10) << "dashed";
    }
    // Up again, the straight route is the one before; the next route chosen lets go of it,
    // and the picture is as it was.
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(ShownRoute(), "ABC");
    EXPECT_NE(WindowPicture(View(), 1.0), routeBefore);
    Click({100, 100});
    ASSERT_TRUE(View()->m_previousRoute.empty());
    Click({300, 300});
    ASSERT_EQ(ShownRoute(), "ABC");
    EXPECT_EQ(WindowPicture(View(), 1.0), routeBefore);
}

TEST_F(WhatIf, DeletingADownRouterAndUndoing)
{
    StartOnTriangle();
    Click({300, 100});
    Key(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Named("B")->IsDown());
    answers = {IDYES};
    Key(Qt::Key_Delete);
    EXPECT_EQ(Named("B"), nullptr);
    EXPECT_EQ(Net().DownCount(), 0) << "nothing down is left behind";
    EXPECT_FALSE(UpdatedAction(ID_BRING_ALL_UP)->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(Named("B"), nullptr);
    EXPECT_TRUE(Named("B")->IsDown()) << "undo puts it back as it was";
    EXPECT_EQ(Net().DownCount(), 1);
}

// Lets the program wait for input for a moment, as it does between a person's actions: the
// dock follows what changed then.
void WaitForInput()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// The rows of the dock's list as shown: every column, "*" ahead of a bold row.
std::vector<QStringList> DockRows(QTreeWidget* list)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList row;
        if (item->font(0).bold())
            row << "*";
        for (int column = 0; column < list->columnCount(); ++column)
            row << item->text(column);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(WhatIf, TheRoutingTableDockFollowsTheSelectionAndTheEdits)
{
    StartOnTriangle();
    QDockWidget* dock = qobject_cast<QDockWidget*>(Frame()->m_routingTable.GetBarWidget());
    QTreeWidget* list = Frame()->m_routingTable.GetList();
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisible());
    Click({100, 100});
    WaitForInput();
    EXPECT_EQ(list->topLevelItemCount(), 0) << "nothing is computed while it is hidden";

    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(dock->isVisible());
    EXPECT_TRUE(UpdatedAction(ID_VIEW_ROUTING_TABLE)->isChecked());
    const QStringList headers = {"Router Tujuan", "Melalui Router", "Biaya", "Jumlah Link",
                                 "Berubah"};
    QStringList shownHeaders;
    for (int column = 0; column < list->columnCount(); ++column)
        shownHeaders << list->headerItem()->text(column);
    EXPECT_EQ(shownHeaders, headers);
    const int lastColumn = list->header()->sectionViewportPosition(3) + list->columnWidth(3);
    EXPECT_LE(lastColumn, list->viewport()->width()) << "the dialog's columns without scrolling";
    const std::vector<QStringList> tableOfA = {
        {"A", "-", "-", "-", ""}, {"B", "A", "1", "1", ""}, {"C", "B", "2", "2", ""}};
    // In list order (the file's order reversed), as the properties dialog lists it.
    WaitForInput();
    EXPECT_EQ(DockRows(list), tableOfA);
    EXPECT_EQ(dock->windowTitle(), "Tabel Routing: A");

    // Another router selected.
    Click({300, 300});
    WaitForInput();
    EXPECT_EQ(DockRows(list),
              (std::vector<QStringList>{
                  {"A", "B", "2", "2", ""}, {"B", "C", "1", "1", ""}, {"C", "-", "-", "-", ""}}));

    // An edit, and its undo with Ctrl+Z.
    Click({100, 100});
    WaitForInput();
    EXPECT_EQ(DockRows(list), tableOfA);
    Click({300, 200}); // B-C
    answers = {IDYES};
    Key(Qt::Key_Delete);
    ASSERT_EQ(Between("B", "C"), nullptr);
    Click({100, 100});
    WaitForInput();
    EXPECT_EQ(DockRows(list),
              (std::vector<QStringList>{
                  {"A", "-", "-", "-", ""}, {"B", "A", "1", "1", ""}, {"C", "A", "3", "1", ""}}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    WaitForInput();
    EXPECT_EQ(DockRows(list), tableOfA);

    // A link taken down from its context menu: the rows it changed are marked, whichever
    // router is shown afterwards.
    ContextMenuItem({200, 100}, "Take Down");
    // A link is selected: no table.
    WaitForInput();
    EXPECT_EQ(DockRows(list), std::vector<QStringList>{});
    Click({100, 100});
    WaitForInput();
    EXPECT_EQ(DockRows(list), (std::vector<QStringList>{{"A", "-", "-", "-", ""},
                                                        {"*", "B", "C", "4", "2", "\u25CF"},
                                                        {"*", "C", "A", "3", "1", "\u25CF"}}));
    Click({300, 300});
    WaitForInput();
    EXPECT_EQ(DockRows(list), (std::vector<QStringList>{{"*", "A", "C", "3", "1", "\u25CF"},
                                                        {"B", "C", "1", "1", ""},
                                                        {"C", "-", "-", "-", ""}}));

    // Sorted by cost, numbers as numbers and no route last, or by name.
    QHeaderView* header = list->header();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    const auto names = [&] {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0);
        return shown;
    };
    clickHeader(2);
    EXPECT_EQ(names(), QStringList({"B", "A", "C"}));
    // The order stays as the table follows the selection.
    Click({100, 100});
    WaitForInput();
    EXPECT_EQ(names(), QStringList({"C", "B", "A"}));
    clickHeader(3);
    const QStringList byLinks = names();
    clickHeader(3);
    EXPECT_EQ(byLinks + names(),
              QStringList({"C", "B", "A", "A", "B", "C"})); // 1, 2, none; then the other way
    EXPECT_FALSE(Doc()->IsModified());

    // Hidden with its own key, it is checked off.
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(UpdatedAction(ID_VIEW_ROUTING_TABLE)->isChecked());
}

TEST_F(WhatIf, ThePropertiesDialogShowsEveryColumnAndGrowsWithItsSize)
{
    StartOnTriangle();
    Click({100, 100});
    bool checked = false;
    driver.Then([&](CDialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* list = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_ROUTE_LIST));
        ASSERT_NE(list, nullptr);
        QHeaderView* header = list->header();
        const int last = header->sectionViewportPosition(3) + header->sectionSize(3);
        EXPECT_EQ(list->headerItem()->text(3), "Jumlah Link");
        EXPECT_LE(last, list->viewport()->width()) << "Jumlah Link visible without scrolling";
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());

        const QSize listBefore = list->size();
        const QRect okBefore = d.GetDlgItem(IDOK)->geometry();
        d.resize(d.size() + QSize(120, 90));
        QCoreApplication::processEvents();
        EXPECT_EQ(list->size(), listBefore + QSize(120, 90));
        EXPECT_EQ(d.GetDlgItem(IDOK)->geometry(), okBefore.translated(120, 90));
        EXPECT_TRUE(d.rect().contains(d.GetDlgItem(IDOK)->geometry()));
        checked = true;
        qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
    });
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(checked);
}

} // namespace
