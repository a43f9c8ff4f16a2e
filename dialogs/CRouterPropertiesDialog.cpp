#include "dialogs/CRouterPropertiesDialog.h"

#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RoutingTableRows.h"
#include "model/RoutingTrace.h"
#include "resources/Resource.h"

namespace {
QString ToText(const std::string& name)
{
    return QString::fromStdU16String(AnsiToUtf16(name));
}
} // namespace

CRouterPropertiesDialog::CRouterPropertiesDialog(Router* router, QWidget* parent)
    : CDialog(IDD_ROUTER_PROPERTIES, parent), m_name(router->m_name), m_router(router)
{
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
    m_listFilled = true;
    CListItems items = m_routeList.GetListItems();
    items.Clear();
    Network& network = *m_router->m_network;
    const std::vector<RoutingTableRow> rows = RoutingTableRows(network, m_router);
    // The cost and the number of links of the path found, in list order like the rows.
    const RoutingTrace trace = TraceRouting(network, m_router);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RoutingTableRow& row = rows[i];
        const RouteCost& cost = trace.destinations[i];
        CListItem item = items.Add(ToText(row.destination->m_name));
        CListSubItems columns = item.GetListSubItems();
        columns.Add(row.via != nullptr ? ToText(row.via->m_name) : QStringLiteral("-"));
        columns.Add(cost.Reached() ? QString::fromStdString(ShortestDecimal(cost.cost, ','))
                                   : QStringLiteral("-"));
        columns.Add(cost.Reached() ? QString::number(cost.links) : QStringLiteral("-"));
    }
}
