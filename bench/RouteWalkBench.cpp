// The first route from corner to corner right after loading, beside one single-source run
// of Boost's compressed sparse row Dijkstra and one Velun routing table on the same network:
//   velun_route_bench KIND ROUTERS [RUNS]
// KIND: geometric (4 nearest neighbours), grid (equal costs, whole weights), grid10 (equal
// costs of 0.1, sums inexact), chain (whole weights), chain10 (0.1). Prints the best of RUNS
// times in milliseconds, the ratios, the hops and the peak memory the route added.
#include "GeometricNetworks.h"

#include "document/NetworkFile.h"
#include "model/Link.h"
#include "model/Network.h"
#include "model/RouteWalk.h"

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bundled edge property of the CSR graph; the weight map given to Dijkstra reads this member.
struct EdgeWeight {
    float weight;
};
using CsrGraph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeWeight>;
using Vertex = boost::graph_traits<CsrGraph>::vertex_descriptor;

// A square grid of equal links, or a chain laid out in rows.
GeometricNetwork MakeShape(bool grid, int routers, int distance, int speed)
{
    GeometricNetwork net;
    // The side is rounded down, so a grid can hold fewer routers than asked for: 1000 gives side
    // 31 and 961 routers. A chain keeps the exact count, and its rows of 1000 only set the
    // coordinates.
    const int side = grid ? static_cast<int>(std::sqrt(static_cast<double>(routers))) : 1000;
    const int n = grid ? side * side : routers;
    for (int i = 0; i < n; ++i)
        net.routers.push_back({"R" + std::to_string(i), 60 * (i % side), 60 * (i / side)});
    for (int i = 0; i + 1 < n; ++i) {
        // A grid has no link from the end of one row to the start of the next: with side 3, router
        // 2 is skipped because (2 + 1) % 3 is 0. A chain links across row ends, which keeps it one
        // path.
        if (!grid || (i + 1) % side != 0)
            net.links.push_back({i, i + 1, distance, speed});
        // The last row has no row below it, so its routers get no downward link.
        if (grid && i + side < n)
            net.links.push_back({i, i + side, distance, speed});
    }
    net.side = 60 * side;
    return net;
}

double Now()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The peak resident memory so far, in megabytes.
double PeakMb()
{
    // VmHWM is the high-water mark in kB, so 204800 becomes 200. Where the file or the line is
    // absent the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s geometric|grid|grid10|chain|chain10 ROUTERS [RUNS]\n",
                     argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const int routers = std::atoi(argv[2]);
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    GeometricNetwork records;
    int from = 0;
    int to = 0;
    if (kind == "geometric") {
        records = MakeGeometricNetwork(routers);
        from = records.Nearest(0, 0);
        to = records.Nearest(records.side, records.side);
    } else {
        const bool grid = kind.rfind("grid", 0) == 0;
        const bool tenths = kind.back() == '0';
        records = MakeShape(grid, routers, tenths ? 1 : 60, tenths ? 10 : 1);
        // Router 0 and the last one are opposite corners of a grid and the two ends of a chain.
        to = static_cast<int>(records.routers.size()) - 1;
    }

    Network net;
    {
        std::istringstream in(GeometricNetworkBytes(records));
        if (!ReadNetwork(in, net).ok) {
            std::fprintf(stderr, "cannot load the network\n");
            return 1;
        }
    }
    // The ends are looked up by name, so nothing here depends on the order in which the network
    // keeps its routers.
    Router* source = net.FindRouterByName(records.routers[static_cast<std::size_t>(from)].name);
    Router* target = net.FindRouterByName(records.routers[static_cast<std::size_t>(to)].name);
    // This peak already includes building and loading the network, so the routes raise it only if
    // they need more than that did.
    const double loaded = PeakMb();

    double route = 1e300;
    std::size_t hops = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        // Invalidating inside the timed part makes every run pay for it, along with both the
        // reachability test and the walk.
        net.InvalidateRouting();
        const bool has = HasRoute(net, source, target);
        const RouteWalk walk = WalkRoute(net, source, target);
        route = std::min(route, Now() - start);
        // A walk lists both ends, so 5 routers make 4 hops.
        hops = walk.routers.size() - 1;
        if (!has || !walk.reached)
            std::fprintf(stderr, "no route\n");
    }
    // Read before the table and Boost runs, so that their memory is not counted as the route's.
    const double routePeak = PeakMb();

    double table = 1e300;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        net.InvalidateRouting();
        net.ComputeRoutingTable(source);
        table = std::min(table, Now() - start);
    }
    net.InvalidateRouting();

    std::vector<std::pair<std::size_t, std::size_t>> edges;
    std::vector<EdgeWeight> weights;
    // The CSR graph is directed, so each link goes in once per direction. Both vectors must grow
    // in step, because the weight at a position belongs to the edge at the same position.
    for (const auto& l : records.links) {
        const float w = LinkWeight(l.distance, l.speed);
        edges.emplace_back(l.a, l.b);
        weights.push_back({w});
        edges.emplace_back(l.b, l.a);
        weights.push_back({w});
    }
    // The edges are not grouped by source, so the constructor has to sort them itself and passes
    // over the range more than once. Building the graph stays outside the timing.
    const CsrGraph graph(boost::edges_are_unsorted_multi_pass, edges.begin(), edges.end(),
                         weights.begin(), records.routers.size());
    // This variable does not get in the way of the boost:: names below, since the lookup of a name
    // before :: ignores variables.
    double boost = 1e300;
    float boostCost = 0.0f;
    for (int run = 0; run < runs; ++run) {
        // The two result vectors are allocated within the timed part. The search does not stop at
        // the target but settles every vertex it can reach.
        const double start = Now();
        std::vector<Vertex> predecessor(records.routers.size());
        std::vector<float> distance(records.routers.size());
        const auto index = boost::get(boost::vertex_index, graph);
        boost::dijkstra_shortest_paths(
            graph, static_cast<Vertex>(from),
            boost::predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
                .distance_map(boost::make_iterator_property_map(distance.begin(), index))
                .weight_map(boost::get(&EdgeWeight::weight, graph)));
        boost = std::min(boost, Now() - start);
        boostCost = distance[static_cast<std::size_t>(to)];
    }

    std::printf("%s %zu routers, %zu hops (cost %.6g)\n", kind.c_str(), records.routers.size(),
                hops, static_cast<double>(boostCost));
    std::printf("first route %10.1f ms\none table   %10.1f ms\nBoost CSR   %10.1f ms\n", route,
                table, boost);
    // Above 1 the route was slower: 30 ms against 20 ms prints 1.50.
    std::printf("route / Boost CSR run %.2f, route / table %.2f\n", route / boost, route / table);
    std::printf("peak memory: %.0f MB loaded, %.0f MB after the routes\n", loaded, routePeak);
    return 0;
}
