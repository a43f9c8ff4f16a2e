// Undo and redo of every edit, driven by keys on the main window and the mouse on the canvas:
// the network saved after each step, the modified flag, the Edit menu and the history's life.
#include "../support/AppHarness.h"
#include "../support/ModalDriver.h"
#include "../support/VlnBytes.h"

#include "document/NetworkFile.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>

namespace {

// What a person does in one step of a sequence.
enum class Act {
    AddRouter,    // Ctrl+R, a click at (500, 200), the name E, Ctrl+R
    AddLink,      // Ctrl+L, clicks on A and C, 70 km at 640 kbps, Esc
    Drag,         // B dragged 90 px right and 45 px down in three moves
    DragAndBack,  // B dragged away and back to where it was, in one drag
    DeleteRouter, // a click on B, Delete, Yes
    DeleteLink,   // a click on the link C-D, Delete, Yes
    ChangeLink,   // a click on the link A-B, Ctrl+Q, 55 km at 777 kbps
    KeepLink,     // the same, but OK on the values as they are
    Undo,         // Ctrl+Z
    Redo,         // Ctrl+Y
    RedoShift,    // Ctrl+Shift+Z
    Save,         // Ctrl+S
};

// One step and what follows from it: the network must read as the state with this number
// (a number met for the first time names the state the step has made) and the document must
// be modified or not.
struct Step {
    Act act;
    int state;
    bool modified;
};

class Undo : public AppHarness {
protected:
    // Opens a network of four routers in a square, A-B, B-C and C-D linked. Loading reverses
    // the lists, so the network as opened saves differently from the file.
    void OpenSquare()
    {
        file = Path("square.vln");
        WriteBytes(file.toStdString(), VlnBytes()
                                           .I32(4)
                                           .Router("A", 100, 100)
                                           .Router("B", 300, 100)
                                           .Router("C", 300, 300)
                                           .Router("D", 100, 300)
                                           .I32(3)
                                           .Link("A", "B", 10, 100)
                                           .Link("B", "C", 20, 200)
                                           .Link("C", "D", 30, 300)
                                           .Data());
        Restart({file});
        Frame()->resize(800, 600);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The network as the document would save it, through a real file.
    std::string Saved() const
    {
        const std::string path = Path("snapshot.vln").toStdString();
        EXPECT_TRUE(SaveNetworkFile(path, Net()).ok);
        return ReadBytes(path);
    }

    // A key on the main window, which has the focus back after any dialog.
    void Key(QKeyCombination key)
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        QTest::keyClick(Frame(), key.key(), key.keyboardModifiers());
    }

    QPoint Centre(const char* router) const
    {
        const Router* r = Net().FindRouterByName(router);
        return r != nullptr ? QPoint(r->m_x, r->m_y) : QPoint();
    }

    // Mouse events on the canvas.
    void MoveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton,
                         QApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(View(), &move);
    }
    void Click(QPoint at)
    {
        MoveTo(at);
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void Drag(QPoint from, std::initializer_list<QPoint> path)
    {
        MoveTo(from);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
        for (QPoint at : path)
            QTest::mouseMove(View(), at);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, *std::prev(path.end()));
    }

    void Do(Act act)
    {
        switch (act) {
        case Act::AddRouter:
            Key(Qt::CTRL | Qt::Key_R);
            driver.Then(ModalDriver::Type({{IDC_NAME, "E"}}));
            Click({500, 200});
            Key(Qt::CTRL | Qt::Key_R);
            break;
        case Act::AddLink:
            Key(Qt::CTRL | Qt::Key_L);
            Click(Centre("A"));
            driver.Then(ModalDriver::Type({{IDC_DISTANCE, "70"}, {IDC_SPEED, "640"}}));
            Click(Centre("C"));
            Key(Qt::Key_Escape);
            break;
        case Act::Drag: {
            const QPoint b = Centre("B");
            Drag(b, {b + QPoint(30, 15), b + QPoint(60, 30), b + QPoint(90, 45)});
            break;
        }
        case Act::DragAndBack: {
            const QPoint b = Centre("B");
            Drag(b, {b + QPoint(50, 50), b + QPoint(80, 0), b});
            break;
        }
        case Act::DeleteRouter:
            Click(Centre("B"));
            answers.push_back(IDYES);
            Key(Qt::Key_Delete);
            break;
        case Act::DeleteLink:
            Click((Centre("C") + Centre("D")) / 2);
            answers.push_back(IDYES);
            Key(Qt::Key_Delete);
            break;
        case Act::ChangeLink:
        case Act::KeepLink:
            Click((Centre("A") + Centre("B")) / 2);
            driver.Then(act == Act::KeepLink
                            ? ModalDriver::Ok()
                            : ModalDriver::Type({{IDC_DISTANCE, "55"}, {IDC_SPEED, "777"}}));
            Key(Qt::CTRL | Qt::Key_Q);
            break;
        case Act::Undo:
            Key(Qt::CTRL | Qt::Key_Z);
            break;
        case Act::Redo:
            Key(Qt::CTRL | Qt::Key_Y);
            break;
        case Act::RedoShift:
            Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
            break;
        case Act::Save:
            Key(Qt::CTRL | Qt::Key_S);
            break;
        }
    }

    // Runs the steps from the opened square, checking the network and the flag after each.
    void Run(const std::vector<Step>& steps)
    {
        OpenSquare();
        std::map<int, std::string> states{{0, Saved()}};
        int index = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "step " << ++index);
            const std::string before = Saved();
            Do(step.act);
            const std::string now = Saved();
            const auto known = states.find(step.state);
            if (known == states.end()) {
                EXPECT_NE(now, before) << "the step changes the network";
                states[step.state] = now;
            } else {
                EXPECT_EQ(now, known->second) << "state " << step.state;
            }
            EXPECT_EQ(Doc()->IsModified() != FALSE, step.modified);
            if (step.act == Act::Save)
                EXPECT_EQ(ReadBytes(file.toStdString()), now) << "the file holds the network";
        }
        EXPECT_EQ(driver.Pending(), 0u) << "every dialog opened";
        EXPECT_TRUE(answers.empty()) << "every question was asked";
    }

    ModalDriver driver;
    QString file;
};

TEST_F(Undo, EveryEditThereAndBackByKeys)
{
    for (Act edit : {Act::AddRouter, Act::AddLink, Act::Drag, Act::DeleteRouter, Act::DeleteLink,
                     Act::ChangeLink}) {
        SCOPED_TRACE(testing::Message() << "edit " << static_cast<int>(edit));
        Run({{edit, 1, true},
             {Act::Undo, 0, false},
             {Act::Redo, 1, true},
             {Act::Undo, 0, false},
             {Act::RedoShift, 1, true},
             {Act::Undo, 0, false},
             {Act::Save, 0, false},
             {Act::Redo, 1, true},
             {Act::Save, 1, false}});
    }
}

TEST_F(Undo, SequencesAcrossSavesAndBranches)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"undo past a save marks the document, redo back to it clears the mark",
         {{Act::AddRouter, 1, true},
          {Act::Save, 1, false},
          {Act::Undo, 0, true},
          {Act::Redo, 1, false},
          {Act::AddLink, 2, true},
          {Act::Undo, 1, false}}},
        {"deletes come back last out first in, links in their places",
         {{Act::ChangeLink, 1, true},
          {Act::DeleteLink, 2, true},
          {Act::DeleteRouter, 3, true},
          {Act::Undo, 2, true},
          {Act::Undo, 1, true},
          {Act::Undo, 0, false},
          {Act::Redo, 1, true},
          {Act::RedoShift, 2, true},
          {Act::Redo, 3, true},
          {Act::Save, 3, false},
          {Act::Undo, 2, true}}},
        {"each drag is one step",
         {{Act::Drag, 1, true},
          {Act::Drag, 2, true},
          {Act::Undo, 1, true},
          {Act::Undo, 0, false},
          {Act::Redo, 1, true},
          {Act::Redo, 2, true}}},
        {"a new edit after an undo drops the step undone",
         {{Act::AddLink, 1, true},
          {Act::Undo, 0, false},
          {Act::DeleteRouter, 2, true},
          {Act::Redo, 2, true},
          {Act::Undo, 0, false},
          {Act::Undo, 0, false}}},
        {"edits that change nothing leave no step but mark the document, as ever",
         {{Act::DragAndBack, 0, true},
          {Act::Save, 0, false},
          {Act::KeepLink, 0, true},
          {Act::AddRouter, 1, true},
          {Act::Undo, 0, false},
          {Act::Undo, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.steps);
    }
}

// The first two items of the Edit menu as it opens.
QStringList HistoryItems(CMainFrame* frame, bool* undoEnabled, bool* redoEnabled)
{
    QMenu* edit = frame->menuBar()->actions().at(1)->menu();
    emit edit->aboutToShow();
    const QList<QAction*> items = edit->actions();
    *undoEnabled = items[0]->isEnabled();
    *redoEnabled = items[1]->isEnabled();
    return {items[0]->text(), items[1]->text()};
}

TEST_F(Undo, EditMenuNamesTheStepAndRunsIt)
{
    OpenSquare();
    bool undo = true;
    bool redo = true;
    EXPECT_EQ(HistoryItems(Frame(), &undo, &redo),
              QStringList({"&Batalkan\tCtrl+Z", "&Ulangi\tCtrl+Y"}));
    EXPECT_FALSE(undo);
    EXPECT_FALSE(redo);

    // The keys follow the history, not the menu as it last opened.
    const std::string opened = Saved();
    Do(Act::DeleteRouter);
    EXPECT_EQ(HistoryItems(Frame(), &undo, &redo),
              QStringList({"&Batalkan Hapus Router\tCtrl+Z", "&Ulangi\tCtrl+Y"}));
    EXPECT_TRUE(undo);
    EXPECT_FALSE(redo);

    Do(Act::Undo);
    Do(Act::Redo);
    EXPECT_EQ(Net().FindRouterByName("B"), nullptr);
    HistoryItems(Frame(), &undo, &redo);

    // Chosen from the menu.
    Frame()->CommandAction(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(Saved(), opened);
    EXPECT_EQ(HistoryItems(Frame(), &undo, &redo),
              QStringList({"&Batalkan\tCtrl+Z", "&Ulangi Hapus Router\tCtrl+Y"}));
    EXPECT_FALSE(undo);
    EXPECT_TRUE(redo);
    Frame()->CommandAction(ID_EDIT_REDO)->trigger();
    EXPECT_EQ(Net().FindRouterByName("B"), nullptr);

    const std::pair<Act, const char*> names[] = {
        {Act::AddRouter, "Tambahkan Router"}, {Act::AddLink, "Tambahkan Link"},
        {Act::Drag, "Pindahkan Router"},      {Act::DeleteLink, "Hapus Link"},
        {Act::ChangeLink, "Ubah Link"},
    };
    for (const auto& [act, name] : names) {
        OpenSquare();
        Do(act);
        EXPECT_EQ(HistoryItems(Frame(), &undo, &redo).front(),
                  QStringLiteral("&Batalkan %1\tCtrl+Z").arg(name));
        Frame()->CommandAction(ID_EDIT_UNDO)->trigger();
        EXPECT_EQ(HistoryItems(Frame(), &undo, &redo).back(),
                  QStringLiteral("&Ulangi %1\tCtrl+Y").arg(name));
    }

    Frame()->CommandAction(ID_EDIT_UNDO)->showStatusText(Frame());
    EXPECT_EQ(Frame()->GetMessageText(), "Batalkan perubahan terakhir");
    Frame()->CommandAction(ID_EDIT_REDO)->showStatusText(Frame());
    EXPECT_EQ(Frame()->GetMessageText(), "Ulangi perubahan yang dibatalkan");
}

TEST_F(Undo, NewAndOpenClearTheHistoryAndTheQuestionFollowsTheFlag)
{
    OpenSquare();
    Do(Act::DeleteRouter);
    Do(Act::Undo);
    // Back where it was opened: nothing to save, so nothing is asked.
    messages.clear();
    Key(Qt::CTRL | Qt::Key_N);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Net().GetCount(), 0);
    EXPECT_FALSE(UpdatedAction(ID_EDIT_REDO)->isEnabled());

    OpenSquare();
    Do(Act::DeleteLink);
    answers.push_back(IDNO);
    fileNames.push_back(file);
    Key(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(messages.back(), "Save changes to square.vln?");
    EXPECT_EQ(Net().m_links.GetCount(), 3);
    EXPECT_FALSE(UpdatedAction(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
