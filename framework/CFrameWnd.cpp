/*
 * Runs the main window: it builds menus, shortcuts and the view from resources and brings each
 * command to the object that handles it. Menu bar items share one QAction per command id, kept in
 * m_actions, and triggering one calls OnCommand. RouteCommand then offers the id to the view, the
 * document, the frame and the application until one takes it. The same route with a CCmdUI only
 * asks for the command's state, which greys and checks menu items before they show and toolbar
 * buttons when the program is idle. LoadFrame comes first, since it sets the document, view and
 * resource id the other methods use.
 */
#include "framework/CFrameWnd.h"

#include "framework/CControlBar.h"
#include "framework/CDialogBar.h"
#include "framework/CDocument.h"
#include "framework/CStatusBar.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CommandIds.h"
#include "framework/DialogTemplate.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

#include <array>

namespace {
// Menus whose disabled items can be highlighted too, so that they still show their prompt
// in the status bar.
class MenuStyle : public QProxyStyle {
public:
    // One style serves all menus, because QWidget::setStyle does not take ownership. The
    // application object owns it, and the QPointer turns null when that is destroyed, so a later
    // application gets a new style.
    static MenuStyle* Instance()
    {
        static QPointer<MenuStyle> style;
        if (style.isNull()) {
            style = new MenuStyle;
            style->setParent(qApp);
        }
        return style.data();
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

CFrameWnd::CFrameWnd()
{
    // Closing the window only hides it; the object lives until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CFrameWnd::~CFrameWnd()
{
    // Disconnected while the members still exist: QObject's own cleanup comes after m_bars is
    // gone, and OnIdle uses it.
    QObject::disconnect(m_idleConnection);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CDocument* document,
                          const CSingleDocTemplate::ViewFactory& makeView)
{
    m_resourceId = resourceId;
    m_document = document;
    const ResourceTable& resources = ResourceTable::Instance();

    const QString iconPath = resources.IconPath(resourceId);
    if (!iconPath.isEmpty())
        setWindowIcon(QIcon(iconPath));
    if (const MenuResource* menu = resources.Menu(resourceId))
        BuildMenuBar(*menu);
    if (const auto* keys = resources.Accelerators(resourceId)) {
        for (const AcceleratorResource& key : *keys)
            AddAccelerator(key);
    }

    m_view = makeView(this);
    setCentralWidget(m_view);
    // View and document are linked in both directions before OnCreate, so an override can already
    // rely on them.
    m_view->AttachDocument(document);
    document->AddView(m_view);

    // A nonzero result stops the loading here, before drops are accepted and idle updates begin.
    if (OnCreate() != 0)
        return FALSE;

    setAcceptDrops(true);
    resize(800, 600);
    // aboutToBlock is emitted each time the event loop is about to wait, which makes it the idle
    // moment for updating toolbars.
    m_idleConnection =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                this, [this] { OnIdle(); });
    return TRUE;
}

int CFrameWnd::OnCreate()
{
    return 0;
}

QAction* CFrameWnd::CommandAction(UINT id)
{
    // Returning the existing action lets a menu item and a toolbar button with the same id share
    // text, enabled state and check mark.
    const auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;
    auto* action = new QAction(this);
    // The id travels in the action's data; UpdateActions and RefreshRecentFiles read it from
    // there.
    action->setData(id);
    action->setStatusTip(ResourceTable::Instance().Prompt(id));
    const QString tooltip = ResourceTable::Instance().Tooltip(id);
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

void CFrameWnd::AddAccelerator(const AcceleratorResource& key)
{
    // A key has an action of its own that is never disabled, so it cannot keep the state of
    // the last menu update: the command's state is asked when the key is pressed (OnCommand).
    QAction*& action = m_keyActions[key.id];
    // The reference points into the map, so the new action is stored by the assignment. A second
    // key for the same command finds it and only adds its shortcut.
    if (action == nullptr) {
        action = new QAction(this);
        action->setData(key.id);
        action->setShortcutContext(Qt::WindowShortcut);
        // Copied because the lambda runs long after the key reference has ended.
        const UINT id = key.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // A shortcut works only while its action belongs to a widget; these actions appear in no
        // menu.
        addAction(action);
    }
    QList<QKeySequence> shortcuts = action->shortcuts();
    shortcuts.append(key.key);
    action->setShortcuts(shortcuts);
}

void CFrameWnd::BuildMenuBar(const MenuResource& menu)
{
    for (const MenuItemResource& popup : menu.popups) {
        QMenu* dropDown = menuBar()->addMenu(ResourceTable::Translate(popup.text));
        // The untranslated text is kept so that RetranslateUi can translate it again after a
        // change of language.
        dropDown->menuAction()->setProperty(kSourceTextProperty, popup.text);
        dropDown->setStyle(MenuStyle::Instance());
        FillMenu(dropDown, popup.items);
        connect(dropDown, &QMenu::aboutToShow, this, [this, dropDown] {
            // The recent files go first because they add actions; the list read on the next line
            // then includes them.
            RefreshRecentFiles(dropDown);
            UpdateActions(dropDown->actions());
        });
    }
}

void CFrameWnd::FillMenu(QMenu* menu, const std::vector<MenuItemResource>& items)
{
    for (const MenuItemResource& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            QMenu* subMenu = menu->addMenu(ResourceTable::Translate(item.text));
            subMenu->menuAction()->setProperty(kSourceTextProperty, item.text);
            FillMenu(subMenu, item.items);
        } else {
            QAction* action = CommandAction(item.id);
            action->setText(ResourceTable::Translate(item.text));
            action->setProperty(kSourceTextProperty, item.text);
            // Keeps the item's own text, which file names overwrite, for the times when the recent
            // list is empty.
            if (item.id == ID_FILE_MRU_FILE1)
                m_recentPlaceholder = item.text;
            menu->addAction(action);
        }
    }
}

QMenu* CFrameWnd::LoadPopupMenu(UINT menuId, int index, QWidget* parent)
{
    const MenuResource* menu = ResourceTable::Instance().Menu(menuId);
    // An unknown menu or an index outside its popups gives null, so the caller has to test the
    // result.
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->popups.size()))
        return nullptr;
    auto* popup = new QMenu(parent);
    popup->setStyle(MenuStyle::Instance());
    for (const MenuItemResource& item : menu->popups[static_cast<std::size_t>(index)].items) {
        if (item.IsSeparator()) {
            popup->addSeparator();
            continue;
        }
        // These actions are separate from those in m_actions and get their state once, at the end
        // of this method. A menu kept for later would show old states.
        QAction* action = popup->addAction(ResourceTable::Translate(item.text));
        action->setData(item.id);
        action->setStatusTip(ResourceTable::Instance().Prompt(item.id));
        const UINT id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    UpdateActions(popup->actions());
    return popup;
}

void CFrameWnd::RefreshRecentFiles(QMenu* menu)
{
    CWinApp* app = AfxGetApp();
    const CRecentFileList* recent = app ? app->GetRecentFileList() : nullptr;
    QAction* placeholder = nullptr;
    // Takes out the entries of the last call but keeps the first, which marks the place of the
    // list. removeAction does not delete them, so CommandAction hands out the same objects again.
    // The loop runs over a copy of the action list, so removing is allowed.
    for (QAction* action : menu->actions()) {
        const UINT id = action->data().toUInt();
        if (id == ID_FILE_MRU_FILE1)
            placeholder = action;
        else if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
            menu->removeAction(action);
    }
    // A menu without the recent-file item ends here unchanged.
    if (placeholder == nullptr || recent == nullptr)
        return;
    if (recent->GetCount() == 0) {
        placeholder->setText(ResourceTable::Translate(m_recentPlaceholder));
        return;
    }
    // The action after the placeholder, or null when it is last, in which case insertAction
    // appends.
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(placeholder);
    if (at + 1 < actions.size())
        before = actions[at + 1];
    for (int i = 0; i < recent->GetCount(); ++i) {
        // For i = 0 this is the placeholder itself, which only gets a new text. With three files,
        // entries 2 and 3 are each inserted before the same following action and so stay in order.
        QAction* entry = CommandAction(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(recent->GetDisplayName(i)));
        if (i > 0)
            menu->insertAction(before, entry);
    }
}

void CFrameWnd::UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // Separators and submenus carry no command, so there is no state to ask for.
        if (action->isSeparator() || action->menu() != nullptr)
            continue;
        const UINT id = action->data().toUInt();
        CCmdUI state(id);
        const bool handled = RouteCommand(id, &state);
        // A command nobody handles is greyed.
        action->setEnabled(handled && state.m_enabled);
        if (state.m_checkSet) {
            // A mark only when checked: an unchecked item shows no empty box.
            action->setCheckable(state.m_checked);
            // Follows setCheckable because Qt ignores setChecked on an action that is not
            // checkable.
            action->setChecked(state.m_checked);
        }
        if (state.m_textSet)
            action->setText(state.m_text);
    }
}

QMenu* CFrameWnd::createPopupMenu()
{
    // The bars' own menu (a right-click on the toolbar) offers the bars that a menu shows and
    // hides, under the same names and with the same marks.
    auto* popup = new QMenu(this);
    for (const auto& [id, bar] : m_bars) {
        // A bar is offered only if its id has an action with text, since that text is the menu
        // entry.
        const auto it = m_actions.find(id);
        if (it != m_actions.end() && !it->second->text().isEmpty())
            popup->addAction(it->second);
    }
    UpdateActions(popup->actions());
    if (popup->isEmpty()) {
        // An empty menu is replaced by null, which tells QMainWindow to show none.
        delete popup;
        return nullptr;
    }
    return popup;
}

bool CFrameWnd::RouteCommand(UINT id, CCmdUI* pUpdate)
{
    // The first object that returns true ends the search, so the view can take a command before
    // the document, the frame or the application sees it. A null pUpdate runs the command;
    // otherwise only its state is filled in.
    if (m_view != nullptr && m_view->OnCmdMsg(id, pUpdate))
        return true;
    if (m_document != nullptr && m_document->OnCmdMsg(id, pUpdate))
        return true;
    if (OnCmdMsg(id, pUpdate))
        return true;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, pUpdate);
}

void CFrameWnd::OnCommand(UINT id)
{
    CCmdUI state(id);
    // The state is asked anew at this moment, because shortcut actions are never disabled and a
    // button may show an older state.
    if (!RouteCommand(id, &state) || !state.m_enabled) {
        // Refresh the stale state that let the command through.
        if (auto it = m_actions.find(id); it != m_actions.end())
            UpdateActions({it->second});
        return;
    }
    RouteCommand(id, nullptr);
}

void CFrameWnd::OnIdle()
{
    // Toolbar buttons follow their commands' state whenever the program waits for input.
    for (const auto& [barId, bar] : m_bars) {
        // Bars whose widget is not a QToolBar, such as dialog bars, have no buttons to update
        // here.
        if (auto* toolBar = qobject_cast<QToolBar*>(bar->GetBarWidget()))
            UpdateActions(toolBar->actions());
    }
}

void CFrameWnd::SetMessageText(const QString& text)
{
    // Without a registered status bar the cast gives null and the text is dropped, so this may be
    // called before the bars exist.
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        bar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT stringId)
{
    SetMessageText(AfxLoadString(stringId));
}

QString CFrameWnd::GetMessageText() const
{
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        return bar->GetPaneText(0);
    return QString();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Applies pending layout changes now instead of when the event loop next runs.
    if (layout() != nullptr)
        layout()->activate();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    // The resource string has several parts separated by newlines, and the first is the
    // application's title. "Editor\nText" and a document "notes.txt" give "notes.txt - Editor".
    const QString appTitle =
        ResourceTable::Instance().String(m_resourceId).section(QLatin1Char('\n'), 0, 0);
    const QString docTitle = m_document ? m_document->GetTitle() : QString();
    setWindowTitle(docTitle.isEmpty() ? appTitle : docTitle + QStringLiteral(" - ") + appTitle);
}

void CFrameWnd::RegisterControlBar(UINT id, CControlBar* bar)
{
    // Only the pointer is kept, so the bar must live as long as the frame uses it. Registering an
    // id again replaces the earlier bar.
    m_bars[id] = bar;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    const auto it = m_bars.find(id);
    return it == m_bars.end() ? nullptr : it->second;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show)
{
    if (bar == nullptr)
        return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::OnViewBar(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    // Shows a hidden bar and hides a visible one; an id without a bar does nothing.
    if (bar != nullptr)
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateViewBar(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    // The command is greyed when its bar does not exist; otherwise the mark follows the bar's
    // visibility.
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar != nullptr && bar->IsWindowVisible());
}

bool CFrameWnd::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    static constexpr std::array<CommandEntry<CFrameWnd>, 1> kCommands{{
        {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, nullptr, &CFrameWnd::OnUpdateViewBar,
         &CFrameWnd::OnViewBar},
    }};
    return DispatchCommand<CFrameWnd>(this, kCommands, id, pUpdate);
}

bool CFrameWnd::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // Fly-by prompts of menus and toolbar; the idle text when the pointer leaves.
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        SetMessageText(tip.isEmpty() ? AfxLoadString(AFX_IDS_IDLEMESSAGE) : tip);
        // Handled here for good, since QMainWindow would show the tip in its own status bar.
        return true;
    }
    // Files dropped anywhere on the window; the main window's own handling of drops is for
    // moving its bars.
    if (e->type() == QEvent::DragEnter) {
        dragEnterEvent(static_cast<QDragEnterEvent*>(e));
        // A drag without URLs is not accepted by dragEnterEvent and goes on to QMainWindow below.
        if (e->isAccepted())
            return true;
    } else if (e->type() == QEvent::Drop && static_cast<QDropEvent*>(e)->mimeData()->hasUrls()) {
        dropEvent(static_cast<QDropEvent*>(e));
        return true;
    }
    return QMainWindow::event(e);
}

void CFrameWnd::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void CFrameWnd::RetranslateUi()
{
    const ResourceTable& resources = ResourceTable::Instance();
    // Starts from the stored source text, because the text on display is already in the former
    // language. Actions without it are left alone.
    const auto retranslate = [](QAction* action) {
        const QVariant source = action->property(kSourceTextProperty);
        if (source.isValid())
            action->setText(ResourceTable::Translate(source.toString()));
    };
    QList<QMenu*> menus;
    for (QAction* top : menuBar()->actions()) {
        retranslate(top);
        if (top->menu() != nullptr)
            menus << top->menu();
    }
    // Works through the menus level by level: each submenu found is queued, so nesting of any
    // depth is covered.
    while (!menus.isEmpty()) {
        for (QAction* action : menus.takeFirst()->actions()) {
            retranslate(action);
            if (action->menu() != nullptr)
                menus << action->menu();
        }
    }
    for (const auto& [id, action] : m_actions) {
        action->setStatusTip(resources.Prompt(id));
        action->setToolTip(resources.Tooltip(id));
    }
    for (const auto& [id, bar] : m_bars) {
        if (dynamic_cast<CDialogBar*>(bar) != nullptr)
            RetranslateControls(bar->GetBarWidget());
    }
    // Asked after the texts were reset, so a command that words its own item can replace the plain
    // translation again.
    QList<QAction*> actions;
    for (const auto& [id, action] : m_actions)
        actions << action;
    UpdateActions(actions);
    // Only a document without a file has a title to translate; a file name stays the same in every
    // language.
    if (m_document != nullptr && m_document->GetPathName().isEmpty() &&
        m_document->m_pDocTemplate != nullptr)
        m_document->m_pDocTemplate->SetDefaultTitle();
    OnUpdateFrameTitle();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CFrameWnd::closeEvent(QCloseEvent* e)
{
    // FALSE means the user cancelled or the save failed, and ignoring the event keeps the window
    // open with the changes.
    if (m_document != nullptr && !m_document->SaveModified()) {
        e->ignore();
        return;
    }
    e->accept();
}

void CFrameWnd::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CFrameWnd::dropEvent(QDropEvent* e)
{
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls()) {
        // URLs that name no local file, such as web addresses, are left out.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    e->acceptProposedAction();
    activateWindow();
    OnDropFiles(paths);
}

void CFrameWnd::OnDropFiles(const QStringList& paths)
{
    // Paths are opened one after another in the order they were dropped. The outcome is not looked
    // at, so after a file that cannot be opened the next is still tried.
    for (const QString& path : paths) {
        if (AfxGetApp() != nullptr)
            AfxGetApp()->OpenDocumentFile(path);
    }
}
