/*
 * Fills a four-column Qt list through small item objects that hold only pointers into it.
 * GetListItems wraps the current list, Add appends a row, and CListSubItems fills that row's
 * columns from left to right.
 */
#include "dialogs/CListViewActiveX.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

void CListSubItems::Add(const QString& text)
{
    if (m_item == nullptr)
        return;
    // The row's first column holds the item itself; sub-items fill the next free columns.
    int column = 1;
    // A null text marks a free column; an empty but not null one counts as filled. A new row has
    // one column, so the first call fills column 1, the next column 2.
    while (column < m_item->columnCount() && !m_item->text(column).isNull())
        ++column;
    m_item->setText(column, text);
}

void CListItems::Clear()
{
    if (m_list != nullptr)
        m_list->clear();
}

CListItem CListItems::Add(const QString& text)
{
    if (m_list == nullptr)
        return CListItem(nullptr);
    // Giving the list as parent appends the row and makes the list its owner.
    auto* item = new QTreeWidgetItem(m_list, QStringList{text});
    return CListItem(item);
}

QWidget* CListViewActiveX::CreateControl(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels({QCoreApplication::translate("CListViewActiveX", "Router Tujuan"),
                           QCoreApplication::translate("CListViewActiveX", "Melalui Router"),
                           QCoreApplication::translate("CListViewActiveX", "Biaya"),
                           QCoreApplication::translate("CListViewActiveX", "Jumlah Link")});
    // 34.69 mm each: 131 pixels at 96 dots per inch. The cost and link columns that follow
    // are 20 mm each: 76 pixels.
    const int width = qRound(34.69 / 25.4 * list->logicalDpiX());
    const int narrow = qRound(20.0 / 25.4 * list->logicalDpiX());
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, width);
    list->setColumnWidth(1, width);
    list->setColumnWidth(2, narrow);
    list->setColumnWidth(3, narrow);
    list->setObjectName(QStringLiteral("routeList"));
    return list;
}

QTreeWidget* CListViewActiveX::GetList() const
{
    // Null without a list control; the Add and Clear calls then do nothing.
    return qobject_cast<QTreeWidget*>(GetControl());
}

CListItems CListViewActiveX::GetListItems() const
{
    return CListItems(GetList());
}
