// Keys, clicks and dialogs as a person gives them: key events on the main window, mouse
// events on the canvas, real modal dialogs and menus, and saves on a real file system.
#include "../support/AppHarness.h"
#include "../support/FailingFileSystem.h"
#include "../support/ModalDriver.h"
#include "../support/RealInputHarness.h"
#include "../support/VlnBytes.h"

#include "dialogs/CAddLinkDialog.h"
#include "dialogs/CAddRouterDialog.h"
#include "dialogs/CLinkPropertiesDialog.h"
#include "dialogs/CRouterPropertiesDialog.h"
#include "document/NetworkFile.h"
#include "framework/CommandIds.h"
#include "framework/FileNames.h"
#include "resources/Resource.h"
#include "view/CanvasScene.h"
#include "view/ExactScenePainter.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST_F(RealInput, KeysFollowTheirCommandsStateWhenPressed)
{
    StartOnNetwork();
    // Menus updated with nothing selected leave Delete and Properties disabled there...
    LookThroughTheMenus();
    Key(Qt::Key_Delete);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(driver.Shown(), 0);

    // ...which must not stop the keys once a router is selected.
    Click({100, 100});
    ASSERT_EQ(View()->m_selected, RouterA());
    answers = {IDNO};
    Key(Qt::Key_Delete);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(RouterA(), nullptr);
    driver.Then(ModalDriver::Cancel());
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(driver.Shown(), 1);

    // The other way round: menus updated with a selection, then the selection dropped.
    LookThroughTheMenus();
    Click({600, 400});
    ASSERT_EQ(View()->m_selected, nullptr);
    messages.clear();
    Key(Qt::Key_Delete);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(driver.Shown(), 1);

    // Every other key of the table, after the menus were looked through.
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> happened;
    };
    const std::size_t asked = fileFilters.size();
    bool printDialog = false;
    const Case cases[] = {
        {"Ctrl+R: add-router mode", Qt::Key_R, Qt::ControlModifier,
         [&] { return View()->m_addRouterMode; }},
        {"Esc ends it", Qt::Key_Escape, Qt::NoModifier, [&] { return !View()->m_addRouterMode; }},
        {"Ctrl+L: add-link mode", Qt::Key_L, Qt::ControlModifier,
         [&] { return View()->m_addLinkMode; }},
        {"Esc ends it", Qt::Key_Escape, Qt::NoModifier, [&] { return !View()->m_addLinkMode; }},
        {"F1: help panel", Qt::Key_F1, Qt::NoModifier, [&] { return View()->m_helpVisible; }},
        {"F1 again", Qt::Key_F1, Qt::NoModifier, [&] { return !View()->m_helpVisible; }},
        {"Ctrl+O asks for a file", Qt::Key_O, Qt::ControlModifier,
         [&] { return fileFilters.size() == asked + 1; }},
        {"Ctrl+P opens the print dialog", Qt::Key_P, Qt::ControlModifier,
         [&] { return printDialog; }},
        {"Ctrl+S saves", Qt::Key_S, Qt::ControlModifier, [&] { return !Doc()->IsModified(); }},
        {"Ctrl+N starts anew", Qt::Key_N, Qt::ControlModifier,
         [&] { return Net().GetCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookThroughTheMenus();
        if (c.key == Qt::Key_P) {
            AnswerNextModal([&](QWidget* up) {
                printDialog = qobject_cast<QPrintDialog*>(up) != nullptr;
                up->close();
            });
        }
        if (c.key == Qt::Key_S)
            Doc()->SetModifiedFlag(TRUE);
        Key(c.key, c.modifiers);
        EXPECT_TRUE(c.happened());
    }
}

TEST_F(RealInput, ADragEndsWhenSomethingElseTakesTheMouse)
{
    StartOnNetwork();
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"Ctrl+Q opens the properties",
         [&] {
             driver.Then(ModalDriver::Cancel());
             Key(Qt::Key_Q, Qt::ControlModifier);
         }},
        {"Del answered No",
         [&] {
             answers = {IDNO};
             Key(Qt::Key_Delete);
         }},
        {"a right-click opens the context menu",
         [&] {
             AnswerNextModal([](QWidget* menu) { menu->close(); });
             Click({100, 100}, Qt::RightButton);
         }},
        {"the button went up elsewhere",
         [&] { QTest::mouseRelease(Frame()->menuBar(), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, {100, 100});
        ASSERT_EQ(View()->m_selected, RouterA());
        c.interrupt();
        // The pointer moves on, with the button still held or not.
        QTest::mouseMove(View(), {250, 300});
        QTest::mouseMove(View(), {260, 320});
        EXPECT_EQ(RouterA()->m_x, 100);
        EXPECT_EQ(RouterA()->m_y, 100);
        EXPECT_FALSE(Doc()->IsModified());
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, {260, 320});
    }

    // An uninterrupted drag still moves the router.
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, {100, 100});
    QTest::mouseMove(View(), {150, 250});
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, {150, 250});
    EXPECT_EQ(RouterA()->m_x, 150);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(RealInput, EnterPressesTheFocusedButtonElseTheDefault)
{
    ASSERT_TRUE(Start());
    ShowWindow();
    // Through the real path first: Ctrl+R, a click, and Enter on the focused "Batal".
    Key(Qt::Key_R, Qt::ControlModifier);
    driver.Then([](CDialog& d) {
        d.GetDlgItem(IDCANCEL)->setFocus();
        QTest::keyClick(&d, Qt::Key_Return);
    });
    Click({200, 200});
    EXPECT_EQ(Net().GetCount(), 0);
    driver.Then([](CDialog& d) {
        d.GetDlgItem(IDC_NAME)->setFocus();
        QTest::keyClick(&d, Qt::Key_Return);
    });
    Click({200, 200});
    EXPECT_EQ(Net().GetCount(), 1);

    // Every dialog: Enter where the focus is.
    Router* a = Net().AddRouter("A", 400, 400);
    const auto linkProperties = [] {
        auto dialog = std::make_unique<CLinkPropertiesDialog>();
        dialog->m_distance = 10;
        dialog->m_speed = 10;
        return std::unique_ptr<CDialog>(std::move(dialog));
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CDialog>()> make;
        int focus;
        int key;
        INT_PTR result;
    };
    const Case cases[] = {
        {"add router, Batal", [] { return std::make_unique<CAddRouterDialog>(); }, IDCANCEL,
         Qt::Key_Return, IDCANCEL},
        {"add router, OK", [] { return std::make_unique<CAddRouterDialog>(); }, IDOK,
         Qt::Key_Enter, IDOK},
        {"add link, Batal", [] { return std::make_unique<CAddLinkDialog>(); }, IDCANCEL,
         Qt::Key_Enter, IDCANCEL},
        {"add link, in a field", [] { return std::make_unique<CAddLinkDialog>(); }, IDC_DISTANCE,
         Qt::Key_Return, IDOK},
        {"link properties, Batal", linkProperties, IDCANCEL, Qt::Key_Return, IDCANCEL},
        {"link properties, in a field", linkProperties, IDC_SPEED, Qt::Key_Return, IDOK},
        {"router properties", [&] { return std::make_unique<CRouterPropertiesDialog>(a); }, IDOK,
         Qt::Key_Return, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = c.make();
        driver.Then([&c](CDialog& d) {
            d.GetDlgItem(c.focus)->setFocus();
            QTest::keyClick(&d, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(dialog->DoModal(), c.result);
    }
}

TEST_F(RealInput, StaticTextsAndPicturesFitTheirRectangles)
{
    ASSERT_TRUE(Start());
    for (const UINT id : {IDD_ABOUTBOX, IDD_ADD_LINK, IDD_LINK_PROPERTIES, IDD_ADD_ROUTER,
                          IDD_ROUTER_PROPERTIES, IDD_HELP_PANEL}) {
        SCOPED_TRACE(id);
        CDialog dialog(id);
        dialog.show();
        QCoreApplication::processEvents();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            const QRect room = label->contentsRect();
            if (!label->pixmap().isNull()) {
                const QSizeF picture = label->pixmap().deviceIndependentSize();
                EXPECT_LE(picture.width(), room.width()) << "picture in " << id;
                EXPECT_LE(picture.height(), room.height()) << "picture in " << id;
                continue;
            }
            if (label->text().isEmpty())
                continue;
            const std::string text = label->text().toStdString();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(room.width()), room.height()) << text;
            } else {
                EXPECT_LE(label->sizeHint().width(), room.width()) << text;
                EXPECT_LE(label->fontMetrics().height(), room.height()) << text;
            }
        }
        dialog.close();
    }
}

TEST_F(RealInput, MenusShowMarksOnlyWhenCheckedAndPromptsEvenWhenDisabled)
{
    StartOnNetwork();
    // The canvas's context menu, with no mode on and with one.
    for (const bool addRouterMode : {false, true}) {
        SCOPED_TRACE(addRouterMode);
        if (addRouterMode)
            Key(Qt::Key_R, Qt::ControlModifier);
        QStringList checkable;
        AnswerNextModal([&](QWidget* up) {
            for (QAction* action : up->actions())
                if (action->isCheckable())
                    checkable << action->text();
            up->close();
        });
        Click({600, 400}, Qt::RightButton);
        EXPECT_EQ(checkable, addRouterMode ? QStringList{"Add &Router\tCtrl+R"} : QStringList{});
    }
    Key(Qt::Key_Escape);

    // The bars' menu of a right-click on the toolbar names its items as the View menu does.
    QStringList items;
    AnswerNextModal([&](QWidget* up) {
        for (QAction* action : up->actions())
            items << action->text() + (action->isChecked() ? " *" : "");
        up->close();
    });
    QToolBar* toolBar = Frame()->m_toolBar.GetToolBar();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 toolBar->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(toolBar, &rightClick);
    QTRY_VERIFY(!items.isEmpty());
    EXPECT_EQ(items, QStringList({"Bar &Kakas *", "Bar &Status *"}));

    // A disabled item still tells what it does when the pointer rests on it.
    QMenu* edit = Frame()->menuBar()->actions()[1]->menu();
    edit->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QAction* remove = Frame()->CommandAction(ID_DELETE);
    ASSERT_FALSE(remove->isEnabled());
    QTest::mouseMove(edit, edit->actionGeometry(remove).center());
    QTRY_COMPARE(Frame()->GetMessageText(), remove->statusTip());
    edit->close();
}

class Saving : public RealInput {
public:
    // Adds a router with Ctrl+R, a click and the dialog.
    void AddRouterByHand()
    {
        Key(Qt::Key_R, Qt::ControlModifier);
        driver.Then(ModalDriver::Type({{IDC_NAME, "C"}}));
        Click({500, 300});
        Key(Qt::Key_Escape);
        ASSERT_NE(Net().FindRouterByName("C"), nullptr);
    }
};

TEST_F(Saving, EverySaveThatFailsKeepsTheFileAndSaysWhy)
{
    struct Case {
        const char* what;
        FailingCalls::Step step;
        int err;
        const char* reason;
        std::function<void(RealInput&)> save;
    };
    const Case cases[] = {
        {"Ctrl+S, full disk", FailingCalls::write, ENOSPC, "the disk is full",
         [](RealInput& t) { t.Key(Qt::Key_S, Qt::ControlModifier); }},
        {"Ctrl+S, fsync fails", FailingCalls::sync, EIO, "Input/output error",
         [](RealInput& t) { t.Key(Qt::Key_S, Qt::ControlModifier); }},
        {"Ctrl+S, closing reports the full disk", FailingCalls::close, ENOSPC, "the disk is full",
         [](RealInput& t) { t.Key(Qt::Key_S, Qt::ControlModifier); }},
        {"Ctrl+S, rename refused", FailingCalls::rename, EACCES, "permission denied",
         [](RealInput& t) { t.Key(Qt::Key_S, Qt::ControlModifier); }},
        {"Save As", FailingCalls::shortWrite, ENOSPC, "the disk is full",
         [](RealInput& t) {
             t.fileNames = {t.file};
             t.Frame()->CommandAction(ID_FILE_SAVE_AS)->trigger();
         }},
        {"the question before New", FailingCalls::write, ENOSPC, "the disk is full",
         [](RealInput& t) {
             t.answers = {IDYES};
             t.Key(Qt::Key_N, Qt::ControlModifier);
         }},
        {"the question before quitting", FailingCalls::write, ENOSPC, "the disk is full",
         [](RealInput& t) {
             t.answers = {IDYES};
             EXPECT_FALSE(t.Frame()->close());
         }},
        {"the question before a drop", FailingCalls::write, ENOSPC, "the disk is full",
         [](RealInput& t) {
             t.answers = {IDYES};
             t.Frame()->OnDropFiles({t.file});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        app = std::make_unique<CVelunApp>();
        messages.clear();
        StartOnNetwork();
        const std::string before = ReadBytes(file.toStdString());
        AddRouterByHand();
        {
            FailingDisk disk(c.step, c.err);
            c.save(*this);
        }
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "Cannot save " + file + ": " + c.reason + ".");
        EXPECT_EQ(ReadBytes(file.toStdString()), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"net.vln"});
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_NE(Net().FindRouterByName("C"), nullptr) << "the edit is still there";
        EXPECT_EQ(Frame()->windowTitle(), "net.vln - velun");
    }
}

// A read-only file is never replaced: Ctrl+S says why and offers Save As.
TEST_F(Saving, ARefusedReadOnlyFileOffersSaveAs)
{
    StartOnNetwork();
    const std::string before = ReadBytes(file.toStdString());
    ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0444), 0);
    struct Case {
        const char* what;
        int answer;
        QString saveAs; // the name the Save As dialog is given; empty when it must not come
    };
    const Case cases[] = {
        {"cancelled", IDCANCEL, QString()},
        {"saved under another name", IDOK, Path("copy.vln")},
    };
    AddRouterByHand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const std::size_t asked = fileFilters.size();
        answers = {c.answer};
        fileNames = {c.saveAs};
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Cannot save " + file +
                                   ": the file is read-only.\n\nSave it under another name?");
        EXPECT_EQ(types.back(), MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(fileFilters.size(), asked + (c.saveAs.isEmpty() ? 0 : 1));
        EXPECT_EQ(ReadBytes(file.toStdString()), before);
        EXPECT_EQ(Doc()->IsModified(), c.saveAs.isEmpty());
        if (!c.saveAs.isEmpty()) {
            EXPECT_EQ(Doc()->GetPathName(), c.saveAs);
            EXPECT_NE(ReadBytes(c.saveAs.toStdString()), before);
        }
    }
}

// A save through one of two names of a file changes what both names show.
TEST_F(Saving, AHardLinkedFileStaysOneFile)
{
    StartOnNetwork();
    const QString other = Path("other.vln");
    ASSERT_EQ(::link(file.toLocal8Bit().constData(), other.toLocal8Bit().constData()), 0);
    AddRouterByHand();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(other.toStdString()), ReadBytes(file.toStdString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"net.vln", "other.vln"}));
}

// The whole story on a real full disk: a small tmpfs, which only root may mount.
TEST_F(Saving, ARealFullDisk)
{
    const QString disk = Path("disk");
    QDir().mkpath(disk);
    if (::geteuid() != 0 ||
        ::mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=96k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    Network net;
    for (int i = 0; i < 40; ++i)
        net.AddRouter("Router " + std::to_string(i), 50 + 50 * (i % 10), 50 + 50 * (i / 10));
    const QString path = disk + "/full.vln";
    ASSERT_TRUE(SaveNetworkFile(path.toStdString(), net).ok);
    const std::string before = ReadBytes(path.toStdString());
    {
        QFile fill(disk + "/fill");
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, '\0');
        while (fill.write(block) == block.size()) {
        }
    }
    ASSERT_TRUE(Start({path}));
    file = path;
    ShowWindow();
    AddRouterByHand();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot save " + path + ": the disk is full.");
    EXPECT_EQ(ReadBytes(path.toStdString()), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"fill", "full.vln"}));
    EXPECT_TRUE(Doc()->IsModified());
    app.reset();
    ::umount(disk.toLocal8Bit().constData());
}

bool HasYellow(const QImage& image, QRect area)
{
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00)
                return true;
    return false;
}

// The hover label and the status bar follow the pointer out of the canvas, whichever way
// it goes, and never show what is gone.
TEST_F(RealInput, TheHoverLabelGoesWithThePointer)
{
    StartOnNetwork();
    QToolBar* toolBar = Frame()->m_toolBar.GetToolBar();
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"to the toolbar", [&] { QTest::mouseMove(toolBar, toolBar->rect().center()); }},
        {"to the menu bar",
         [&] { QTest::mouseMove(Frame()->menuBar(), Frame()->menuBar()->rect().center()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseMove(View(), QPoint(105, 100));
        ASSERT_EQ(Frame()->GetMessageText(), "A");
        ASSERT_TRUE(HasYellow(View()->WindowSurface(), QRect(110, 105, 40, 30)));
        c.leave();
        QCoreApplication::processEvents();
        EXPECT_FALSE(HasYellow(View()->WindowSurface(), QRect(110, 105, 40, 30)));
        EXPECT_EQ(Frame()->GetMessageText(), " ");
    }

    // Deleting the router under the pointer takes its name off the status bar.
    QTest::mouseMove(View(), QPoint(105, 100));
    Click({105, 100});
    ASSERT_EQ(View()->m_selected, RouterA());
    answers = {IDYES};
    Key(Qt::Key_Delete);
    ASSERT_EQ(RouterA(), nullptr);
    EXPECT_EQ(Frame()->GetMessageText(), " ");
}

// Near the canvas's edge the label moves back in, rather than losing its end.
TEST_F(RealInput, TheHoverLabelStaysWithinTheCanvas)
{
    StartOnNetwork();
    const int right = View()->width();
    const int bottom = View()->height();
    Net().AddRouter("Tepi Kanan Bawah", right - 25, bottom - 25);
    View()->Redraw();
    QTest::mouseMove(View(), QPoint(right - 20, bottom - 20));
    ASSERT_EQ(Frame()->GetMessageText(), "Tepi Kanan Bawah");
    const QImage& window = View()->WindowSurface();
    // The label's start lies left of the pointer, its end in the last columns and rows.
    EXPECT_TRUE(HasYellow(window, QRect(right - 120, bottom - 16, 80, 16)));
    EXPECT_TRUE(HasYellow(window, QRect(right - 6, bottom - 16, 6, 16)));
}

// Printing draws the printing look; the window keeps its own look afterwards, also where
// the hover label is taken away again.
TEST_F(RealInput, ThePrintLookStaysOnPaper)
{
    StartOnNetwork();
    const QRect routerA(100 - 19, 100 - 19, 38, 38);
    const QImage before = View()->WindowSurface().copy(routerA);
    AnswerNextModal([](QWidget* preview) { QTimer::singleShot(200, preview, &QWidget::close); });
    Frame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    QTest::mouseMove(View(), QPoint(300, 100)); // over B: the window is restored under the label
    QTest::mouseMove(View(), QPoint(200, 300)); // and again when it goes
    EXPECT_EQ(View()->WindowSurface().copy(routerA), before);
}

// A name whose bytes are not UTF-8, as another system or an old archive leaves them, opens
// from the command line and saves over the very same file.
TEST_F(RealInput, AFileNameThatIsNotUtf8OpensAndSavesInPlace)
{
    const std::string name = FileNameBytes(dir.path()) + "/netz\xfc \xff.vln";
    Network net;
    net.AddRouter("A", 100, 100);
    net.AddRouter("B", 300, 100);
    ASSERT_TRUE(SaveNetworkFile(name, net).ok);
    const auto before = fs::last_write_time(name);
    ASSERT_TRUE(Start({FileNameFromBytes(name)}));
    ShowWindow();
    ASSERT_EQ(Net().GetCount(), 2);
    EXPECT_EQ(FileNameBytes(Doc()->GetPathName()), name);

    Net().AddRouter("C", 500, 100);
    Doc()->SetModifiedFlag(TRUE);
    fs::last_write_time(name, before - std::chrono::seconds(10));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_GT(fs::last_write_time(name), before - std::chrono::seconds(10));
    Network saved;
    ASSERT_TRUE(LoadNetworkFile(name, saved).ok);
    EXPECT_EQ(saved.GetCount(), 3);
    // Nothing was written under a spoiled name beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()),
        1);
    fs::remove(name); // QTemporaryDir would not find it by its spoiled name
}

// The file dialogs start beside the document on show, wherever the program was started.
TEST_F(RealInput, FileDialogsStartInTheDocumentsFolder)
{
    StartOnNetwork();
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_NE(QDir::currentPath(), folder);
    fileSuggestions.clear();
    Key(Qt::Key_O, Qt::ControlModifier);
    Frame()->CommandAction(ID_FILE_SAVE_AS)->trigger();
    Frame()->CommandAction(ID_FILE_EXPORT_IMAGE)->trigger();
    ASSERT_EQ(fileSuggestions.size(), 3u);
    EXPECT_EQ(fileSuggestions[0], folder);
    EXPECT_EQ(QFileInfo(fileSuggestions[1]).absolutePath(), folder);
    EXPECT_EQ(fileSuggestions[2], QDir(folder).filePath("net.png"));
}

TEST_F(RealInput, TheCanvasWaitsWhileADialogIsUp)
{
    ASSERT_TRUE(Start());
    ShowWindow();
    // B sits at the window's bottom edge, where the canvas scrolls on its own while a link's
    // band is stretched; C far below gives it room to scroll.
    Router* a = Net().AddRouter("A", 100, 100);
    Net().AddRouter("C", 300, 3000);
    View()->Redraw();
    QCoreApplication::processEvents();
    int edge = View()->height() - 3;
    for (const QScrollBar* bar : View()->findChildren<QScrollBar*>())
        if (bar->isVisible() && bar->orientation() == Qt::Horizontal)
            edge -= bar->height();
    Router* b = Net().AddRouter("B", 300, edge);
    View()->Redraw();
    Key(Qt::Key_L, Qt::ControlModifier);
    QTest::mouseMove(View(), {100, 100});
    Click({100, 100});
    QTest::mouseMove(View(), {300, edge});
    driver.Then([](CDialog& d) {
        QTest::qWait(400); // long enough for the canvas to have scrolled several times
        qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
    });
    ASSERT_EQ(View()->m_linkStart, a);
    ASSERT_EQ(View()->m_linkCandidate, b);
    Click({300, edge});
    EXPECT_EQ(driver.Shown(), 1);
    ASSERT_EQ(Net().m_links.GetCount(), 1);
    EXPECT_EQ(Net().m_links.FindLink(a, b), Net().m_links.GetFirstLink());
}

// At 100 % the canvas's pixel (x, y) is the network's point (x, y), whatever the network
// holds: opening it, placing routers near the edge, undo and redo never move the view, and the
// window shows the pixel-exact picture of the network from its origin.
TEST_F(RealInput, TheOriginStaysPutAtActualSize)
{
    struct Case {
        const char* what;
        QPoint router;
    };
    const Case cases[] = {
        {"near the top-left corner", {5, 5}},
        {"left of the window", {-30, 200}},
        {"far beyond the window", {3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        net.AddRouter("Old", c.router.x(), c.router.y());
        file = Path("origin.vln");
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
        Restart({file});
        ShowWindow();
        ASSERT_EQ(Net().GetCount(), 1);
        const Viewport& port = View()->m_viewport;
        ASSERT_EQ(port.Zoom(), 1.0);
        EXPECT_EQ(port.Scroll(), QPoint(0, 0));

        // The picture on the window is the exact painter's from the origin.
        const auto shown = [this] {
            QImage image(View()->size(), QImage::Format_RGB32);
            CDC dc;
            dc.AttachImage(&image);
            View()->OnDraw(&dc);
            return image;
        };
        const auto exact = [this] {
            QImage image(View()->size(), QImage::Format_RGB32);
            CDC dc;
            dc.AttachImage(&image);
            ExactScenePainter(*app).Paint(dc, &dc, View()->Scene(false), QPoint(0, 0),
                                          View()->size());
            return image;
        };
        EXPECT_EQ(shown(), exact());

        Key(Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(View()->m_addRouterMode);
        for (const QPoint at : {QPoint(400, 300), QPoint(12, 450)}) {
            driver.Then(ModalDriver::Ok());
            Click(at);
            const Router* added = Net().GetFirstRouter();
            ASSERT_EQ(Net().GetCount(), at.x() == 400 ? 2 : 3);
            EXPECT_EQ(QPoint(added->m_x, added->m_y), at);
            EXPECT_EQ(port.Scroll(), QPoint(0, 0));
        }
        EXPECT_EQ(shown(), exact());

        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Net().GetCount(), 2);
        EXPECT_EQ(port.Scroll(), QPoint(0, 0));
        Key(Qt::Key_Y, Qt::ControlModifier);
        ASSERT_EQ(Net().GetCount(), 3);
        EXPECT_EQ(port.Scroll(), QPoint(0, 0));
        EXPECT_EQ(shown(), exact());
        Key(Qt::Key_Escape);
        Doc()->SetModifiedFlag(FALSE);
    }
}

} // namespace
