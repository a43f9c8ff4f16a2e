#include "BenchNetworks.h"

#include "model/RoutingStepper.h"

#include <benchmark/benchmark.h>

// Routing tables of every router, from dropped caches, as after any edit.
static void BM_AllRoutingTables(benchmark::State& state)
{
    Network net;
    BuildBenchNetwork(net, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        net.InvalidateRouting();
        for (Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
            net.ComputeRoutingTable(r);
        benchmark::DoNotOptimize(net.GetFirstRouter()->GetRoutingTable());
    }
    state.counters["links"] = net.m_links.GetCount();
}
BENCHMARK(BM_AllRoutingTables)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One router's table with the caches dropped, as the route command or the router
// properties dialog needs it.
static void BM_OneRoutingTable(benchmark::State& state)
{
    Network net;
    BuildBenchNetwork(net, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        net.InvalidateRouting();
        net.ComputeRoutingTable(net.GetFirstRouter());
    }
}
BENCHMARK(BM_OneRoutingTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Step mode's two costly keys: running to the end, and a step back from there, which starts
// over from the source and takes every step but the last again.
static void BM_StepsToTheEndAndBack(benchmark::State& state)
{
    Network net;
    BuildBenchNetwork(net, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RoutingStepper steps(net, net.GetFirstRouter());
        steps.RunToEnd();
        steps.Previous();
        benchmark::DoNotOptimize(steps.StepCount());
    }
}
BENCHMARK(BM_StepsToTheEndAndBack)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
