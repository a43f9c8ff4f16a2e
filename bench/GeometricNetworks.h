#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Random geometric networks: routers scattered over a square, each linked to its four nearest
// neighbours (about 2.4 links per router; or to more neighbours), distance = length in pixels,
// speed random. Also equal-cost grids and long chains. Plain records, so that Velun and other
// libraries can be given exactly the same network.
struct GeometricNetwork {
    struct RouterRecord {
        std::string name;
        int x;
        int y;
    };
    struct LinkRecord {
        int a; // positions in `routers`
        int b;
        int distance;
        int speed;
    };
    std::vector<RouterRecord> routers; // in the order they are added
    std::vector<LinkRecord> links;     // in the order they are added
    int side = 0;                      // the square spans 0..side on both axes

    // The router nearest to (x, y).
    int Nearest(int x, int y) const
    {
        int best = 0;
        double bestDistance = INFINITY;
        for (std::size_t i = 0; i < routers.size(); ++i) {
            const double d = std::hypot(routers[i].x - x, routers[i].y - y);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
};

inline GeometricNetwork MakeGeometricNetwork(int routers, unsigned seed = 1,
                                             std::size_t neighbours = 4)
{
    constexpr int kSpacing = 60; // average distance between routers, in pixels
    constexpr int kCell = 128;
    GeometricNetwork net;
    net.side = static_cast<int>(std::sqrt(static_cast<double>(routers)) * kSpacing);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, net.side);

    // Cells of kCell pixels for placing (routers stay out of each other's 19 x 19 box)
    // and for finding neighbours.
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    const auto key = [](std::int64_t cx, std::int64_t cy) {
        return (cx << 32) ^ (cy & 0xffffffff);
    };
    while (static_cast<int>(net.routers.size()) < routers) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        bool free = true;
        for (int dx = -1; dx <= 1 && free; ++dx)
            for (int dy = -1; dy <= 1 && free; ++dy) {
                const auto it = cells.find(key(x / kCell + dx, y / kCell + dy));
                if (it == cells.end())
                    continue;
                for (const int other : it->second) {
                    const auto& o = net.routers[static_cast<std::size_t>(other)];
                    if (std::abs(o.x - x) <= 19 && std::abs(o.y - y) <= 19)
                        free = false;
                }
            }
        if (!free)
            continue;
        const int index = static_cast<int>(net.routers.size());
        net.routers.push_back({"R" + std::to_string(index), x, y});
        cells[key(x / kCell, y / kCell)].push_back(index);
    }

    std::unordered_map<std::int64_t, bool> linked;
    std::uniform_int_distribution<int> speed(1, 1000);
    for (int i = 0; i < routers; ++i) {
        const auto& r = net.routers[static_cast<std::size_t>(i)];
        // Rings of cells around the router until the fifth nearest (itself included) lies
        // within the ring: nothing outside can be nearer.
        std::vector<std::pair<double, int>> near;
        for (int ring = 1; ring < 1000; ++ring) {
            near.clear();
            for (int dx = -ring; dx <= ring; ++dx)
                for (int dy = -ring; dy <= ring; ++dy) {
                    const auto it = cells.find(key(r.x / kCell + dx, r.y / kCell + dy));
                    if (it == cells.end())
                        continue;
                    for (const int other : it->second) {
                        const auto& o = net.routers[static_cast<std::size_t>(other)];
                        near.emplace_back(std::hypot(o.x - r.x, o.y - r.y), other);
                    }
                }
            std::sort(near.begin(), near.end());
            if (near.size() > neighbours && near[neighbours].first <= ring * kCell)
                break;
        }
        for (std::size_t k = 1; k < near.size() && k <= neighbours; ++k) {
            const int j = near[k].second;
            const std::int64_t pair = (static_cast<std::int64_t>(std::min(i, j)) << 32) |
                                      static_cast<std::int64_t>(std::max(i, j));
            if (linked[pair])
                continue;
            linked[pair] = true;
            net.links.push_back(
                {i, j, static_cast<int>(std::lround(near[k].first)), speed(random)});
        }
    }
    return net;
}

// Routers on a square grid, 60 pixels apart, each linked to the next one right and below with
// the same distance and speed: every link costs the same, so shortest paths tie everywhere.
inline GeometricNetwork MakeGridNetwork(int routers)
{
    constexpr int kSpacing = 60;
    GeometricNetwork net;
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(routers))));
    for (int i = 0; i < routers; ++i)
        net.routers.push_back(
            {"R" + std::to_string(i), kSpacing * (i % columns), kSpacing * (i / columns)});
    for (int i = 0; i < routers; ++i) {
        if ((i + 1) % columns != 0 && i + 1 < routers)
            net.links.push_back({i, i + 1, kSpacing, 100});
        if (i + columns < routers)
            net.links.push_back({i, i + columns, kSpacing, 100});
    }
    net.side = kSpacing * (columns - 1);
    return net;
}

// One long chain: routers laid out row by row in a snake (so that coordinates stay small),
// each linked to the next, speeds random. Its two ends are routers 0 and routers - 1.
inline GeometricNetwork MakeChainNetwork(int routers, unsigned seed = 1)
{
    constexpr int kSpacing = 60;
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(routers))));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> speed(1, 1000);
    GeometricNetwork net;
    for (int i = 0; i < routers; ++i) {
        const int row = i / columns;
        const int column = row % 2 == 0 ? i % columns : columns - 1 - i % columns;
        net.routers.push_back({"R" + std::to_string(i), kSpacing * column, kSpacing * row});
    }
    for (int i = 0; i + 1 < routers; ++i)
        net.links.push_back({i, i + 1, kSpacing, speed(random)});
    net.side = kSpacing * (columns - 1);
    return net;
}

// The network as the bytes of a .vln file (routers and links in the order they were added).
inline std::string GeometricNetworkBytes(const GeometricNetwork& net)
{
    std::string bytes;
    const auto i32 = [&bytes](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    };
    const auto str = [&bytes](const std::string& s) {
        bytes.push_back(static_cast<char>(s.size()));
        bytes += s;
    };
    i32(static_cast<std::int32_t>(net.routers.size()));
    for (const auto& r : net.routers) {
        str(r.name);
        i32(r.x);
        i32(r.y);
    }
    i32(static_cast<std::int32_t>(net.links.size()));
    for (const auto& l : net.links) {
        str(net.routers[static_cast<std::size_t>(l.a)].name);
        str(net.routers[static_cast<std::size_t>(l.b)].name);
        i32(l.distance);
        i32(l.speed);
    }
    return bytes;
}
