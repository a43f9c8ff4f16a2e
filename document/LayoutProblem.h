#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A router centre in canvas pixels.
struct LayoutPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// What an automatic layout is asked: nodes 0..n-1, the links between them, and the nodes
// that keep the place they have.
struct LayoutInput {
    // One entry per node; set for a node that stays where it is.
    std::vector<std::optional<LayoutPoint>> fixed;
    // Pairs of node numbers; no self links.
    std::vector<std::pair<int, int>> links;
    // The router box: a node occupies the points within these distances of its centre.
    int halfWidth = 19;
    int halfHeight = 19;
};

// Gives a centre for every node: the fixed ones where they are, the others so that no two
// boxes overlap. The same input gives the same answer. Empty when it was cancelled.
using LayoutFunction = std::function<std::vector<LayoutPoint>(const LayoutInput&)>;
