#pragma once

#include "model/Network.h"

#include <random>
#include <string>
#include <vector>

// A random valid network: names of letters, digits and spaces (the empty name too), routers
// on a jittered grid, links with every distance loading accepts (zero and negative ones
// too) and speeds from 1 to 1000000.
inline void BuildRandomNetwork(Network& net, unsigned seed)
{
    std::mt19937 random(seed);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
    const int routers = static_cast<int>(random() % 25);
    std::vector<Router*> added;
    for (int i = 0; i < routers; ++i) {
        std::string name;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k)
            name.push_back(alphabet[random() % alphabet.size()]);
        if (net.FindRouterByName(name) != nullptr)
            continue;
        const int x = 60 * (i % 8) + static_cast<int>(random() % 15) - 7 - (i % 2) * 40000;
        const int y = 60 * (i / 8) + static_cast<int>(random() % 15) - 7;
        added.push_back(net.AddRouter(name, x, y));
    }
    const int links = added.size() < 2 ? 0 : static_cast<int>(random() % (3 * added.size()));
    for (int i = 0; i < links; ++i) {
        Router* a = added[random() % added.size()];
        Router* b = added[random() % added.size()];
        if (a == b || net.m_links.FindLink(a, b) != nullptr)
            continue;
        const int distance = static_cast<int>(random() % 100001) - 5;
        const int speed = 1 + static_cast<int>(random() % 1000000);
        net.m_links.AddLink(a, b, speed, distance);
    }
}
