#pragma once

#include "LayoutProblem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Puts router centres down one after another, each at the free point nearest to where it
// is wanted (the least move, ties broken by a fixed order), so the outcome depends only on
// the points and their order. A point is free of a placed centre when the two differ by
// more than `gapX` across or more than `gapY` down; the gap is given per point, so that
// one placement can keep boxes wholly apart (twice the half extents) while another only
// keeps each centre out of the other boxes (the half extents, the network's own rule).
class BoxPlacer {
public:
    BoxPlacer() = default;

    // Places a centre at `wish` or the nearest free point, and returns where it went.
    LayoutPoint Place(LayoutPoint wish, int gapX, int gapY);
    // Takes a centre as it is, whatever it overlaps.
    void Keep(LayoutPoint p) { Add(p); }
    // Whether `p` is free of every centre placed so far.
    bool IsFree(std::int64_t x, std::int64_t y, int gapX, int gapY) const;

private:
    struct Cell {
        std::int64_t x;
        std::int64_t y;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const
        {
            return static_cast<std::size_t>(c.x * 73856093) ^
                   static_cast<std::size_t>(c.y * 19349663);
        }
    };
    static constexpr std::int64_t kCell = 64;
    static std::int64_t CellOf(std::int64_t v);
    void Add(LayoutPoint p);
    // The placed centres within `reachX` across and `reachY` down of (x, y).
    std::vector<LayoutPoint> Near(std::int64_t x, std::int64_t y, std::int64_t reachX,
                                  std::int64_t reachY) const;

    std::unordered_map<Cell, std::vector<LayoutPoint>, CellHash> m_cells;
};
