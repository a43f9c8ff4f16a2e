#include "LinkGrid.h"

#include "Link.h"

#include <algorithm>

int LinkGrid::LevelOf(const CanvasRect& bounds)
{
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
    m_levels[static_cast<std::size_t>(level)][Key(bounds.left >> shift, bounds.top >> shift)]
        .push_back({link, bounds});
}

void LinkGrid::Remove(const Link* link)
{
    const CanvasRect bounds = link->HitBounds();
    const int level = LevelOf(bounds);
    const int shift = kBaseShift + level;
    Cells& cells = m_levels[static_cast<std::size_t>(level)];
    const auto it = cells.find(Key(bounds.left >> shift, bounds.top >> shift));
    if (it == cells.end())
        return;
    std::vector<Entry>& entries = it->second;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [link](const Entry& e) { return e.link == link; });
    if (found == entries.end())
        return;
    *found = entries.back();
    entries.pop_back();
    if (entries.empty())
        cells.erase(it);
}

void LinkGrid::Clear()
{
    for (Cells& cells : m_levels)
        cells.clear();
}
