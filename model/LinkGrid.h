#pragma once

#include "CanvasRect.h"
#include "GridCells.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Link;

// The links of a network bucketed by their hit bounds (Link::HitBounds), so that the links
// near a point or a rectangle are found without walking the list. A link goes into one
// level of square cells, 128 pixels at level 0 and doubling with each level: the first
// level whose cells are at least as large as its bounds, in the cell of the bounds' top
// left corner. Short links sit in small cells and long ones in large cells, so a query
// looks at a few cells per level that holds links. LinkList keeps it in step once built;
// it holds non-owning pointers only.
class LinkGrid {
public:
    void Insert(Link* link);
    // Removes the link from the cell of its current bounds: its ends must not have moved
    // since it was inserted.
    void Remove(const Link* link);
    void Clear();

    // Calls visit(Link*) once for every link whose hit bounds overlap `area`, in no
    // particular order. Per level, looks at the cells the area reaches or at every
    // occupied cell of the level when those are fewer.
    template <class Visit> void ForEachNear(const CanvasRect& area, Visit&& visit) const;

private:
    static constexpr int kBaseShift = 7;
    static constexpr int kLevels = 28; // cells up to 2^34 pixels: any link fits
    struct Entry {
        Link* link;
        CanvasRect bounds;
    };
    using Cells = std::unordered_map<std::uint64_t, std::vector<Entry>>;

    static int LevelOf(const CanvasRect& bounds);

    std::array<Cells, kLevels> m_levels;
};

template <class Visit> void LinkGrid::ForEachNear(const CanvasRect& area, Visit&& visit) const
{
    if (area.Empty())
        return;
    for (int level = 0; level < kLevels; ++level) {
        // A link's bounds start at most one cell before the area and end within a cell of
        // where they start.
        const int shift = kBaseShift + level;
        const std::int64_t size = std::int64_t{1} << shift;
        ForEachCell(m_levels[static_cast<std::size_t>(level)], (area.left - size) >> shift,
                    area.right >> shift, (area.top - size) >> shift, area.bottom >> shift,
                    [&](const std::vector<Entry>& entries) {
                        for (const Entry& e : entries)
                            if (e.bounds.Overlaps(area))
                                visit(e.link);
                    });
    }
}
