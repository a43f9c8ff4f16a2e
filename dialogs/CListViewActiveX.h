#pragma once

#include "framework/CDialog.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// A row's further columns: each Add fills the next column, the first one the second.
class CListSubItems {
public:
    explicit CListSubItems(QTreeWidgetItem* item) : m_item(item) {}
    void Add(const QString& text);

private:
    QTreeWidgetItem* m_item;
};

// One row of the list.
class CListItem {
public:
    explicit CListItem(QTreeWidgetItem* item) : m_item(item) {}
    CListSubItems GetListSubItems() const { return CListSubItems(m_item); }

private:
    QTreeWidgetItem* m_item;
};

// The list's rows.
class CListItems {
public:
    explicit CListItems(QTreeWidget* list) : m_list(list) {}
    void Clear();
    // Appends a row showing `text` in its first column.
    CListItem Add(const QString& text);

private:
    QTreeWidget* m_list;
};

// The routing-table list of the router properties dialog: a table of rows with the columns
// "Router Tujuan", "Melalui Router", "Biaya" and "Jumlah Link". The widget belongs to the
// dialog; this wrapper only drives it once bound.
class CListViewActiveX : public CControlWrapper {
public:
    // Creates the list in its initial state: report view, the four columns, no rows.
    static QWidget* CreateControl(QWidget* parent);

    CListItems GetListItems() const;
    QTreeWidget* GetList() const;
};
