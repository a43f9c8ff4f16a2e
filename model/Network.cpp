#include "Network.h"

#include "RouterException.h"

#include <cstdint>
#include <utility>

const FixedRouterBox& FixedRouterBox::Standard()
{
    static const FixedRouterBox box(19, 19);
    return box;
}

bool IsValidRouterName(std::string_view name)
{
    if (name.size() > 1024)
        return false;
    for (const char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
        if (!ok)
            return false;
    }
    return true;
}

Network::Network(const RouterBoxSource* box) : m_box(box ? box : &FixedRouterBox::Standard())
{
    m_links.m_network = this;
}

Network::~Network()
{
    InvalidateRouting();
    // Unchain front to back so a long list is not destroyed recursively.
    while (m_routers)
        m_routers = std::move(m_routers->m_next);
}

void Network::SetRouterBoxSource(const RouterBoxSource* box)
{
    m_box = box ? box : &FixedRouterBox::Standard();
}

bool Network::InRouterBox(const Router& router, int x, int y) const
{
    // 64-bit differences: centres and points may lie anywhere in the 32-bit range.
    const std::int64_t dx = static_cast<std::int64_t>(x) - router.m_x;
    const std::int64_t dy = static_cast<std::int64_t>(y) - router.m_y;
    return (dx < 0 ? -dx : dx) <= m_box->RouterHalfWidth() &&
           (dy < 0 ? -dy : dy) <= m_box->RouterHalfHeight();
}

Router* Network::AddRouter(const std::string& name, int x, int y)
{
    InvalidateRouting();
    if (!IsValidRouterName(name))
        throw RouterException(RouterException::INVALID_NAME);
    if (FindRouterByName(name) != nullptr)
        throw RouterException(RouterException::NAME_USED);
    if (RouterAt(x, y) != nullptr)
        throw RouterException(RouterException::TOO_CLOSE);

    auto router = std::make_unique<Router>(this, name, x, y);
    router->m_next = std::move(m_routers);
    m_routers = std::move(router);
    ++m_count;
    return m_routers.get();
}

void Network::RemoveRouter(Router* router)
{
    InvalidateRouting();
    std::unique_ptr<Router>* slot = &m_routers;
    while (*slot && slot->get() != router)
        slot = &(*slot)->m_next;
    if (!*slot)
        return;
    std::unique_ptr<Router> removed = std::move(*slot);
    *slot = std::move(removed->m_next);
    while (Link* link = m_links.FindLinkOf(removed.get()))
        m_links.RemoveLink(link);
    removed.reset();
    --m_count;
}

void Network::RemoveAll()
{
    while (m_routers)
        RemoveRouter(m_routers.get());
}

Router* Network::FindRouterByName(std::string_view name) const
{
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next()) {
        if (r->m_name == name)
            return r;
    }
    return nullptr;
}

Router* Network::RouterAt(int x, int y) const
{
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next()) {
        if (InRouterBox(*r, x, y))
            return r;
    }
    return nullptr;
}

bool Network::MoveRouter(Router* router, int x, int y)
{
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next()) {
        if (r != router && InRouterBox(*r, x, y))
            return false;
    }
    router->m_x = x;
    router->m_y = y;
    return true;
}

Router* Network::GetRouterAt(int n) const
{
    if (n < 1 || n > m_count)
        return nullptr;
    Router* r = m_routers.get();
    for (int i = 1; i < n && r != nullptr; ++i)
        r = r->Next();
    return r;
}

void Network::InvalidateRouting()
{
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next())
        r->m_routingTable.reset();
    m_work.reset();
    m_indexTable.reset();
    m_costs.reset();
}

void Network::BuildRoutingCaches()
{
    const int n = m_count;
    m_indexTable = std::make_unique<RouterIndexTable>(static_cast<std::size_t>(n) + 1, nullptr);
    int i = 1;
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next(), ++i) {
        r->m_index = i;
        (*m_indexTable)[static_cast<std::size_t>(i)] = r;
    }
    m_work = std::make_unique<WorkTable>(static_cast<std::size_t>(n) + 1);
    m_costs = std::make_unique<CostMatrix>(n);
    for (Link* link = m_links.GetFirstLink(); link != nullptr; link = link->Next()) {
        const int a = link->m_routerA->m_index;
        const int b = link->m_routerB->m_index;
        m_costs->At(a, b) = link->GetWeight();
        m_costs->At(b, a) = link->GetWeight();
    }
}

void Network::ComputeRoutingTable(Router* router)
{
    if (router == nullptr || router->m_network != this)
        return;
    if (!m_indexTable)
        BuildRoutingCaches();

    const int n = m_count;
    ShortestPathSearch(*m_costs, *m_work).Run(router->m_index);

    auto table = std::make_unique<RoutingTable>(static_cast<std::size_t>(n) + 1, nullptr);
    for (int d = 1; d <= n; ++d) {
        const RoutingEntry& row = (*m_work)[static_cast<std::size_t>(d)];
        if (row.cost == INFINITE_COST)
            (*table)[static_cast<std::size_t>(d)] = nullptr;
        else if (row.firstHop == d)
            (*table)[static_cast<std::size_t>(d)] = router;
        else
            (*table)[static_cast<std::size_t>(d)] =
                (*m_indexTable)[static_cast<std::size_t>(row.firstHop)];
    }
    router->m_routingTable = std::move(table);
}
