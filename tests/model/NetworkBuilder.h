#pragma once

#include "model/Network.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Builds a network from short texts so a test reads like its drawing:
//   AddRouters(net, "A B C")                  adds A, B, C in that order, 100 px apart;
//   AddLinks(net, "A-B 10/10, B-C 1/3")       adds links as distance/speed, in that order.
inline void AddRouters(Network& net, const std::string& names)
{
    std::istringstream in(names);
    std::string name;
    int x = 100;
    while (in >> name) {
        net.AddRouter(name, x, 100);
        x += 100;
    }
}

inline void AddLinks(Network& net, const std::string& links)
{
    std::istringstream in(links);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::istringstream part(item);
        std::string ends;
        char slash = 0;
        int distance = 0;
        int speed = 0;
        if (!(part >> ends >> distance >> slash >> speed) || slash != '/')
            throw std::invalid_argument("bad link text: " + item);
        const auto dash = ends.find('-');
        Router* a = net.FindRouterByName(ends.substr(0, dash));
        Router* b = net.FindRouterByName(ends.substr(dash + 1));
        if (a == nullptr || b == nullptr)
            throw std::invalid_argument("unknown router in: " + item);
        net.m_links.AddLink(a, b, speed, distance);
    }
}

inline Router& R(const Network& net, const std::string& name)
{
    Router* r = net.FindRouterByName(name);
    if (r == nullptr)
        throw std::invalid_argument("no router " + name);
    return *r;
}

// The name of `owner`'s next hop towards `destination` as stored in its table: "-" for no
// route, the owner's own name for a direct neighbour. Computes the table if needed.
inline std::string Entry(Network& net, const std::string& owner, const std::string& destination)
{
    Router& o = R(net, owner);
    if (!o.GetRoutingTable())
        net.ComputeRoutingTable(&o);
    const Router* e = (*o.GetRoutingTable())[static_cast<std::size_t>(R(net, destination).m_index)];
    return e ? e->m_name : "-";
}

// Routers R0..R(n-1) added in a shuffled order, so that indices (the settle order among
// equal costs) do not follow the shape; Ri sits on a grid of `columns`, `spacing` px apart.
// Entry i of the result is Ri.
inline std::vector<Router*> AddShuffled(Network& net, int n, std::mt19937& random, int columns,
                                        int spacing)
{
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Router*> at(static_cast<std::size_t>(n));
    for (const int i : order)
        at[static_cast<std::size_t>(i)] = net.AddRouter(
            "R" + std::to_string(i), spacing * (i % columns), spacing * (i / columns));
    return at;
}

// A link's distance and speed.
struct Weight {
    int distance;
    int speed;
};

// Tries `links` times to link two routers of `at` picked at random, with the weight that
// weightOf() gives (asked for after the two are picked): a router with itself and a pair
// already linked are left out, and about one new link in `downOneIn` is taken down (none
// for 0).
template <class WeightOf>
void AddRandomLinks(Network& net, const std::vector<Router*>& at, std::mt19937& random,
                    int links, WeightOf weightOf, unsigned downOneIn = 0)
{
    const auto n = static_cast<unsigned>(at.size());
    for (int i = 0; i < links; ++i) {
        Router* a = at[random() % n];
        Router* b = at[random() % n];
        const Weight w = weightOf();
        if (a == b || net.m_links.FindLink(a, b) != nullptr)
            continue;
        net.m_links.AddLink(a, b, w.speed, w.distance);
        if (downOneIn != 0 && random() % downOneIn == 0)
            net.SetDown(*net.m_links.FindLink(a, b), true);
    }
}
