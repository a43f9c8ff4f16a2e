#include "dialogs/CRouterPropertiesDialog.h"

#include "app/Resource.h"
#include "framework/CodePage1252.h"
#include "model/Network.h"
#include "model/RoutingTableRows.h"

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
    for (const RoutingTableRow& row : RoutingTableRows(*m_router->m_network, m_router)) {
        CListItem item = items.Add(ToText(row.destination->m_name));
        item.GetListSubItems().Add(row.via != nullptr ? ToText(row.via->m_name)
                                                      : QStringLiteral("-"));
    }
}
