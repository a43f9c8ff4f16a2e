#include "BoxPlacer.h"

#include <algorithm>
#include <limits>
#include <tuple>

std::int64_t BoxPlacer::CellOf(std::int64_t v)
{
    return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell);
}

void BoxPlacer::Add(LayoutPoint p)
{
    m_cells[{CellOf(p.x), CellOf(p.y)}].push_back(p);
}

std::vector<LayoutPoint> BoxPlacer::Near(std::int64_t x, std::int64_t y, std::int64_t reachX,
                                         std::int64_t reachY) const
{
    std::vector<LayoutPoint> found;
    const std::int64_t x0 = CellOf(x - reachX);
    const std::int64_t x1 = CellOf(x + reachX);
    const std::int64_t y0 = CellOf(y - reachY);
    const std::int64_t y1 = CellOf(y + reachY);
    // A wide reach over few points walks the points rather than the empty cells.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<std::int64_t>(m_cells.size())) {
        for (const auto& [cell, points] : m_cells) {
            if (cell.x < x0 || cell.x > x1 || cell.y < y0 || cell.y > y1)
                continue;
            for (const LayoutPoint& p : points) {
                if (std::abs(p.x - x) <= reachX && std::abs(p.y - y) <= reachY)
                    found.push_back(p);
            }
        }
        return found;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const auto it = m_cells.find({cx, cy});
            if (it == m_cells.end())
                continue;
            for (const LayoutPoint& p : it->second) {
                if (std::abs(p.x - x) <= reachX && std::abs(p.y - y) <= reachY)
                    found.push_back(p);
            }
        }
    }
    return found;
}

bool BoxPlacer::IsFree(std::int64_t x, std::int64_t y, int gapX, int gapY) const
{
    return Near(x, y, gapX, gapY).empty();
}

LayoutPoint BoxPlacer::Place(LayoutPoint wish, int gapX, int gapY)
{
    if (IsFree(wish.x, wish.y, gapX, gapY)) {
        Add(wish);
        return wish;
    }
    constexpr std::int64_t kLow = std::numeric_limits<int>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
    // The nearest free point lies, in each axis, on the wish or just outside the forbidden
    // square of some centre; those centres are near the point itself. Within a square
    // window of half side `reach` all such candidates are tried nearest first; a free one
    // no farther than `reach` is the nearest of all, else the window grows.
    for (std::int64_t reach = std::max(gapX, gapY) + 1;; reach *= 2) {
        const std::vector<LayoutPoint> near =
            Near(wish.x, wish.y, reach + gapX + 1, reach + gapY + 1);
        std::vector<std::int64_t> xs{wish.x};
        std::vector<std::int64_t> ys{wish.y};
        for (const LayoutPoint& p : near) {
            xs.push_back(std::int64_t{p.x} - gapX - 1);
            xs.push_back(std::int64_t{p.x} + gapX + 1);
            ys.push_back(std::int64_t{p.y} - gapY - 1);
            ys.push_back(std::int64_t{p.y} + gapY + 1);
        }
        const auto keep = [&](std::vector<std::int64_t>& v, std::int64_t centre) {
            std::erase_if(v, [&](std::int64_t c) {
                return c < kLow || c > kHigh || std::abs(c - centre) > reach;
            });
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        keep(xs, wish.x);
        keep(ys, wish.y);
        using Candidate = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
        std::vector<Candidate> candidates;
        candidates.reserve(xs.size() * ys.size());
        for (const std::int64_t x : xs) {
            for (const std::int64_t y : ys) {
                const std::int64_t dx = x - wish.x;
                const std::int64_t dy = y - wish.y;
                // Nearest first; then upwards before downwards, left before right.
                candidates.emplace_back(dx * dx + dy * dy, y, x);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto& [d2, y, x] : candidates) {
            if (d2 > reach * reach)
                break;
            if (IsFree(x, y, gapX, gapY)) {
                const LayoutPoint placed{static_cast<int>(x), static_cast<int>(y)};
                Add(placed);
                return placed;
            }
        }
        if (reach > (std::int64_t{1} << 30)) {
            // No free point within a billion pixels: left where wished, for the network to
            // refuse.
            Add(wish);
            return wish;
        }
    }
}
