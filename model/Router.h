#pragma once

#include "BlockPool.h"
#include "NetworkObject.h"
#include "Routing.h"
#include "ShortString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Link;
class Network;

// A named point on the canvas. Owned by its Network through the router chain (`m_next`);
// it must not outlive the network. Created only by Network::AddRouter.
class Router final : public NetworkObject {
public:
    Router(Network* network, std::string name, int x, int y);
    ~Router();

    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    bool Move(int x, int y);
    std::string GetLabel() const;
    std::string GetKind() const;

    Router* Next() const { return m_next.GetGuessing(this); }

    // The router's routing table: null until computed; dropped together with the network's
    // routing caches. The network keeps it (Network::TableOf), so that a router without
    // one, as most are, spends nothing on it.
    const RoutingTable* GetRoutingTable() const;
    // Lets the table go without the network's knowing, as if it had never been computed.
    void DropRoutingTable();

    // Routers live in a pool of their own (BlockPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // Bytes the pool holds from the system.
    static std::size_t HeldPoolBytes();

    // Drawing mark for routers on the route on show (first, to share a word with the flag
    // of NetworkObject).
    bool m_onRoute = false;
    // How many links have the router at an end, kept with m_firstLink by the link list; from
    // kManyLinks on it stops counting and means that many or more.
    std::uint16_t m_linkCount = 0;
    static constexpr std::uint16_t kManyLinks = 0xffff;
    // Position in the router list, written whenever the routing caches are built.
    int m_index = 0;
    int m_x;
    int m_y;
    // 12 bytes: names of up to 11 bytes need no memory of their own.
    ShortString m_name;
    // Stamped by the network when the router joins it; the list runs in decreasing stamps,
    // so of two routers the one with the larger stamp comes first. A router put back where
    // it was taken out keeps its stamp. When the stamps run out, the network stamps its
    // routers anew.
    std::uint32_t m_serial = 0;
    Network* m_network;
    // The rest of the router list, newest first.
    PoolOwner<Router> m_next;
    // The links with this router at an end, in no particular order, chained through
    // Link::NextAt(this); kept by the link list. By number in the pool of links, half a
    // pointer.
    PoolRef<Link> m_firstLink;
};
