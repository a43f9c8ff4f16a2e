#include "Router.h"

#include "Network.h"

#include <utility>

Router::Router(Network* network, std::string name, int x, int y)
    : m_name(std::move(name)), m_x(x), m_y(y), m_network(network)
{
}

Router::~Router() = default;

bool Router::Move(int x, int y)
{
    return m_network->MoveRouter(this, x, y);
}

std::string Router::GetLabel() const
{
    return m_name;
}

std::string Router::GetKind() const
{
    return "Router";
}
