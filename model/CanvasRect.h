#pragma once

#include <cstdint>

// A rectangle of canvas pixels with both edges included: left <= x <= right and
// top <= y <= bottom. Empty when left > right or top > bottom. 64-bit so that boxes around
// any 32-bit point, widened by any margin, still fit.
struct CanvasRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = -1;
    std::int64_t bottom = -1;

    bool Empty() const { return left > right || top > bottom; }
    bool Contains(std::int64_t x, std::int64_t y) const
    {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
    bool Overlaps(const CanvasRect& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};
