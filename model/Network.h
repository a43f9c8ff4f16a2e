#pragma once

#include "LinkList.h"
#include "Router.h"
#include "RouterBox.h"
#include "Routing.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A router taken out of its network by Network::DetachRouter, together with the links that
// touched it: all owned here until they are put back.
struct DetachedRouter {
    std::unique_ptr<Router> router;
    // The router's 1-based place in the router list.
    int position = 0;
    // The links in the order they were taken out, each with its place at that moment.
    std::vector<DetachedLink> links;
};

// One network: owns every router (newest first), through `m_links` every link, and the
// routing caches. Keeps names unique and well formed, routers apart, and at most one link
// between two routers. Lookups walk the lists and return the first match.
class Network {
public:
    // Router boxes are taken from `box`, which must outlive the network; without one, the
    // standard 19 by 19 box is used.
    explicit Network(const RouterBoxSource* box = nullptr);
    ~Network();

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    void SetRouterBoxSource(const RouterBoxSource* box);

    // Throws RouterException INVALID_NAME, NAME_USED or TOO_CLOSE, in that order of
    // checking. Drops the routing caches on every call, also when it throws.
    Router* AddRouter(const std::string& name, int x, int y);
    // Removes the router and every link that touches it. `router` must belong here.
    void RemoveRouter(Router* router);
    void RemoveAll();

    Router* FindRouterByName(std::string_view name) const;
    Router* RouterAt(int x, int y) const;
    // Moves the router unless another router's centre lies in the box around (x, y).
    bool MoveRouter(Router* router, int x, int y);
    // The n-th router in list order (1-based); null outside 1..count.
    Router* GetRouterAt(int n) const;
    int GetCount() const { return m_count; }
    Router* GetFirstRouter() const { return m_routers.get(); }

    void InvalidateRouting();
    // Builds the routing caches if absent and stores the router's table in it.
    void ComputeRoutingTable(Router* router);

    // Whether the router's box contains the point.
    bool InRouterBox(const Router& router, int x, int y) const;

    // Taking a router out whole, with its links, and putting it back where it was
    // (NetworkDetach.cpp): as RemoveRouter and AddRouter, both drop the routing caches first.
    // ReinsertRouter expects the network as it was just after the router was taken out.
    DetachedRouter DetachRouter(Router* router);
    void ReinsertRouter(DetachedRouter detached);

    int m_count = 0;
    std::unique_ptr<Router> m_routers;
    LinkList m_links;
    std::unique_ptr<RouterIndexTable> m_indexTable;
    std::unique_ptr<WorkTable> m_work;
    std::unique_ptr<CostMatrix> m_costs;

private:
    void BuildRoutingCaches();
    // The one way in and out of the router chain for DetachRouter and ReinsertRouter.
    std::unique_ptr<Router> UnchainRouter(std::unique_ptr<Router>& slot);
    void ChainRouter(std::unique_ptr<Router>& slot, std::unique_ptr<Router> router);

    const RouterBoxSource* m_box;
};

// Whether `name` may name a router: at most 1024 characters, each an ASCII letter, a digit
// or a space. The empty name is allowed.
bool IsValidRouterName(std::string_view name);
