#pragma once

#include "BlockPool.h"
#include "CanvasRect.h"
#include "FlatIndex.h"
#include "GridCells.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

class Router;

// The routers of a network bucketed by centre into square cells of 128 pixels, so that
// the routers near a point are found without walking the list. Network keeps it in step
// with its router list and router positions; it holds non-owning references only.
//
// One flat table of 12-byte slots and nothing else: each slot holds a router's centre and
// its number in the pool of routers, so a cell is searched without visiting its routers.
// Cells are ordered by a mix of their coordinates (a one-to-one mix, so equal mixes mean the
// same cell) and each slot holds the router of a cell whose mix maps to that slot or to an
// earlier one: the table is a sorted array with gaps. The routers of a cell lie next to each
// other, from the first slot their mix maps to onwards, past routers of cells that map to
// earlier slots. With at most 7 slots in 8 in use, a cell is found a few slots from
// where its mix points. Removing closes the gap, so there is never dead space; the table
// grows and shrinks with the number of routers.
class RouterGrid {
public:
    void Insert(Router* router);
    // Removes the router from the cell of its current centre.
    void Remove(const Router* router);
    void Clear();
    // Makes room for this many routers.
    void Reserve(std::size_t routers);

    // Calls visit(Router*) once for every router whose centre lies in `area`, in no
    // particular order. Looks at the cells the area covers, or at every router when those
    // are fewer, so the time depends on what is there and not on the network's size.
    template <class Visit> void ForEachIn(const CanvasRect& area, Visit&& visit) const;

    // The slots the table holds, in use or not (for tests of its growth).
    std::size_t SlotCount() const { return m_slots.size(); }

private:
    static constexpr int kShift = 7;
    // The cells that centres in the 32-bit range fall in.
    static constexpr std::int64_t kMinCell = std::int64_t{INT_MIN} >> kShift;
    static constexpr std::int64_t kMaxCell = std::int64_t{INT_MAX} >> kShift;

    struct Slot {
        std::int32_t x;
        std::int32_t y;
        // The router's number in its pool (PoolRef); 0 for a free slot.
        std::uint32_t router;
    };

    // Where cell (cx, cy) sorts: a one-to-one mix of its key, spread evenly.
    static std::uint64_t OrderOfCell(std::int64_t cx, std::int64_t cy)
    {
        return MixBits(CellKey(cx, cy));
    }
    static std::uint64_t OrderOf(const Slot& slot)
    {
        return OrderOfCell(slot.x >> kShift, slot.y >> kShift);
    }
    // The first slot that routers of order `order` may take, in a table of `homes` of them.
    static std::size_t HomeOf(std::uint64_t order, std::size_t homes)
    {
        __extension__ using Wide = unsigned __int128;
        return static_cast<std::size_t>((static_cast<Wide>(order) * homes) >> 64);
    }
    // The first slot at or after the home of `order` that is free or holds an order not
    // below it: where routers of that order begin, if there are any.
    std::size_t FirstFrom(std::uint64_t order) const
    {
        std::size_t i = HomeOf(order, m_homes);
        const std::size_t end = m_slots.size();
        while (i < end && m_slots[i].router != 0 && OrderOf(m_slots[i]) < order)
            ++i;
        return i;
    }
    // Lays the routers out anew over `homes` home slots, with room to spare at the end.
    void Rebuild(std::size_t homes);
    // The slots one may fill before the table grows.
    std::size_t MaxLoad() const
    {
        return m_homes / kLoadOf * kLoadUsed + m_homes % kLoadOf * kLoadUsed / kLoadOf;
    }
    // At most kLoadUsed of every kLoadOf slots are in use.
    static constexpr std::size_t kLoadUsed = 7;
    static constexpr std::size_t kLoadOf = 8;
    // The smallest table worth having.
    static constexpr std::size_t kMinHomes = 16;
    // Home slots enough for `routers` at the highest load.
    static std::size_t HomesFor(std::size_t routers);

    // m_homes home slots, then the slots of routers pushed past the last home.
    std::vector<Slot> m_slots;
    std::size_t m_homes = 0;
    std::size_t m_count = 0;
};

template <class Visit> void RouterGrid::ForEachIn(const CanvasRect& area, Visit&& visit) const
{
    if (area.Empty() || m_count == 0)
        return;
    // No centre lies outside the 32-bit range, and so no router in cells beyond it.
    const std::int64_t cx0 = std::max(area.left >> kShift, kMinCell);
    const std::int64_t cx1 = std::min(area.right >> kShift, kMaxCell);
    const std::int64_t cy0 = std::max(area.top >> kShift, kMinCell);
    const std::int64_t cy1 = std::min(area.bottom >> kShift, kMaxCell);
    const std::int64_t width = cx1 - cx0 + 1;
    const std::int64_t height = cy1 - cy0 + 1;
    if (width <= 0 || height <= 0)
        return;
    const auto routers = static_cast<std::int64_t>(m_count);
    if (width > routers || height > routers || width * height > routers) {
        for (const Slot& slot : m_slots)
            if (slot.router != 0 && area.Contains(slot.x, slot.y))
                visit(PoolOf<Router>::Numbered(slot.router));
        return;
    }
    const std::size_t end = m_slots.size();
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            const std::uint64_t order = OrderOfCell(cx, cy);
            for (std::size_t i = FirstFrom(order);
                 i < end && m_slots[i].router != 0 && OrderOf(m_slots[i]) == order; ++i) {
                const Slot& slot = m_slots[i];
                if (area.Contains(slot.x, slot.y))
                    visit(PoolOf<Router>::Numbered(slot.router));
            }
        }
}
