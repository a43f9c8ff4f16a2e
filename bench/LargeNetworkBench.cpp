// Velun beside Boost.Graph's Dijkstra on the same random geometric networks, in one run:
// loading, one routing table, the first route across the network and all tables. The ratios
// are printed after the usual benchmark lines.
#include "GeometricNetworks.h"

#include "document/NetworkFile.h"
#include "model/Link.h"
#include "model/Network.h"
#include "model/RouteWalk.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

struct Fixture {
    GeometricNetwork records;
    std::string bytes;
    int from = 0; // routers at opposite corners, positions in `records`
    int to = 0;
};

const Fixture& Geometric(int routers)
{
    static std::map<int, std::unique_ptr<Fixture>> cache;
    auto& slot = cache[routers];
    if (!slot) {
        slot = std::make_unique<Fixture>();
        slot->records = MakeGeometricNetwork(routers);
        slot->bytes = GeometricNetworkBytes(slot->records);
        slot->from = slot->records.Nearest(0, 0);
        slot->to = slot->records.Nearest(slot->records.side, slot->records.side);
    }
    return *slot;
}

void Load(Network& net, const Fixture& f)
{
    std::istringstream in(f.bytes);
    if (!ReadNetwork(in, net).ok)
        std::fprintf(stderr, "cannot load the generated network\n");
}

BoostGraph MakeBoostGraph(const GeometricNetwork& records)
{
    BoostGraph graph(records.routers.size());
    for (const auto& l : records.links)
        boost::add_edge(static_cast<Vertex>(l.a), static_cast<Vertex>(l.b),
                        LinkWeight(l.distance, l.speed), graph);
    return graph;
}

// One single-source run, as a caller of the library would write it.
float BoostSingleSource(const BoostGraph& graph, int source, int target)
{
    const std::size_t n = boost::num_vertices(graph);
    std::vector<Vertex> predecessor(n);
    std::vector<float> distance(n);
    boost::dijkstra_shortest_paths(
        graph, static_cast<Vertex>(source),
        boost::predecessor_map(predecessor.data()).distance_map(distance.data()));
    return distance[static_cast<std::size_t>(target)];
}

Router* RouterOf(const Network& net, const Fixture& f, int position)
{
    return net.FindRouterByName(f.records.routers[static_cast<std::size_t>(position)].name);
}

int Routers(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// Reading the file's bytes into an empty network (emptying it is FileBench's RemoveAll).
void Load_Velun(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    for (auto _ : state) {
        auto net = std::make_unique<Network>();
        Load(*net, f);
        benchmark::DoNotOptimize(net->GetCount());
        state.PauseTiming();
        net.reset();
        state.ResumeTiming();
    }
    state.counters["links"] = static_cast<double>(f.records.links.size());
}

void Load_Boost(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    for (auto _ : state) {
        BoostGraph graph = MakeBoostGraph(f.records);
        benchmark::DoNotOptimize(boost::num_edges(graph));
    }
}

// One router's table right after loading (no routing caches yet), as the properties
// dialog or velun-cli table asks for it.
void OneTable_Velun(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    Network net;
    Load(net, f);
    Router* source = RouterOf(net, f, f.from);
    for (auto _ : state) {
        net.InvalidateRouting();
        net.ComputeRoutingTable(source);
        benchmark::DoNotOptimize(source->m_routingTable.get());
    }
}

void OneTable_Boost(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    const BoostGraph graph = MakeBoostGraph(f.records);
    for (auto _ : state)
        benchmark::DoNotOptimize(BoostSingleSource(graph, f.from, f.to));
}

// The second route click and the drawing of the route, right after loading: the route
// exists, then the next hops are followed from corner to corner.
void FirstRoute_Velun(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    Network net;
    Load(net, f);
    Router* from = RouterOf(net, f, f.from);
    Router* to = RouterOf(net, f, f.to);
    std::size_t hops = 0;
    for (auto _ : state) {
        net.InvalidateRouting();
        if (!HasRoute(net, from, to))
            state.SkipWithError("no route");
        const RouteWalk walk = WalkRoute(net, from, to);
        hops = walk.routers.size() - 1;
    }
    state.counters["hops"] = static_cast<double>(hops);
}

// All tables from dropped caches, against one Boost run per router.
void AllTables_Velun(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    Network net;
    Load(net, f);
    for (auto _ : state) {
        net.InvalidateRouting();
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            net.ComputeRoutingTable(r);
        benchmark::DoNotOptimize(net.GetFirstRouter()->m_routingTable.get());
    }
}

void AllTables_Boost(benchmark::State& state)
{
    const Fixture& f = Geometric(Routers(state));
    const BoostGraph graph = MakeBoostGraph(f.records);
    for (auto _ : state) {
        for (int s = 0; s < Routers(state); ++s)
            benchmark::DoNotOptimize(BoostSingleSource(graph, s, f.to));
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load_Velun)->Apply(Sizes);
BENCHMARK(Load_Boost)->Apply(Sizes);
BENCHMARK(OneTable_Velun)->Apply(Sizes);
BENCHMARK(OneTable_Boost)->Apply(Sizes);
BENCHMARK(FirstRoute_Velun)->Apply(Sizes);
BENCHMARK(AllTables_Velun)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllTables_Boost)->Arg(1000)->Unit(benchmark::kMillisecond);

// Prints the usual lines and remembers the CPU time of each run per iteration, in
// milliseconds: on a shared machine it varies less than the wall-clock time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double ms =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            // With --benchmark_repetitions, the fastest repetition: the one least disturbed.
            const auto [it, added] =
                m_ms.emplace(run.run_name.function_name + "/" + run.run_name.args, ms);
            if (!added)
                it->second = std::min(it->second, ms);
        }
    }

    void PrintRatios() const
    {
        std::printf("\n%-34s %12s %12s %8s\n", "what", "Velun ms", "other ms", "ratio");
        for (const char* size : {"1000", "5000", "20000"}) {
            const std::string n = size;
            Line("load " + n + " (Boost: build graph)", "Load_Velun/" + n, "Load_Boost/" + n);
            Line("one table " + n, "OneTable_Velun/" + n, "OneTable_Boost/" + n);
            Line("first route " + n + " (Boost: one run)", "FirstRoute_Velun/" + n,
                 "OneTable_Boost/" + n);
        }
        Line("all tables 1000", "AllTables_Velun/1000", "AllTables_Boost/1000");
        Line("load 20000 (other: load 1000)", "Load_Velun/20000", "Load_Velun/1000");
    }

private:
    void Line(const std::string& what, const std::string& ours, const std::string& theirs) const
    {
        const auto a = m_ms.find(ours);
        const auto b = m_ms.find(theirs);
        if (a == m_ms.end() || b == m_ms.end())
            return;
        std::printf("%-34s %12.3f %12.3f %8.1f\n", what.c_str(), a->second, b->second,
                    a->second / b->second);
    }

    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
