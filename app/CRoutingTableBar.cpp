#include "app/CRoutingTableBar.h"

#include "dialogs/CListViewActiveX.h"
#include "document/CVelunDoc.h"
#include "framework/BackgroundWork.h"
#include "framework/CFrameWnd.h"
#include "framework/CodePage1252.h"
#include "model/DecimalText.h"
#include "model/ObjectNames.h"
#include "model/RoutingTableRows.h"
#include "model/RoutingTrace.h"
#include "view/CVelunView.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CRoutingTableBar", text);
}

QString ToText(const std::string& name)
{
    return QString::fromStdU16String(AnsiToUtf16(name));
}

// A row that sorts numbers by value and an unreachable destination ("-") after every number.
class RouteRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, Qt::UserRole);
        const QVariant theirs = other.data(column, Qt::UserRole);
        if (mine.isValid() && theirs.isValid() && mine != theirs)
            return mine.toDouble() < theirs.toDouble();
        if (mine.isValid() && theirs.isValid())
            return data(0, Qt::UserRole + 1).toInt() < other.data(0, Qt::UserRole + 1).toInt();
        return text(column) < other.text(column);
    }
};

// Tables of networks up to this size are filled at once; a larger one is computed as work
// beside the window, with progress and Esc to give it up.
constexpr int kTableInBackground = 5000;

// What the list shows of a router's table, computed from the network alone.
struct TableRows {
    std::vector<RoutingTableRow> rows;
    RoutingTrace trace;
    // The table as it was before the last toggle; empty when nothing was toggled.
    RoutingTrace before;
};

TableRows ComputeTable(Network& network, Router* router,
                       const std::vector<std::string>& lastToggle)
{
    TableRows table;
    table.rows = RoutingTableRows(network, router);
    table.trace = TraceRouting(network, router);
    // The table as it was before the last toggle: the objects it flipped flipped back.
    std::vector<const NetworkObject*> flipped;
    for (const std::string& name : lastToggle)
        if (const NetworkObject* object = FindObjectNamed(network, name))
            flipped.push_back(object);
    if (!flipped.empty()) {
        const auto downBefore = [&](const NetworkObject* o) {
            const bool wasFlipped = std::find(flipped.begin(), flipped.end(), o) != flipped.end();
            return o->IsDown() != wasFlipped;
        };
        table.before = TraceRoutingIf(network, router, [&](const Link& l) {
            return !downBefore(&l) && !downBefore(l.m_routerA) && !downBefore(l.m_routerB);
        });
    }
    return table;
}

bool SameRoute(const RouteCost& a, const RouteCost& b)
{
    return a.firstHop == b.firstHop && a.links == b.links &&
           std::bit_cast<std::uint32_t>(a.cost) == std::bit_cast<std::uint32_t>(b.cost);
}

} // namespace

BOOL CRoutingTableBar::Create(CFrameWnd* parent, UINT id)
{
    m_dock = new QDockWidget(Tr(QT_TRANSLATE_NOOP("CRoutingTableBar", "Tabel Routing")), parent);
    m_dock->setObjectName(QStringLiteral("routingTable"));
    m_dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_list = qobject_cast<QTreeWidget*>(CListViewActiveX::CreateControl(m_dock));
    if (m_list == nullptr)
        return FALSE;
    m_list->setObjectName(QStringLiteral("routingTableList"));
    m_list->setColumnCount(kChangedColumn + 1);
    m_list->headerItem()->setText(kChangedColumn,
                                  Tr(QT_TRANSLATE_NOOP("CRoutingTableBar", "Berubah")));
    m_list->headerItem()->setToolTip(
        kChangedColumn,
        Tr(QT_TRANSLATE_NOOP("CRoutingTableBar",
                             "Berubah oleh pemutusan atau penyambungan terakhir")));
    // In list order until a column's title is clicked; sorted by that column from then on.
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    QObject::connect(header, &QHeaderView::sectionClicked, m_list, [this, header](int column) {
        if (m_list->isSortingEnabled())
            return;
        header->setSortIndicatorShown(true);
        m_list->sortByColumn(column, Qt::AscendingOrder);
        m_list->setSortingEnabled(true);
    });
    m_dock->setWidget(m_list);
    parent->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->hide();
    // Shown again: fill at once rather than at the next wait for input. Shown the first
    // time: wide enough for the dialog's columns.
    QObject::connect(m_dock, &QDockWidget::visibilityChanged, m_dock,
                     [this, parent, sized = false](bool visible) mutable {
                         if (!visible)
                             return;
                         if (!sized && !m_dock->isFloating()) {
                             sized = true;
                             parent->resizeDocks({m_dock}, {WidthForColumns()}, Qt::Horizontal);
                         }
                         Refresh();
                     });
    Attach(parent, id);
    return TRUE;
}

int CRoutingTableBar::WidthForColumns() const
{
    int columns = 0;
    for (int c = 0; c < m_list->columnCount(); ++c)
        columns += m_list->columnWidth(c);
    const int scrollBar =
        m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // The dock's own frame around the list.
    const int frame = m_dock->width() - m_list->viewport()->width();
    return columns + std::max(frame, 2 * m_list->frameWidth()) + scrollBar;
}

QWidget* CRoutingTableBar::GetBarWidget() const
{
    return m_dock;
}

void CRoutingTableBar::Refresh()
{
    Update(false);
}

void CRoutingTableBar::Update(bool inBackground)
{
    if (m_dock == nullptr || !m_dock->isVisible() || m_frame == nullptr)
        return;
    auto* view = dynamic_cast<CVelunView*>(m_frame->GetActiveView());
    CVelunDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr)
        return;
    Network& network = doc->m_network;
    Router* router = nullptr;
    if (view->m_selected != nullptr && view->m_selected->GetKind() == "Router")
        router = static_cast<Router*>(view->m_selected);
    if (m_filled && router == m_router && network.RoutingGeneration() == m_generation &&
        view->m_toggles == m_toggles)
        return;
    if (router != nullptr && network.GetCount() >= kTableInBackground && !inBackground) {
        // Computed beside the window, once the program is back in its own loop rather than
        // about to wait for input.
        if (!m_pending) {
            m_pending = true;
            QTimer::singleShot(0, m_dock, [this] {
                m_pending = false;
                // Not beside other work on the network: the next wait for input comes back.
                if (!IsWaitingForWork())
                    Update(true);
            });
        }
        return;
    }
    Fill(network, router, view->m_lastToggle, inBackground);
    m_filled = true;
    m_router = router;
    // Filling computes tables, which changes no generation.
    m_generation = network.RoutingGeneration();
    m_toggles = view->m_toggles;
}

void CRoutingTableBar::Fill(Network& network, Router* router,
                            const std::vector<std::string>& lastToggle, bool inBackground)
{
    // Sorting while filling would sort at every row. (Switching sorting off and on also
    // makes the titles clickable or not: leave it alone while the list keeps its order.)
    const bool sorted = m_list->isSortingEnabled();
    if (sorted)
        m_list->setSortingEnabled(false);
    m_list->clear();
    m_dock->setWindowTitle(router != nullptr
                               ? Tr(QT_TRANSLATE_NOOP("CRoutingTableBar", "Tabel Routing: %1"))
                                     .arg(ToText(router->m_name))
                               : Tr(QT_TRANSLATE_NOOP("CRoutingTableBar", "Tabel Routing")));
    if (router == nullptr) {
        if (sorted)
            m_list->setSortingEnabled(true);
        return;
    }
    std::optional<TableRows> table;
    if (inBackground) {
        table = RunStoppable<TableRows>(
            *m_frame,
            Tr(QT_TRANSLATE_NOOP("CRoutingTableBar",
                                 "Menghitung tabel routing %1... Tekan Esc untuk membatalkan."))
                .arg(ToText(router->m_name)),
            [&](WorkControl&) { return ComputeTable(network, router, lastToggle); });
    } else {
        table = ComputeTable(network, router, lastToggle);
    }
    if (!table) {
        // Given up: the list stays empty until the selection or the network changes.
        if (sorted)
            m_list->setSortingEnabled(true);
        return;
    }
    const std::vector<RoutingTableRow>& rows = table->rows;
    const RoutingTrace& trace = table->trace;
    const RoutingTrace& before = table->before;
    const QString none = QStringLiteral("-");
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RoutingTableRow& row = rows[i];
        const RouteCost& cost = trace.destinations[i];
        const bool changed =
            !before.destinations.empty() && !SameRoute(cost, before.destinations[i]);
        auto* item = new RouteRow(QStringList{
            ToText(row.destination->m_name), row.via != nullptr ? ToText(row.via->m_name) : none,
            cost.Reached() ? QString::fromStdString(ShortestDecimal(cost.cost, ',')) : none,
            cost.Reached() ? QString::number(cost.links) : none,
            changed ? QStringLiteral("\u25CF") : QString()});
        const double infinity = std::numeric_limits<double>::infinity();
        item->setData(0, Qt::UserRole + 1, static_cast<int>(i));
        item->setData(2, Qt::UserRole, cost.Reached() ? static_cast<double>(cost.cost) : infinity);
        item->setData(3, Qt::UserRole, cost.Reached() ? cost.links : infinity);
        item->setData(kChangedColumn, Qt::UserRole, changed ? 0.0 : 1.0);
        if (changed) {
            QFont bold = m_list->font();
            bold.setBold(true);
            for (int column = 0; column <= kChangedColumn; ++column)
                item->setFont(column, bold);
            item->setToolTip(
                kChangedColumn,
                Tr(QT_TRANSLATE_NOOP("CRoutingTableBar",
                                     "Berubah oleh pemutusan atau penyambungan terakhir")));
        }
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    if (sorted)
        m_list->setSortingEnabled(true);
}
