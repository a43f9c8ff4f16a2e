/*
 * Files each link in one cell of one level, both worked out from its hit bounds, and works out the
 * same cell again to remove it.
 */
#include "LinkGrid.h"

#include "GridCells.h"
#include "Link.h"

#include <algorithm>

int LinkGrid::LevelOf(const CanvasRect& bounds)
{
    // The longer side decides: 128 gives level 0, 129 level 1 and 300 level 2, whose cells measure
    // 512.
    const std::int64_t extent = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top);
    int level = 0;
    while (level + 1 < kLevels && extent > (std::int64_t{1} << (kBaseShift + level)))
        ++level;
    return level;
}

void LinkGrid::Insert(Link* link)
{
    const CanvasRect bounds = link->HitBounds();
    const int level = LevelOf(bounds);
    const int shift = kBaseShift + level;
    // The shift rounds down, so -1 falls in cell -1, not in cell 0.
    m_levels[static_cast<std::size_t>(level)][CellKey(bounds.left >> shift, bounds.top >> shift)]
        .push_back({link, bounds});
}

void LinkGrid::Remove(const Link* link)
{
    const CanvasRect bounds = link->HitBounds();
    const int level = LevelOf(bounds);
    const int shift = kBaseShift + level;
    EraseFromCell(m_levels[static_cast<std::size_t>(level)],
                  CellKey(bounds.left >> shift, bounds.top >> shift),
                  [link](const Entry& e) { return e.link == link; });
}

void LinkGrid::Clear()
{
    for (Cells& cells : m_levels)
        cells.clear();
}
