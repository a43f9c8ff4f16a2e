#pragma once

#include "framework/CCmdTarget.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/Resources.h"

#include <QMainWindow>

#include <map>

class CControlBar;
class CDocument;
class CView;
class QAction;
class QMenu;

// The main window: menu, accelerators, control bars (toolbar, status bar, panels) around the
// one view. Every command id has one QAction; commands and their updates travel view,
// document, frame, application. Owns its view and bars; created by the document template.
class CFrameWnd : public QMainWindow, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the window from the resources with this id (menu, accelerators, icon, title),
    // creates the view for `document` and runs OnCreate; FALSE when creation failed.
    BOOL LoadFrame(UINT resourceId, CDocument* document,
                   const CSingleDocTemplate::ViewFactory& makeView);

    // Creation of the bars; 0 on success, -1 to abandon the window.
    virtual int OnCreate();

    CView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const { return m_document; }

    // The status bar's message pane: a literal or a string id.
    void SetMessageText(const QString& text);
    void SetMessageText(UINT stringId);
    QString GetMessageText() const;

    // Lays out the bars and the view again after one was shown or hidden.
    void RecalcLayout(BOOL notify = TRUE);
    void OnUpdateFrameTitle();

    // Runs a command (pUpdate null) or asks for its state, along the command route.
    bool RouteCommand(UINT id, CCmdUI* pUpdate);
    // Runs a command only if its update allows it, as menus, keys and buttons do.
    void OnCommand(UINT id);
    // Refreshes enabled and checked states of the given actions from their handlers.
    void UpdateActions(const QList<QAction*>& actions);

    // The action that carries a command id, made on first use.
    QAction* CommandAction(UINT id);
    // A stand-alone popup from a menu resource's drop-down at `index`, whose items run
    // through the command route; the caller owns it.
    QMenu* LoadPopupMenu(UINT menuId, int index, QWidget* parent);

    void RegisterControlBar(UINT id, CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show);

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

    // Shows menus, prompts, tooltips, panels and the title in the current language again;
    // runs when the language changes.
    virtual void RetranslateUi();

    // Files dropped on the window: each is opened in turn as by File Open.
    void OnDropFiles(const QStringList& paths);

protected:
    bool event(QEvent* e) override;
    QMenu* createPopupMenu() override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    void OnViewBar(UINT id);
    void OnUpdateViewBar(CCmdUI* pCmdUI);

private:
    void AddAccelerator(const AcceleratorResource& key);
    void BuildMenuBar(const MenuResource& menu);
    void FillMenu(QMenu* menu, const std::vector<MenuItemResource>& items);
    void RefreshRecentFiles(QMenu* menu);
    void OnIdle();

    UINT m_resourceId = 0;
    CDocument* m_document = nullptr;
    CView* m_view = nullptr;
    std::map<UINT, QAction*> m_actions;    // menus and toolbar
    std::map<UINT, QAction*> m_keyActions; // accelerators
    std::map<UINT, CControlBar*> m_bars;
    QMetaObject::Connection m_idleConnection;
    QString m_recentPlaceholder;
};
