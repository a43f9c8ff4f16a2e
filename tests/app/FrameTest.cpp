// The main window as people meet it: menus, keys, toolbar, status bar, help panel, title.
#include "../support/AppHarness.h"
#include "../support/MenuTexts.h"
#include "../support/ModalDriver.h"

#include "framework/CommandIds.h"
#include "framework/Resources.h"
#include "resources/Resource.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the real application through the harness and checks what its main window shows. Each test
// calls Start() first, then acts through Frame()->OnCommand(), sent events or mouse clicks, and
// reads the result from the window, the view, the network or the harness's records. Names for file
// dialogs go into fileNames before the command that asks; messages holds what the program told or
// asked. Tests about kept settings go through Restart(), after which Frame(), View() and Net() are
// fetched again rather than held from before.
class MainWindow : public AppHarness {};

TEST_F(MainWindow, MenusReadAsDesigned)
{
    ASSERT_TRUE(Start());
    // The whole menu bar is compared at once, so order, separators ("-"), mnemonics (&) and the
    // key text after the tab all count. A new or moved menu item needs its line here too.
    const std::vector<Menu> expected = {
        {"&Arsip",
         {"&Baru\tCtrl+N", "Buka...\tCtrl+&O", "&Simpan\tCtrl+S", "Simpan Sebag&ai...",
          "Ekspor Gambar...", "Impor Jaringan...", "Ekspor Jaringan...", "-", "Cetak...\tCtrl+&P",
          "Pratilik Cetak", "Setup Cetak...", "-", "Arsip Terkini", "-", "Keluar/E&xit"}},
        {"&Edit",
         {"&Batalkan\tCtrl+Z", "&Ulangi\tCtrl+Y", "-", "Tambahkan &Router\tCtrl+R",
          "Tambahkan &Link\tCtrl+L", "-", "Hapus\tDel", "-", "Putuskan/Sambungkan\tCtrl+K",
          "Sambungkan Semua", "-", "&Properti\tCtrl+Q"}},
        {"&Tampilan",
         {"Bar &Kakas", "Bar &Status", "-", "Perbesar\tCtrl++", "Perkecil\tCtrl+-",
          "Ukuran Asli\tCtrl+0", "Seluruh Jaringan\tCtrl+Shift+H", "-", "Nama Router",
          "Tabel Routing\tCtrl+T", "Bobot Link", "Bobot sebagai Angka", "Tata Letak Otomatis", "-",
          "Bahasa"}},
        {"Pe&rutean",
         {"&Rute!", "-", "Jeda Animasi\tSpace", "Lebih Cepat\tCtrl+]", "Lebih Lambat\tCtrl+[", "-",
          "Langkah Dijkstra\tCtrl+D", "Langkah Berikutnya\tF10", "Langkah Sebelumnya\tShift+F10",
          "Jalan/Jeda Langkah\tF5", "Sampai Akhir\tCtrl+F10", "Salin Langkah\tCtrl+Shift+C"}},
        {"&Bantuan", {"Panel Bantuan\tF1", "Tentang Velun..."}},
    };
    EXPECT_EQ(MenuTexts(Frame()->menuBar()), expected);
}

TEST_F(MainWindow, KeysReachTheirCommands)
{
    ASSERT_TRUE(Start());
    const std::pair<QKeySequence, UINT> keys[] = {
        {QKeySequence("Ctrl+L"), ID_ADD_LINK},
        {QKeySequence("Ctrl+N"), ID_FILE_NEW},
        {QKeySequence("Ctrl+O"), ID_FILE_OPEN},
        {QKeySequence("Ctrl+P"), ID_FILE_PRINT},
        {QKeySequence("Ctrl+Q"), ID_PROPERTIES},
        {QKeySequence("Ctrl+R"), ID_ADD_ROUTER},
        {QKeySequence("Ctrl+S"), ID_FILE_SAVE},
        {QKeySequence("Ctrl+Y"), ID_EDIT_REDO},
        {QKeySequence("Ctrl+Z"), ID_EDIT_UNDO},
        {QKeySequence("Ctrl+Shift+Z"), ID_EDIT_REDO},
        {QKeySequence(Qt::Key_Delete), ID_DELETE},
        {QKeySequence(Qt::Key_Escape), ID_CANCEL_MODE},
        {QKeySequence(Qt::Key_F1), ID_HELP},
        {QKeySequence("Ctrl++"), ID_ZOOM_IN},
        {QKeySequence("Ctrl+="), ID_ZOOM_IN},
        {QKeySequence("Ctrl+-"), ID_ZOOM_OUT},
        {QKeySequence("Ctrl+0"), ID_ZOOM_ACTUAL},
        {QKeySequence("Ctrl+Shift+H"), ID_ZOOM_FIT},
        {QKeySequence("Ctrl+K"), ID_TOGGLE_DOWN},
        {QKeySequence("Ctrl+T"), ID_VIEW_ROUTING_TABLE},
        {QKeySequence("Ctrl+D"), ID_STEP_MODE},
        {QKeySequence("F10"), ID_STEP_NEXT},
        {QKeySequence("Shift+F10"), ID_STEP_PREVIOUS},
        {QKeySequence("F5"), ID_STEP_RUN},
        {QKeySequence("Ctrl+F10"), ID_STEP_TO_END},
        {QKeySequence("Ctrl+Shift+C"), ID_STEP_COPY},
        {QKeySequence(Qt::Key_Space), ID_ANIMATION_PAUSE},
        {QKeySequence("Ctrl+]"), ID_ANIMATION_FASTER},
        {QKeySequence("Ctrl+["), ID_ANIMATION_SLOWER},
    };
    // The lookup below catches keys that are bound but not in the table; this count catches the
    // reverse, a key in the table that no action carries. Two keys may share a command, as Ctrl+Y
    // and Ctrl+Shift+Z do for redo, so keys are counted, not actions.
    int withKeys = 0;
    for (QAction* action : Frame()->actions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++withKeys;
            const auto it = std::find_if(std::begin(keys), std::end(keys),
                                         [&](const auto& k) { return k.first == key; });
            // This must stop the test, since the next line reads through the iterator and the end
            // cannot be read.
            ASSERT_NE(it, std::end(keys)) << key.toString().toStdString();
            EXPECT_EQ(action->data().toUInt(), it->second) << key.toString().toStdString();
        }
    }
    EXPECT_EQ(withKeys, static_cast<int>(std::size(keys)));
}

TEST_F(MainWindow, ToolbarButtonsInOrderWithTooltips)
{
    ASSERT_TRUE(Start());
    QToolBar* toolBar = Frame()->m_toolBar.GetToolBar();
    QStringList buttons;
    for (QAction* action : toolBar->actions())
        buttons << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(buttons, QStringList({"Baru", "Buka", "Simpan", "-", "Cetak", "-", "Tambah Router",
                                    "Tambahkan Link", "-", "Rute!!!", "-", "Bantuan"}));
    EXPECT_TRUE(toolBar->isMovable());
    EXPECT_TRUE(toolBar->isFloatable());
    EXPECT_EQ(toolBar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_FALSE(toolBar->actions().front()->icon().isNull());
}

TEST_F(MainWindow, StatusBarShowsPromptsAndIdleText)
{
    ASSERT_TRUE(Start());
    // The idle text is a single space, not an empty string.
    EXPECT_EQ(Frame()->GetMessageText(), " ");
    // showStatusText() sends the window the same kind of status tip event as pointing at the menu
    // item does.
    Frame()->CommandAction(ID_ROUTE)->showStatusText(Frame());
    EXPECT_EQ(Frame()->GetMessageText(),
              "Rutekan sebuah paket dari router yang satu ke yang lain");
    // An empty tip is what Qt sends when the pointer leaves an item; it has to bring the idle text
    // back.
    QStatusTipEvent leave{QString()};
    QCoreApplication::sendEvent(Frame(), &leave);
    EXPECT_EQ(Frame()->GetMessageText(), " ");
    Frame()->CommandAction(ID_VIEW_TOOLBAR)->showStatusText(Frame());
    EXPECT_EQ(Frame()->GetMessageText(), "Tampilkan/Sembunyikan bar kakas");
}

TEST_F(MainWindow, SelectionEnablesDeleteAndProperties)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(UpdatedAction(ID_DELETE)->isEnabled());
    EXPECT_FALSE(UpdatedAction(ID_PROPERTIES)->isEnabled());
    // A disabled command does not run from its key either: no question is asked.
    Frame()->OnCommand(ID_DELETE);
    EXPECT_TRUE(messages.empty());

    // The selection is set directly, without a click, so only the link from selection to enabled
    // commands is tested here.
    View()->m_selected = Net().AddRouter("A", 100, 100);
    EXPECT_TRUE(UpdatedAction(ID_DELETE)->isEnabled());
    EXPECT_TRUE(UpdatedAction(ID_PROPERTIES)->isEnabled());
    EXPECT_TRUE(UpdatedAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(UpdatedAction(ID_APP_ABOUT)->isEnabled());
}

TEST_F(MainWindow, ModeCommandsCarryCheckMarks)
{
    ASSERT_TRUE(Start());
    struct Case {
        UINT command;
        UINT checked; // the command whose mark is on afterwards, 0 for none
    };
    // The steps build on each other: each starts in the mode the one before left. ID_ROUTE given
    // twice turns its own mode off again, while ID_ADD_LINK after ID_ADD_ROUTER moves the mark
    // without a cancel between them.
    const Case steps[] = {{ID_ADD_ROUTER, ID_ADD_ROUTER}, {ID_ADD_LINK, ID_ADD_LINK},
                          {ID_ROUTE, ID_ROUTE},           {ID_ROUTE, 0},
                          {ID_ADD_LINK, ID_ADD_LINK},     {ID_CANCEL_MODE, 0}};
    for (const Case& step : steps) {
        Frame()->OnCommand(step.command);
        // All three modes are looked at after each step, so a mark left on the previous mode fails
        // too. With checked at 0 none of them may be on.
        for (UINT mode : {ID_ADD_ROUTER, ID_ADD_LINK, ID_ROUTE})
            EXPECT_EQ(UpdatedAction(mode)->isChecked(), mode == step.checked)
                << "after " << step.command << ", mode " << mode;
    }
}

TEST_F(MainWindow, HelpPanelShowsAndHidesWithItsCheckMark)
{
    ASSERT_TRUE(Start());
    Frame()->show();
    QWidget* panel = Frame()->m_helpPanel.GetBarWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(Frame()->dockWidgetArea(static_cast<QDockWidget*>(panel)), Qt::RightDockWidgetArea);
    // Measured while the panel is hidden: the view must become narrower when the panel opens and
    // return to exactly this width when it closes.
    const int fullWidth = View()->width();

    Frame()->OnCommand(ID_HELP);
    // Qt lays the window out again through queued events, so without this the view could still
    // report its old width.
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(UpdatedAction(ID_HELP)->isChecked());
    EXPECT_LT(View()->width(), fullWidth);
    auto* title = qobject_cast<QLabel*>(Frame()->m_helpPanel.GetDlgItem(IDC_HELP_TITLE));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Panel Bantuan");
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0, 128, 192));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));

    Frame()->OnCommand(ID_HELP);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(UpdatedAction(ID_HELP)->isChecked());
    EXPECT_EQ(View()->width(), fullWidth);
}

TEST_F(MainWindow, ViewMenuHidesAndShowsBars)
{
    ASSERT_TRUE(Start());
    Frame()->show();
    // The same id names the bar and the command that toggles it, so one loop tests both: the first
    // command hides the bar, the second brings it back.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        CControlBar* bar = Frame()->GetControlBar(id);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(UpdatedAction(id)->isChecked());
        Frame()->OnCommand(id);
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_FALSE(UpdatedAction(id)->isChecked());
        Frame()->OnCommand(id);
        EXPECT_TRUE(bar->IsWindowVisible());
    }
}

TEST_F(MainWindow, TitleFollowsTheDocument)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - velun");
    Net().AddRouter("A", 10, 10);
    // The name is given without an extension; saving adds it, so "first" becomes first.vln both on
    // disk and in the title.
    fileNames.push_back(Path("first"));
    Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(Frame()->windowTitle(), "first.vln - velun");
    EXPECT_EQ(fileFilters.back(), "Velun Files (*.vln)");
    EXPECT_TRUE(QFileInfo::exists(Path("first.vln")));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MainWindow, AboutBoxOpensFromItsCommand)
{
    ASSERT_TRUE(Start());
    ModalDriver driver;
    QString caption;
    QStringList texts;
    // The handler has to be in place before the command, because OnCommand() returns only once the
    // modal dialog is closed. It copies the texts out while the dialog exists, and reject() then
    // ends the dialog.
    driver.Then([&](CDialog& dialog) {
        caption = dialog.windowTitle();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        dialog.reject();
    });
    Frame()->OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(caption, "Tentang Velun");
    EXPECT_TRUE(texts.contains("Velun Versi 1.0"));
}

TEST_F(MainWindow, PrintWithoutDialogGoesStraightToThePrinter)
{
    ASSERT_TRUE(Start());
    Net().AddRouter("A", 100, 100);
    // Printing into a PDF file needs no real printer and leaves something to check: a PDF starts
    // with the characters %PDF.
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(Path("direct.pdf"));
    Frame()->OnCommand(ID_FILE_PRINT_DIRECT);
    QFile pdf(Path("direct.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_TRUE(messages.empty());
}

// A printer that cannot start, here a PDF file in a folder that is not there, is told about.
TEST_F(MainWindow, APrintThePrinterRefusesIsTold)
{
    ASSERT_TRUE(Start());
    Net().AddRouter("A", 100, 100);
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(Path("missing/direct.pdf"));
    Frame()->OnCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_FALSE(QFileInfo::exists(Path("missing/direct.pdf")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The document could not be printed.");
}

TEST_F(MainWindow, SizePlaceAndZoomComeBackAfterARestart)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->size(), QSize(800, 600)) << "first start";
    EXPECT_EQ(View()->m_viewport.Zoom(), 1.0);
    Frame()->resize(700, 500);
    Frame()->move(30, 40);
    Frame()->OnCommand(ID_ZOOM_IN);
    // Lets the queued size and move events arrive before the values are read. The values the
    // window really has are kept for the comparison, since a window system may adjust those asked
    // for.
    QCoreApplication::processEvents();
    const QSize size = Frame()->size();
    const QPoint place = Frame()->pos();
    ASSERT_TRUE(Frame()->close());

    Restart();
    EXPECT_EQ(Frame()->size(), size);
    EXPECT_EQ(Frame()->pos(), place);
    // One zoom step up from 1.0 gives 1.25, which the status bar shows as 125 %.
    EXPECT_EQ(View()->m_viewport.Zoom(), 1.25);
    CStatusBar& bar = Frame()->m_statusBar;
    EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_ZOOM)), "125 %");

    // Closing without the window's own close (a printing start) keeps what was kept.
    Frame()->resize(500, 400);
    Restart();
    EXPECT_EQ(Frame()->size(), size);
}

// What the program writes to standard error while `run` runs.
std::string StandardErrorOf(const std::function<void()>& run)
{
    // Text already buffered belongs to the old target and must leave before the descriptor is
    // switched.
    std::fflush(stderr);
    // A writable array, because mkstemp() replaces the six X characters in place with the name it
    // creates.
    char name[] = "/tmp/velun-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    // Descriptor 2 itself is redirected, so output that bypasses the C stream is caught as well.
    // This copy is the way back to the real standard error.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    run();
    // Flushed while the file is still the target; otherwise buffered text would go to the real
    // standard error and be missing from the result.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    // The duplicated descriptor shares its file position with this one, so after the run it stands
    // at the end. Without the rewind below the read loop would find nothing.
    char buffer[4096];
    ::lseek(file, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(file);
    ::unlink(name);
    return text;
}

// Settings come from a file anyone may have edited: what cannot be right is left at the
// default, and a settings file that is no regular file is not even opened.
TEST_F(MainWindow, SettingsThatCannotBeRightAreIgnored)
{
    ASSERT_TRUE(Start());
    // Taken while the application exists, since the name is still needed after app.reset() further
    // down.
    const QString file = app->Settings().fileName();
    // Most of these parse as numbers and still make no usable zoom: not finite, zero, negative or,
    // with 1e308, finite but far too large. "abc" is no number at all.
    for (const char* zoom : {"nan", "inf", "-inf", "0", "-1", "1e308", "abc"}) {
        SCOPED_TRACE(zoom);
        app->Settings().setValue("Settings/Zoom", QString::fromLatin1(zoom));
        // Puts the bad value into the file before the restart. The window is not closed first,
        // because its close would write its own zoom over it.
        app->Settings().sync();
        Restart();
        EXPECT_EQ(View()->m_viewport.Zoom(), 1.0);
        Net().AddRouter("A", 100, 100);
        // The click finds the router at (100, 100) only if view and network coordinates agree,
        // which a bad zoom would upset even if the program kept running.
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        EXPECT_EQ(View()->m_selected, Net().FindRouterByName("A"));
        ASSERT_TRUE(Frame()->close());
        EXPECT_EQ(QSettings(file, QSettings::NativeFormat).value("Settings/Zoom").toDouble(), 1.0)
            << "what is written back is the default";
    }

    // The application has to be gone before its settings file is swapped, or its settings object
    // could still write to that path. mkfifo() also fails if the name exists, hence the removal.
    app.reset();
    QFile::remove(file);
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until someone writes to it, so a start that
    // opened this one could hang here instead of failing a check.
    const std::string warning = StandardErrorOf([&] { Restart(); });
    // Only the beginning is compared, so other output after the warning does not fail the test.
    EXPECT_TRUE(warning.starts_with("Velun: the settings file " + file.toStdString() +
                                    " is not a regular file; it is ignored.\n"))
        << warning;
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    // Shutting down is part of the test: the type is checked only afterwards, so saving settings
    // at exit must not have replaced the FIFO with a regular file.
    app.reset();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left alone";
    QFile::remove(file);
}

} // namespace
