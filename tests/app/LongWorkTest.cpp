// Work that takes long runs beside the window: the window keeps drawing, the status bar
// shows the progress, and Esc, typed into the main window, gives the work up and leaves the
// document as it was.
#include "../support/RealInputHarness.h"

#include "document/NetworkFile.h"
#include "framework/CArchive.h"
#include "framework/CStatusBar.h"
#include "framework/CommandIds.h"
#include "framework/SafeFile.h"
#include "model/WorkControl.h"
#include "resources/Resource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A disk whose writes take long: each waits until the save running it is given up, or
// `most` at the longest, before it goes through.
class SlowDisk : public FileSystemCalls {
public:
    explicit SlowDisk(std::chrono::milliseconds most) : m_most(most) { SetFileSystemCalls(this); }
    ~SlowDisk() override { SetFileSystemCalls(nullptr); }
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        const auto until = std::chrono::steady_clock::now() + m_most;
        while (!CurrentWorkCancelled() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return FileSystemCalls::Write(fd, data, size);
    }

private:
    std::chrono::milliseconds m_most;
};

// Routers enough that drawing the printed page, at 100 % as on the window, takes a while.
constexpr std::int32_t kPrinted = 3000;

class LongWork : public RealInput {
public:
    // The status bar's progress bar while work is shown; null otherwise.
    QProgressBar* ProgressBar() const
    {
        auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetControlBar(AFX_IDW_STATUS_BAR));
        auto* status = qobject_cast<QStatusBar*>(bar->GetBarWidget());
        return status->findChild<QProgressBar*>();
    }

    // What is seen before Esc is pressed: nothing more, the canvas repainted, or also the
    // progress measured.
    enum class Before { Shown, Repainted, Measured };
    // Once the status bar shows `text` (work that has run for a while) and what `before`
    // asks for has been seen (for a repaint, the canvas is asked for one), presses Esc on the
    // main window. `seen` tells afterwards what was seen meanwhile.
    struct Seen {
        bool shown = false;        // the text and a visible progress bar
        bool repainted = false;    // the canvas drawn anew during the work
        bool stillRunning = false; // the work not done when Esc was pressed
        int progressMaximum = -1;  // 0 for a busy bar
        bool canvasKeptSize = false; // the canvas as large as before the work
    };
    void EscOnceShown(const QString& text, Before before, Seen& seen)
    {
        auto* poll = new QTimer(Frame());
        auto counter = std::make_shared<PaintCounter>(View());
        auto asked = std::make_shared<int>(-1);
        const QSize canvas = View()->size();
        QObject::connect(poll, &QTimer::timeout, poll, [=, this, &seen] {
            if (!Frame()->GetMessageText().startsWith(text))
                return;
            QProgressBar* progress = ProgressBar();
            seen.shown = progress != nullptr && progress->isVisible();
            seen.progressMaximum = progress != nullptr ? progress->maximum() : -1;
            if (before != Before::Shown) {
                if (*asked < 0) {
                    *asked = counter->paints;
                    View()->update();
                    return;
                }
                if (counter->paints == *asked ||
                    (before == Before::Measured && seen.progressMaximum == 0))
                    return;
                seen.repainted = true;
            }
            seen.stillRunning = Frame()->GetMessageText().startsWith(text);
            seen.canvasKeptSize = View()->size() == canvas;
            poll->stop();
            poll->deleteLater();
            Key(Qt::Key_Escape);
        });
        poll->start(10);
    }

    // Starts on a chain of `routers` routers, R0 to the last, whose two ends lie side by side on
    // the canvas at (100, 100) and (300, 100), the rest far off. One link of negative length
    // elsewhere makes every search scan all routers at each step, so that a route along the
    // chain, or a routing table, takes long however routes are found.
    void StartOnChain(int routers)
    {
        Network net;
        std::vector<Router*> chain;
        for (int i = 0; i < routers; ++i) {
            const bool end = i == 0 || i == routers - 1;
            chain.push_back(net.AddRouter("R" + std::to_string(i),
                                          end ? (i == 0 ? 100 : 300) : 2000 + 50 * (i % 200),
                                          end ? 100 : 100 + 50 * (i / 200)));
            if (i > 0)
                net.m_links.AddLink(chain[i - 1], chain[i], 10, 100);
        }
        net.m_links.AddLink(net.AddRouter("N1", 1000, 1000), net.AddRouter("N2", 1100, 1000), 1,
                            -1);
        file = Path("chain.vln");
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
        ASSERT_TRUE(Start({file}));
        ShowWindow();
    }

    // Starts on a large file with the window drawn, so that a repaint meanwhile only shows
    // what was drawn.
    void StartOnLarge()
    {
        ASSERT_TRUE(Start({LargeFile(kPrinted)}));
        ShowWindow();
        View()->repaint();
    }

    // Prints to a PDF file, as the print setup leaves the printer.
    QString PrintToPdf(const QString& name)
    {
        const QString pdf = Path(name);
        app->Printer().setOutputFormat(QPrinter::PdfFormat);
        app->Printer().setOutputFileName(pdf);
        return pdf;
    }

    // A file of `routers` routers only, in rows of a thousand.
    QString LargeFile(std::int32_t routers)
    {
        std::ostringstream out(std::ios::binary);
        CArchive ar(out);
        ar << routers;
        for (std::int32_t i = 0; i < routers; ++i)
            ar << ("R" + std::to_string(i)) << std::int32_t{40 * (i % 1000)}
               << std::int32_t{40 * (i / 1000)};
        ar << std::int32_t{0};
        ar.Flush();
        const QString path = Path("large.vln");
        std::ofstream(path.toStdString(), std::ios::binary) << out.str();
        return path;
    }

    // A file of side x side routers 20 pixels apart, each linked to its right and lower
    // neighbours: at 100 % the window is full of them.
    QString GridFile(std::int32_t side)
    {
        std::ostringstream out(std::ios::binary);
        CArchive ar(out);
        const auto name = [side](std::int32_t x, std::int32_t y) {
            return "G" + std::to_string(y * side + x);
        };
        ar << side * side;
        for (std::int32_t y = 0; y < side; ++y)
            for (std::int32_t x = 0; x < side; ++x)
                ar << name(x, y) << std::int32_t{20 * x} << std::int32_t{20 * y};
        ar << 2 * side * (side - 1);
        for (std::int32_t y = 0; y < side; ++y)
            for (std::int32_t x = 0; x + 1 < side; ++x) {
                ar << name(x, y) << name(x + 1, y) << std::int32_t{1} << std::int32_t{1};
                ar << name(y, x) << name(y, x + 1) << std::int32_t{1} << std::int32_t{1};
            }
        ar.Flush();
        const QString path = Path("grid.vln");
        std::ofstream(path.toStdString(), std::ios::binary) << out.str();
        return path;
    }

    // Opens the print preview of grid.vln and gives it up with Esc while its page is drawn,
    // which opens no preview and leaves the document as it was; then opens it again and
    // leaves it alone, which shows the preview.
    void PreviewGivenUpThenShown()
    {
        const DocumentState before = State();
        int previews = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* preview =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                ++previews;
                preview->reject();
            }
        });
        poll.start(10);

        Seen seen;
        EscOnceShown(QStringLiteral("Menyiapkan pratilik cetak grid.vln..."), Before::Repainted,
                     seen);
        Frame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
        EXPECT_TRUE(seen.shown);
        // The progress bar takes no room from the canvas, which is therefore not drawn anew.
        EXPECT_TRUE(seen.canvasKeptSize);
        EXPECT_TRUE(seen.repainted);
        EXPECT_TRUE(seen.stillRunning);
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(ProgressBar(), nullptr);

        // Left alone, the preview opens on the page.
        Frame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(State(), before);
    }

    // What the user sees of the document: its bytes, file, title, modified flag, edit history,
    // the selection and the route being chosen.
    struct DocumentState {
        std::string bytes;
        QString path;
        QString title;
        BOOL modified = FALSE;
        int history = 0;
        const NetworkObject* selected = nullptr;
        const Router* routeFrom = nullptr;
        const Router* routeTo = nullptr;
        bool operator==(const DocumentState&) const = default;
    };
    DocumentState State() const
    {
        return {NetworkBytes(Net()), Doc()->GetPathName(),     Doc()->GetTitle(),
                Doc()->IsModified(), Doc()->m_history.index(), View()->m_selected,
                View()->m_routeFrom, View()->m_routeTo};
    }
};

TEST_F(LongWork, EscGivesUpAFarRouteWhileTheWindowKeepsDrawing)
{
    StartOnChain(2500);
    Frame()->CommandAction(ID_ROUTE)->trigger();
    ASSERT_TRUE(View()->m_routeMode);
    Click(QPoint(100, 100));
    ASSERT_NE(View()->m_routeFrom, nullptr);
    const DocumentState before = State();

    Seen seen;
    EscOnceShown(QStringLiteral("Mencari rute R0 \u2192 R2499..."), Before::Repainted, seen);
    Click(QPoint(300, 100));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.progressMaximum, 0);
    EXPECT_TRUE(seen.repainted);
    EXPECT_TRUE(seen.stillRunning);

    EXPECT_EQ(State(), before);
    EXPECT_TRUE(View()->m_routeMode);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
    EXPECT_FALSE(Frame()->GetMessageText().startsWith(QStringLiteral("Mencari")));
    // The window takes keys again: Esc now leaves route mode.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(View()->m_routeMode);
}

TEST_F(LongWork, EscGivesUpTheRoutingTableOfALargeNetwork)
{
    StartOnChain(5000);
    Click(QPoint(100, 100));
    ASSERT_EQ(View()->m_selected, Net().FindRouterByName("R0"));
    const DocumentState before = State();

    Seen seen;
    EscOnceShown(QStringLiteral("Menghitung tabel routing R0..."), Before::Shown, seen);
    Frame()->CommandAction(ID_VIEW_ROUTING_TABLE)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.shown && ProgressBar() == nullptr; }, 60000));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.stillRunning);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(ProgressBar(), nullptr);
    // Given up, the list stays empty, and is not computed again by itself.
    EXPECT_EQ(Frame()->m_routingTable.GetList()->topLevelItemCount(), 0);
    QTest::qWait(300);
    EXPECT_EQ(ProgressBar(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LongWork, EscGivesUpAPictureExportAndWritesNothing)
{
    StartOnChain(2500);
    const DocumentState before = State();
    // A drawing that holds a copy of the router picture for every router.
    const QString picture = Path("chain.svg");

    Seen seen;
    EscOnceShown(QStringLiteral("Menyimpan gambar chain.svg..."), Before::Shown, seen);
    fileNames = {picture};
    Frame()->CommandAction(ID_FILE_EXPORT_IMAGE)->trigger();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.stillRunning);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
}

TEST_F(LongWork, EscGivesUpOpeningAFileAndTheOpenDocumentStays)
{
    // The open document, with an unsaved edit and a selection.
    StartOnNetwork();
    Click(QPoint(100, 100));
    ASSERT_EQ(View()->m_selected, RouterA());
    Doc()->SetModifiedFlag(TRUE);
    const DocumentState before = State();

    // A large file, routers only.
    const QString large = LargeFile(300000);

    Seen seen;
    EscOnceShown(QStringLiteral("Membuka large.vln..."), Before::Measured, seen);
    answers = {IDNO}; // not saved first
    fileNames = {large};
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.progressMaximum, 1000); // how far the file is read
    EXPECT_TRUE(seen.repainted);
    EXPECT_TRUE(seen.stillRunning);

    EXPECT_EQ(State(), before);
    EXPECT_EQ(ProgressBar(), nullptr);
    // Only the question whether to save came up.
    EXPECT_EQ(messages.size(), 1u);
}

// The command line's file, given up while it is read, leaves the program on a new document
// in its window: nothing failed, so nothing is told and the program does not end.
TEST_F(LongWork, EscGivesUpTheCommandLinesFileAndANewDocumentStarts)
{
    const QString large = LargeFile(300000);
    // The window shows by itself once the reading has taken a while; Esc goes to it then.
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* frame = dynamic_cast<CMainFrame*>(window);
            if (frame == nullptr || !frame->isVisible() ||
                !frame->GetMessageText().startsWith(QStringLiteral("Membuka large.vln...")))
                continue;
            shown = true;
            poll.stop();
            QApplication::setActiveWindow(frame);
            QTest::keyClick(frame, Qt::Key_Escape);
        }
    });
    poll.start(10);
    EXPECT_TRUE(Start({large}));
    EXPECT_TRUE(shown);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(app->ExitCode(), 0);
    EXPECT_EQ(Net().GetCount(), 0);
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
    // The program goes on as after a plain start: the window takes keys again.
    ShowWindow();
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(View()->m_addRouterMode);
}

// Printing draws the page beside the window: the window keeps drawing, and Esc gives the print
// up before anything reaches the printer, here a PDF file.
TEST_F(LongWork, EscGivesUpPrintingAndNothingIsPrinted)
{
    StartOnLarge();
    const DocumentState before = State();
    const QString pdf = PrintToPdf(QStringLiteral("large.pdf"));

    // Should the page be drawn before Esc comes, writing it out waits for Esc.
    const SlowDisk disk(std::chrono::seconds(20));
    Seen seen;
    EscOnceShown(QStringLiteral("Mencetak large.vln..."), Before::Repainted, seen);
    Frame()->CommandAction(ID_FILE_PRINT_DIRECT)->trigger();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.progressMaximum, 0);
    EXPECT_TRUE(seen.repainted);
    EXPECT_TRUE(seen.stillRunning);

    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
    EXPECT_FALSE(Frame()->GetMessageText().startsWith(QStringLiteral("Mencetak")));
}

// Left alone, the same print goes out whole through the print dialog.
TEST_F(LongWork, APrintLeftAloneIsWritten)
{
    StartOnLarge();
    const DocumentState before = State();
    const QString pdf = PrintToPdf(QStringLiteral("large.pdf"));

    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        shown = shown || (Frame()->GetMessageText().startsWith(QStringLiteral("Mencetak")) &&
                          ProgressBar() != nullptr);
    });
    poll.start(10);
    AnswerNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    EXPECT_GT(written.size(), 1000);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
}

// The preview's page is drawn beside the window before the preview opens; Esc gives it up
// and no preview opens.
TEST_F(LongWork, EscGivesUpThePrintPreview)
{
    // The page is drawn exactly, router by router, while the window shows what it drew.
    ASSERT_TRUE(Start({GridFile(45)}));
    ShowWindow();
    View()->repaint();
    PreviewGivenUpThenShown();
}

// Zoomed out, the page is drawn in vectors, beside the window as well.
TEST_F(LongWork, EscGivesUpAZoomedOutPrintPreview)
{
    ASSERT_TRUE(Start({GridFile(200)}));
    ShowWindow();
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_LT(View()->m_viewport.Zoom(), 0.2);
    View()->repaint();
    PreviewGivenUpThenShown();
}

// New on a large network empties the document at once; the old network is freed beside the
// window once the canvas has let go of it.
TEST_F(LongWork, NewLetsGoOfALargeNetworkWhichIsFreedBeside)
{
    // 48,400 routers and 96,360 links: more than one slab of each pool, as the pools keep
    // one empty slab back.
    ASSERT_TRUE(Start({GridFile(220)}));
    ShowWindow();
    Click(QPoint(40, 40));
    ASSERT_NE(View()->m_selected, nullptr);
    const std::size_t routersHeld = Router::HeldPoolBytes();
    const std::size_t linksHeld = Link::HeldPoolBytes();

    Key(Qt::Key_N, Qt::ControlModifier);

    EXPECT_EQ(Net().GetCount(), 0);
    EXPECT_EQ(Net().m_links.GetCount(), 0);
    EXPECT_EQ(View()->m_selected, nullptr);
    EXPECT_TRUE(messages.empty());
    Doc()->WaitForFreedNetworks();
    EXPECT_LT(Router::HeldPoolBytes(), routersHeld);
    EXPECT_LT(Link::HeldPoolBytes(), linksHeld);
    // The canvas draws, and takes a click, with nothing of the old network left.
    View()->repaint();
    Click(QPoint(40, 40));
    EXPECT_EQ(View()->m_selected, nullptr);
}

// A save runs beside the window: the window keeps drawing, and Esc gives the save up, leaving
// the file and the document as they were.
TEST_F(LongWork, EscGivesUpSavingAndTheFileStays)
{
    StartOnLarge();
    Doc()->SetModifiedFlag(TRUE);
    const DocumentState before = State();
    const QString path = Doc()->GetPathName();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    const QStringList files = QFileInfo(path).dir().entryList(QDir::Files);

    {
        const SlowDisk disk(std::chrono::seconds(20));
        Seen seen;
        EscOnceShown(QStringLiteral("Menyimpan large.vln..."), Before::Repainted, seen);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.repainted);
        EXPECT_TRUE(seen.stillRunning);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files), files);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);

    // Left alone, the same save goes through while the window shows it.
    {
        const SlowDisk disk(std::chrono::milliseconds(400));
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            shown = shown || (Frame()->GetMessageText().startsWith(
                                  QStringLiteral("Menyimpan large.vln...")) &&
                              ProgressBar() != nullptr);
        });
        poll.start(10);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(shown);
    }
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), NetworkBytes(Net()));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProgressBar(), nullptr);
}

} // namespace
