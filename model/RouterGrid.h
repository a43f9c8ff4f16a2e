#pragma once

#include "CanvasRect.h"
#include "GridCells.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Router;

// The routers of a network bucketed by centre into square cells of 128 pixels, so that
// the routers near a point are found without walking the list. Network keeps it in step
// with its router list and router positions; it holds non-owning pointers only.
class RouterGrid {
public:
    void Insert(Router* router);
    // Removes the router from the cell of its current centre.
    void Remove(const Router* router);
    void Clear() { m_cells.clear(); }
    // Makes room for this many cells.
    void Reserve(std::size_t cells) { m_cells.reserve(cells); }

    // Calls visit(Router*) once for every router whose centre lies in `area`, in no
    // particular order. Looks at the cells the area covers, or at every occupied cell when
    // those are fewer, so the time depends on what is there and not on the network's size.
    template <class Visit> void ForEachIn(const CanvasRect& area, Visit&& visit) const;

private:
    static constexpr int kShift = 7;
    // A router with its centre, so that a cell is searched without visiting its routers.
    struct Entry {
        int x;
        int y;
        Router* router;
    };
    using Cell = std::vector<Entry>;

    std::unordered_map<std::uint64_t, Cell> m_cells;
};

template <class Visit> void RouterGrid::ForEachIn(const CanvasRect& area, Visit&& visit) const
{
    if (area.Empty())
        return;
    ForEachCell(m_cells, area.left >> kShift, area.right >> kShift, area.top >> kShift,
                area.bottom >> kShift, [&](const Cell& cell) {
                    for (const Entry& e : cell)
                        if (area.Contains(e.x, e.y))
                            visit(e.router);
                });
}
