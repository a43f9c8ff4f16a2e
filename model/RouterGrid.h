#pragma once

#include "CanvasRect.h"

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

    // Calls visit(Router*) once for every router whose centre lies in `area`, in no
    // particular order. Looks at the cells the area covers, or at every occupied cell when
    // those are fewer, so the time depends on what is there and not on the network's size.
    template <class Visit> void ForEachIn(const CanvasRect& area, Visit&& visit) const;

private:
    static constexpr int kShift = 7;
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy)
    {
        return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
    }
    // A router with its centre, so that a cell is searched without visiting its routers.
    struct Entry {
        int x;
        int y;
        Router* router;
    };
    using Cell = std::vector<Entry>;
    static void VisitCell(const Cell& cell, const CanvasRect& area, auto& visit)
    {
        for (const Entry& e : cell)
            if (area.Contains(e.x, e.y))
                visit(e.router);
    }

    std::unordered_map<std::uint64_t, Cell> m_cells;
};

template <class Visit> void RouterGrid::ForEachIn(const CanvasRect& area, Visit&& visit) const
{
    if (area.Empty() || m_cells.empty())
        return;
    const std::int64_t cx0 = area.left >> kShift;
    const std::int64_t cx1 = area.right >> kShift;
    const std::int64_t cy0 = area.top >> kShift;
    const std::int64_t cy1 = area.bottom >> kShift;
    const std::int64_t width = cx1 - cx0 + 1;
    const std::int64_t height = cy1 - cy0 + 1;
    const auto occupied = static_cast<std::int64_t>(m_cells.size());
    if (width > occupied || height > occupied || width * height > occupied) {
        for (const auto& cell : m_cells)
            VisitCell(cell.second, area, visit);
        return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            const auto it = m_cells.find(Key(cx, cy));
            if (it != m_cells.end())
                VisitCell(it->second, area, visit);
        }
}
