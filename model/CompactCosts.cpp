#include "CompactCosts.h"

#include "RadixHeap.h"
#include "Router.h"
#include "SplitRun.h"
#include "WorkControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
// Pops between two looks whether the work running the search was cancelled.
constexpr unsigned kPopsBetweenChecks = 256;

// The queue's order: cheaper first, and among equal costs the lower router index, as in
// RoutingSearch.
struct ByCostThenIndex {
    const std::int32_t* index;
    static constexpr int kKeyBits = kFloatKeyBits;
    static std::uint64_t Key(const CostEntry& e) { return FloatKey(e.cost); }
    bool After(const CostEntry& a, const CostEntry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && index[a.id] > index[b.id]);
    }
    std::uint64_t SortKey(const CostEntry& e) const
    {
        return CostBits(e.cost) << 32 | static_cast<std::uint32_t>(index[e.id]);
    }
};

// The bits of v (below 2^16) spread to the even bits, a byte at a time.
std::uint32_t SpreadBits(std::uint32_t v)
{
    static constexpr auto kSpread = [] {
        std::array<std::uint16_t, 256> spread{};
        for (std::uint32_t b = 0; b < 256; ++b) {
            std::uint32_t s = 0;
            for (int i = 0; i < 8; ++i)
                s |= ((b >> i) & 1u) << (2 * i);
            spread[b] = static_cast<std::uint16_t>(s);
        }
        return spread;
    }();
    return kSpread[v & 0xffu] | std::uint32_t{kSpread[(v >> 8) & 0xffu]} << 16;
}

// The cells (below 2^bits) of the coordinates in [low, low + span], as a multiplication: the
// factor's rounding is far below 1 / (span + 1), so the last coordinate stays below 2^bits.
class Cells {
public:
    Cells(int low, std::int64_t span, int bits)
        : m_low(low), m_scale(std::ldexp(1.0, bits) / (static_cast<double>(span) + 1.0))
    {
    }
    std::uint32_t Of(int at) const
    {
        return static_cast<std::uint32_t>(
            static_cast<double>(static_cast<std::int64_t>(at) - m_low) * m_scale);
    }

private:
    std::int64_t m_low;
    double m_scale;
};
} // namespace

CompactCosts::CompactCosts(const RouterIndexTable& routers, const LinkList& list, bool anyDown,
                           Storage& storage)
    : m_n(static_cast<int>(routers.size()) - 1), m_index(std::move(storage.index)),
      m_place(std::move(storage.place)), m_placeOfSlot(std::move(storage.placeOfSlot))
{
    const std::size_t size = routers.size();
    int lowX = size > 1 ? routers[1]->m_x : 0;
    int highX = lowX;
    int lowY = size > 1 ? routers[1]->m_y : 0;
    int highY = lowY;
    std::uint32_t highNumber = 0;
    for (std::size_t i = 1; i < size; ++i) {
        const Router& r = *routers[i];
        lowX = std::min(lowX, r.m_x);
        highX = std::max(highX, r.m_x);
        lowY = std::min(lowY, r.m_y);
        highY = std::max(highY, r.m_y);
        highNumber = std::max(highNumber, PoolOf<Router>::NumberOf(&r));
    }
    // Each router's cell as its code along the curve (in m_place for now), then a counting
    // sort by code.
    int bits = 0;
    while (bits < 15 && (std::size_t{2} << (2 * bits)) < size)
        ++bits;
    const Cells cellX(lowX, static_cast<std::int64_t>(highX) - lowX, bits);
    const Cells cellY(lowY, static_cast<std::int64_t>(highY) - lowY, bits);
    std::vector<std::int32_t>& code = m_place;
    code.resize(size);
    code[0] = 0;
    for (std::size_t i = 1; i < size; ++i)
        code[i] = static_cast<std::int32_t>(SpreadBits(cellX.Of(routers[i]->m_x)) |
                                            SpreadBits(cellY.Of(routers[i]->m_y)) << 1);
    // The first place of each code.
    std::vector<std::int32_t>& next = storage.cells;
    next.assign((std::size_t{1} << (2 * bits)) + 1, 0);
    for (std::size_t i = 1; i < size; ++i)
        ++next[static_cast<std::size_t>(code[i]) + 1];
    next[0] = 1;
    for (std::size_t c = 1; c < next.size(); ++c)
        next[c] += next[c - 1];
    m_index.resize(size);
    m_index[0] = 0;
    // Only the slots of these routers are read; the others keep whatever they held.
    if (highNumber != 0)
        m_placeOfSlot.resize(PoolOf<Router>::SlotOf(highNumber) + 1);
    for (std::size_t i = 1; i < size; ++i) {
        const std::int32_t place = next[static_cast<std::size_t>(code[i])]++;
        m_index[static_cast<std::size_t>(place)] = static_cast<std::int32_t>(i);
        m_place[i] = place; // its code is read
        m_placeOfSlot[PoolOf<Router>::SlotOf(PoolOf<Router>::NumberOf(routers[i]))] = place;
    }

    LinkCosts lists(routers, list, anyDown, storage.lists, m_place.data(), m_placeOfSlot.data());
    m_negative = lists.HasNegativeWeight();
    lists.ReleaseInto(storage.lists);
    m_start = std::move(storage.lists.start);
    m_arcs = std::move(storage.lists.arcs);
}

void CompactCosts::ReleaseInto(Storage& storage)
{
    storage.index = std::move(m_index);
    storage.place = std::move(m_place);
    storage.placeOfSlot = std::move(m_placeOfSlot);
    storage.lists.start = std::move(m_start);
    storage.lists.arcs = std::move(m_arcs);
    m_n = 0;
}

void CompactCosts::Run(int source, WorkTable& rows)
{
    const auto size = static_cast<std::size_t>(m_n) + 1;
    struct ArcsOf {
        const CompactCosts* self;
        std::span<const LinkCosts::Arc> operator()(std::int32_t p) const
        {
            return std::span<const LinkCosts::Arc>(
                self->m_arcs.data() + self->m_start[static_cast<std::size_t>(p)],
                self->m_arcs.data() + self->m_start[static_cast<std::size_t>(p) + 1]);
        }
        // A place pushed into the queue is settled later: its links are asked for now, so
        // that on large networks they are mostly in the caches by then. Its start lies near
        // those of the place being settled, which the search has just read.
        void Ahead(std::int32_t p) const
        {
            __builtin_prefetch(self->m_arcs.data() + self->m_start[static_cast<std::size_t>(p)]);
        }
    };
    const ArcsOf arcsOf{this};
    // As RoutingSearch(costs, source).Run(); the rows are left alone until it has run out.
    RadixHeap<CostEntry, ByCostThenIndex> queue(ByCostThenIndex{m_index.data()});
    const std::int32_t from = m_place[static_cast<std::size_t>(source)];
    RunFromSource<true>(
        size, from, queue, arcsOf,
        [this](std::int32_t p) { return m_index[static_cast<std::size_t>(p)]; },
        [this](std::size_t i) { return m_place[i]; }, kPopsBetweenChecks, rows);
}
