/*
 * Keeps a router small by leaving the work to others: moves and routing table requests go to its
 * network, and its memory comes from and returns to the pool for routers.
 */
#include "Router.h"

#include "BlockPool.h"
#include "Network.h"

#include <new>

#include <utility>

// Only stores the network pointer; the router is in no list yet, and its stamp and index stay 0.
Router::Router(Network* network, std::string name, int x, int y)
    : NetworkObject(Kind::Router), m_x(x), m_y(y), m_name(std::move(name)), m_network(network)
{
}

Router::~Router() = default;

bool Router::Move(int x, int y)
{
    return m_network->MoveRouter(this, x, y);
}

const RoutingTable* Router::GetRoutingTable() const
{
    return m_network != nullptr ? m_network->TableOf(this) : nullptr;
}

void Router::DropRoutingTable()
{
    if (m_network != nullptr)
        m_network->DropTableOf(this);
}

std::string Router::GetLabel() const
{
    return m_name;
}

std::string Router::GetKind() const
{
    return "Router";
}

void* Router::operator new(std::size_t size)
{
    return PoolOf<Router>::Allocate(size);
}

// Router is final, so the size given here equals the one Allocate got.
void Router::operator delete(void* block, std::size_t size) noexcept
{
    PoolOf<Router>::Free(block, size);
}

std::size_t Router::HeldPoolBytes()
{
    return PoolOf<Router>::HeldBytes();
}

// Every byte of a router counts a million times over in a large network.
static_assert(sizeof(void*) != 8 || sizeof(Router) == 48, "Router grew");
