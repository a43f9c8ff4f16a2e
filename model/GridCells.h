#pragma once

#include <algorithm>
#include <cstdint>

// Cell keys for the grids of the network (RouterGrid, LinkGrid), and helpers for LinkGrid,
// which keeps its entries in hash maps of cells, each cell a vector.

// The key of the cell at column cx and row cy.
inline std::uint64_t CellKey(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

// Removes the entry of cell `key` that `matches` accepts (order within a cell does not
// matter), and the cell itself once empty.
template <class Cells, class Match>
void EraseFromCell(Cells& cells, std::uint64_t key, Match matches)
{
    const auto it = cells.find(key);
    if (it == cells.end())
        return;
    auto& entries = it->second;
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found == entries.end())
        return;
    *found = entries.back();
    entries.pop_back();
    if (entries.empty())
        cells.erase(it);
}

// Calls visit(cell) for each non-empty cell from column cx0 to cx1 and row cy0 to cy1, or
// for every cell of the map when those are fewer: the time depends on what is there, not
// on how large the range is.
template <class Cells, class Visit>
void ForEachCell(const Cells& cells, std::int64_t cx0, std::int64_t cx1, std::int64_t cy0,
                 std::int64_t cy1, Visit&& visit)
{
    const std::int64_t width = cx1 - cx0 + 1;
    const std::int64_t height = cy1 - cy0 + 1;
    if (width <= 0 || height <= 0 || cells.empty())
        return;
    const auto occupied = static_cast<std::int64_t>(cells.size());
    if (width > occupied || height > occupied || width * height > occupied) {
        for (const auto& cell : cells)
            visit(cell.second);
        return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            const auto it = cells.find(CellKey(cx, cy));
            if (it != cells.end())
                visit(it->second);
        }
}
