#pragma once

#include "CanvasRect.h"
#include "FlatIndex.h"
#include "GridCells.h"
#include "Router.h"

#include <cstdint>

// The routers of a network bucketed by centre into square cells of 128 pixels, so that
// the routers near a point are found without walking the list. Network keeps it in step
// with its router list and router positions.
//
// A cell is a chain through the routers themselves (Router::m_nextInCell) from its first
// router, which an index by cell holds: a few bytes a router, where a table of cells each with
// its own array took several times as many.
class RouterGrid {
public:
    // `router` must not be in the grid yet.
    void Insert(Router* router);
    // Removes the router from the cell of its current centre.
    void Remove(const Router* router);
    void Clear() { m_firsts.Clear(); }
    // Makes room for this many cells.
    void Reserve(std::size_t cells) { m_firsts.Reserve(cells); }

    // Calls visit(Router*) once for every router whose centre lies in `area`, in no
    // particular order. Looks at the cells the area covers, or at every occupied cell when
    // those are fewer, so the time depends on what is there and not on the network's size.
    template <class Visit> void ForEachIn(const CanvasRect& area, Visit&& visit) const;

private:
    static constexpr int kShift = 7;
    static std::uint64_t CellOf(std::int64_t x, std::int64_t y)
    {
        return CellKey(x >> kShift, y >> kShift);
    }
    struct CellTraits {
        static std::uint64_t Hash(std::uint64_t cell) { return MixBits(cell); }
        static std::uint64_t KeyOf(const Router& r) { return CellOf(r.m_x, r.m_y); }
        static bool Matches(const Router& r, std::uint64_t cell) { return KeyOf(r) == cell; }
    };

    // The first router of every occupied cell.
    FlatIndex<Router, std::uint64_t, CellTraits> m_firsts;
};

template <class Visit> void RouterGrid::ForEachIn(const CanvasRect& area, Visit&& visit) const
{
    if (area.Empty() || m_firsts.Size() == 0)
        return;
    const auto visitCell = [&](Router* first) {
        for (Router* r = first; r != nullptr; r = r->m_nextInCell)
            if (area.Contains(r->m_x, r->m_y))
                visit(r);
    };
    const std::int64_t cx0 = area.left >> kShift;
    const std::int64_t cy0 = area.top >> kShift;
    const std::int64_t width = (area.right >> kShift) - cx0 + 1;
    const std::int64_t height = (area.bottom >> kShift) - cy0 + 1;
    const auto occupied = static_cast<std::int64_t>(m_firsts.Size());
    if (width > occupied || height > occupied || width * height > occupied) {
        m_firsts.ForEach(visitCell);
        return;
    }
    for (std::int64_t cx = cx0; cx < cx0 + width; ++cx)
        for (std::int64_t cy = cy0; cy < cy0 + height; ++cy)
            if (Router* first = m_firsts.Find(CellKey(cx, cy)))
                visitCell(first);
}
