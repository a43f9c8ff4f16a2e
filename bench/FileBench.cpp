/*
 * Times loading, saving and emptying networks that BuildBenchNetwork makes from its default seed,
 * so a given size has the same data in every run. Loading and saving share one path in the
 * temporary directory and delete the file afterwards; emptying works in memory.
 */
#include "BenchNetworks.h"

#include "document/NetworkFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {
std::string BenchFile()
{
    return (std::filesystem::temp_directory_path() / "velun_bench.vln").string();
}
} // namespace

static void BM_LoadFile(benchmark::State& state)
{
    Network source;
    BuildBenchNetwork(source, static_cast<int>(state.range(0)));
    const std::string path = BenchFile();
    // Written once, ahead of the timed loop, so that only loading is measured.
    if (!SaveNetworkFile(path, source).ok)
        state.SkipWithError("cannot write the bench file");
    for (auto _ : state) {
        // Declared inside the loop, so its construction and destruction count in the measured
        // time.
        Network net;
        const FileResult result = LoadNetworkFile(path, net);
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(net.GetCount());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadFile)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_SaveFile(benchmark::State& state)
{
    Network net;
    BuildBenchNetwork(net, static_cast<int>(state.range(0)));
    const std::string path = BenchFile();
    for (auto _ : state) {
        if (!SaveNetworkFile(path, net).ok)
            state.SkipWithError("cannot write the bench file");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// Emptying a large network, as New and Open do first.
static void BM_RemoveAll(benchmark::State& state)
{
    for (auto _ : state) {
        // An emptied network cannot be timed again, so each iteration builds a new one with the
        // clock stopped.
        state.PauseTiming();
        Network net;
        BuildBenchNetwork(net, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        net.RemoveAll();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone,
// however long the untimed building takes.
BENCHMARK(BM_RemoveAll)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
