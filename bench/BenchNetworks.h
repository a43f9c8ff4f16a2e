#pragma once

#include "model/Network.h"

#include <random>
#include <string>

// A network of `routers` routers on a grid, joined in a ring plus one random chord for every
// second router: about three links per router, all reachable.
inline std::string BenchName(unsigned i)
{
    std::string name = "R";
    name += std::to_string(i);
    return name;
}

inline void BuildBenchNetwork(Network& net, int routers, unsigned seed = 1)
{
    std::mt19937 random(seed);
    const int columns = 100;
    for (int i = 0; i < routers; ++i)
        net.AddRouter(BenchName(static_cast<unsigned>(i)), 50 * (i % columns), 50 * (i / columns));
    for (int i = 0; i < routers; ++i) {
        Router* a = net.FindRouterByName(BenchName(static_cast<unsigned>(i)));
        Router* b = net.FindRouterByName(BenchName(static_cast<unsigned>((i + 1) % routers)));
        if (a != b && net.m_links.FindLink(a, b) == nullptr)
            net.m_links.AddLink(a, b, 1 + static_cast<int>(random() % 1000),
                                static_cast<int>(random() % 10001));
    }
    for (int i = 0; i < routers / 2; ++i) {
        Router* a = net.FindRouterByName(BenchName(random() % static_cast<unsigned>(routers)));
        Router* b = net.FindRouterByName(BenchName(random() % static_cast<unsigned>(routers)));
        if (a != b && net.m_links.FindLink(a, b) == nullptr)
            net.m_links.AddLink(a, b, 1 + static_cast<int>(random() % 1000),
                                static_cast<int>(random() % 10001));
    }
}
