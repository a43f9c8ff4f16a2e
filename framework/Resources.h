#pragma once

#include "framework/Afx.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// The application's resources as data: string table, menus, accelerator tables, toolbars.
// The application registers them once at start-up; the framework looks them up by id.

// One menu item: a command, a separator (id 0 and no text), or a drop-down (items).
struct MenuItemResource {
    QString text;
    UINT id = 0;
    std::vector<MenuItemResource> items;
    bool grayed = false;

    bool IsSeparator() const { return id == 0 && text.isEmpty() && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

struct MenuResource {
    std::vector<MenuItemResource> popups;
};

struct AcceleratorResource {
    QKeySequence key;
    UINT id;
};

struct ToolbarResource {
    UINT bitmapId = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<UINT> buttons; // 0 stands for a separator
};

class ResourceTable {
public:
    static ResourceTable& Instance();

    void AddString(UINT id, const QString& text) { m_strings[id] = text; }
    void AddMenu(UINT id, MenuResource menu) { m_menus[id] = std::move(menu); }
    void AddAccelerators(UINT id, std::vector<AcceleratorResource> keys)
    {
        m_accelerators[id] = std::move(keys);
    }
    void AddToolbar(UINT id, ToolbarResource toolbar) { m_toolbars[id] = std::move(toolbar); }
    // Pictures live in the Qt resource system; the table maps ids to their paths.
    void AddBitmap(UINT id, const QString& path) { m_bitmaps[id] = path; }
    void AddCursor(UINT id, const QString& path, QPoint hotSpot)
    {
        m_cursors[id] = {path, hotSpot};
    }
    void AddIcon(UINT id, const QString& path) { m_icons[id] = path; }

    // Texts are kept as written and translated when looked up, in the context "Resources";
    // with no translator installed they read exactly as registered.
    static QString Translate(const QString& source);

    QString String(UINT id) const;
    const MenuResource* Menu(UINT id) const;
    const std::vector<AcceleratorResource>* Accelerators(UINT id) const;
    const ToolbarResource* Toolbar(UINT id) const;
    QString BitmapPath(UINT id) const;
    QString IconPath(UINT id) const;
    // Path and hot spot of a cursor; empty path for an unknown id.
    std::pair<QString, QPoint> Cursor(UINT id) const;

    // A command's string holds its status-bar prompt and its tooltip, joined by a newline.
    QString Prompt(UINT id) const;
    QString Tooltip(UINT id) const;

private:
    std::map<UINT, QString> m_strings;
    std::map<UINT, MenuResource> m_menus;
    std::map<UINT, std::vector<AcceleratorResource>> m_accelerators;
    std::map<UINT, ToolbarResource> m_toolbars;
    std::map<UINT, QString> m_bitmaps;
    std::map<UINT, std::pair<QString, QPoint>> m_cursors;
    std::map<UINT, QString> m_icons;
};
