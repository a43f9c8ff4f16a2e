// A monkey at the editor: thousands of seeded random but plausible actions on the real main
// window (clicks, double clicks, drags and right clicks on and near routers and links, the
// keys, the menus and the toolbar, resizes, New, Open and Save As into a temporary folder),
// every dialog and menu answered at random. It fails on a crash, a sanitizer report or a hang
// and then prints the seed and its log.
//
//   VELUN_MONKEY_SECONDS  how long to run (default 60)
//   VELUN_MONKEY_SEED     the seed (default 1)
//   VELUN_MONKEY_ACTIONS  stop after this many actions (to replay a failure)
//   VELUN_MONKEY_STRICT   0: what the monkey notices without a crash is only reported
//                         (by default it fails the test too)
#include "../support/AppHarness.h"
#include "../support/VlnBytes.h"
#include "FailureReport.h"
#include "ModalAnswerer.h"
#include "Random.h"
#include "RealInput.h"
#include "document/NetworkFile.h"

#include "framework/CommandIds.h"
#include "resources/Resource.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <sys/stat.h>

namespace {

// The number is parsed with base 0, so C prefixes count: "0x10" gives 16 and "010" gives 8. Unset,
// empty or unparsable text such as "abc" gives the fallback, without a message.
std::uint64_t Setting(const char* name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const std::uint64_t number = value.toULongLong(&ok, 0);
    return ok ? number : fallback;
}

// Qt's own complaints go into the log; those about the monkey's events leaving the window
// are expected.
QtMessageHandler g_qtHandler = nullptr;
// The two expected complaints are dropped before both the log and the earlier handler, so they
// show up nowhere. Target aims some points 5 pixels outside the canvas on purpose, which is one
// way to provoke them.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("occurs outside target window")) ||
        message.contains(QLatin1String("not accepted by receiving widget")))
        return;
    monkey::Log("   qt: %s", message.left(150).toUtf8().constData());
    // Everything else is passed on to the handler that was there before. The pointer is null until
    // SetUp has stored it.
    if (g_qtHandler != nullptr)
        g_qtHandler(type, context, message);
}

// Every choice made in this fixture is drawn from m_random in the order of the calls. Adding,
// removing or reordering a single draw therefore changes all later actions of a given seed, and an
// old seed no longer replays the same run.
class Monkey : public AppHarness {
public:
    void SetUp() override
    {
        AppHarness::SetUp();
        m_seed = Setting("VELUN_MONKEY_SEED", 1);
        m_seconds = static_cast<int>(Setting("VELUN_MONKEY_SECONDS", 60));
        // Without the variable the limit is the largest 64-bit number, so in practice only the
        // time ends the run.
        m_maxActions = Setting("VELUN_MONKEY_ACTIONS", UINT64_MAX);
        // This must come before WriteFiles below, which draws random bytes for one of the broken
        // files.
        m_random = std::make_unique<Random>(m_seed);
        monkey::StartReport(m_seed);
        // The handler that was installed before is kept, both for OnQtMessage to pass messages on
        // and for TearDown to put back.
        g_qtHandler = qInstallMessageHandler(OnQtMessage);
        std::printf("monkey: seed %llu, %d s, platform %s (VELUN_MONKEY_SEED, "
                    "VELUN_MONKEY_SECONDS)\n",
                    static_cast<unsigned long long>(m_seed), m_seconds,
                    qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);

        // Real message boxes; file dialogs answered from the temporary folder.
        PromptHooks hooks;
        // The question is counted even when the answer is an empty name, which means cancel.
        // KeyOfTheTable compares this counter before and after Ctrl+O to see whether the key got
        // as far as asking for a file.
        hooks.fileName = [this](bool save, const QString&, const QString&) {
            ++m_fileQuestions;
            const QString name = save ? SaveName() : OpenName();
            monkey::Log("   file dialog (%s): %s", save ? "save" : "open",
                        name.isEmpty() ? "cancelled"
                                       : qPrintable(QDir(dir.path()).relativeFilePath(name)));
            return name;
        };
        AfxSetPromptHooks(hooks);
        // The answerer gets a seed of its own, derived from the main one. How many draws it makes
        // depends on which windows its timer finds, and sharing m_random would let that shift the
        // sequence of actions. The main window is passed as a function because Relaunch replaces
        // the application, so a stored pointer would go stale.
        m_answerer = std::make_unique<ModalAnswerer>(
            m_seed ^ 0x9E3779B97F4A7C15ULL, [this] { return MainWindow(); },
            [this] { return RouterNames(); });
        WriteFiles();
    }

    void TearDown() override
    {
        // The report is printed first, before anything is torn down. The answerer goes before the
        // application, because its sweep timer calls back into this fixture for the window and the
        // router names. The message handler is restored last, so what Qt says during the teardown
        // still reaches the log.
        if (HasFailure())
            monkey::PrintReport("a test failure");
        m_answerer.reset();
        AppHarness::TearDown();
        qInstallMessageHandler(g_qtHandler);
    }

protected:
    // --- The application --------------------------------------------------------------

    QWidget* MainWindow() const
    {
        // Null covers both a missing application and one whose main window is gone. Run and
        // Relaunch take it as the sign that a new start is needed.
        return app != nullptr && app->m_pMainWnd != nullptr ? Frame() : nullptr;
    }

    QStringList RouterNames() const
    {
        // The list stays empty without a main window, as the network is only reached through a
        // running application. Latin-1 maps each byte to one character, so names with odd bytes
        // from a damaged file come through without loss.
        QStringList names;
        if (MainWindow() == nullptr)
            return names;
        for (Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            names << QString::fromLatin1(r->m_name.data(), qsizetype(r->m_name.size()));
        return names;
    }

    // A fresh application object, sometimes started with a file of the folder or a switch
    // (never the print switch: a machine with a printer would print).
    void Relaunch()
    {
        QStringList arguments;
        // Three starts in ten get a file, one in ten a switch and the other six no argument.
        // OpenName may also return an empty name, which is then passed as an empty argument.
        switch (m_random->Int(0, 9)) {
        case 0:
        case 1:
        case 2:
            arguments << OpenName();
            break;
        case 3:
            arguments << m_random->Pick({QStringLiteral("/Register"),
                                         QStringLiteral("/Unregister"), QStringLiteral("/dde"),
                                         QStringLiteral("-x")});
            break;
        default:
            break;
        }
        monkey::Log("   start the program %s", qPrintable(arguments.join(' ')));
        // The old object is destroyed before the new one is built. Assigning the new one directly
        // would construct it while the old one still existed.
        app.reset();
        app = std::make_unique<CVelunApp>();
        // A start with a bad file or a switch may fail or leave no window, and that is accepted
        // once. The plain start after it has to succeed. ASSERT_TRUE only returns from this
        // method, so Run checks HasFatalFailure() after the call.
        if (!Start(arguments) || MainWindow() == nullptr) {
            monkey::Log("   the start failed; start without a file");
            app.reset();
            app = std::make_unique<CVelunApp>();
            ASSERT_TRUE(Start());
        }
        ++m_restarts;
        ActivateMainWindow();
    }

    void ActivateMainWindow()
    {
        // Nothing is done when there is no window or it is active already, so callers can use this
        // freely before each key or click.
        QWidget* main = MainWindow();
        if (main == nullptr || QApplication::activeWindow() == main)
            return;
        main->activateWindow();
        main->raise();
        // The wait is at most one second, and a window that stays inactive is only logged, not
        // failed. KeyOfTheTable looks at the active window itself before it judges a key.
        if (!QTest::qWaitForWindowActive(main, 1000))
            monkey::Log("   (the main window did not become active)");
    }

    // Lets everything opened by an action be answered and closed.
    void Settle()
    {
        // The first round delivers what the action has queued, so that a window opened by a posted
        // event exists before Busy() is asked. The loop then sleeps until the next event instead
        // of spinning; the answerer's timers wake it. There is no time limit here: Run reports
        // progress to the watchdog only after this returns, so a window that never closes counts
        // as a hang.
        QCoreApplication::processEvents();
        while (m_answerer->Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // --- Files ----------------------------------------------------------------------------

    void WriteFiles()
    {
        // This is a directory whose name looks like a document. Both OpenName and SaveName can
        // offer it.
        QDir(dir.path()).mkpath(QStringLiteral("folder.vln"));
        // A FIFO, which opening must refuse at once rather than wait on.
        ::mkfifo(Path(QStringLiteral("pipa.vln")).toLocal8Bit().constData(), 0600);
        // QFile::copy does not overwrite, so when both directories hold a file of the same name
        // the first one, from the examples, stays.
        for (const char* source : {VELUN_EXAMPLES_DIR, VELUN_FUZZ_SEEDS_DIR}) {
            for (const QFileInfo& file :
                 QDir(QString::fromUtf8(source)).entryInfoList(QDir::Files))
                QFile::copy(file.filePath(), Path(file.fileName()));
        }
        WriteBrokenFiles();
    }

    // Files that the program must refuse with a message, or that hold odd values; written
    // again now and then, since Save As may have replaced them.
    void WriteBrokenFiles()
    {
        // The example is the source of the truncated file: its first half is written, so the data
        // breaks off in the middle.
        const std::string example = ReadBytes(VELUN_EXAMPLES_DIR "/java-backbone.vln");
        // The noise takes 64 draws from m_random on each call. How often and when this method runs
        // is therefore part of what a seed replays.
        std::string noise(64, '\0');
        for (char& c : noise)
            c = static_cast<char>(m_random->Int(0, 255));
        // Each entry breaks one thing. For example, "rusak-jumlah-besar.vln" announces INT_MAX
        // routers and holds one, "rusak-link-hilang.vln" links A to a router Z that the file does
        // not have, and "rusak-terlalu-dekat.vln" puts two routers one pixel apart. The "aneh"
        // files are complete, with counts that match their contents, but hold extreme link numbers
        // or positions far outside the canvas.
        const std::pair<const char*, std::string> files[] = {
            {"kosong.vln", ""},
            {"rusak-terpotong.vln", example.substr(0, example.size() / 2)},
            {"rusak-acak.vln", noise},
            {"rusak-jumlah-besar.vln", VlnBytes().I32(INT_MAX).Router("A", 10, 10).Data()},
            {"rusak-jumlah-negatif.vln", VlnBytes().I32(-1).Data()},
            {"rusak-nama-panjang.vln", VlnBytes().I32(1).Raw("\xFF\xFF\xFF\xFF\xFF\xFF").Data()},
            {"rusak-link-hilang.vln",
             VlnBytes().I32(1).Router("A", 50, 50).I32(1).Link("A", "Z", 1, 1).Data()},
            {"rusak-nama-sama.vln",
             VlnBytes().I32(2).Router("A", 50, 50).Router("A", 200, 50).I32(0).Data()},
            {"rusak-terlalu-dekat.vln",
             VlnBytes().I32(2).Router("A", 50, 50).Router("B", 51, 50).I32(0).Data()},
            {"aneh-nilai.vln", VlnBytes()
                                   .I32(3)
                                   .Router("A", 60, 60)
                                   .Router("B", 300, 80)
                                   .Router("C", 150, 250)
                                   .I32(3)
                                   .Link("A", "B", -5, 1)
                                   .Link("B", "C", 0, 2147483647)
                                   .Link("C", "A", 2147483647, 1)
                                   .Data()},
            {"aneh-jauh.vln", VlnBytes()
                                  .I32(3)
                                  .Router("Jauh", 2147483000, -2147483000)
                                  .Router("Dekat", 100, 100)
                                  .Router("Bawah", -500, 4000)
                                  .I32(2)
                                  .Link("Jauh", "Dekat", 10000, 1)
                                  .Link("Dekat", "Bawah", 1, 10000)
                                  .Data()},
        };
        // The file of the open document is left as it is. CheckFile compares an unmodified
        // document with its file, so rewriting that file here would look like a loss of data.
        // During SetUp there is no window yet, the path is empty and all the files are written.
        const QString current = MainWindow() != nullptr ? Doc()->GetPathName() : QString();
        for (const auto& [name, bytes] : files) {
            if (QFileInfo(Path(name)).absoluteFilePath() != current)
                WriteBytes(Path(name).toStdString(), bytes);
        }
    }

    QString OpenName()
    {
        // The folder is read anew each time, so files saved earlier in the run are offered too.
        // QDir::System is needed for the FIFO to be listed.
        QStringList names =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // This name is offered whether or not such a file exists, which covers opening a missing
        // file. It also keeps the list from ever being empty for Pick.
        names << QStringLiteral("hilang.vln");
        // An empty name stands for a cancelled dialog.
        if (m_random->Chance(0.08))
            return QString();
        return Path(m_random->Pick(std::vector<QString>(names.begin(), names.end())));
    }

    QString SaveName()
    {
        // One answer in ten cancels, one has no extension, one points into a directory that does
        // not exist and one names a directory. Two in ten take a name from OpenName, which cancels
        // 8% of the time itself, so about 11.6% of the save dialogs are cancelled altogether.
        switch (m_random->Int(0, 9)) {
        case 0:
            return QString();
        case 1:
            return Path(QStringLiteral("tanpa-ekstensi-%1").arg(m_random->Int(0, 2)));
        case 2:
            return Path(QStringLiteral("tidak-ada/jaringan.vln"));
        case 3:
            return Path(QStringLiteral("folder.vln"));
        case 4:
        case 5:
            return OpenName();
        default:
            // Only six names are possible, simpan-0.vln to simpan-5.vln, so saving over an earlier
            // file happens often. RemoveASavedFile looks for this prefix.
            return Path(QStringLiteral("simpan-%1.vln").arg(m_random->Int(0, 5)));
        }
    }

    // Routers and links of a network, in an order that does not depend on the lists'.
    static QStringList Describe(const Network& network)
    {
        auto name = [](const Router* r) {
            return QString::fromLatin1(r->m_name.data(), qsizetype(r->m_name.size()));
        };
        QStringList lines;
        for (Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
            lines << QStringLiteral("router %1 at %2,%3").arg(name(r)).arg(r->m_x).arg(r->m_y);
        // The two ends are written in the order the link holds them. A link from A to B and one
        // from B to A give different lines, and CheckFile would report a file that came back with
        // the ends swapped.
        for (Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
            lines << QStringLiteral("link %1 %2 %3 km %4 kbps")
                         .arg(name(l->m_routerA), name(l->m_routerB))
                         .arg(l->GetDistance())
                         .arg(l->GetSpeed());
        }
        // Without the sort, a file that loads the same routers in another list order would count
        // as different.
        lines.sort();
        return lines;
    }

    // Nothing lost: a document that is not modified holds what its file holds.
    void CheckFile()
    {
        const QString path = Doc()->GetPathName();
        // A modified document may differ from its file, and one without a path has no file to
        // compare with.
        if (Doc()->IsModified() || path.isEmpty())
            return;
        const QFileInfo file(path);
        // Path, modification time and size together tell whether the file has changed since the
        // last check. This runs after every action, and the key saves loading the same file each
        // time.
        const QString key = QStringLiteral("%1 %2 %3")
                                .arg(path)
                                .arg(file.lastModified().toMSecsSinceEpoch())
                                .arg(file.size());
        if (key != m_fileKey) {
            // The file is loaded into a network of its own, so the check does not touch the open
            // document.
            Network loaded(app.get());
            const FileResult result =
                LoadNetworkFile(QFile::encodeName(path).toStdString(), loaded);
            m_fileKey = key;
            // A file that cannot be loaded is remembered as "?". Describe only makes lines that
            // begin with "router" or "link", so this never matches and the comparison below
            // reports it.
            m_fileContent = result.ok ? Describe(loaded) : QStringList{QStringLiteral("?")};
        }
        // The comparison is made even when the cached content is reused, because the document in
        // memory may have changed while the file did not.
        if (Describe(Net()) != m_fileContent)
            Finding("an unmodified document differs from its file",
                    QFileInfo(path).fileName().toUtf8().constData());
    }

    // Another program at work in the folder: a saved file goes away now and then.
    void RemoveASavedFile()
    {
        const QStringList saved = QDir(dir.path()).entryList({QStringLiteral("simpan-*")});
        if (saved.isEmpty())
            return;
        const QString victim = Path(saved[m_random->Int(0, int(saved.size()) - 1)]);
        // The file of the open document is spared: CheckFile would fail to load it and report a
        // difference that the monkey had caused itself.
        if (QFileInfo(victim).absoluteFilePath() == Doc()->GetPathName())
            return;
        monkey::Log("   (%s is removed)", qPrintable(QFileInfo(victim).fileName()));
        QFile::remove(victim);
    }

    // --- Where to point ---------------------------------------------------------------

    QPoint Offset()
    {
        // Seven times in ten the point stays within 3 pixels of the target, otherwise it is up to
        // 30 pixels off, which gives near misses as well as hits. The braces make x be drawn
        // before y.
        if (m_random->Chance(0.7))
            return {m_random->Int(-3, 3), m_random->Int(-3, 3)};
        return {m_random->Int(-30, 30), m_random->Int(-30, 30)};
    }

    // This is the small offset without the wide misses, for LinkRouters and ShowRoute, where both
    // clicks are meant to land on their routers.
    QPoint Nudge() { return {m_random->Int(-3, 3), m_random->Int(-3, 3)}; }

    // A point of the canvas on or near a router or a link, anywhere, or at an edge; `what`
    // says which for the log.
    QPoint Target(QByteArray& what)
    {
        QWidget* canvas = View();
        std::vector<Router*> routers;
        for (Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            routers.push_back(r);
        std::vector<Link*> links;
        for (Link* l = Net().m_links.GetFirstLink(); l != nullptr; l = l->Next())
            links.push_back(l);
        // Of the ten values, 0 to 3 mean a router, 4 and 5 a link, 6 to 8 any point and 9 an edge.
        // When there is nothing of the wanted kind the later tests take over: in an empty network
        // the values 0 to 8 all end up at a random point of the canvas.
        const int kind = m_random->Int(0, 9);
        if (kind <= 3 && !routers.empty()) {
            Router* r = m_random->Pick(routers);
            what = "router " + QByteArray::fromStdString(r->m_name).left(20);
            // The far router of "aneh-jauh.vln" has x = 2147483000. That leaves 647 up to the
            // largest int, so adding an offset of at most 30 does not overflow.
            return QPoint(r->m_x, r->m_y) + Offset();
        }
        if (kind <= 5 && !links.empty()) {
            Link* l = m_random->Pick(links);
            what = "link " + QByteArray::fromStdString(l->m_routerA->m_name).left(12) + "-" +
                   QByteArray::fromStdString(l->m_routerB->m_name).left(12);
            // The middle of the line between the two routers is the target: for ends at (60,60)
            // and (300,80) it is (180,70).
            return QPoint((l->m_routerA->m_x + l->m_routerB->m_x) / 2,
                          (l->m_routerA->m_y + l->m_routerB->m_y) / 2) +
                   Offset();
        }
        if (kind <= 8) {
            // The label tells the intention only. The point is random and may well hit a router or
            // a link.
            what = "empty canvas";
            // The lower bound of 0 keeps the range valid when the window is so small that the
            // canvas has no width or height left.
            return {m_random->Int(0, std::max(0, canvas->width() - 1)),
                    m_random->Int(0, std::max(0, canvas->height() - 1))};
        }
        what = "the edge";
        // All four candidates are built before one is picked, so both random coordinates are drawn
        // whichever is used. The last two lie 5 pixels outside, to the left and below.
        return m_random->Pick({QPoint(0, 0), QPoint(canvas->width() - 1, canvas->height() - 1),
                               QPoint(-5, m_random->Int(0, canvas->height())),
                               QPoint(m_random->Int(0, canvas->width()), canvas->height() + 5)});
    }

    const char* Mode() const
    {
        // The first mode that is on gives the name, so if two were on at once only the earlier one
        // of this order would show in the log.
        const CVelunView* view = View();
        if (view->m_addRouterMode)
            return "add-router";
        if (view->m_addLinkMode)
            return view->m_linkStart != nullptr ? "add-link, start chosen" : "add-link";
        if (view->m_routeMode)
            return "route";
        if (view->m_stepMode)
            return "step";
        return "no mode";
    }

    // --- Actions --------------------------------------------------------------------------

    struct KeyStroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // KeyOfTheTable chooses its check by this text as well as logging it. A name changed in
        // the table without changing it there drops the check without any error.
        const char* name;
    };

    KeyStroke TableKey()
    {
        // A key listed twice comes up twice as often: with 35 entries Ctrl+R has a chance of 2 in
        // 35 and Ctrl+N of 1 in 35.
        static const std::vector<KeyStroke> keys = {
            {Qt::Key_N, Qt::ControlModifier, "Ctrl+N"},
            {Qt::Key_O, Qt::ControlModifier, "Ctrl+O"},
            {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
            {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
            {Qt::Key_R, Qt::ControlModifier, "Ctrl+R"},
            {Qt::Key_R, Qt::ControlModifier, "Ctrl+R"},
            {Qt::Key_L, Qt::ControlModifier, "Ctrl+L"},
            {Qt::Key_L, Qt::ControlModifier, "Ctrl+L"},
            {Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
            {Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
            {Qt::Key_Delete, Qt::NoModifier, "Del"},
            {Qt::Key_Delete, Qt::NoModifier, "Del"},
            {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_F1, Qt::NoModifier, "F1"},
            // Undo and redo, and the zoom.
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_Equal, Qt::ControlModifier, "Ctrl+="},
            {Qt::Key_Minus, Qt::ControlModifier, "Ctrl+-"},
            {Qt::Key_0, Qt::ControlModifier, "Ctrl+0"},
            {Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+H"},
            // Routers and links down and up, and the routing-table dock.
            {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},
            {Qt::Key_T, Qt::ControlModifier, "Ctrl+T"},
            // Dijkstra step by step, and the packet's pace.
            {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"},
            {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"},
            {Qt::Key_F10, Qt::NoModifier, "F10"},
            {Qt::Key_F10, Qt::NoModifier, "F10"},
            {Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"},
            {Qt::Key_F5, Qt::NoModifier, "F5"},
            {Qt::Key_F10, Qt::ControlModifier, "Ctrl+F10"},
            {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+C"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
            {Qt::Key_BracketRight, Qt::ControlModifier, "Ctrl+]"},
            {Qt::Key_BracketLeft, Qt::ControlModifier, "Ctrl+["},
        };
        return m_random->Pick(keys);
    }

    void PressKey(const KeyStroke& stroke)
    {
        // The window is made active first, since an earlier action may have left another one in
        // front and the key is meant for the main window.
        ActivateMainWindow();
        monkey::Key(Frame(), stroke.key, stroke.modifiers);
    }

    void Click()
    {
        QByteArray what;
        const QPoint at = Target(what);
        const bool right = m_random->Chance(0.25);
        // The action is logged before any event is sent, so that after a crash the last line of
        // the log names the action that caused it.
        Log("%s click at (%d,%d) on %s", right ? "right" : "left", at.x(), at.y(),
            what.constData());
        // The pointer arrives before the button goes down, as with a real mouse, so whatever the
        // canvas does on hovering has happened by the time of the click.
        monkey::Mouse(QTest::MouseMove, View(), at, Qt::NoButton);
        monkey::Mouse(QTest::MouseClick, View(), at, right ? Qt::RightButton : Qt::LeftButton);
    }

    void DoubleClick()
    {
        QByteArray what;
        const QPoint at = Target(what);
        Log("double click at (%d,%d) on %s", at.x(), at.y(), what.constData());
        monkey::Mouse(QTest::MouseMove, View(), at, Qt::NoButton);
        monkey::Mouse(QTest::MouseDClick, View(), at);
    }

    void Drag()
    {
        QByteArray what;
        const QPoint from = Target(what);
        const int moves = m_random->Int(1, 8);
        Log("drag from (%d,%d) on %s, %d moves", from.x(), from.y(), what.constData(), moves);
        monkey::Mouse(QTest::MouseMove, View(), from, Qt::NoButton);
        monkey::Mouse(QTest::MousePress, View(), from);
        QPoint at = from;
        for (int i = 0; i < moves; ++i) {
            // One step in ten is an interruption instead of a move: a key of the table in six of
            // ten cases, otherwise a right click. It uses up the step, so a drag may have fewer
            // moves than its log line says.
            if (m_random->Chance(0.1)) {
                // Something else while the button is held.
                if (m_random->Chance(0.6)) {
                    const KeyStroke stroke = TableKey();
                    monkey::Log("   %s with the button held", stroke.name);
                    PressKey(stroke);
                } else {
                    monkey::Log("   right click with the left button held");
                    monkey::Mouse(QTest::MouseClick, View(), at, Qt::RightButton);
                }
                continue;
            }
            QByteArray whereTo;
            // Half the moves jump to a fresh target, which may be another router, and the other
            // half creep on from the last point.
            at = m_random->Chance(0.5) ? Target(whereTo) : at + Offset();
            // If an interruption has ended the press, MoveTo sees that the button is up and
            // applies its checks for a free pointer to the rest of the drag.
            MoveTo(at);
        }
        // Input sent while a window was open may already have released the button. A second
        // release would then have no press belonging to it.
        if (!LeftHeld()) {
            monkey::Log("   (the button was released while a window was open)");
            return;
        }
        monkey::Log("   release at (%d,%d)", at.x(), at.y());
        monkey::Mouse(QTest::MouseRelease, View(), at);
    }

    // A note of where a router stood. The pointer identifies the router when two of these lists
    // are compared.
    struct RouterPlace {
        Router* router;
        int x;
        int y;
    };

    std::vector<RouterPlace> Places() const
    {
        std::vector<RouterPlace> places;
        for (Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            places.push_back({r, r->m_x, r->m_y});
        return places;
    }

    // This reads Qt Test's own record of the simulated buttons, not the state of the machine's
    // mouse.
    static bool LeftHeld() { return QTestPrivate::qtestMouseButtons & Qt::LeftButton; }

    // A move of the pointer. With no button held it may show a label but never moves a
    // router nor changes the document.
    void MoveTo(QPoint at)
    {
        if (LeftHeld()) {
            // With the button held the move may be a drag, where routers and the document may
            // change, so nothing is checked. NoButton is right here too: a move is not caused by a
            // button.
            monkey::Mouse(QTest::MouseMove, View(), at, Qt::NoButton);
            return;
        }
        // The state is taken before and after the single event, so any change found lies between
        // the two.
        const std::vector<RouterPlace> before = Places();
        const bool modified = Doc()->IsModified();
        monkey::Mouse(QTest::MouseMove, View(), at, Qt::NoButton);
        const std::vector<RouterPlace> after = Places();
        for (std::size_t j = 0; j < before.size() && j < after.size(); ++j) {
            // Only entries with the same pointer at the same place in both lists are compared, so
            // routers added or removed meanwhile are not reported. This also means that the name
            // below is read only from a router that is still in the network.
            if (before[j].router == after[j].router &&
                (before[j].x != after[j].x || before[j].y != after[j].y))
                Finding("a router follows the pointer with no button held",
                        before[j].router->m_name.substr(0, 30).c_str());
        }
        // Only the change from unmodified to modified can be seen. A document that was modified
        // before the move tells nothing.
        if (!modified && Doc()->IsModified())
            Finding("a move with no button held modifies the document", "");
    }

    void Hover()
    {
        const int moves = m_random->Int(1, 6);
        Log("move the pointer %d times", moves);
        for (int i = 0; i < moves; ++i) {
            QByteArray what;
            const QPoint at = Target(what);
            monkey::Log("   over (%d,%d) on %s", at.x(), at.y(), what.constData());
            MoveTo(at);
        }
    }

    // A key of the table whose command is enabled must do its work, whatever was opened
    // or pressed before.
    void KeyOfTheTable()
    {
        const KeyStroke stroke = TableKey();
        Log("key %s", stroke.name);
        ActivateMainWindow();
        const bool active = QApplication::activeWindow() == Frame();
        const CVelunView* view = View();
        // These are copies of the values before the key. After it the view is asked for again
        // through View() rather than through this pointer.
        const bool selected = view->m_selected != nullptr;
        const bool addRouter = view->m_addRouterMode;
        const bool addLink = view->m_addLinkMode;
        const bool help = view->m_helpVisible;
        const bool step = view->m_stepMode;
        const int opened = m_answerer->Opened();
        const int asked = m_fileQuestions;
        // A menu bar with a highlighted title takes Esc for itself.
        const bool barActive = Frame()->menuBar()->activeAction() != nullptr;
        PressKey(stroke);
        // Dialogs must be answered and closed before the result is judged, so the Settle in Run
        // would come too late for this.
        Settle();
        // When the window could not be made active the key may not have reached it, so a missing
        // effect proves nothing.
        if (!active)
            return;
        // A higher count means that the key opened at least one window or menu, even though it is
        // closed again by now.
        const bool modal = m_answerer->Opened() > opened;
        const std::string key = stroke.name;
        // With something selected, Del and Ctrl+Q have to open a window. Ctrl+O has to open one or
        // ask for a file, and Ctrl+P has to open one. The toggles must have flipped their flag: if
        // Ctrl+R was pressed with the mode off, it has to be on now. The remaining keys of the
        // table are pressed without a check of their effect.
        if ((key == "Del" || key == "Ctrl+Q") && selected && !modal)
            Finding("an enabled key did nothing", stroke.name);
        else if ((key == "Ctrl+O" && !modal && m_fileQuestions == asked) ||
                 (key == "Ctrl+P" && !modal))
            Finding("an enabled key did nothing", stroke.name);
        else if ((key == "Ctrl+R" && View()->m_addRouterMode == addRouter) ||
                 (key == "Ctrl+L" && View()->m_addLinkMode == addLink) ||
                 (key == "F1" && View()->m_helpVisible == help) ||
                 (key == "Ctrl+D" && View()->m_stepMode == step))
            Finding("an enabled key did nothing", stroke.name);
        else if (key == "Esc" && !barActive &&
                 (View()->m_addRouterMode || View()->m_addLinkMode || View()->m_routeMode ||
                  View()->m_stepMode))
            Finding("Esc left a mode on", "");
    }

    // Something that works against what the program promises without crashing it; counted
    // and printed, and a failure unless VELUN_MONKEY_STRICT=0.
    void Finding(const char* what, const char* detail)
    {
        monkey::Log("   FINDING: %s (%s)", what, detail);
        // The count is kept by the kind of finding, not by the detail, so the same problem with
        // ten routers is one entry with a count of 10. Only the first time is printed at once,
        // with the recent log. The run goes on, and the failures are added at the end of Run.
        if (m_findings[what]++ == 0) {
            std::printf("monkey: at action #%llu: %s (%s)\n",
                        static_cast<unsigned long long>(m_actions), what, detail);
            std::fflush(stdout);
            monkey::PrintRecent(40);
        }
    }

    void OtherKey()
    {
        // These keys are pressed without a check of their effect. Some, like Ctrl+Z and F10, are
        // in TableKey's list too.
        static const std::vector<KeyStroke> keys = {
            {Qt::Key_A, Qt::AltModifier, "Alt+A"},  {Qt::Key_E, Qt::AltModifier, "Alt+E"},
            {Qt::Key_T, Qt::AltModifier, "Alt+T"},  {Qt::Key_R, Qt::AltModifier, "Alt+R"},
            {Qt::Key_B, Qt::AltModifier, "Alt+B"},  {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},   {Qt::Key_Space, Qt::NoModifier, "Space"},
            {Qt::Key_Left, Qt::NoModifier, "Left"}, {Qt::Key_Backspace, Qt::NoModifier, "Bksp"},
            {Qt::Key_X, Qt::NoModifier, "x"},       {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_F10, Qt::NoModifier, "F10"},   {Qt::Key_Alt, Qt::NoModifier, "Alt"},
        };
        const KeyStroke stroke = m_random->Pick(keys);
        Log("other key %s", stroke.name);
        PressKey(stroke);
    }

    void MenuBar()
    {
        QMenuBar* bar = Frame()->menuBar();
        const QList<QAction*> menus = bar->actions();
        QAction* menu = menus[m_random->Int(0, static_cast<int>(menus.size()) - 1)];
        Log("menu bar: open %s", qPrintable(menu->text()));
        ActivateMainWindow();
        // The click only opens the menu. Choosing an item or closing it again is left to the
        // answerer.
        monkey::Mouse(QTest::MouseClick, bar, bar->actionGeometry(menu).center());
    }

    void ToolBar()
    {
        QToolBar* toolBar = Frame()->m_toolBar.GetToolBar();
        std::vector<QWidget*> buttons;
        std::vector<QString> names;
        for (QAction* action : toolBar->actions()) {
            QWidget* button = toolBar->widgetForAction(action);
            // Separators and buttons that are not on screen are left out, as a click could not
            // reach them. That covers a hidden toolbar as well as buttons that do not fit in a
            // narrow window.
            if (!action->isSeparator() && button != nullptr && button->isVisible()) {
                buttons.push_back(button);
                names.push_back(action->toolTip());
            }
        }
        // With no button to click, the menu at index 2 is opened instead, where an answer may
        // bring the toolbar back. The index depends on the order of the menus in the bar.
        if (buttons.empty()) {
            Log("toolbar: hidden; open the View menu instead");
            QMenuBar* bar = Frame()->menuBar();
            monkey::Mouse(QTest::MouseClick, bar, bar->actionGeometry(bar->actions()[2]).center());
            return;
        }
        const std::size_t i =
            static_cast<std::size_t>(m_random->Int(0, static_cast<int>(buttons.size()) - 1));
        Log("toolbar: %s", qPrintable(names[i]));
        monkey::Mouse(QTest::MouseClick, buttons[i], buttons[i]->rect().center());
    }

    // Clicks in a mode, reaching deeper states than single actions would: routers placed,
    // links drawn, routes shown.
    void EnterMode(bool on, const KeyStroke& toggle)
    {
        // The key is a toggle, so pressing it with the mode already on would leave the mode.
        if (!on)
            PressKey(toggle);
    }

    std::vector<Router*> Routers() const
    {
        std::vector<Router*> routers;
        for (Router* r = Net().GetFirstRouter(); r != nullptr; r = r->Next())
            routers.push_back(r);
        return routers;
    }

    void ClickOn(QPoint at)
    {
        monkey::Mouse(QTest::MouseMove, View(), at, Qt::NoButton);
        monkey::Mouse(QTest::MouseClick, View(), at);
    }

    void PlaceRouters()
    {
        const int count = m_random->Int(1, 4);
        Log("place %d router(s)", count);
        EnterMode(View()->m_addRouterMode, {Qt::Key_R, Qt::ControlModifier, "Ctrl+R"});
        // The mode is asked for again before each click, because what the previous click opened
        // may have ended it. Further clicks would then no longer place routers.
        for (int i = 0; i < count && View()->m_addRouterMode; ++i) {
            // The points keep 20 pixels away from the edges. In a view 30 pixels wide the upper
            // bound would be 10, below the lower one, so it is raised to 20 and the range stays
            // valid.
            const QPoint at(m_random->Int(20, std::max(20, View()->width() - 20)),
                            m_random->Int(20, std::max(20, View()->height() - 20)));
            monkey::Log("   click at (%d,%d)", at.x(), at.y());
            ClickOn(at);
        }
    }

    // Two routers picked at random (maybe the same one); with fewer than two in the network,
    // routers are placed instead and false comes back.
    bool PickTwo(Router*& a, Router*& b)
    {
        const std::vector<Router*> routers = Routers();
        // In an empty or nearly empty network the action is spent on placing routers, so that
        // later ones find some to work with.
        if (routers.size() < 2) {
            PlaceRouters();
            return false;
        }
        // The two draws are independent, so with two routers the same one comes up twice half the
        // time. That tries linking a router to itself, or a route that ends where it starts.
        a = m_random->Pick(routers);
        b = m_random->Pick(routers);
        return true;
    }

    void LinkRouters()
    {
        Router* a = nullptr;
        Router* b = nullptr;
        if (!PickTwo(a, b))
            return;
        Log("link %s and %s", a->m_name.substr(0, 20).c_str(), b->m_name.substr(0, 20).c_str());
        // The place of the second router is copied before any event is sent. The key and the first
        // click may change the network, and b is not read after them.
        const QPoint to(b->m_x, b->m_y);
        EnterMode(View()->m_addLinkMode, {Qt::Key_L, Qt::ControlModifier, "Ctrl+L"});
        ClickOn(QPoint(a->m_x, a->m_y) + Nudge());
        ClickOn(to + Nudge());
    }

    void ShowRoute()
    {
        Router* a = nullptr;
        Router* b = nullptr;
        if (!PickTwo(a, b))
            return;
        Log("route from %s to %s", a->m_name.substr(0, 20).c_str(),
            b->m_name.substr(0, 20).c_str());
        const QPoint to(b->m_x, b->m_y);
        if (!View()->m_routeMode) {
            // Pe&rutean, &Rute! with the mouse, before the answerer gets to the menu.
            monkey::Log("   Pe&rutean, &Rute!");
            ActivateMainWindow();
            QMenuBar* bar = Frame()->menuBar();
            // The menu is found by its place, the fourth in the bar, and the command is its first
            // item. Moving either in the menus means changing the indexes here.
            QAction* title = bar->actions()[3];
            QAction* route = title->menu()->actions().value(0);
            // In a narrow window the title may be behind the bar's "»" button, where a click
            // at its place would open the overflow instead: the command is then given as
            // that button's menu would.
            const QRect place = bar->actionGeometry(title);
            if (!place.isValid() || !bar->rect().contains(place.center()) ||
                bar->actionAt(place.center()) != title) {
                monkey::Log("   (the menu title is hidden behind the overflow button)");
                // The command is run directly, without a popup, so there is nothing to keep the
                // answerer away from.
                route->trigger();
            } else {
                // This has to come before the click. Otherwise the answerer's sweep could find the
                // open menu and answer it at random before the item is clicked.
                m_answerer->LeaveAlone(title->menu());
                monkey::Mouse(QTest::MouseClick, bar, place.center());
                // The click may have failed to open the menu, and then there is no item to click.
                if (title->menu()->isVisible()) {
                    monkey::Mouse(QTest::MouseClick, title->menu(),
                                  title->menu()->actionGeometry(route).center());
                }
                // From here on the answerer may deal with the menu again. If it is still open it
                // is answered like any other, and Settle does not wait for it in vain.
                m_answerer->LeaveAlone(nullptr);
            }
        }
        ClickOn(QPoint(a->m_x, a->m_y) + Nudge());
        ClickOn(to + Nudge());
        // The wait handles events, so timers go on running. Its random length lets the next action
        // come at a different moment each time.
        QTest::qWait(m_random->Int(0, 200));
    }

    void Resize()
    {
        // One resize in ten makes the window very small, at most 200 by 160 pixels, where menu
        // titles and toolbar buttons may no longer fit.
        const QSize size = m_random->Chance(0.1)
                               ? QSize(m_random->Int(60, 200), m_random->Int(60, 160))
                               : QSize(m_random->Int(300, 1200), m_random->Int(220, 950));
        Log("resize the window to %dx%d", size.width(), size.height());
        Frame()->resize(size);
        QTest::qWait(30);
    }

    void Wait()
    {
        const int ms = m_random->Int(20, 400);
        Log("wait %d ms", ms);
        QTest::qWait(ms);
    }

    void Drop()
    {
        QList<QUrl> urls;
        const int count = m_random->Int(1, 2);
        for (int i = 0; i < count; ++i) {
            const QString name = OpenName();
            // A cancelled name is left out, so the drop may carry fewer files than drawn, or none
            // at all.
            if (!name.isEmpty())
                urls << QUrl::fromLocalFile(name);
        }
        Log("drop %lld file(s) on the window", static_cast<long long>(urls.size()));
        // The events hold only a pointer to this object. It may live on the stack because
        // sendEvent returns after the event has been handled.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = Frame()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        // A drop follows only an accepted drag, so a refused one ends here.
        if (!enter.isAccepted())
            return;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
    }

    void CloseBox()
    {
        Log("the window's close box");
        // The program may ask first and stay open, or close. In that case Run finds the window
        // gone or hidden and calls Relaunch.
        Frame()->close();
    }

    // Logs an action with the run's state.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // Longer text is cut to 159 characters; vsnprintf ends it with a zero in either case.
        char text[160];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // The mode, the counts and the modified flag are read from the running program, so this
        // may be called only while there is a main window. Relaunch, which runs without one,
        // writes to monkey::Log directly.
        monkey::Log("#%llu %s [%s, %d routers, %d links%s]",
                    static_cast<unsigned long long>(m_actions), text, Mode(), Net().GetCount(),
                    Net().m_links.GetCount(), Doc()->IsModified() ? ", modified" : "");
    }

    void Run()
    {
        struct Kind {
            const char* name;
            int weight;
            void (Monkey::*act)();
        };
        // The weights add up to 104. A click has 24 of them, about 23%, and the close box 1, a
        // little under 1%. Adding a kind changes what an existing seed does.
        static const std::vector<Kind> kinds = {
            {"click", 24, &Monkey::Click},
            {"double click", 6, &Monkey::DoubleClick},
            {"drag", 12, &Monkey::Drag},
            {"hover", 8, &Monkey::Hover},
            {"table key", 16, &Monkey::KeyOfTheTable},
            {"other key", 3, &Monkey::OtherKey},
            {"menu bar", 8, &Monkey::MenuBar},
            {"toolbar", 6, &Monkey::ToolBar},
            {"resize", 2, &Monkey::Resize},
            {"wait", 3, &Monkey::Wait},
            {"drop", 1, &Monkey::Drop},
            {"close box", 1, &Monkey::CloseBox},
            {"place routers", 6, &Monkey::PlaceRouters},
            {"link routers", 5, &Monkey::LinkRouters},
            {"show a route", 3, &Monkey::ShowRoute},
        };
        // The weights are in the same order as the kinds, because the index drawn from them is
        // used for both.
        std::vector<int> weights;
        for (const Kind& kind : kinds)
            weights.push_back(kind.weight);
        std::map<std::string, std::pair<int, double>> done; // count, seconds

        // The watchdog is set up before the program starts, so a hang during the start is covered
        // too.
        monkey::Watchdog watchdog(20);
        // The deadline counts from here, so the time the program takes to start is part of it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(m_seconds);
        ASSERT_TRUE(Start());
        ActivateMainWindow();
        int mostRouters = 0;
        // The limits are looked at between actions only, so an action under way is finished first.
        // Numbers begin at 0: to replay a finding printed at action #37 the limit has to be 38.
        while (std::chrono::steady_clock::now() < end && m_actions < m_maxActions) {
            // Both chores depend on the number of the action and not on the time, so their draws
            // fall at the same place in a replay. The first ones come before actions #399 and
            // #149, not at the start.
            if (m_actions % 400 == 399)
                WriteBrokenFiles();
            if (m_actions % 150 == 149)
                RemoveASavedFile();
            const Kind& kind = kinds[m_random->Weighted(weights)];
            const auto started = std::chrono::steady_clock::now();
            (this->*kind.act)();
            Settle();
            // These are references into the map, so the two additions update the totals of this
            // kind. The time includes Settle, that is, answering the windows the action opened.
            auto& [count, seconds] = done[kind.name];
            ++count;
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            ++m_actions;
            monkey::Watchdog::Progress();
            // A closed window may still exist as an object, so being hidden counts as closed too.
            if (MainWindow() == nullptr || !MainWindow()->isVisible()) {
                Relaunch();
                // A failed assertion in Relaunch ends only Relaunch. Going on would use a program
                // that has no window.
                if (HasFatalFailure())
                    return;
            }
            mostRouters = std::max(mostRouters, Net().GetCount());
            // This comes after the check for a closed window, since it needs an open document.
            CheckFile();
        }
        std::printf("monkey: %llu actions in %d s, %d restarts, at most %d routers:",
                    static_cast<unsigned long long>(m_actions), m_seconds, m_restarts,
                    mostRouters);
        for (const auto& [name, spent] : done)
            std::printf(" %s %d (%.1f s),", name.c_str(), spent.first, spent.second);
        std::printf("\n");
        std::printf("monkey: windows and menus answered:\n");
        for (const auto& [what, count] : m_answerer->Seen())
            std::printf("  %5d  %s\n", count, what.c_str());
        // Settle ends each action with nothing open, so a window that still waits for an answer
        // here has escaped it.
        EXPECT_FALSE(m_answerer->Busy());
        const bool strict = Setting("VELUN_MONKEY_STRICT", 1) != 0;
        // Each kind of finding gives one failure, however often it was seen. A failure added here
        // also makes TearDown print the report.
        for (const auto& [what, count] : m_findings) {
            std::printf("monkey: %d time(s): %s\n", count, what.c_str());
            if (strict)
                ADD_FAILURE() << what << " (" << count << " times)";
        }
    }

    std::uint64_t m_seed = 0;
    int m_seconds = 0;
    std::uint64_t m_maxActions = 0;
    // The number of the action under way, as the log and the findings show it. It goes up only
    // after the action has settled.
    std::uint64_t m_actions = 0;
    int m_restarts = 0;
    int m_fileQuestions = 0;
    std::map<std::string, int> m_findings;
    // The file last loaded by CheckFile, as path, time and size, and the description of what it
    // held. The two are only set together.
    QString m_fileKey;
    QStringList m_fileContent;
    std::unique_ptr<Random> m_random;
    // This is a pointer so that TearDown can destroy the answerer while the application still
    // exists.
    std::unique_ptr<ModalAnswerer> m_answerer;
};

TEST_F(Monkey, SurvivesRandomUse)
{
    Run();
}

} // namespace
