#pragma once

#include "CanvasRect.h"
#include "CompactCosts.h"
#include "FlatIndex.h"
#include "LinkCosts.h"
#include "LinkList.h"
#include "NextHopCache.h"
#include "Router.h"
#include "RouterBox.h"
#include "RouterGrid.h"
#include "Routing.h"
#include "RoutingSearch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NetworkObject;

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
// between two routers. Lookups return the first match in list order; they do not walk the
// lists but ask indexes kept in step with every change (a hash of names, a grid of router
// centres, and the link indexes of LinkList), so loading and editing large networks takes
// time linear in their size.
class Network {
public:
    // Router boxes are taken from `box`, which must outlive the network; without one, the
    // standard 19 by 19 box is used.
    explicit Network(const RouterBoxSource* box = nullptr);
    ~Network();

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    void SetRouterBoxSource(const RouterBoxSource* box);

    // Exchanges the routers, links and down states with `other`'s in constant time plus a
    // pass over both networks' objects (NetworkSwap.cpp); each keeps its router box source.
    // Drops both networks' routing caches.
    void Swap(Network& other);

    // Throws RouterException INVALID_NAME, NAME_USED or TOO_CLOSE, in that order of
    // checking. Drops the routing caches on every call, also when it throws.
    Router* AddRouter(const std::string& name, int x, int y);
    // Removes the router and every link that touches it. `router` must belong here.
    void RemoveRouter(Router* router);
    // Removes every router and link, in time linear in their number.
    void RemoveAll();

    // Makes room in the indexes for this many routers in all, so that loading a file of known
    // size does not grow them step by step. Changes nothing else. (Links need no room made:
    // most are found through their routers' chains.)
    void Reserve(int routers);

    Router* FindRouterByName(std::string_view name) const;
    // For readers that look up many names in a row: the same lookup with the name's hash
    // computed ahead, and a hint that brings into the cache what such a lookup reads (the
    // place in the name index, or with `router` the router that is likely found there).
    static std::uint64_t HashName(std::string_view name);
    Router* FindRouterByName(std::string_view name, std::uint64_t hash) const;
    [[gnu::always_inline]] void PrefetchName(std::uint64_t hash, bool router) const
    {
        m_byName.Prefetch(hash, router);
    }
    Router* RouterAt(int x, int y) const;
    // Moves the router unless another router's centre lies in the box around (x, y).
    bool MoveRouter(Router* router, int x, int y);
    // The n-th router in list order (1-based); null outside 1..count.
    Router* GetRouterAt(int n) const;
    int GetCount() const { return m_count; }
    Router* GetFirstRouter() const { return m_routers.get(); }

    // Queries for the canvas: what to draw in a part of it, and what is under the pointer.
    // Their time depends on what lies in or near the area, not on the network's size.
    //
    // The routers whose box (the current half extents around the centre) overlaps `area`,
    // edges included, in list order.
    std::vector<Router*> RoutersIn(const CanvasRect& area) const;
    // The links whose segment between the two router centres meets `area`, in list order
    // (see LinkList::LinksIn for links whose pen only reaches into the area).
    std::vector<Link*> LinksIn(const CanvasRect& area) const { return m_links.LinksIn(area); }
    // The object under (x, y) as the editor picks it: RouterAt, or else LinkList::LinkAt.
    NetworkObject* ObjectAt(int x, int y) const;

    void InvalidateRouting();
    // Builds the routing caches if absent and stores the router's table in it.
    void ComputeRoutingTable(Router* router);
    // The entry of `owner`'s routing table for `destination` (null for no route, `owner`
    // itself for a direct neighbour, else the next hop), always the one the whole table
    // gives, but computing no more than that entry needs (NextHopCache): entries are found
    // from one search outwards from the destination, shared by every router on a route
    // (NextHopTracer), in memory linear in the network; only with a negative weight or
    // costs near INFINITE_COST does the search from `owner` run until `destination` is
    // settled, and `owner`'s table is stored once such a search has run out.
    Router* TableEntry(Router* owner, Router* destination);
    // The routing table of `router` (of this network) while the routing caches hold one.
    const RoutingTable* TableOf(const Router* router) const;
    // Lets the table of `router` go, leaving the record of the routers with one as it is.
    void DropTableOf(const Router* router);
    // A search from `source` that settles routers one at a time in the order the routing
    // tables are computed, each with its cost, hops and first hop (router indices: see
    // m_indexTable). Builds the routing caches if absent; must not be used after they are
    // dropped. Null for a router of another network.
    std::unique_ptr<RoutingSearch> StartSearch(Router* source);

    // What-if failures. A router or link taken down stays where it is in the lists, and
    // every lookup still finds it; routing alone goes on as if the link, or every link of
    // the router, had been removed (LinkCosts keeps only the links that Link::Carries).
    // Taking down or bringing up is no edit: it drops the routing caches when routing
    // changes, and nothing else. A down object that is taken out (removed, or detached by
    // an edit) takes its state along.
    //
    // Takes the object (a router or link of this network) down or brings it up.
    void SetDown(NetworkObject& object, bool down);
    // Brings every router and link up.
    void BringAllUp();
    // How many routers and links of the network are down.
    int DownCount() const { return m_downRouters + m_links.DownCount(); }
    // Counts the calls of InvalidateRouting: tables read under one count are still right
    // while it stays the same (moves never change a table).
    std::uint64_t RoutingGeneration() const { return m_routingGeneration; }
    // Changes with whatever a picture of the network shows: at every call of
    // InvalidateRouting (routers and links added, removed, taken down...) and at every move.
    // One counter serves all networks, so that no two states of any networks share a value.
    std::uint64_t ShapeGeneration() const { return m_shapeGeneration; }
    // A router's move: where it stood before, and the shape generation the move gave.
    struct RouterMove {
        std::uint64_t generation = 0;
        const Router* router = nullptr;
        int x = 0;
        int y = 0;
    };
    // The moves after the shape generation `since`, oldest first, when nothing but moves
    // changed the network since then and the last few hundred moves cover them; else false.
    bool MovesSince(std::uint64_t since, std::vector<RouterMove>& moves) const;

    // Whether the router's box contains the point.
    bool InRouterBox(const Router& router, int x, int y) const;

    // Taking a router out whole, with its links, and putting it back where it was
    // (NetworkDetach.cpp): as RemoveRouter and AddRouter, both drop the routing caches first.
    // ReinsertRouter expects the network as it was just after the router was taken out.
    DetachedRouter DetachRouter(Router* router);
    void ReinsertRouter(DetachedRouter detached);

    int m_count = 0;
    PoolOwner<Router> m_routers;
    LinkList m_links;
    std::unique_ptr<RouterIndexTable> m_indexTable;
    // The rows of the table computed last (RoutingSearch::Rows).
    std::unique_ptr<WorkTable> m_work;
    // The link weights by router index, as lists (O(routers + links)): built only when a
    // search needs them (BuildLinkCosts), which a large network's whole tables do not.
    std::unique_ptr<LinkCosts> m_costs;
    // The link lists numbered for locality, for the whole tables of a large network (a
    // routing cache, dropped with the others).
    std::unique_ptr<CompactCosts> m_compact;

private:
    // The router numbering (m_indexTable) and the work table.
    void BuildRoutingCaches();
    // The link lists m_costs and the single entries m_entries, after BuildRoutingCaches,
    // unless built already: the searches that are not whole tables of a large network go
    // over them.
    void BuildLinkCosts();
    // Whether the next whole table goes through m_compact (built here when first needed):
    // in a large network without negative weights.
    bool UseCompactCosts();
    // Entry d of `owner`'s table from the final row d of a search.
    Router* EntryOf(Router* owner, const WorkTable& rows, int d) const;
    // Entry d of `owner`'s table for the first hop `hop` (0 for none).
    Router* EntryFor(Router* owner, int hop, int d) const;
    // The table of `owner` from the rows of a finished search.
    std::unique_ptr<RoutingTable> MakeTable(Router* owner, const WorkTable& rows);
    // Gives `owner` the table, remembering it among the routers that have one.
    void SetTable(Router* owner, std::unique_ptr<RoutingTable> table);
    // Stores `owner`'s table from its finished search and keeps the rows as the work table.
    void StoreTable(Router* owner, RoutingSearch& done);
    // The first router in list order other than `skip` whose centre lies in the box
    // around (x, y).
    Router* FirstInBox(int x, int y, const Router* skip) const;
    // The one way in and out of the router chain for AddRouter, RemoveRouter, DetachRouter
    // and ReinsertRouter: keeps the name hash, the grid and the count in step. `before` is
    // the router ahead of `slot` (null at the head); a router that has a stamp keeps it.
    std::unique_ptr<Router> UnchainRouter(PoolOwner<Router>& slot);
    void ChainRouter(PoolOwner<Router>& slot, const Router* before,
                     std::unique_ptr<Router> router);
    // Stamps the routers anew in list order; for a router put back where its stamp no
    // longer fits between its neighbours.
    void RestampRouters();

    const RouterBoxSource* m_box;
    struct NameKey {
        static std::uint64_t Hash(std::string_view name) { return HashName(name); }
        static std::string_view KeyOf(const Router& r) { return r.m_name; }
        static bool Matches(const Router& r, std::string_view name) { return r.m_name == name; }
    };
    // Every router by name.
    FlatIndex<Router, std::string_view, NameKey> m_byName;
    RouterGrid m_grid;
    // The stamp of the next router added; it may run past the 32 bits of a stamp.
    std::uint64_t m_nextSerial = 1;
    int m_downRouters = 0;
    std::uint64_t m_routingGeneration = 0;
    std::uint64_t m_shapeGeneration = 0;
    // The moves since the shape generation `m_movesFrom`, oldest first.
    std::vector<RouterMove> m_moves;
    std::uint64_t m_movesFrom = 0;
    // Single entries found by TableEntry: a routing cache, dropped with the others.
    std::unique_ptr<NextHopCache> m_entries;
    // The memory of the routing caches and of a table last dropped, for the next ones to be
    // built in (large ones are built much faster in memory already in use than in fresh
    // pages). Only capacity: it stays with the network object.
    struct CacheStorage {
        LinkCosts::Storage costs;
        WorkTable work;
        RouterIndexTable indexTable;
        RoutingTable table;
        CompactCosts::Storage compact;
    };
    std::unique_ptr<CacheStorage> m_spare;
    // The routing tables by router index (m_indexTable), made when the first table is, and
    // emptied with the caches.
    std::vector<std::unique_ptr<RoutingTable>> m_tables;
    // The indices of the routers given a table since the caches were built (some may have let
    // it go since), so that dropping the tables visits these rather than every router;
    // m_tabledAll instead stands for every router once they would be more than the routers.
    std::vector<int> m_tabled;
    bool m_tabledAll = false;
};

// Whether `name` may name a router: at most 1024 characters, each an ASCII letter, a digit
// or a space. The empty name is allowed.
bool IsValidRouterName(std::string_view name);
