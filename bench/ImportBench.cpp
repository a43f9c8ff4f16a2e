// Importing topologies and laying them out: GML with geographic places (no layout), GML
// without places (the whole network laid out by Graphviz), and the layout alone at the sizes
// where neato gives way to sfdp.
#include "document/AutoLayout.h"
#include "document/NetworkImporter.h"
#include "model/Network.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {
// A connected network of `nodes` routers, about 1.5 links per router; with places or not.
std::string TopologyGml(int nodes, bool places)
{
    // The fixed seed gives the same text for the same arguments in every run.
    std::mt19937 random(11);
    std::string gml = "graph [\n";
    for (int i = 0; i < nodes; ++i) {
        gml += "  node [ id " + std::to_string(i) + " label \"City-" + std::to_string(i) + "\"";
        if (places) {
            // The remainders give 0 to 19.99 and 0 to 39.99, so latitudes run from 35 to 54.99 and
            // longitudes from -10 to 29.99.
            gml += " Latitude " + std::to_string(35.0 + (random() % 2000) / 100.0) +
                   " Longitude " + std::to_string(-10.0 + (random() % 4000) / 100.0);
        }
        gml += " ]\n";
    }
    for (int i = 1; i < nodes; ++i) {
        // Each node after the first links to a lower-numbered one, so every chain of links ends at
        // node 0 and the graph is connected. Node 1 can only draw target 0.
        gml += "  edge [ source " + std::to_string(i) + " target " + std::to_string(random() % i) +
               " LinkSpeedRaw 10000000000 ]\n";
        // Even nodes get a second edge, without a speed: 100 nodes make 99 + 49 = 148 edges. It
        // may repeat the first edge's target, as node 2 can draw 0 twice.
        if (i % 2 == 0)
            gml += "  edge [ source " + std::to_string(i) + " target " +
                   std::to_string(random() % i) + " ]\n";
    }
    return gml + "]\n";
}

// Input for the layout alone: one default entry in fixed per node, and a random tree of nodes - 1
// links in which each node joins an earlier one.
LayoutInput Loose(int nodes)
{
    std::mt19937 random(5);
    LayoutInput input;
    input.fixed.resize(nodes);
    for (int i = 1; i < nodes; ++i)
        input.links.emplace_back(i, static_cast<int>(random() % i));
    return input;
}
} // namespace

static void BM_ImportGeographicGml(benchmark::State& state)
{
    // Generated outside the loop, so the time covers the import but not the making of the text.
    const std::string gml = TopologyGml(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        Network net;
        const ImportResult result = ImportNetwork("t.gml", gml, {}, net);
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(net.GetCount());
    }
}
BENCHMARK(BM_ImportGeographicGml)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_ImportGmlWithLayout(benchmark::State& state)
{
    const std::string gml = TopologyGml(static_cast<int>(state.range(0)), false);
    ImportOptions options;
    // Handing AutoLayout to the importer brings the layout's cost into the measured import; the
    // geographic benchmark passes empty options instead.
    options.layout = [](const LayoutInput& input) { return AutoLayout(input); };
    for (auto _ : state) {
        Network net;
        const ImportResult result = ImportNetwork("t.gml", gml, options, net);
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(net.GetCount());
    }
}
BENCHMARK(BM_ImportGmlWithLayout)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_AutoLayout(benchmark::State& state)
{
    const LayoutInput input = Loose(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoLayout(input).size());
}
// 300 and 301 differ by one router, so a jump in time between them comes from a change of layout
// method, not from size.
BENCHMARK(BM_AutoLayout)->Arg(30)->Arg(300)->Arg(301)->Arg(3000)->Unit(benchmark::kMillisecond);
