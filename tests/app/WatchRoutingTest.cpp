// Watching the routing work in the real window, with real keys and clicks: the routing
// computation step by step and its panel, the packet's pace and pause, and the route summary
// through undo and redo.
#include "../support/AppHarness.h"
#include "../support/ModalDriver.h"

#include "cli/VelunCli.h"
#include "document/NetworkFile.h"
#include "framework/CStatusBar.h"
#include "framework/CommandIds.h"
#include "model/RoutingStepper.h"
#include "resources/Resource.h"
#include "view/CanvasNavigator.h"
#include "view/CanvasScene.h"
#include "view/DijkstraStepper.h"
#include "view/LinkLabels.h"
#include "view/PacketSpeed.h"
#include "view/StepPanel.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <sstream>

namespace {

// Drives the routing views through the real main window and checks what a person would see there:
// the step panel, the status bar, the clipboard, the speed pane and the painted canvas. A test
// builds a network, and StartOn saves it to the path kept in `file`, starts the application on it
// and waits for the window to be active. Key and Click then send the input. The stepping tests
// compare the copied lines with what the command line tool traces from that same saved file, so
// the expected order of ties is not written out by hand.
class WatchRouting : public AppHarness {
public:
    // Opens a saved network with the window shown and active so that its keys work.
    void StartOn(const Network& net)
    {
        // The path is kept in the fixture because CliTrace reads the same file later and some
        // tests reopen it. The save has to come before Start, which is given only the path.
        file = Path("net.vln");
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
        ASSERT_TRUE(Start({file}));
        Frame()->resize(900, 600);
        Frame()->show();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // A network full of ties: from A, B and C cost the same, and so do D's two paths.
    void StartOnTies()
    {
        // A link weighs distance divided by speed, so A-B, A-C, B-D and C-D weigh 1, D-E weighs 2
        // and C-E weighs 3. From A, D costs 2 through B or C, and E costs 4 through D (2 + 2) or
        // through C (1 + 3). Jauh has no link at all and so stays out of every trace.
        Network net;
        const struct {
            const char* name;
            int x;
            int y;
        } routers[] = {{"A", 100, 100}, {"B", 300, 60},  {"C", 300, 240},
                       {"D", 500, 140}, {"E", 650, 300}, {"Jauh", 650, 60}};
        for (const auto& r : routers)
            net.AddRouter(r.name, r.x, r.y);
        // Distance comes before speed here, while AddLink takes the speed first; the call swaps
        // them. Mixing the two up would turn the weight of D-E from 20 / 10 = 2 into 0.5 and break
        // the ties.
        const auto join = [&](const char* a, const char* b, int distance, int speed) {
            net.m_links.AddLink(net.FindRouterByName(a), net.FindRouterByName(b), speed, distance);
        };
        join("A", "B", 10, 10);
        join("A", "C", 10, 10);
        join("B", "D", 10, 10);
        join("C", "D", 10, 10);
        join("D", "E", 20, 10);
        join("C", "E", 30, 10);
        StartOn(net);
    }

    // The main window is made active before each key, since a dialog or the panel may have taken
    // the activation and the shortcuts under test belong to the main window.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(Frame());
        QTest::keyClick(Frame(), static_cast<Qt::Key>(key), modifiers);
    }
    // The pointer is moved to the spot first, so the canvas sees the hover a real click would
    // have. It also stays there afterwards, which decides the status text in the route summary
    // test.
    void Click(QPoint at)
    {
        QTest::mouseMove(View(), at);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Gives the router's position in network units, which the tests use directly as canvas points.
    // The two agree only at zoom 1 with the origin in the corner.
    QPoint At(const char* name) const
    {
        const Router* r = Net().FindRouterByName(name);
        return {r->m_x, r->m_y};
    }
    QString Status() const { return Frame()->GetMessageText(); }

    // What velun-cli trace prints for the saved file, its first `lines` lines.
    QString CliTrace(const char* router, std::size_t lines) const
    {
        // This string has to outlive the call, as argv only points into it. The tool reads the
        // file on disk, so edits made in the window and not saved do not show in the trace.
        const std::string path = file.toStdString();
        const char* argv[] = {"velun-cli", "trace", path.c_str(), router};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunVelunCli(4, argv, out, err), 0) << err.str();
        std::istringstream all(out.str());
        std::string line;
        QString text;
        // getline drops the line end and it is put back for each line, so the text ends in a
        // newline as the copied text must. Asking for more lines than there are gives just those
        // there are.
        for (std::size_t i = 0; i < lines && std::getline(all, line); ++i)
            text += QString::fromStdString(line) + '\n';
        return text;
    }
    std::size_t CliTraceLength(const char* router) const
    {
        // Each line read adds one newline, so counting newlines counts lines. The 1000 is only a
        // ceiling far above what these small networks give.
        return static_cast<std::size_t>(CliTrace(router, 1000).count('\n'));
    }
    QString Copied()
    {
        // Cleared first, so that a copy command which does nothing yields an empty text and not
        // the lines of the copy before it.
        QGuiApplication::clipboard()->clear();
        Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return QGuiApplication::clipboard()->text();
    }

    DijkstraStepper& Stepper() const { return View()->Stepper(); }
    // Returns -1 while no computation exists, which keeps that apart from 0, a computation that
    // has its source but has settled nothing further.
    int StepCount() const
    {
        const RoutingStepper* steps = Stepper().Steps();
        return steps != nullptr ? steps->StepCount() : -1;
    }
    StepPanel* Panel() const { return Stepper().Panel(); }

    // Written by StartOn and read by CliTrace, so a trace can only be asked for after a network
    // has been opened.
    QString file;
    // Holds the replies to dialogs yet to open. A reply has to be queued before the click that
    // opens the dialog, because that click does not return until the dialog is closed.
    ModalDriver driver;
};

TEST_F(WatchRouting, StepsFromTheSelectedRouterAndCopiesTheTracesLines)
{
    StartOnTies();
    Click(At("A"));
    ASSERT_EQ(View()->m_selected, Net().FindRouterByName("A"));
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(View()->m_stepMode);
    // The selection is used up as the source: entering step mode clears it, and the router is
    // found in Steps()->Source() from then on.
    EXPECT_EQ(View()->m_selected, nullptr);
    ASSERT_NE(Stepper().Steps(), nullptr);
    EXPECT_EQ(Stepper().Steps()->Source(), Net().FindRouterByName("A"));
    EXPECT_EQ(StepCount(), 0);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->windowTitle(), "Langkah Dijkstra");
    EXPECT_EQ(Panel()->allowedAreas(),
              Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    EXPECT_TRUE(Panel()->features().testFlag(QDockWidget::DockWidgetClosable));
    // Every control names its key in its tooltip.
    const std::pair<UINT, const char*> controls[] = {{ID_STEP_NEXT, "(F10)"},
                                                     {ID_STEP_PREVIOUS, "(Shift+F10)"},
                                                     {ID_STEP_RUN, "(F5)"},
                                                     {ID_STEP_TO_END, "(Ctrl+F10)"},
                                                     {ID_STEP_COPY, "(Ctrl+Shift+C)"}};
    for (const auto& [id, key] : controls) {
        ASSERT_NE(Panel()->Control(id), nullptr);
        EXPECT_TRUE(Panel()->Control(id)->toolTip().endsWith(key)) << key;
    }
    EXPECT_TRUE(Status().startsWith("Langkah Dijkstra dari A")) << Status().toStdString();
    EXPECT_TRUE(UpdatedAction(ID_STEP_MODE)->isChecked());

    // The table has the trace's columns.
    QAbstractItemModel* table = Panel()->Table()->model();
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Langkah", "Router", "Biaya", "Jumlah Link", "Lewat"}));

    const std::size_t total = CliTraceLength("A");
    ASSERT_EQ(total, 4u) << "all but the source; the far router is never reached";
    // Stops one short of the four steps, so that the step back and the jump to the end below both
    // have something left to do. After each key the copy must equal the trace's first k lines, so
    // a wrong choice between ties shows at the step where it is made.
    for (int k = 1; k <= 3; ++k) {
        Key(Qt::Key_F10);
        EXPECT_EQ(StepCount(), k);
        EXPECT_EQ(table->rowCount(), k);
        EXPECT_EQ(Copied(), CliTrace("A", static_cast<std::size_t>(k))) << "after " << k;
    }
    // The table's third row reads as the trace's third line: D, reached over both of A's
    // neighbours at the same cost and length, through the one selected later.
    QStringList row;
    for (int c = 0; c < table->columnCount(); ++c)
        row << table->index(2, c).data().toString();
    // Split at newlines, index 2 is the third line; split at tabs, it gives one entry for each
    // column of the table.
    EXPECT_EQ(row, CliTrace("A", 3).split('\n')[2].split('\t'));
    EXPECT_EQ(row[1], "D");

    Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(StepCount(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(Copied(), CliTrace("A", 2));
    // With B and C settled, D has been reached at cost 2, and E at cost 4 over C's own link. D
    // then settles next, so stepping back from it leaves exactly these two waiting.
    EXPECT_EQ(Stepper().Steps()->Frontier().size(), 2u) << "D and E, reached, not settled";

    Key(Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(Stepper().Steps()->Done());
    EXPECT_EQ(Copied(), CliTrace("A", total));
    // One tree link for each router settled after the source, hence the same number as the lines
    // of the trace.
    EXPECT_EQ(Stepper().Steps()->Tree().size(), total);
    EXPECT_FALSE(UpdatedAction(ID_STEP_NEXT)->isEnabled());
    EXPECT_TRUE(Status().contains("selesai")) << Status().toStdString();

    Key(Qt::Key_Escape);
    EXPECT_FALSE(View()->m_stepMode);
    // Leaving the mode drops the computation, while the panel itself remains and is merely hidden;
    // that is why Panel() can still be asked here.
    EXPECT_EQ(Stepper().Steps(), nullptr);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Status(), " ");
    EXPECT_FALSE(UpdatedAction(ID_STEP_NEXT)->isEnabled());
}

TEST_F(WatchRouting, WithNothingSelectedTheNextClickOnARouterIsTheSource)
{
    StartOnTies();
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(View()->m_stepMode);
    EXPECT_EQ(Stepper().Steps(), nullptr);
    EXPECT_EQ(Status(), "Klik sebuah router untuk memulai Langkah Dijkstra dari router itu.");
    // Without a source the key must neither step nor pick a router by itself.
    Key(Qt::Key_F10);
    EXPECT_EQ(Stepper().Steps(), nullptr);
    EXPECT_FALSE(Panel()->Control(ID_STEP_NEXT)->isEnabled());

    Click({200, 500}); // empty canvas
    EXPECT_EQ(Stepper().Steps(), nullptr);
    Click(At("D"));
    ASSERT_NE(Stepper().Steps(), nullptr);
    EXPECT_EQ(Stepper().Steps()->Source(), Net().FindRouterByName("D"));
    EXPECT_TRUE(Panel()->Control(ID_STEP_NEXT)->isEnabled());
    // The panel's own button steps as F10 does.
    QTest::mouseClick(Panel()->Control(ID_STEP_NEXT), Qt::LeftButton);
    Key(Qt::Key_F10);
    // One step from the button and one from the key: both act on the same computation.
    EXPECT_EQ(StepCount(), 2);
    EXPECT_EQ(Copied(), CliTrace("D", 2));
    EXPECT_EQ(View()->m_selected, nullptr) << "clicks in step mode select nothing";

    // A click on another router starts over from there.
    Click(At("E"));
    EXPECT_EQ(Stepper().Steps()->Source(), Net().FindRouterByName("E"));
    EXPECT_EQ(StepCount(), 0);
}

TEST_F(WatchRouting, ItExcludesTheOtherModesAndClosingThePanelEndsIt)
{
    StartOnTies();
    struct Case {
        const char* what;
        int key;
        std::function<bool()> otherMode;
    };
    const Case cases[] = {
        {"Ctrl+R", Qt::Key_R, [&] { return View()->m_addRouterMode; }},
        {"Ctrl+L", Qt::Key_L, [&] { return View()->m_addLinkMode; }},
    };
    // Each round checks both directions: the other mode's key ends stepping and hides the panel,
    // then Ctrl+D ends the other mode. Escape at the end lets the next round begin with neither
    // mode on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Key(Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(View()->m_stepMode);
        Key(c.key, Qt::ControlModifier);
        EXPECT_FALSE(View()->m_stepMode);
        EXPECT_TRUE(c.otherMode());
        EXPECT_FALSE(Panel()->isVisible());
        Key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(View()->m_stepMode);
        EXPECT_FALSE(c.otherMode());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(View()->m_stepMode);
    }
    // Route mode is switched by its command and not by a key, so it stands outside the table
    // above. Stepping must end it, and starting it again must end stepping.
    Frame()->OnCommand(ID_ROUTE);
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(View()->m_routeMode);
    Frame()->OnCommand(ID_ROUTE);
    EXPECT_FALSE(View()->m_stepMode);
    Frame()->OnCommand(ID_ROUTE);

    // The panel's close button.
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(Panel()->isVisible());
    Panel()->close();
    EXPECT_FALSE(View()->m_stepMode);
    EXPECT_EQ(Stepper().Steps(), nullptr);
    EXPECT_FALSE(UpdatedAction(ID_STEP_MODE)->isChecked());
}

TEST_F(WatchRouting, RunningStepsAtThePanelsPaceUntilDone)
{
    StartOnTies();
    Click(At("E"));
    Key(Qt::Key_D, Qt::ControlModifier);
    Panel()->SetStepsPerSecond(20);
    Key(Qt::Key_F5);
    EXPECT_TRUE(Stepper().Running());
    EXPECT_TRUE(UpdatedAction(ID_STEP_RUN)->isChecked());
    // Four routers remain to be settled from E, about 0.2 seconds at 20 steps a second. The five
    // seconds only bound the wait on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(Stepper().Steps()->Done(), 5000);
    EXPECT_FALSE(Stepper().Running());
    EXPECT_EQ(Copied(), CliTrace("E", CliTraceLength("E")));

    // F5 again pauses a run under way.
    Key(Qt::Key_F10, Qt::ShiftModifier);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    Panel()->SetStepsPerSecond(1);
    Key(Qt::Key_F5);
    EXPECT_TRUE(Stepper().Running());
    Key(Qt::Key_F5);
    EXPECT_FALSE(Stepper().Running());
}

TEST_F(WatchRouting, AnEditUndoRedoNewOrOpenDuringSteppingEndsIt)
{
    StartOnTies();
    // An edit to undo and redo: the link C-E deleted by hand.
    Click({475, 270});
    ASSERT_NE(View()->m_selected, nullptr);
    ASSERT_EQ(View()->m_selected->GetKind(), "Link");
    answers = {IDYES};
    Key(Qt::Key_Delete);
    ASSERT_EQ(Net().m_links.FindLink(Net().FindRouterByName("C"), Net().FindRouterByName("E")),
              nullptr);
    // The deletion above has not been saved, so the copy still holds the link C-E.
    ASSERT_TRUE(QFile::copy(file, Path("other.vln")));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters. Ctrl+Z needs the deletion in the history, Ctrl+Y needs that undo before
    // it, and Ctrl+N then finds a modified document, hence the queued No to the question about
    // saving.
    const Case cases[] = {
        {"Ctrl+Z", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Y", [&] { Key(Qt::Key_Y, Qt::ControlModifier); }},
        {"Ctrl+N",
         [&] {
             answers = {IDNO};
             Key(Qt::Key_N, Qt::ControlModifier);
         }},
        {"opening a file",
         [&] {
             fileNames = {Path("other.vln")};
             Key(Qt::Key_O, Qt::ControlModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ctrl+N has left the canvas without routers, so the saved network is opened again to give
        // the next case an A to step from.
        if (Net().GetCount() == 0) {
            fileNames = {file};
            Key(Qt::Key_O, Qt::ControlModifier);
        }
        Click(At("A"));
        Key(Qt::Key_D, Qt::ControlModifier);
        Key(Qt::Key_F10);
        Key(Qt::Key_F10);
        ASSERT_EQ(StepCount(), 2);
        c.change();
        EXPECT_FALSE(View()->m_stepMode);
        EXPECT_EQ(Stepper().Steps(), nullptr);
        EXPECT_FALSE(Panel()->isVisible());
        EXPECT_EQ(Status(), "Langkah Dijkstra berhenti karena jaringan berubah.");
        // The keys of the steps do nothing now.
        Key(Qt::Key_F10);
        Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Stepper().Steps(), nullptr);
    }
}

TEST_F(WatchRouting, PauseAndSpeedChangeThePacketsProgress)
{
    Network net;
    net.m_links.AddLink(net.AddRouter("A", 100, 100), net.AddRouter("B", 700, 100), 10, 1000);
    StartOn(net); // one hop of weight 100: 100 steps
    CStatusBar& bar = Frame()->m_statusBar;
    const int pane = bar.CommandToIndex(ID_INDICATOR_SPEED);
    EXPECT_FALSE(bar.IsPaneVisible(pane)) << "x1 shows nothing";

    Frame()->OnCommand(ID_ROUTE);
    Click(At("A"));
    Click(At("B"));
    ASSERT_TRUE(View()->m_animating);
    PacketSpeed& speed = View()->Speed();
    // Calls the timer's handler directly, so a test counts ticks without waiting for them. It
    // returns the steps the packet took, which differ from the ticks when the speed is not x1 or
    // the packet is paused.
    const auto tick = [&](int ticks) {
        const long long before = speed.StepsTaken();
        for (int i = 0; i < ticks; ++i)
            View()->OnTimer(ID_TIMER_ANIMATION);
        return speed.StepsTaken() - before;
    };
    EXPECT_EQ(tick(3), 3) << "x1: a step a tick";
    // The link is 600 units long and takes 100 steps, so a step is 6 units: 100 + 3 * 6 = 118. One
    // more step gives 124 further down, and eight more give 172.
    EXPECT_EQ(View()->m_packetPos, CPoint(118, 100));

    Key(Qt::Key_Space);
    EXPECT_TRUE(speed.Paused());
    EXPECT_TRUE(UpdatedAction(ID_ANIMATION_PAUSE)->isChecked());
    EXPECT_EQ(tick(10), 0);
    EXPECT_EQ(View()->m_packetPos, CPoint(118, 100));
    EXPECT_TRUE(bar.IsPaneVisible(pane));
    Key(Qt::Key_Space);
    EXPECT_FALSE(speed.Paused());
    EXPECT_FALSE(bar.IsPaneVisible(pane));
    EXPECT_EQ(tick(1), 1);
    EXPECT_EQ(View()->m_packetPos, CPoint(124, 100));

    Key(Qt::Key_BracketRight, Qt::ControlModifier);
    Key(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(speed.Exponent(), 2);
    EXPECT_EQ(bar.GetPaneText(pane), QString::fromUtf8("Paket \u00d74"));
    EXPECT_TRUE(bar.IsPaneVisible(pane));
    EXPECT_EQ(tick(2), 8);
    EXPECT_EQ(View()->m_packetPos, CPoint(172, 100)) << "the same path, four steps a tick";

    // The speed doubles or halves with each key. From exponent 2, ten presses would reach -8, but
    // the value must stop at the slowest, x1/16.
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(speed.Exponent(), PacketSpeed::kSlowest);
    EXPECT_EQ(bar.GetPaneText(pane), QString::fromUtf8("Paket \u00d71/16"));
    // At x1/16 the fractions of a step add up from tick to tick: 15 ticks give nothing, the 16th
    // completes a step, and 32 more give two. Rounding each tick separately would leave the packet
    // standing still.
    EXPECT_EQ(tick(15), 0);
    EXPECT_EQ(tick(1), 1);
    EXPECT_EQ(tick(32), 2);
    EXPECT_FALSE(UpdatedAction(ID_ANIMATION_SLOWER)->isEnabled());

    // The speed is remembered; a pause is not.
    Key(Qt::Key_Space);
    Frame()->OnCommand(ID_ROUTE);
    EXPECT_FALSE(speed.Paused()) << "the pause goes with the packet";
    Restart();
    // Asked of the view again, as `speed` was taken from the view before the restart. The pane
    // shows because the remembered speed is not x1.
    EXPECT_EQ(View()->Speed().Exponent(), PacketSpeed::kSlowest);
    EXPECT_TRUE(Frame()->m_statusBar.IsPaneVisible(pane));
}

TEST_F(WatchRouting, TheRouteSummaryFollowsUndoAndRedo)
{
    // A-B and B-C weigh 1 each, A-C 1.5; D hangs off C.
    Network net;
    Router* a = net.AddRouter("A", 100, 100);
    Router* b = net.AddRouter("B", 300, 100);
    Router* c = net.AddRouter("C", 300, 300);
    net.AddRouter("D", 500, 300);
    net.m_links.AddLink(a, b, 10, 10);
    net.m_links.AddLink(a, c, 10, 15);
    net.m_links.AddLink(b, c, 10, 10);
    StartOn(net);
    // Edits by hand: A-C deleted, then C-D added.
    Click({200, 200});
    ASSERT_NE(View()->m_selected, nullptr);
    answers = {IDYES};
    Key(Qt::Key_Delete);
    Key(Qt::Key_L, Qt::ControlModifier);
    Click(At("C"));
    driver.Then(ModalDriver::Type({{IDC_DISTANCE, "20"}, {IDC_SPEED, "10"}}));
    Click(At("D"));
    Key(Qt::Key_Escape);
    // Three links at the start, one deleted and one added. Later undos take them back in the
    // opposite order, C-D first.
    ASSERT_EQ(Net().m_links.GetCount(), 3);

    Frame()->OnCommand(ID_ROUTE);
    Click(At("A"));
    Click(At("C"));
    const QString viaB = QString::fromUtf8("Rute A \u2192 C: 2 link, biaya 2");
    const QString direct = QString::fromUtf8("Rute A \u2192 C: 1 link, biaya 1,5");
    EXPECT_EQ(Status(), viaB);
    // It gives way to the label of a router under the pointer, and comes back after.
    QTest::mouseMove(View(), At("B"));
    EXPECT_EQ(Status(), "B");
    QTest::mouseMove(View(), {600, 500});
    EXPECT_EQ(Status(), viaB);

    Key(Qt::Key_Z, Qt::ControlModifier); // C-D goes: the route stays as it was
    EXPECT_EQ(Status(), viaB);
    Key(Qt::Key_Z, Qt::ControlModifier); // A-C is back
    EXPECT_EQ(Status(), direct);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Status(), viaB);
    Key(Qt::Key_Y, Qt::ControlModifier);

    // A route that an undo takes away takes its summary along.
    Click(At("C"));
    Click(At("D"));
    EXPECT_EQ(Status(), QString::fromUtf8("Rute C \u2192 D: 1 link, biaya 2"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(View()->m_routeTo, nullptr);
    EXPECT_EQ(Status(), "D") << "the router under the pointer, no summary of a lost route";
    QTest::mouseMove(View(), {600, 500});
    EXPECT_EQ(Status(), " ");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Status(), " ") << "the route does not come back by itself";
    // Earlier, passing over a router and off it brought the summary back. Doing the same here
    // shows that no old summary is kept to return.
    QTest::mouseMove(View(), At("B"));
    QTest::mouseMove(View(), {600, 500});
    EXPECT_EQ(Status(), " ");
}

} // namespace

namespace {

TEST_F(WatchRouting, LinkWeightsAreOffAtFirstAndTheChoiceIsRemembered)
{
    Network net;
    // The weight is 120 / 64 = 1.875, shown below with a decimal comma.
    net.m_links.AddLink(net.AddRouter("A", 100, 100), net.AddRouter("B", 300, 100), 64, 120);
    StartOn(net);
    const Link* link = Net().m_links.GetFirstLink();
    EXPECT_EQ(View()->m_linkLabels, LinkLabelStyle::None);
    EXPECT_EQ(LinkLabelText(*link, View()->m_linkLabels), "");
    EXPECT_FALSE(UpdatedAction(ID_VIEW_LINK_WEIGHTS)->isChecked());

    // The first switching on shows the distance and speed. Choosing the numbers afterwards changes
    // only the form, and the labels stay on.
    UpdatedAction(ID_VIEW_LINK_WEIGHTS)->trigger();
    EXPECT_EQ(LinkLabelText(*link, View()->m_linkLabels), "120 km, 64 kbps");
    UpdatedAction(ID_VIEW_LINK_WEIGHT_NUMBERS)->trigger();
    EXPECT_EQ(LinkLabelText(*link, View()->m_linkLabels), "1,875");
    EXPECT_TRUE(UpdatedAction(ID_VIEW_LINK_WEIGHTS)->isChecked());
    EXPECT_TRUE(UpdatedAction(ID_VIEW_LINK_WEIGHT_NUMBERS)->isChecked());

    Restart({file});
    EXPECT_EQ(View()->m_linkLabels, LinkLabelStyle::Weight);
    // Hidden, then shown again in the form last chosen.
    UpdatedAction(ID_VIEW_LINK_WEIGHTS)->trigger();
    EXPECT_EQ(View()->m_linkLabels, LinkLabelStyle::None);
    // Off and the form last chosen are remembered separately: the restart comes up without labels,
    // yet switching them on gives the weights and not the form used at first.
    Restart({file});
    EXPECT_EQ(View()->m_linkLabels, LinkLabelStyle::None);
    UpdatedAction(ID_VIEW_LINK_WEIGHTS)->trigger();
    EXPECT_EQ(View()->m_linkLabels, LinkLabelStyle::Weight);
}

TEST_F(WatchRouting, F10ChangesThePictureAtTheRouterItSettles)
{
    StartOnTies();
    Click(At("A"));
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_NE(Stepper().Steps(), nullptr);
    // Pending events are handled first, so a repaint already asked for is done before the grab.
    // The fixed format makes the pixel tests independent of the platform's own.
    const auto picture = [&] {
        QApplication::processEvents();
        return View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Ranges and not exact colours, so that smoothing at the edges of a ring does not decide the
    // result.
    const auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 60; };
    const auto vermilion = [](QRgb p) { return qRed(p) > 180 && qBlue(p) < 60; };
    // The source's double ring: its outer line four units outside the box, a gap inside it.
    const QImage start = picture();
    const QPoint a = At("A");
    // The box reaches 19 units left of the centre. With A at x = 100, the outer line is looked for
    // at 76 and the white gap at 78.
    EXPECT_TRUE(vermilion(start.pixel(a.x() - 19 - 5, a.y())));
    EXPECT_EQ(start.pixel(a.x() - 19 - 3, a.y()), qRgb(255, 255, 255));

    Key(Qt::Key_F10);
    // B and C tie for the first step, so the router is taken from the computation and not named.
    // The ring's position is worked out before the step back, after which this router is no longer
    // settled.
    const Router* settled = Stepper().Steps()->LastSettled();
    ASSERT_NE(settled, nullptr);
    // Left of the settled router's box, on its thick ring; before the step the background.
    const QPoint ring(settled->m_x - 19 - 2, settled->m_y);
    EXPECT_FALSE(blue(start.pixel(ring)));
    EXPECT_TRUE(blue(picture().pixel(ring)));
    Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(blue(picture().pixel(ring))) << "a step back takes the look away";
}

TEST_F(WatchRouting, LinkLabelsShowInBothPaintersClearOfTheRouters)
{
    // A router stands where the label's middle would be, another under the link's end.
    Network net;
    net.m_links.AddLink(net.AddRouter("A", 100, 100), net.AddRouter("B", 300, 100), 64, 120);
    // The link's middle is (200, 100), and the box of C spans y from 101 to 138 around x = 200, so
    // a label centred on the link would run into it.
    net.AddRouter("C", 200, 120);
    StartOn(net);
    const auto picture = [&] {
        QApplication::processEvents();
        return View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto boxes = [&] {
        std::vector<QRect> all;
        for (const Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            all.emplace_back(r->m_x - 19, r->m_y - 19, 39, 38);
        return all;
    };
    // Dark pixels (text) inside `area` of a picture, other than on the link's own line.
    const auto inked = [](const QImage& image, const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 && y != 100 ? 1 : 0;
        return dark;
    };
    const QString text = "120 km, 64 kbps";
    const QFontMetrics metrics(QGuiApplication::font());
    // The text's size in screen pixels, measured with the application's font. It serves both the
    // check in network units and the search on the painted window.
    const QSize extent(metrics.horizontalAdvance(text), metrics.height());

    UpdatedAction(ID_VIEW_LINK_WEIGHTS)->trigger();
    ASSERT_EQ(View()->m_linkLabels, LinkLabelStyle::Label);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        View()->Navigator().ZoomTo(zoom, QPointF(0, 0));
        const CanvasScene scene = View()->Scene(false);
        ASSERT_EQ(scene.marks.texts.size(), 1u);
        const TextMark& label = scene.marks.texts.front();
        EXPECT_EQ(label.text, text);
        EXPECT_TRUE(label.screenSized);
        // In network units the label covers no router's box, at either zoom.
        const QSizeF inNetwork = QSizeF(extent) / zoom;
        const QRectF area(QPointF(label.at) - QPointF(inNetwork.width(), inNetwork.height()) / 2,
                          inNetwork);
        for (const QRect& box : boxes())
            EXPECT_FALSE(area.intersects(QRectF(box))) << "box at " << box.x() << "," << box.y();
        // On the window the text is there, at the same size on screen.
        const QPoint centre = (QPointF(label.at) * zoom).toPoint();
        const QRect shown(centre - QPoint(extent.width(), extent.height()) / 2, extent);
        EXPECT_GT(inked(picture(), shown), 20);
    }
    // The same command hides the labels again, and the scene must then carry no text marks at all.
    UpdatedAction(ID_VIEW_LINK_WEIGHTS)->trigger();
    View()->Navigator().ZoomTo(1.0, QPointF(0, 0));
    EXPECT_TRUE(View()->Scene(false).marks.texts.empty());
}

} // namespace
