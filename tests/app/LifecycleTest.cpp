// New, Open, Save, the save question, failed opens, recent files and the command line.
#include "../support/AppHarness.h"
#include "../support/FailingFileSystem.h"
#include "../support/VlnBytes.h"

#include "document/NetworkFile.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <functional>

#include <sys/stat.h>

namespace {

// Runs the program through its harness and checks what is left after each file operation: the
// network, title, path, modified flag, messages and files on disk. `answers` supplies the replies
// to message boxes and `fileNames` those to file dialogs, so both are filled before the command
// that needs them. What the program tells is recorded in `messages`, `captions`, `types` and
// `details`, which are cleared between cases so that counts refer to one case. Tests of several
// runs destroy the program object before building the next, while settings and files outlast it.
class Lifecycle : public AppHarness {
protected:
    // A saved network of the given routers, named `name` in the test folder.
    QString SavedNetwork(const QString& name, const std::string& routers)
    {
        Network net;
        int x = 100;
        // Each character becomes the name of one router, 100 pixels right of the one before: "ABC"
        // gives A at x = 100, B at 200 and C at 300, without links.
        for (char c : routers) {
            net.AddRouter(std::string(1, c), x, 100);
            x += 100;
        }
        EXPECT_TRUE(SaveNetworkFile(Path(name).toStdString(), net).ok);
        return Path(name);
    }
};

TEST_F(Lifecycle, SaveQuestionBeforeNew)
{
    struct Case {
        const char* what;
        std::deque<int> answers;
        // An empty name stands for a file dialog that was cancelled.
        std::deque<QString> names;
        bool newDocument; // the network was emptied
        bool fileWritten;
    };
    const Case cases[] = {
        {"cancel keeps everything", {IDCANCEL}, {}, false, false},
        {"no throws the changes away", {IDNO}, {}, true, false},
        {"yes saves first", {IDYES}, {QStringLiteral("kept.vln")}, true, true},
        {"yes but the save is cancelled", {IDYES}, {QString()}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The third case writes this file and the fourth expects it to be missing, so it is
        // removed before each case.
        QFile::remove(Path("kept.vln"));
        messages.clear();
        Net().AddRouter("A", 100, 100);
        // The router is added to the network directly, so the flag that makes New ask is set by
        // hand.
        Doc()->SetModifiedFlag(TRUE);
        answers = c.answers;
        fileNames.clear();
        // An empty name is passed on as it is; Path would turn it into a name in the test folder
        // and the dialog would no longer count as cancelled.
        for (const QString& n : c.names)
            fileNames.push_back(n.isEmpty() ? n : Path(n));

        Frame()->OnCommand(ID_FILE_NEW);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), "Save changes to Untitled?");
        EXPECT_EQ(types.back(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        // Compares two truth values, so the case fails both if the network survives when it should
        // not and if it is emptied when it should stay.
        EXPECT_EQ(Net().GetCount() == 0, c.newDocument);
        EXPECT_EQ(QFileInfo::exists(Path("kept.vln")), c.fileWritten);
        if (c.newDocument)
            EXPECT_EQ(Frame()->windowTitle(), "Untitled - velun");
    }
}

TEST_F(Lifecycle, OpenLoadsTheFileAndTitlesTheWindow)
{
    const QString file = SavedNetwork("abc.vln", "ABC");
    ASSERT_TRUE(Start({file}));
    EXPECT_EQ(Net().GetCount(), 3);
    EXPECT_EQ(Frame()->windowTitle(), "abc.vln - velun");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetPathName(), QFileInfo(file).absoluteFilePath());
}

TEST_F(Lifecycle, BrokenFileLeavesANewUntitledDocument)
{
    const QString old = SavedNetwork("old.vln", "XY");
    ASSERT_TRUE(Start({old}));
    // The file announces three routers but holds one, so reading fails after it has begun. By then
    // the old document is given up, and a new untitled one remains instead of XY.
    WriteBytes(Path("bad.vln").toStdString(), VlnBytes().I32(3).Router("A", 0, 0).Data());
    fileNames.push_back(Path("bad.vln"));
    Frame()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Unexpected file format.");
    EXPECT_EQ(captions[0], "Velun");
    EXPECT_EQ(Net().GetCount(), 0);
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - velun");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
}

TEST_F(Lifecycle, RefusedRecordShowsTheNetworksMessage)
{
    ASSERT_TRUE(Start());
    // This file is complete: two routers, then a link count of 0. Only the repeated name A is
    // refused, so the message is the network's own and not the one about the file format.
    WriteBytes(Path("dup.vln").toStdString(),
               VlnBytes().I32(2).Router("A", 0, 0).Router("A", 100, 0).I32(0).Data());
    fileNames.push_back(Path("dup.vln"));
    Frame()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Nama sudah digunakan");
    EXPECT_EQ(Net().GetCount(), 0);
}

TEST_F(Lifecycle, UnreadableFileKeepsTheCurrentNetwork)
{
    const QString old = SavedNetwork("old.vln", "XY");
    ASSERT_TRUE(Start({old}));
    // The selection is a pointer into the network. Comparing it later with X looked up again shows
    // that the selection was kept and still points into the network that is open.
    View()->m_selected = Net().FindRouterByName("X");
    fileNames.push_back(Path("missing.vln"));
    Frame()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(Path("missing.vln")));
    EXPECT_EQ(Net().GetCount(), 2);
    EXPECT_EQ(Frame()->windowTitle(), "old.vln - velun");
    EXPECT_EQ(View()->m_selected, Net().FindRouterByName("X"));
}

TEST_F(Lifecycle, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    // The longest name the folder allows, on a disk that is full.
    const QString longest = Path(QString(255, 'x'));
    WriteBytes(longest.toStdString(), "old contents");
    ASSERT_TRUE(Start());
    Net().AddRouter("A", 100, 100);
    Doc()->SetModifiedFlag(TRUE);
    fileNames.push_back(longest);
    {
        // The block ends the failing disk's life before the file is read back and before the
        // second save, which must fail for its own reason, the folders that do not exist.
        FailingDisk full(FailingCalls::write, ENOSPC);
        Frame()->OnCommand(ID_FILE_SAVE_AS);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Cannot save " + longest)) << messages[0].toStdString();
    EXPECT_EQ(ReadBytes(longest.toStdString()), "old contents");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - velun");

    fileNames.push_back(Path("no/such/folder/net.vln"));
    // The failed Save As left the document untitled, so plain Save asks for a name too and takes
    // the one just queued.
    Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(Lifecycle, RecentFilesSurviveARestart)
{
    const QString first = SavedNetwork("first.vln", "A");
    const QString second = SavedNetwork("second.vln", "BC");
    ASSERT_TRUE(Start());
    QMenu* fileMenu = Frame()->menuBar()->actions().front()->menu();
    // The signal is sent by hand because the menu is never opened here; the recent entries are
    // looked at only after it.
    emit fileMenu->aboutToShow();
    EXPECT_FALSE(Frame()->CommandAction(ID_FILE_MRU_FILE1)->isEnabled());
    // With no recent files the first slot shows a disabled placeholder.
    EXPECT_EQ(Frame()->CommandAction(ID_FILE_MRU_FILE1)->text(), "Arsip Terkini");

    app->OpenDocumentFile(first);
    app->OpenDocumentFile(second);
    Restart();
    // The menu is fetched again, since the earlier pointer belonged to the window of the previous
    // run.
    fileMenu = Frame()->menuBar()->actions().front()->menu();
    emit fileMenu->aboutToShow();
    QStringList entries;
    for (QAction* action : fileMenu->actions()) {
        // Recent entries are recognised by the command number stored in the action. An action
        // without one gives 0.
        const UINT id = action->data().toUInt();
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
            entries << action->text();
    }
    ASSERT_EQ(entries.size(), 2);
    // The latest file comes first, so second.vln, opened last, is number 1.
    EXPECT_TRUE(entries[0].startsWith("&1 ") && entries[0].endsWith("second.vln"));
    EXPECT_TRUE(entries[1].startsWith("&2 ") && entries[1].endsWith("first.vln"));
    for (const QString& entry : entries)
        EXPECT_LE(entry.size() - 3, 30) << entry.toStdString();

    // Read through a separate QSettings object, which shows what is stored: absolute paths, while
    // the menu text is limited in length.
    QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                       QStringLiteral("Velun"));
    EXPECT_EQ(settings.value("Recent File List/File1").toString(),
              QFileInfo(second).absoluteFilePath());
    EXPECT_EQ(settings.value("Recent File List/File2").toString(),
              QFileInfo(first).absoluteFilePath());

    // The second entry, which is first.vln.
    Frame()->OnCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Frame()->windowTitle(), "first.vln - velun");
}

TEST_F(Lifecycle, DroppedFilesOpenInTurn)
{
    const QString first = SavedNetwork("one.vln", "A");
    const QString second = SavedNetwork("two.vln", "BC");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->acceptDrops());
    // Both files are opened in the order given, so the last one remains, with its two routers B
    // and C.
    Frame()->OnDropFiles({first, second});
    EXPECT_EQ(Frame()->windowTitle(), "two.vln - velun");
    EXPECT_EQ(Net().GetCount(), 2);
}

TEST_F(Lifecycle, CommandLine)
{
    struct Case {
        const char* what;
        QStringList arguments;
        bool runs;    // the program goes on to its window
        int exitCode; // when it does not
        QString message;
    };
    const QString missing = Path("missing.vln");
    // Options are given with "/" and "-" and in different letter case. An empty message means that
    // no box may appear; otherwise the text has to be contained in the one box shown, so for the
    // missing file its path is enough.
    const Case cases[] = {
        {"nothing", {}, true, 0, {}},
        {"dde starts as usual", {"/dde"}, true, 0, {}},
        {"missing file ends", {missing}, false, 1, missing},
        {"print without a printer",
         {"/p", SavedNetwork("p.vln", "A")},
         false,
         1,
         "No printer is available. The document was not printed."},
        {"print to an unknown printer",
         {"-pt", SavedNetwork("q.vln", "A"), "Nowhere", "d", "p"},
         false,
         1,
         "The printer \"Nowhere\" is not available. The document was not printed."},
        {"register", {"/Register"}, false, 0, {}},
        {"unregister",
         {"-UNREGSERVER"},
         false,
         0,
         "System registry entries have been removed and the INI file (if any) was deleted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QString(c.what).startsWith("print") &&
            !QPrinterInfo::availablePrinterNames().isEmpty())
            continue; // a machine with printers would really print
        app.reset();
        app = std::make_unique<CVelunApp>();
        messages.clear();
        EXPECT_EQ(Start(c.arguments), c.runs);
        if (!c.runs)
            EXPECT_EQ(app->ExitCode(), c.exitCode);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].contains(c.message)) << messages[0].toStdString();
        }
    }
}

TEST_F(Lifecycle, FailedOpensNameTheFileAndTheReason)
{
    const QString fifo = Path("p.vln");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. An open that did not check the file type first would hang the test.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString broken = Path("broken.vln");
    WriteBytes(broken.toStdString(), VlnBytes().I32(3).Router("A", 0, 0).Data());
    const QString kept = SavedNetwork("kept.vln", "K");

    struct Case {
        const char* what;
        QString file;
        QString message; // the reason; the file is named in it or beside it
        // When false, the path is expected in `details` and the message gives only the reason.
        bool named;      // the message itself names the file
    };
    const Case cases[] = {
        {"a FIFO", fifo, "Cannot open " + fifo + ": it is not a regular file.", true},
        {"a device", "/dev/zero", "Cannot open /dev/zero: it is not a regular file.", true},
        {"a folder", dir.path(), "Cannot open " + dir.path() + ": it is a folder.", true},
        {"a broken file", broken, "Unexpected file format.", false},
    };
    // Every way a file gets opened, none of which may wait on the FIFO.
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"Open",
         [&](const QString& f) {
             fileNames = {f};
             Frame()->OnCommand(ID_FILE_OPEN);
         }},
        {"recent files",
         [&](const QString& f) {
             // Puts the file at the top of the recent list, so that the first recent command opens
             // it.
             app->AddToRecentFileList(f);
             Frame()->OnCommand(ID_FILE_MRU_FILE1);
         }},
        {"drop", [&](const QString& f) { Frame()->OnDropFiles({f}); }},
    };
    for (const auto& [way, open] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + ", " + c.what);
            // Each pair of way and case starts from a new run with a good file open, so a failed
            // open cannot influence the next one.
            Restart({kept});
            messages.clear();
            details.clear();
            open(c.file);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
            if (!c.named)
                EXPECT_EQ(details, std::vector<QString>{c.file});
        }
    }

    // From the command line the program ends at once with the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("command line, ") + c.what);
        app.reset();
        app = std::make_unique<CVelunApp>();
        messages.clear();
        // Unlike the ways above, where a window is already open, a failure here makes the start
        // return false with exit code 1.
        EXPECT_FALSE(Start({c.file}));
        EXPECT_EQ(app->ExitCode(), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
    }
}

TEST_F(Lifecycle, UnregisterDeletesTheSettingsFile)
{
    const QString file = SavedNetwork("a.vln", "A");
    ASSERT_TRUE(Start({file})); // the recent-file list is written to the settings
    // The file name is taken while the program object exists, since the settings belong to it.
    // That the file exists is checked first, or its absence at the end would prove nothing.
    const QString settings = app->Settings().fileName();
    ASSERT_TRUE(QFileInfo::exists(settings));
    app.reset();
    app = std::make_unique<CVelunApp>();
    messages.clear();
    EXPECT_FALSE(Start({"/Unregister"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "System registry entries have been removed and the INI file (if any) was deleted.");
    EXPECT_FALSE(QFileInfo::exists(settings));
}

} // namespace
