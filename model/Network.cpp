/*
 * Owns a network's routers in a chain, finds them by name or position through two indexes, and
 * computes routes on demand. ChainRouter and UnchainRouter keep chain, indexes and counts
 * together. Edits that can change routes go through InvalidateRouting, which drops the caches but
 * keeps their storage in m_spare. The next routing request numbers the routers from 1 in list
 * order, builds link costs, runs a search and turns its rows into a table of router pointers.
 * Moving a router keeps the routes and is only logged, so that drawings can catch up through
 * MovesSince.
 */
#include "Network.h"

#include "ChainSlot.h"
#include "RouterException.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

const FixedRouterBox& FixedRouterBox::Standard()
{
    static const FixedRouterBox box(19, 19);
    return box;
}

// Accepts ASCII letters, digits and spaces up to 1024 bytes, whatever the locale; bytes of
// accented letters are refused. An empty name passes.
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

// The standard promises equal std::hash results only within one run of a program, so these values
// are not for storing.
std::uint64_t Network::HashName(std::string_view name)
{
    return MixBits(std::hash<std::string_view>()(name));
}

namespace {

// Every network's shape generations, in the order they were given.
std::uint64_t NextShapeGeneration()
{
    // One counter serves all networks, so two networks never share a generation and a number
    // remembered from one cannot match another. Within a network the numbers rise but may have
    // gaps.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The moves a network keeps for drawings to catch up with; a drawing further behind draws
// everything anew.
constexpr std::size_t kMovesKept = 256;

} // namespace

Network::Network(const RouterBoxSource* box) : m_box(box ? box : &FixedRouterBox::Standard())
{
    m_links.m_network = this;
    m_shapeGeneration = NextShapeGeneration();
    m_movesFrom = m_shapeGeneration;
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
    // Only the address is kept, so the source must outlive its use here. The grid stores router
    // centres and queries ask the box for its size each time, so a new box needs no reindexing.
    m_box = box ? box : &FixedRouterBox::Standard();
}

bool Network::InRouterBox(const Router& router, int x, int y) const
{
    // 64-bit differences: centres and points may lie anywhere in the 32-bit range.
    const std::int64_t dx = static_cast<std::int64_t>(x) - router.m_x;
    const std::int64_t dy = static_cast<std::int64_t>(y) - router.m_y;
    // The edges belong to the box: with a half width of 19, a point 19 pixels away is inside and
    // one 20 away is not.
    return (dx < 0 ? -dx : dx) <= m_box->RouterHalfWidth() &&
           (dy < 0 ? -dy : dy) <= m_box->RouterHalfHeight();
}

// Checks name form, name use and position in that order, and a throw leaves the routers as they
// were, though the routing caches are already dropped. The position test asks whether the new
// centre lies in an existing router's box, not whether the two boxes overlap.
Router* Network::AddRouter(const std::string& name, int x, int y)
{
    InvalidateRouting();
    if (!IsValidRouterName(name))
        throw RouterException(RouterException::INVALID_NAME);
    if (FindRouterByName(name) != nullptr)
        throw RouterException(RouterException::NAME_USED);
    if (RouterAt(x, y) != nullptr)
        throw RouterException(RouterException::TOO_CLOSE);

    ChainRouter(m_routers, nullptr, std::make_unique<Router>(this, name, x, y));
    return m_routers.get();
}

void Network::RemoveRouter(Router* router)
{
    InvalidateRouting();
    PoolOwner<Router>* slot = &m_routers;
    while (*slot && slot->get() != router)
        slot = &(*slot)->m_next;
    if (!*slot)
        return;
    // `removed` keeps the router alive while its links go: RemoveLink still reads its chain and
    // its network. Each removal takes the link off m_firstLink, which ends the loop.
    std::unique_ptr<Router> removed = UnchainRouter(*slot);
    // The links go in any order: the rest of the list keeps its order all the same.
    while (Link* link = removed->m_firstLink)
        m_links.RemoveLink(link);
}

std::unique_ptr<Router> Network::UnchainRouter(PoolOwner<Router>& slot)
{
    if (slot->IsDown())
        --m_downRouters;
    // Both indexes need the router itself, so they come before TakeFromChain, which leaves the
    // successor in `slot`.
    m_byName.Erase(slot.get());
    m_grid.Remove(slot.get());
    --m_count;
    return TakeFromChain(slot);
}

void Network::ChainRouter(PoolOwner<Router>& slot, const Router* before,
                          std::unique_ptr<Router> router)
{
    // Stamps are 32 bits: one that wraps round to a small number no longer fits below and
    // the list is stamped anew.
    if (router->m_serial == 0)
        router->m_serial = static_cast<std::uint32_t>(m_nextSerial++);
    PutInChain(slot, std::move(router));
    Router* added = slot.get();
    if (added->IsDown())
        ++m_downRouters;
    m_byName.Insert(added);
    m_grid.Insert(added);
    ++m_count;
    // Checked after the count has risen, because RestampRouters numbers down from m_count: three
    // routers get 3, 2 and 1.
    if (!StampFits(before, added->m_serial, added->Next()))
        RestampRouters();
    m_nextSerial = std::max(m_nextSerial, std::uint64_t{added->m_serial} + 1);
}

void Network::RestampRouters()
{
    std::uint64_t serial = static_cast<std::uint64_t>(m_count);
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next())
        r->m_serial = serial--;
    m_nextSerial = static_cast<std::uint64_t>(m_count) + 1;
}

void Network::RemoveAll()
{
    InvalidateRouting();
    // The links go before the routers, since clearing them writes to the routers at their ends.
    m_links.RemoveAll();
    m_byName.Clear();
    m_grid.Clear();
    while (m_routers)
        m_routers = std::move(m_routers->m_next);
    m_count = 0;
    m_downRouters = 0;
}

void Network::Reserve(int routers)
{
    if (routers > 0) {
        m_byName.Reserve(static_cast<std::size_t>(routers));
        m_grid.Reserve(static_cast<std::size_t>(routers));
    }
}

Router* Network::FindRouterByName(std::string_view name) const
{
    return m_byName.Find(name);
}

Router* Network::FindRouterByName(std::string_view name, std::uint64_t hash) const
{
    return m_byName.FindHashed(name, hash);
}

Router* Network::FirstInBox(int x, int y, const Router* skip) const
{
    // A centre lies in the box around (x, y) exactly when (x, y) lies in the router's box.
    const std::int64_t w = m_box->RouterHalfWidth();
    const std::int64_t h = m_box->RouterHalfHeight();
    Router* first = nullptr;
    m_grid.ForEachIn(CanvasRect{x - w, y - h, x + w, y + h}, [&](Router* r) {
        // The largest stamp is the router nearest the head of the list. `skip` lets MoveRouter
        // ignore the router being moved, which may well lie within its own new box.
        if (r != skip && (first == nullptr || r->m_serial > first->m_serial))
            first = r;
    });
    return first;
}

Router* Network::RouterAt(int x, int y) const
{
    return FirstInBox(x, y, nullptr);
}

// A move onto another router's box is refused and changes nothing. A router of another network
// only gets its coordinates set, as it is in neither grid here.
bool Network::MoveRouter(Router* router, int x, int y)
{
    if (FirstInBox(x, y, router) != nullptr)
        return false;
    const bool ours = router->m_network == this;
    const std::pair<int, int> from(router->m_x, router->m_y);
    if (ours) {
        // Both grids look things up by current position, so the router and its links come out
        // before the coordinates change and go back in afterwards.
        m_grid.Remove(router);
        m_links.BeginRouterMove(router);
    }
    router->m_x = x;
    router->m_y = y;
    if (ours) {
        m_grid.Insert(router);
        m_links.EndRouterMove(router);
        m_shapeGeneration = NextShapeGeneration();
        // With 256 moves logged, the next one empties the log and becomes its new start. It need
        // not be logged itself: a drawing at that generation already shows it, and an older one is
        // told to draw everything anew.
        if (m_moves.size() == kMovesKept) {
            m_moves.clear();
            m_movesFrom = m_shapeGeneration;
        } else {
            m_moves.push_back(RouterMove{m_shapeGeneration, router, from.first, from.second});
        }
    }
    return true;
}

bool Network::MovesSince(std::uint64_t since, std::vector<RouterMove>& moves) const
{
    moves.clear();
    if (since < m_movesFrom || since > m_shapeGeneration)
        return false;
    // Moves are appended with rising generations, so a binary search finds the first one after
    // `since`. With m_movesFrom at 10 and moves at 12 and 15, a `since` of 12 gives the move at
    // 15, 15 gives an empty list and true, and 9 gives false.
    const auto first = std::upper_bound(
        m_moves.begin(), m_moves.end(), since,
        [](std::uint64_t value, const RouterMove& move) { return value < move.generation; });
    moves.assign(first, m_moves.end());
    return true;
}

Router* Network::GetRouterAt(int n) const
{
    if (n < 1 || n > m_count)
        return nullptr;
    // While the routing caches exist, position n is index n.
    if (m_indexTable)
        return (*m_indexTable)[static_cast<std::size_t>(n)];
    Router* r = m_routers.get();
    for (int i = 1; i < n && r != nullptr; ++i)
        r = r->Next();
    return r;
}

std::vector<Router*> Network::RoutersIn(const CanvasRect& area) const
{
    const std::int64_t w = m_box->RouterHalfWidth();
    const std::int64_t h = m_box->RouterHalfHeight();
    std::vector<Router*> routers;
    if (w < 0 || h < 0)
        return routers; // an empty box overlaps nothing
    // A router's box overlaps the area exactly when its centre lies in the area widened by the
    // half sizes.
    m_grid.ForEachIn(CanvasRect{area.left - w, area.top - h, area.right + w, area.bottom + h},
                     [&](Router* r) { routers.push_back(r); });
    std::sort(routers.begin(), routers.end(),
              [](const Router* a, const Router* b) { return a->m_serial > b->m_serial; });
    return routers;
}

NetworkObject* Network::ObjectAt(int x, int y) const
{
    if (Router* router = RouterAt(x, y))
        return router;
    return m_links.LinkAt(x, y);
}

void Network::SetDown(NetworkObject& object, bool down)
{
    if (object.IsDown() == down)
        return;
    if (object.GetKind() == "Router") {
        auto& router = static_cast<Router&>(object);
        if (router.m_network != this)
            return;
        router.m_down = down;
        m_downRouters += down ? 1 : -1;
        // A router without links is on no route, so the caches can stay.
        if (router.m_firstLink != nullptr)
            InvalidateRouting();
        return;
    }
    auto& link = static_cast<Link&>(object);
    if (link.List() != &m_links)
        return;
    m_links.SetDown(link, down);
    // A link of a router that is down carries nothing either way.
    if (!link.m_routerA->IsDown() && !link.m_routerB->IsDown())
        InvalidateRouting();
}

void Network::BringAllUp()
{
    if (DownCount() == 0)
        return;
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next())
        r->m_down = false;
    m_downRouters = 0;
    m_links.BringAllUp();
    InvalidateRouting();
}

void Network::InvalidateRouting()
{
    ++m_routingGeneration;
    m_shapeGeneration = NextShapeGeneration();
    // The logged moves hold router pointers, and a router may be about to be deleted. Moving
    // m_movesFrom up makes older drawings start anew.
    m_moves.clear();
    m_movesFrom = m_shapeGeneration;
    // Tables and searches exist only while the caches do.
    if (!m_indexTable && !m_work && !m_costs && !m_entries)
        return;
    if (!m_spare)
        m_spare = std::make_unique<CacheStorage>();
    const auto dropTable = [this](std::unique_ptr<RoutingTable>& table) {
        // Only the table with the largest storage is kept for reuse. The null test matters because
        // m_tabled can name a router twice, or one whose table DropTableOf has freed.
        if (table && table->capacity() > m_spare->table.capacity())
            m_spare->table = std::move(*table);
        table.reset();
    };
    // Normally only the slots listed in m_tabled are visited, so the cost follows the tables made
    // and not the number of routers. Once that list was full, every slot has to be checked.
    if (m_tabledAll) {
        for (std::unique_ptr<RoutingTable>& table : m_tables)
            dropTable(table);
    } else {
        for (const int i : m_tabled)
            dropTable(m_tables[static_cast<std::size_t>(i)]);
    }
    // Left empty rather than cleared: the next tables of a network of the same size need
    // not clear it again.
    m_tabled.clear();
    m_tabledAll = false;
    m_entries.reset();
    if (m_compact)
        m_compact->ReleaseInto(m_spare->compact);
    m_compact.reset();
    if (m_work)
        m_spare->work = std::move(*m_work);
    if (m_indexTable)
        m_spare->indexTable = std::move(*m_indexTable);
    if (m_costs)
        m_costs->ReleaseInto(m_spare->costs);
    m_work.reset();
    m_indexTable.reset();
    m_costs.reset();
}

void Network::BuildRoutingCaches()
{
    const int n = m_count;
    if (!m_spare)
        m_spare = std::make_unique<CacheStorage>();
    const auto rows = static_cast<std::size_t>(n) + 1;
    m_indexTable = std::make_unique<RouterIndexTable>(std::move(m_spare->indexTable));
    // The reused storage still holds old router pointers, which assign overwrites. Slot 0 stays
    // null because routers are numbered from 1.
    m_indexTable->assign(rows, nullptr);
    int i = 1;
    for (Router* r = m_routers.get(); r != nullptr; r = r->Next(), ++i) {
        // The number holds only while m_indexTable exists; after an edit it stays in the router
        // but may be out of date.
        r->m_index = i;
        (*m_indexTable)[static_cast<std::size_t>(i)] = r;
    }
    // Every search writes all the rows it leaves, so the old ones need no clearing.
    m_work = std::make_unique<WorkTable>(std::move(m_spare->work));
    m_work->resize(rows);
}

void Network::BuildLinkCosts()
{
    if (m_costs)
        return;
    m_costs = std::make_unique<LinkCosts>(*m_indexTable, m_links, DownCount() != 0,
                                          m_spare->costs);
    m_entries = std::make_unique<NextHopCache>(*m_costs);
}

// Turns a first hop into a table entry: 0 means no route and gives null, and a hop equal to the
// destination gives the owner itself. For owner 1 and destination 4, hop 4 gives router 1 and hop
// 2 gives router 2.
Router* Network::EntryFor(Router* owner, int hop, int d) const
{
    if (hop == 0)
        return nullptr;
    if (hop == d)
        return owner;
    return (*m_indexTable)[static_cast<std::size_t>(hop)];
}

Router* Network::EntryOf(Router* owner, const WorkTable& rows, int d) const
{
    const ::RoutingEntry& row = rows[static_cast<std::size_t>(d)];
    return EntryFor(owner, row.cost == INFINITE_COST ? 0 : row.firstHop, d);
}

std::unique_ptr<RoutingTable> Network::MakeTable(Router* owner, const WorkTable& rows)
{
    auto table = std::make_unique<RoutingTable>();
    if (m_spare)
        *table = std::move(m_spare->table);
    // Old contents of the spare table do not survive: slot 0 is set here and the loop writes all
    // the others.
    table->resize(static_cast<std::size_t>(m_count) + 1);
    (*table)[0] = nullptr;
    for (int d = 1; d <= m_count; ++d)
        (*table)[static_cast<std::size_t>(d)] = EntryOf(owner, rows, d);
    return table;
}

// Tries the ways in turn: finish a search already begun for this router, run the compact costs on
// a large network, scan with WholeTable if no weight is negative, and otherwise run a
// RoutingSearch. The routers must be numbered first, since m_index selects the search and the
// table slot.
void Network::ComputeRoutingTable(Router* router)
{
    if (router == nullptr || router->m_network != this)
        return;
    if (!m_indexTable)
        BuildRoutingCaches();

    // Finish a search begun for single entries, or start one in the shared work table.
    std::unique_ptr<RoutingSearch> search =
        m_entries ? m_entries->TakeSearch(router->m_index) : nullptr;
    if (!search && UseCompactCosts()) {
        m_compact->Run(router->m_index, *m_work);
        SetTable(router, MakeTable(router, *m_work));
        return;
    }
    BuildLinkCosts();
    if (!search && !m_costs->HasNegativeWeight()) {
        RoutingSearch::WholeTable(*m_costs, router->m_index, *m_work);
        SetTable(router, MakeTable(router, *m_work));
        return;
    }
    // The new search takes over the rows of the shared work table; StoreTable hands them back.
    if (!search)
        search = std::make_unique<RoutingSearch>(*m_costs, router->m_index, std::move(*m_work));
    search->Run();
    StoreTable(router, *search);
}

bool Network::UseCompactCosts()
{
    // Below this, the rows and links of a search stay in the processor's caches anyway.
    constexpr int kCompactFrom = 50000;
    if (m_compact)
        return true;
    if (m_count < kCompactFrom || (m_costs && m_costs->HasNegativeWeight()))
        return false;
    m_compact = std::make_unique<CompactCosts>(*m_indexTable, m_links, DownCount() != 0,
                                               m_spare->compact);
    if (!m_compact->HasNegativeWeight())
        return true;
    // Only the search that allows for negative weights will do; its lists remember why.
    m_compact->ReleaseInto(m_spare->compact);
    m_compact.reset();
    // With these costs built, the next call stops at the m_costs test above and does not build the
    // compact form again in vain.
    BuildLinkCosts();
    return false;
}

void Network::SetTable(Router* owner, std::unique_ptr<RoutingTable> table)
{
    // Tables are made only while the caches number the routers; every slot is empty then.
    m_tables.resize(static_cast<std::size_t>(m_count) + 1);
    m_tables[static_cast<std::size_t>(owner->m_index)] = std::move(table);
    // Computing a table again adds its owner a second time, so the list is capped at m_count
    // entries; beyond that m_tabledAll makes InvalidateRouting look at every slot.
    if (m_tabled.size() < static_cast<std::size_t>(m_count))
        m_tabled.push_back(owner->m_index);
    else
        m_tabledAll = true;
}

const RoutingTable* Network::TableOf(const Router* router) const
{
    if (router == nullptr || router->m_network != this)
        return nullptr;
    const auto i = static_cast<std::size_t>(router->m_index);
    return i < m_tables.size() ? m_tables[i].get() : nullptr;
}

// Frees a single table; the costs and the numbering stay, so asking for it again does not rebuild
// them.
void Network::DropTableOf(const Router* router)
{
    if (TableOf(router) != nullptr)
        m_tables[static_cast<std::size_t>(router->m_index)].reset();
}

void Network::StoreTable(Router* owner, RoutingSearch& done)
{
    // The table is made first, because TakeRows then moves the rows out of the search.
    SetTable(owner, MakeTable(owner, done.Rows()));
    // The work table holds the rows of the table computed last, as the linear scan leaves it.
    *m_work = done.TakeRows();
}

// Reads the stored table if there is one. Otherwise it asks m_entries for the first hop to this
// one destination, and makes a table only when a search comes back in `done`, so later calls can
// read it directly.
Router* Network::TableEntry(Router* owner, Router* destination)
{
    if (owner == nullptr || destination == nullptr || owner->m_network != this)
        return nullptr;
    const RoutingTable* stored = TableOf(owner);
    if (stored == nullptr) {
        if (!m_indexTable)
            BuildRoutingCaches();
        BuildLinkCosts();
        const int d = destination->m_index;
        if (d < 1 || d > m_count)
            return nullptr;
        std::unique_ptr<RoutingSearch> done;
        const int hop = m_entries->FirstHop(owner->m_index, d, done);
        if (done)
            StoreTable(owner, *done);
        return EntryFor(owner, hop, d);
    }
    // Read the index only now: building the caches numbers the routers.
    const auto index = static_cast<std::size_t>(destination->m_index);
    const RoutingTable& table = *stored;
    return index < table.size() ? table[index] : nullptr;
}

std::unique_ptr<RoutingSearch> Network::StartSearch(Router* source)
{
    if (source == nullptr || source->m_network != this)
        return nullptr;
    if (!m_indexTable)
        BuildRoutingCaches();
    BuildLinkCosts();
    // This search does not use m_work, so it can run beside the table computations here. It starts
    // from the current costs, and an edit that drops the caches makes it out of date.
    return std::make_unique<RoutingSearch>(*m_costs, source->m_index);
}
