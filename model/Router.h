#pragma once

#include "NetworkObject.h"
#include "Routing.h"

#include <memory>
#include <string>

class Network;

// A named point on the canvas. Owned by its Network through the router chain (`m_next`);
// it must not outlive the network. Created only by Network::AddRouter.
class Router final : public NetworkObject {
public:
    Router(Network* network, std::string name, int x, int y);
    ~Router() override;

    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    bool Move(int x, int y) override;
    std::string GetLabel() const override;
    std::string GetKind() const override;

    Router* Next() const { return m_next.get(); }

    // Position in the router list, written whenever the routing caches are built.
    int m_index = 0;
    std::string m_name;
    int m_x;
    int m_y;
    // Null until computed; dropped together with the network's routing caches.
    std::unique_ptr<RoutingTable> m_routingTable;
    // Drawing mark for routers on the route on show.
    bool m_onRoute = false;
    Network* m_network;
    // The rest of the router list, newest first.
    std::unique_ptr<Router> m_next;
};
