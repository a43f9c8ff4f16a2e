#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A menu bar as a person reads it: each title with its items' texts ("-" for a separator).
using Menu = std::pair<QString, QStringList>;

inline std::vector<Menu> MenuTexts(QMenuBar* bar)
{
    std::vector<Menu> menus;
    for (QAction* top : bar->actions()) {
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        menus.emplace_back(top->text(), items);
    }
    return menus;
}
