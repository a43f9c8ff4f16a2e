// The language of the user interface, switched through the View menu as a person does it:
// every text of the window, the dialogs, the context menus and the message boxes follows at
// once, and the default brings back every text exactly as it was.
#include "../support/AppHarness.h"
#include "../support/MenuTexts.h"
#include "../support/ModalDriver.h"
#include "../support/RealInputHarness.h"

#include "app/UiLanguage.h"
#include "document/NetworkFile.h"
#include "framework/CommandIds.h"
#include "framework/DialogTemplate.h"
#include "resources/Resource.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <set>

namespace {

// Runs the program in its default, English and Indonesian texts and compares what it shows with a
// snapshot taken at the start or with literal lists. The free helpers turn widgets into lists of
// strings; the fixture saves a small network, switches the language by mouse clicks and captures
// what popups, dialogs and message boxes show. The callback that reads and closes a modal window
// is registered before the click or key that opens it. Waits process events for up to five
// seconds, so popups can appear while a test waits. Snapshots are compared by position and include
// the status bar, so both must be taken in the same edit mode.
bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// The texts a widget shows in its labels and buttons, in creation order.
QStringList ControlTexts(const QWidget* parent)
{
    QStringList texts;
    // The search is recursive, so texts in nested widgets are included. Empty texts are left out,
    // so two lists match position by position only if the same controls have a text in both.
    for (const QWidget* child : parent->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child);
            label && !label->text().isEmpty())
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(child);
                 button && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

// Every text of the main window, each tagged with where it is: the menus with their
// sub-menus, each command's prompt and tooltip, the toolbar, the help panel, the title and the
// status bar.
QStringList WindowTexts(CMainFrame* frame)
{
    QStringList texts;
    // A std::function, because a lambda cannot call itself by name. The path grows on the way
    // down, so an item of the View menu gives "item: &View > Language" and the items below it
    // start with that path. An item thus reads differently once a menu above it is translated,
    // while its prompt and tooltip carry no path and are compared alone.
    const std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu,
                                                                       const QString& path) {
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const QString at = path + " > " + item->text();
            texts << "item: " + at << "prompt: " + item->statusTip()
                  << "tooltip: " + item->toolTip();
            if (item->menu() != nullptr)
                walk(item->menu(), at);
        }
    };
    for (const QAction* top : frame->menuBar()->actions()) {
        texts << "menu: " + top->text();
        walk(top->menu(), top->text());
    }
    for (const QAction* button : frame->m_toolBar.GetToolBar()->actions()) {
        if (!button->isSeparator())
            texts << "button: " + button->toolTip();
    }
    for (const QString& text : ControlTexts(frame->m_helpPanel.GetBarWidget()))
        texts << "panel: " + text;
    // The status text depends on the current edit mode, not only on the language.
    texts << "title: " + frame->windowTitle() << "status: " + frame->GetMessageText();
    return texts;
}

// Every static text below `parent` fits its rectangle, as the template placed it.
void ExpectTextsFit(const QWidget* parent)
{
    for (const QLabel* label : parent->findChildren<QLabel*>()) {
        // Labels left at Qt's default AutoText format are skipped too; only those set to plain
        // text are measured.
        if (label->text().isEmpty() || label->textFormat() != Qt::PlainText)
            continue;
        const QRect room = label->contentsRect();
        const std::string text = label->text().toStdString();
        // A wrapped label has to fit in height at the width it was given: if its text needs 45
        // pixels at that width and the rectangle has 40, the check fails. A label on a single line
        // is checked in width, and its font's height against the rectangle.
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(room.width()), room.height()) << text;
        } else {
            EXPECT_LE(label->sizeHint().width(), room.width()) << text;
            EXPECT_LE(label->fontMetrics().height(), room.height()) << text;
        }
    }
}

// What a popup or a message box shows: its title, its text and its buttons or items.
struct Seen {
    QString title;
    // For the add-router dialog this is the content of the name field, not a label.
    QString text;
    QStringList items;
};

class Language : public RealInput {
public:
    void SetUp() override
    {
        RealInput::SetUp();
        Network net;
        // The tests click at these canvas positions: (100, 100) hits router A, while (500, 300)
        // and (600, 400) are empty places.
        Router* a = net.AddRouter("A", 100, 100);
        Router* b = net.AddRouter("B", 300, 100);
        net.m_links.AddLink(a, b, 10, 100);
        file = Path("net.vln");
        // A fatal failure here keeps the test body from running, so no test starts without its
        // file.
        ASSERT_TRUE(SaveNetworkFile(file.toStdString(), net).ok);
    }

    // Tampilan (or whatever the menu is called now), Bahasa, then the language: clicks on the
    // menu bar, on the sub-menu and on the item.
    void ChooseLanguage(UINT command)
    {
        QMenuBar* bar = Frame()->menuBar();
        QAction* choice = Frame()->CommandAction(command);
        QAction* top = nullptr;
        QAction* sub = nullptr;
        // The menu is found by the action it contains, not by its text, because the text changes
        // with the language being tested. Each entry of the menu bar must have a menu, as it is
        // dereferenced unchecked.
        for (QAction* menu : bar->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->menu() != nullptr && item->menu()->actions().contains(choice)) {
                    top = menu;
                    sub = item;
                }
            }
        }
        // `top` and `sub` are set together, so this check covers both. The ASSERT macros return
        // from this helper only; the calling test goes on after a failure here.
        ASSERT_NE(sub, nullptr);
        QApplication::setActiveWindow(Frame());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        QMenu* view = top->menu();
        // The popup must be on screen before its item is located and clicked.
        ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
        const QPoint subAt = view->actionGeometry(sub).center();
        // The pointer moves onto the item before the click, as it would under a real hand, so the
        // menu has the item under the pointer when the button goes down.
        QTest::mouseMove(view, subAt);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, subAt);
        QMenu* languages = sub->menu();
        ASSERT_TRUE(WaitFor([&] { return languages->isVisible(); }));
        const QPoint choiceAt = languages->actionGeometry(choice).center();
        QTest::mouseMove(languages, choiceAt);
        QTest::mouseClick(languages, Qt::LeftButton, Qt::NoModifier, choiceAt);
        ASSERT_TRUE(WaitFor([&] { return !view->isVisible() && !languages->isVisible(); }));
        // Any command other than the English and Indonesian ones is expected to select the
        // default.
        ASSERT_EQ(app->CurrentLanguage(), command == ID_LANGUAGE_ENGLISH ? UiLanguage::English
                                          : command == ID_LANGUAGE_INDONESIAN
                                              ? UiLanguage::Indonesian
                                              : UiLanguage::Default);
    }

    // The items of the canvas's context menu at `at`.
    QStringList ContextMenu(QPoint at)
    {
        QStringList items;
        // The callback fills `items` by reference while the menu is open, then closes the menu
        // without choosing anything. The wait below ends when the list is no longer empty, so a
        // menu without items counts as a failure.
        AnswerNextModal([&](QWidget* up) {
            for (QAction* action : up->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            up->close();
        });
        QTest::mouseClick(View(), Qt::RightButton, Qt::NoModifier, at);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WaitFor([&] { return !items.isEmpty(); }));
        return items;
    }

    // The add-router dialog as a click in add-router mode brings it up, then cancelled.
    Seen AddRouterDialog()
    {
        Seen seen;
        Key(Qt::Key_R, Qt::ControlModifier);
        // Registered before the click that opens the dialog. It copies the texts while the dialog
        // exists and rejects it, so no router is added and the network stays the same for later
        // steps.
        driver.Then([&](CDialog& dialog) {
            seen.title = dialog.windowTitle();
            seen.text = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_NAME))->text();
            seen.items = ControlTexts(&dialog);
            dialog.reject();
        });
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, {500, 300});
        // Cancelling the dialog is followed by Escape to leave add-router mode; otherwise the next
        // click on the canvas would be taken as a place for a router.
        Key(Qt::Key_Escape);
        return seen;
    }

    // The real question before a delete (router A selected, then the Delete key), answered No.
    Seen DeleteQuestion()
    {
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, {100, 100});
        // With empty hooks a real QMessageBox comes up instead of the recorded answer. The hooks
        // stay empty on return, so the caller has to call AnswerBoxesAgain before a step that
        // relies on recorded messages.
        AfxSetPromptHooks({});
        Seen seen;
        AnswerNextModal([&](QWidget* up) {
            auto* box = qobject_cast<QMessageBox*>(up);
            // Some other modal window is closed unread. The title then stays empty and the wait
            // below reports the failure after its time limit.
            if (box == nullptr) {
                up->close();
                return;
            }
            seen.title = box->windowTitle();
            seen.text = box->text();
            for (QAbstractButton* button : box->buttons())
                seen.items << button->text();
            // Answering No keeps router A, which later context menus and questions need at (100,
            // 100).
            box->button(QMessageBox::No)->click();
        });
        Key(Qt::Key_Delete);
        EXPECT_TRUE(WaitFor([&] { return !seen.title.isEmpty(); }));
        // The order of the buttons depends on the platform's style, so they are sorted: "&No"
        // comes before "&Yes", and "&Tidak" before "&Ya".
        seen.items.sort();
        return seen;
    }

    // Message boxes go back to being answered (Cancel or OK) and recorded.
    void AnswerBoxesAgain()
    {
        PromptHooks hooks;
        hooks.messageBox = [this](const QString& text, const QString& caption, UINT type) {
            messages.push_back(text);
            captions.push_back(caption);
            // The low four bits of the type hold the button set and the icon lies above them.
            // MB_YESNOCANCEL | MB_ICONEXCLAMATION is 0x33, which masks to 3 and is answered with
            // Cancel; a box with only an OK button masks to 0 and gets IDOK.
            return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
        };
        AfxSetPromptHooks(hooks);
    }
};

// One window goes through default, English, Indonesian and default again. The steps share its
// network, so each question or dialog is answered in a way that leaves both routers in place.
TEST_F(Language, SwitchesAtOnceThroughTheMenuAndBackToEveryTextAsItWas)
{
    ASSERT_TRUE(Start({file}));
    ShowWindow();
    Key(Qt::Key_L, Qt::ControlModifier); // a mode whose prompt is on show
    const QStringList defaults = WindowTexts(Frame());
    const QStringList defaultRouterMenu = ContextMenu({100, 100});
    const QStringList defaultCanvasMenu = ContextMenu({600, 400});
    // The default texts are a mixture: this menu is in English although the menu bar is not. It is
    // therefore expected unchanged after the switch to English and different only in Indonesian.
    ASSERT_EQ(defaultRouterMenu,
              QStringList({"Delete Router\tDel", "Take Down", "-", "Properties"}));

    ChooseLanguage(ID_LANGUAGE_ENGLISH);
    const std::vector<Menu> english = {
        {"&File",
         {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "Export Picture...",
          "Import Network...", "Export Network...", "-", "&Print...\tCtrl+P", "Print Preview",
          "Print Setup...", "-", "Recent Files", "-", "E&xit"}},
        {"&Edit",
         {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Add &Router\tCtrl+R", "Add &Link\tCtrl+L", "-",
          "Delete\tDel", "-", "Take Down/Bring Up\tCtrl+K", "Bring All Up", "-",
          "&Properties\tCtrl+Q"}},
        {"&View",
         {"&Toolbar", "&Status Bar", "-", "Zoom In\tCtrl++", "Zoom Out\tCtrl+-",
          "Actual Size\tCtrl+0", "Whole Network\tCtrl+Shift+H", "-", "Router Names",
          "Routing Table\tCtrl+T", "Link Weights", "Weights as Numbers", "Automatic Layout", "-",
          "Language"}},
        {"&Routing",
         {"&Route!", "-", "Pause Animation\tSpace", "Faster\tCtrl+]", "Slower\tCtrl+[", "-",
          "Dijkstra Steps\tCtrl+D", "Next Step\tF10", "Previous Step\tShift+F10",
          "Run/Pause Steps\tF5", "To the End\tCtrl+F10", "Copy Steps\tCtrl+Shift+C"}},
        {"&Help", {"Help Panel\tF1", "About Velun..."}},
    };
    // Item texts are compared with their shortcuts after the tab, and separators count as "-", so
    // a lost shortcut or a moved separator fails as well.
    EXPECT_EQ(MenuTexts(Frame()->menuBar()), english);
    QStringList buttons;
    for (QAction* action : Frame()->m_toolBar.GetToolBar()->actions())
        buttons << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(buttons, QStringList({"New", "Open", "Save", "-", "Print", "-", "Add Router",
                                    "Add Link", "-", "Route!!!", "-", "Help"}));
    EXPECT_EQ(Frame()->GetMessageText(), "Click two routers to add a link that joins them.");
    const QStringList panel = ControlTexts(Frame()->m_helpPanel.GetBarWidget());
    ASSERT_FALSE(panel.isEmpty());
    EXPECT_EQ(panel.front(), "Help Panel");
    EXPECT_TRUE(panel.contains("Adding a router:\n1. Choose Edit->Add Router,\n    or press "
                               "Ctrl+R\n2. Click on any empty place."));
    // F1 toggles the panel, and processing the events lets its layout settle before the labels are
    // measured. The second F1 puts the panel back as it was.
    Key(Qt::Key_F1);
    QCoreApplication::processEvents();
    ExpectTextsFit(Frame()->m_helpPanel.GetBarWidget());
    Key(Qt::Key_F1);

    // Every text of the window has changed, but for those that read the same in English.
    const std::set<QString> sameInEnglish = {"menu: &Edit", "title: net.vln - velun",
                                             "tooltip: Indonesia", "tooltip: English", "prompt: "};
    const QStringList texts = WindowTexts(Frame());
    // Checked fatally, because the loop uses one index for both lists. An equal pair, such as
    // "menu: &Edit" in both, passes only if it is listed above.
    ASSERT_EQ(texts.size(), defaults.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i] == defaults[i])
            EXPECT_TRUE(sameInEnglish.count(texts[i])) << texts[i].toStdString();
    }
    // Link mode was kept until here so that the status texts of both snapshots are comparable. It
    // has to end before the steps below, where a click on router A must select it rather than
    // choose an end of a link.
    Key(Qt::Key_Escape);

    EXPECT_EQ(ContextMenu({100, 100}), defaultRouterMenu);
    EXPECT_EQ(ContextMenu({600, 400}), defaultCanvasMenu);
    const Seen dialog = AddRouterDialog();
    EXPECT_EQ(dialog.title, "Add Router");
    EXPECT_EQ(dialog.text, "Router 3");
    EXPECT_EQ(dialog.items, QStringList({"OK", "Router name :", "Cancel"}));
    const Seen question = DeleteQuestion();
    EXPECT_EQ(question.title, "Confirmation");
    EXPECT_EQ(question.text, "Delete this object?");
    EXPECT_EQ(question.items, QStringList({"&No", "&Yes"}));
    AnswerBoxesAgain();

    ChooseLanguage(ID_LANGUAGE_INDONESIAN);
    EXPECT_EQ(ContextMenu({100, 100}),
              QStringList({"Hapus Router\tDel", "Putuskan", "-", "Properti"}));
    EXPECT_EQ(ContextMenu({600, 400}),
              QStringList({"Tambahkan &Router\tCtrl+R", "Tambahkan &Link\tCtrl+L"}));
    const Seen pertanyaan = DeleteQuestion();
    EXPECT_EQ(pertanyaan.text, "Hapus obyek ini?");
    EXPECT_EQ(pertanyaan.items, QStringList({"&Tidak", "&Ya"}));
    AnswerBoxesAgain();
    // With the flag set, New has to ask first. The recorded answer is Cancel, so the network stays
    // open and router A is still there for the context menus below.
    Doc()->SetModifiedFlag(TRUE);
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Simpan perubahan pada net.vln?");

    ChooseLanguage(ID_LANGUAGE_DEFAULT);
    // Link mode is entered again because the first snapshot was taken in it. This time the lists
    // must be equal without exceptions.
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(WindowTexts(Frame()), defaults);
    EXPECT_EQ(ContextMenu({100, 100}), defaultRouterMenu);
    Key(Qt::Key_Escape);
    EXPECT_EQ(ContextMenu({600, 400}), defaultCanvasMenu);
}

TEST_F(Language, TheChoiceIsRememberedAndTheCommandLineOverridesItForOneRun)
{
    ASSERT_TRUE(Start());
    // A first start without a stored choice has the default checked.
    EXPECT_TRUE(UpdatedAction(ID_LANGUAGE_DEFAULT)->isChecked());
    Frame()->OnCommand(ID_LANGUAGE_ENGLISH);
    EXPECT_TRUE(UpdatedAction(ID_LANGUAGE_ENGLISH)->isChecked());
    EXPECT_FALSE(UpdatedAction(ID_LANGUAGE_DEFAULT)->isChecked());

    // The option is given in both forms, with a space and with "=", and before as well as after
    // the file. The expected document shows that "id" is not taken for a file name. The first and
    // last runs have no option and expect the stored English, so the overrides between them must
    // not have been stored.
    const struct {
        QStringList arguments;
        QString firstMenu;
        QString document; // the file the run opened, empty for a new document
    } runs[] = {
        {{}, "&File", ""},
        {{"--lang", "id", file}, "&Arsip", file},
        {{"--lang=en"}, "&File", ""},
        {{file, "--lang", "id"}, "&Arsip", file},
        {{}, "&File", ""}, // the choice in the menu still holds
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.arguments.join(' ').toStdString());
        // The old program object is destroyed before the next is built; assigning directly would
        // construct the new one while the old one still existed.
        app.reset();
        app = std::make_unique<CVelunApp>();
        ASSERT_TRUE(app->StartWithArguments(run.arguments));
        EXPECT_EQ(Frame()->menuBar()->actions().front()->text(), run.firstMenu);
        EXPECT_EQ(Doc()->GetPathName(), run.document);
    }

    // With the override on, a choice in the menu still counts, for now and for later.
    Frame()->OnCommand(ID_LANGUAGE_DEFAULT);
    EXPECT_EQ(Frame()->menuBar()->actions().front()->text(), "&Arsip");
    Restart();
    EXPECT_EQ(Frame()->menuBar()->actions().front()->text(), "&Arsip");
    // "&Arsip" is the first menu in both the default and Indonesian, so it cannot tell them apart.
    // The router's context menu can: it starts with "Delete Router" in the default and "Hapus
    // Router" in Indonesian.
    std::unique_ptr<QMenu> routerMenu(Frame()->LoadPopupMenu(IDR_CONTEXT_MENU, 1, Frame()));
    EXPECT_EQ(routerMenu->actions().front()->text(), "Delete Router\tDel");
}

// The dialogs read entirely in English, and the framework's English messages in Indonesian.
TEST_F(Language, DialogsAndFrameworkMessagesFollowTheLanguage)
{
    ASSERT_TRUE(Start());
    const UINT dialogs[] = {IDD_ABOUTBOX,   IDD_ADD_LINK,          IDD_LINK_PROPERTIES,
                            IDD_ADD_ROUTER, IDD_ROUTER_PROPERTIES, IDD_HELP_PANEL};
    const std::set<QString> sameInEnglish = {"OK", "km", "kbps"};
    for (const UINT id : dialogs) {
        SCOPED_TRACE(id);
        // Built while the default is in force, which each round restores before the next. The
        // second dialog is built in English, and both keep the texts of their construction, so
        // they can be compared after the language has been set back.
        CDialog asWritten(id);
        Frame()->OnCommand(ID_LANGUAGE_ENGLISH);
        CDialog english(id);
        Frame()->OnCommand(ID_LANGUAGE_DEFAULT);
        // Shown, with events processed, so that the labels have their real sizes when measured.
        english.show();
        QCoreApplication::processEvents();
        ExpectTextsFit(&english);
        english.close();
        if (id != IDD_HELP_PANEL) // the panel has no caption
            EXPECT_NE(english.windowTitle(), asWritten.windowTitle());
        const QStringList before = ControlTexts(&asWritten);
        const QStringList after = ControlTexts(&english);
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (before[i] == after[i])
                EXPECT_TRUE(sameInEnglish.count(before[i])) << before[i].toStdString();
        }
    }

    // A file that cannot be opened, and a network that breaks the rules, in each language.
    const QString missing = Path("missing.vln");
    // The path stands at the start of the Indonesian sentence and in the middle of the English
    // one, so the sentence is translated as a whole, not pieced together from a fixed prefix.
    const struct {
        UINT language;
        QString cannotOpen;
    } cases[] = {
        {ID_LANGUAGE_DEFAULT, "Cannot open " + missing + ": the file does not exist."},
        {ID_LANGUAGE_INDONESIAN, missing + " tidak dapat dibuka: berkasnya tidak ada."},
        {ID_LANGUAGE_ENGLISH, "Cannot open " + missing + ": the file does not exist."},
    };
    for (const auto& c : cases) {
        Frame()->OnCommand(c.language);
        messages.clear();
        EXPECT_EQ(app->OpenDocumentFile(missing), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front(), c.cannotOpen);
    }
}

} // namespace
