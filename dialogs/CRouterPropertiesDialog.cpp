/*
 * Copies the router's name and records the template's geometry at construction, so that every
 * later resize is worked out from those places. The data exchange then binds the list wrapper to
 * its control, and the first paint after that fills the rows once, walking the routing table and a
 * trace for the same router side by side.
 */
#include "dialogs/CRouterPropertiesDialog.h"

#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RoutingTableRows.h"
#include "model/RoutingTrace.h"
#include "resources/Resource.h"

#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {
// Names are bytes in the ANSI code page. QString::fromStdString would take them for UTF-8 and
// garble accented letters.
QString ToText(const std::string& name)
{
    return QString::fromStdU16String(AnsiToUtf16(name));
}
} // namespace

CRouterPropertiesDialog::CRouterPropertiesDialog(Router* router, QWidget* parent)
    : CDialog(IDD_ROUTER_PROPERTIES, parent), m_name(router->m_name), m_router(router)
{
    // Size and places must be recorded before the resize at the end, since resizeEvent measures
    // all growth from them.
    m_templateSize = size();
    const auto placeOf = [this](int id) {
        const QWidget* control = GetDlgItem(id);
        return control != nullptr ? control->geometry() : QRect();
    };
    m_okAt = placeOf(IDOK);
    m_nameAt = placeOf(IDC_NAME);
    m_listAt = placeOf(IDC_ROUTE_LIST);
    setMinimumSize(m_templateSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    // As wide as every column of the list needs, with room for its frame and scroll bar.
    int wide = m_templateSize.width();
    if (const auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(IDC_ROUTE_LIST))) {
        int columns = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            columns += list->columnWidth(c);
        // With columns totalling 400, a frame of 1 and a scroll bar of 16, 418 is needed; a list
        // 300 wide in the template makes the dialog open 118 wider. A list already wide enough
        // adds nothing.
        const int needed = columns + 2 * list->frameWidth() +
                           list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        wide += std::max(0, needed - m_listAt.width());
    }
    resize(wide, m_templateSize.height());
}

void CRouterPropertiesDialog::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    // The list takes what the dialog gained; OK keeps to the bottom-right corner, the name
    // field to the right edge.
    const int dx = std::max(0, width() - m_templateSize.width());
    // A 300 x 200 template enlarged to 340 x 230 gives 40 and 30: OK moves by both, the name only
    // widens by 40, the list grows by both.
    const int dy = std::max(0, height() - m_templateSize.height());
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setGeometry(m_okAt.translated(dx, dy));
    if (QWidget* name = GetDlgItem(IDC_NAME))
        name->setGeometry(m_nameAt.adjusted(0, 0, dx, 0));
    if (QWidget* list = GetDlgItem(IDC_ROUTE_LIST))
        list->setGeometry(m_listAt.adjusted(0, 0, dx, dy));
}

void CRouterPropertiesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 1024);
    DDX_Control(pDX, IDC_ROUTE_LIST, m_routeList);
}

void CRouterPropertiesDialog::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    OnPaint();
}

void CRouterPropertiesDialog::OnPaint()
{
    // Until the exchange has bound the list there is nothing to fill.
    if (m_listFilled || m_routeList.GetList() == nullptr)
        return;
    // Set before the rows go in, so a paint arriving meanwhile cannot start a second fill.
    m_listFilled = true;
    CListItems items = m_routeList.GetListItems();
    items.Clear();
    Network& network = *m_router->m_network;
    const std::vector<RoutingTableRow> rows = RoutingTableRows(network, m_router);
    // The cost and the number of links of the path found, in list order like the rows.
    const RoutingTrace trace = TraceRouting(network, m_router);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RoutingTableRow& row = rows[i];
        // Matched by index alone: the trace must have an entry for each row, in the same order.
        const RouteCost& cost = trace.destinations[i];
        CListItem item = items.Add(ToText(row.destination->m_name));
        CListSubItems columns = item.GetListSubItems();
        // The order of the Add calls decides the columns: next router second, cost third, links
        // fourth.
        columns.Add(row.via != nullptr ? ToText(row.via->m_name) : QStringLiteral("-"));
        columns.Add(cost.Reached() ? QString::fromStdString(ShortestDecimal(cost.cost, ','))
                                   : QStringLiteral("-"));
        columns.Add(cost.Reached() ? QString::number(cost.links) : QStringLiteral("-"));
    }
}
