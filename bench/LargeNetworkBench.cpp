// Velun beside the graph libraries on the same large networks, in one run: Boost.Graph
// (adjacency list and compressed sparse row), LEMON and igraph. Networks: random geometric
// with 4 and 20 nearest neighbours, equal-cost grids and long chains, 10^3 to 10^6 routers.
//
// Rows, each the best of several runs (CPU time of this process):
// - one routing table: Velun's table of one router right after loading (routing caches
//   included), and again with the caches built, against one single-source Dijkstra of each
//   library;
// - first route corner to corner: Velun's route walk against one CSR single-source run; a
//   walk that takes longer than the time limit is stopped and shown as "> N s";
// - load: reading the file's bytes into a network against parsing the same bytes alone
//   (records, names resolved through a hash table);
// - memory of the loaded network per router against the leanest library's graph.
// Every library's costs are checked against Velun's. A library that was not found when the
// benchmark was built shows "not installed". The ratios end up in Markdown tables.
//
// Work under a millisecond is timed in batches of about two milliseconds.
//
//   velun_large_bench [--min ROUTERS] [--max ROUTERS] [--runs N] [--limit SECONDS] [--only NAME]
// NAME picks the networks whose name contains it: "4-NN", "20-NN", "grid", "chain".
#include "GeometricNetworks.h"

#include "document/NetworkFile.h"
#include "model/Link.h"
#include "model/Network.h"
#include "model/RouteWalk.h"
#include "model/Router.h"
#include "model/RoutingSearch.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#if VELUN_BENCH_LEMON
#include <lemon/dijkstra.h>
#include <lemon/static_graph.h>
#endif
#if VELUN_BENCH_IGRAPH
#include <igraph.h>
#endif

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// ---- Timing ----------------------------------------------------------------------------

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Settings {
    int minRouters = 0;
    int maxRouters = 1000000;
    int runs = 3;
    double limitSeconds = 20.0;
    std::string only; // networks whose name contains this, if given
};

// The best CPU time of `runs` calls of `work`, in milliseconds; fewer calls once the calls
// have taken more than a few seconds together. `reset` runs untimed before each call.
double BestMs(int runs, const std::function<void()>& work,
              const std::function<void()>& reset = nullptr)
{
    double best = std::numeric_limits<double>::infinity();
    double total = 0.0;
    // Work of less than a millisecond is timed in batches of about two milliseconds (its
    // resets included), one clock reading being too coarse for it.
    int batch = 1;
    for (int i = 0; i < runs && (i == 0 || total < 6.0); ++i) {
        const double start = CpuSeconds();
        for (int k = 0; k < batch; ++k) {
            if (reset)
                reset();
            work();
        }
        const double seconds = CpuSeconds() - start;
        total += seconds;
        best = std::min(best, seconds * 1e3 / batch);
        if (i == 0 && seconds < 1e-3) {
            batch = static_cast<int>(std::min(1000.0, 2e-3 / std::max(seconds, 1e-6)));
            ++runs; // the first reading was a single one
        }
    }
    return best;
}

// BestMs in a child process that is killed after `limit` seconds: nullopt then; else
// `result` is what the last call of `work` returned. The child also has its memory capped,
// so that a runaway walk cannot take the machine down.
std::optional<double> BestMsWithin(double limit, int runs,
                                   const std::function<std::size_t()>& work,
                                   const std::function<void()>& reset, std::size_t& result)
{
    struct Answer {
        double ms;
        std::size_t result;
    };
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const rlimit memory{std::size_t{6} << 30, std::size_t{6} << 30};
        setrlimit(RLIMIT_AS, &memory);
        Answer answer{0.0, 0};
        answer.ms = BestMs(
            runs, [&] { answer.result = work(); }, reset);
        (void)!write(fds[1], &answer, sizeof answer);
        _exit(0);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return std::nullopt;
    }
    pollfd wait{fds[0], POLLIN, 0};
    Answer answer{-1.0, 0};
    const int ready = poll(&wait, 1, static_cast<int>(limit * 1e3));
    if (ready == 1 && read(fds[0], &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer))
        answer.ms = -1.0;
    if (ready != 1)
        kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);
    if (answer.ms < 0.0)
        return std::nullopt;
    result = answer.result;
    return answer.ms;
}

// Bytes allocated and still held: as malloc counts them, and the slabs that routers and
// links are pooled in, which come from the system directly.
std::size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + Router::HeldPoolBytes() + Link::HeldPoolBytes();
}

// ---- Networks --------------------------------------------------------------------------

enum class Kind { Geometric4, Geometric20, Grid, Chain };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Geometric4:
        return "geometric 4-NN";
    case Kind::Geometric20:
        return "geometric 20-NN";
    case Kind::Grid:
        return "equal-cost grid";
    case Kind::Chain:
        return "chain";
    }
    return "";
}

struct Fixture {
    Kind kind;
    GeometricNetwork records;
    std::string bytes;
    std::vector<float> weights; // per link record
    int from = 0;               // routers at opposite corners or ends, positions in records
    int to = 0;
};

Fixture MakeFixture(Kind kind, int routers)
{
    Fixture f{kind, {}, {}, {}, 0, 0};
    switch (kind) {
    case Kind::Geometric4:
        f.records = MakeGeometricNetwork(routers);
        break;
    case Kind::Geometric20:
        f.records = MakeGeometricNetwork(routers, 1, 20);
        break;
    case Kind::Grid:
        f.records = MakeGridNetwork(routers);
        break;
    case Kind::Chain:
        f.records = MakeChainNetwork(routers);
        break;
    }
    f.bytes = GeometricNetworkBytes(f.records);
    for (const auto& l : f.records.links)
        f.weights.push_back(LinkWeight(l.distance, l.speed));
    if (kind == Kind::Chain) {
        f.from = 0;
        f.to = routers - 1;
    } else {
        f.from = f.records.Nearest(0, 0);
        f.to = f.records.Nearest(f.records.side, f.records.side);
    }
    return f;
}

void Load(Network& net, const std::string& bytes)
{
    std::istringstream in(bytes);
    if (!ReadNetwork(in, net).ok) {
        std::fprintf(stderr, "cannot load the generated network\n");
        std::exit(1);
    }
}

// The file's bytes parsed alone: the records and each link's ends found by name.
struct Parsed {
    std::vector<std::string> names;
    std::vector<std::int32_t> xy;
    std::vector<std::int32_t> links; // a, b, distance, speed
};

Parsed ParseAlone(const std::string& bytes)
{
    std::size_t at = 0;
    const auto i32 = [&]() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
        return static_cast<std::int32_t>(v);
    };
    const auto str = [&]() {
        const std::size_t length = static_cast<unsigned char>(bytes[at++]);
        const std::string_view s(bytes.data() + at, length);
        at += length;
        return s;
    };
    Parsed p;
    const int routers = i32();
    p.names.reserve(static_cast<std::size_t>(routers));
    p.xy.reserve(2 * static_cast<std::size_t>(routers));
    std::unordered_map<std::string_view, std::int32_t> byName;
    byName.reserve(static_cast<std::size_t>(routers));
    for (int i = 0; i < routers; ++i) {
        p.names.emplace_back(str());
        p.xy.push_back(i32());
        p.xy.push_back(i32());
    }
    for (int i = 0; i < routers; ++i)
        byName.emplace(p.names[static_cast<std::size_t>(i)], i);
    const int links = i32();
    p.links.reserve(4 * static_cast<std::size_t>(links));
    for (int i = 0; i < links; ++i) {
        p.links.push_back(byName.at(str()));
        p.links.push_back(byName.at(str()));
        p.links.push_back(i32());
        p.links.push_back(i32());
    }
    return p;
}

// ---- Peers -----------------------------------------------------------------------------

using Costs = std::vector<float>; // by record position; infinity where unreachable
constexpr float kUnreached = std::numeric_limits<float>::infinity();

struct Peer {
    const char* name;
    bool installed;
    // Builds the library's graph of the network; returns what can run one single-source
    // search on it (the costs from the source are stored when `out` is given).
    std::function<std::function<void(int, Costs*)>(const Fixture&)> build;
};

// One single-source run of Boost's Dijkstra on either of its graphs; the costs, with
// unreached routers at kUnreached, when asked for.
template <class Graph, class WeightMap>
void RunBoostDijkstra(const Graph& graph, int source, Costs* out, WeightMap weight)
{
    const std::size_t n = boost::num_vertices(graph);
    std::vector<std::size_t> predecessor(n);
    std::vector<float> distance(n);
    const auto index = boost::get(boost::vertex_index, graph);
    boost::dijkstra_shortest_paths(
        graph, static_cast<std::size_t>(source),
        boost::predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
            .distance_map(boost::make_iterator_property_map(distance.begin(), index))
            .weight_map(weight));
    if (out != nullptr) {
        for (float& d : distance)
            d = d == std::numeric_limits<float>::max() ? kUnreached : d;
        *out = std::move(distance);
    }
}

using AdjGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, float>>;

std::function<void(int, Costs*)> BuildBoostAdjacency(const Fixture& f)
{
    auto graph = std::make_shared<AdjGraph>(f.records.routers.size());
    for (std::size_t i = 0; i < f.records.links.size(); ++i) {
        const auto& l = f.records.links[i];
        boost::add_edge(static_cast<std::size_t>(l.a), static_cast<std::size_t>(l.b), f.weights[i],
                        *graph);
    }
    return [graph](int source, Costs* out) {
        RunBoostDijkstra(*graph, source, out, boost::get(boost::edge_weight, *graph));
    };
}

struct CsrWeight {
    float weight;
};
using CsrGraph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, CsrWeight>;

std::function<void(int, Costs*)> BuildBoostCsr(const Fixture& f)
{
    std::vector<std::pair<std::size_t, std::size_t>> arcs;
    std::vector<CsrWeight> weights;
    arcs.reserve(2 * f.records.links.size());
    weights.reserve(2 * f.records.links.size());
    for (std::size_t i = 0; i < f.records.links.size(); ++i) {
        const auto& l = f.records.links[i];
        const auto a = static_cast<std::size_t>(l.a);
        const auto b = static_cast<std::size_t>(l.b);
        arcs.emplace_back(a, b);
        weights.push_back({f.weights[i]});
        arcs.emplace_back(b, a);
        weights.push_back({f.weights[i]});
    }
    auto graph = std::make_shared<CsrGraph>(boost::edges_are_unsorted_multi_pass, arcs.begin(),
                                            arcs.end(), weights.begin(), f.records.routers.size());
    return [graph](int source, Costs* out) {
        RunBoostDijkstra(*graph, source, out, boost::get(&CsrWeight::weight, *graph));
    };
}

#if VELUN_BENCH_LEMON
std::function<void(int, Costs*)> BuildLemon(const Fixture& f)
{
    // A static digraph with both directions of every link, arcs sorted by their source.
    struct Arc {
        int from;
        int to;
        float weight;
    };
    std::vector<Arc> arcs;
    arcs.reserve(2 * f.records.links.size());
    for (std::size_t i = 0; i < f.records.links.size(); ++i) {
        const auto& l = f.records.links[i];
        arcs.push_back({l.a, l.b, f.weights[i]});
        arcs.push_back({l.b, l.a, f.weights[i]});
    }
    std::stable_sort(arcs.begin(), arcs.end(),
                     [](const Arc& x, const Arc& y) { return x.from < y.from; });
    struct Graph {
        lemon::StaticDigraph digraph;
        std::unique_ptr<lemon::StaticDigraph::ArcMap<float>> length;
    };
    auto graph = std::make_shared<Graph>();
    {
        std::vector<std::pair<int, int>> ends;
        ends.reserve(arcs.size());
        for (const Arc& a : arcs)
            ends.emplace_back(a.from, a.to);
        graph->digraph.build(static_cast<int>(f.records.routers.size()), ends.begin(), ends.end());
    }
    graph->length = std::make_unique<lemon::StaticDigraph::ArcMap<float>>(graph->digraph);
    for (std::size_t i = 0; i < arcs.size(); ++i)
        (*graph->length)[lemon::StaticDigraph::arc(static_cast<int>(i))] = arcs[i].weight;
    return [graph](int source, Costs* out) {
        // LEMON's own map of arcs needs std::allocator::construct, gone in C++20: the
        // predecessors go into a vector instead.
        struct PredMap {
            using Key = lemon::StaticDigraph::Node;
            using Value = lemon::StaticDigraph::Arc;
            std::vector<Value> arcs;
            void set(const Key& node, const Value& arc)
            {
                arcs[static_cast<std::size_t>(lemon::StaticDigraph::id(node))] = arc;
            }
            Value operator[](const Key& node) const
            {
                return arcs[static_cast<std::size_t>(lemon::StaticDigraph::id(node))];
            }
        };
        using Search =
            lemon::Dijkstra<lemon::StaticDigraph,
                            lemon::StaticDigraph::ArcMap<float>>::SetPredMap<PredMap>::Create;
        PredMap predecessors{std::vector<lemon::StaticDigraph::Arc>(
            static_cast<std::size_t>(graph->digraph.nodeNum()))};
        Search search(graph->digraph, *graph->length);
        search.predMap(predecessors);
        search.run(lemon::StaticDigraph::node(source));
        if (out != nullptr) {
            const int n = graph->digraph.nodeNum();
            out->assign(static_cast<std::size_t>(n), kUnreached);
            for (int v = 0; v < n; ++v) {
                const auto node = lemon::StaticDigraph::node(v);
                if (search.reached(node))
                    (*out)[static_cast<std::size_t>(v)] = search.dist(node);
            }
        }
    };
}
#endif

#if VELUN_BENCH_IGRAPH
std::function<void(int, Costs*)> BuildIgraph(const Fixture& f)
{
    struct Graph {
        igraph_t graph;
        igraph_vector_t weights;
        ~Graph()
        {
            igraph_destroy(&graph);
            igraph_vector_destroy(&weights);
        }
    };
    auto graph = std::make_shared<Graph>();
    igraph_vector_int_t edges;
    igraph_vector_int_init(&edges, static_cast<igraph_integer_t>(2 * f.records.links.size()));
    igraph_vector_init(&graph->weights, static_cast<igraph_integer_t>(f.records.links.size()));
    for (std::size_t i = 0; i < f.records.links.size(); ++i) {
        VECTOR(edges)[2 * i] = f.records.links[i].a;
        VECTOR(edges)[2 * i + 1] = f.records.links[i].b;
        VECTOR(graph->weights)[i] = f.weights[i];
    }
    igraph_create(&graph->graph, &edges, static_cast<igraph_integer_t>(f.records.routers.size()),
                  IGRAPH_UNDIRECTED);
    igraph_vector_int_destroy(&edges);
    return [graph](int source, Costs* out) {
        igraph_matrix_t distances;
        igraph_matrix_init(&distances, 0, 0);
        igraph_distances_dijkstra(&graph->graph, &distances, igraph_vss_1(source),
                                  igraph_vss_all(), &graph->weights, IGRAPH_ALL);
        if (out != nullptr) {
            const auto n = static_cast<std::size_t>(igraph_matrix_ncol(&distances));
            out->assign(n, kUnreached);
            for (std::size_t v = 0; v < n; ++v) {
                const double d = MATRIX(distances, 0, static_cast<igraph_integer_t>(v));
                if (std::isfinite(d))
                    (*out)[v] = static_cast<float>(d);
            }
        }
        igraph_matrix_destroy(&distances);
    };
}
#endif

std::vector<Peer> Peers()
{
    std::vector<Peer> peers;
    peers.push_back({"Boost adjacency list", true, BuildBoostAdjacency});
    peers.push_back({"Boost CSR", true, BuildBoostCsr});
#if VELUN_BENCH_LEMON
    peers.push_back({"LEMON", true, BuildLemon});
#else
    peers.push_back({"LEMON", false, nullptr});
#endif
#if VELUN_BENCH_IGRAPH
    peers.push_back({"igraph", true, BuildIgraph});
#else
    peers.push_back({"igraph", false, nullptr});
#endif
    return peers;
}
constexpr std::size_t kCsr = 1; // Boost CSR's position in Peers()

// ---- Measuring -------------------------------------------------------------------------

struct PeerFigures {
    std::optional<double> tableMs; // nullopt: not installed
    double bytesPerRouter = 0.0;
    bool sameCosts = true;
};

struct Figures {
    Kind kind;
    int routers;
    double tableMs = 0.0;
    double builtTableMs = 0.0;     // with the routing caches built by a table before
    std::optional<double> routeMs; // nullopt: over the time limit
    std::size_t hops = 0;
    bool arrived = false;
    double loadMs = 0.0;
    double parseMs = 0.0;
    double bytesPerRouter = 0.0;
    std::vector<PeerFigures> peers;
};

// Whether two searches found the same costs; the libraries add in single or double
// precision along their own paths, Velun rounds each sum of doubles, so a little apart: each
// single-precision sum may lose half a unit in the last place, so over a path of `links[v]`
// links the costs may drift apart by that many units relative.
bool SameCosts(const Costs& ours, const std::vector<int>& links, const Costs& theirs)
{
    if (ours.size() != theirs.size())
        return false;
    for (std::size_t v = 0; v < ours.size(); ++v) {
        const float a = ours[v];
        const float b = theirs[v];
        if (std::isinf(a) || std::isinf(b)) {
            if (a != b)
                return false;
        } else if (std::abs(a - b) > std::max(1e-4f, static_cast<float>(links[v]) * 0x1p-23f) *
                                         std::max(1.0f, std::abs(a))) {
            return false;
        }
    }
    return true;
}

Figures Measure(Kind kind, int routers, const Settings& settings, const std::vector<Peer>& peers)
{
    std::fprintf(stderr, "%s, %d routers...\n", KindName(kind), routers);
    const Fixture f = MakeFixture(kind, routers);
    Figures out;
    out.kind = kind;
    out.routers = routers;

    // Load, and the memory the loaded network holds.
    std::unique_ptr<Network> loaded;
    out.loadMs = BestMs(
        settings.runs,
        [&] {
            loaded = std::make_unique<Network>();
            Load(*loaded, f.bytes);
        },
        [&] { loaded.reset(); }); // emptying is not loading
    loaded.reset();
    std::optional<Parsed> parsed;
    out.parseMs = BestMs(
        settings.runs, [&] { parsed = ParseAlone(f.bytes); }, [&] { parsed.reset(); });
    parsed.reset();
    auto net = std::make_unique<Network>();
    {
        const std::size_t before = HeapBytes();
        Load(*net, f.bytes);
        out.bytesPerRouter = static_cast<double>(HeapBytes() - before) / routers;
    }
    // Record position -> router, and Velun's costs from the source.
    std::vector<Router*> routerAt;
    for (const auto& r : f.records.routers)
        routerAt.push_back(net->FindRouterByName(r.name));
    Router* from = routerAt[static_cast<std::size_t>(f.from)];
    Router* to = routerAt[static_cast<std::size_t>(f.to)];
    Costs ours(f.records.routers.size(), kUnreached);
    std::vector<int> ourLinks(f.records.routers.size(), 0);
    {
        std::unique_ptr<RoutingSearch> search = net->StartSearch(from);
        search->Run();
        for (std::size_t i = 0; i < routerAt.size(); ++i) {
            const RoutingEntry& row =
                search->Rows()[static_cast<std::size_t>(routerAt[i]->m_index)];
            ours[i] = row.cost == INFINITE_COST ? kUnreached : row.cost;
            ourLinks[i] = row.hops + 1;
        }
        ours[static_cast<std::size_t>(f.from)] = 0.0f;
    }

    out.tableMs = BestMs(
        settings.runs, [&] { net->ComputeRoutingTable(from); }, [&] { net->InvalidateRouting(); });
    // Every table after the first finds the caches built, as Boost finds its graph.
    net->ComputeRoutingTable(from);
    out.builtTableMs = BestMs(
        settings.runs, [&] { net->ComputeRoutingTable(from); },
        [&] { from->DropRoutingTable(); });

    // The walk runs in a child process only, under the time limit. Its result: the hops,
    // plus one more if it arrived.
    std::size_t walked = 0;
    out.routeMs = BestMsWithin(
        settings.limitSeconds, settings.runs,
        [&]() -> std::size_t {
            const RouteWalk walk = WalkRoute(*net, from, to);
            const std::size_t hops = walk.routers.empty() ? 0 : walk.routers.size() - 1;
            const bool arrived = walk.routers.size() > 1 && walk.routers.back() == to;
            return 2 * hops + (arrived ? 1 : 0);
        },
        [&] { net->InvalidateRouting(); }, walked);
    out.hops = walked / 2;
    out.arrived = walked % 2 == 1;

    for (const Peer& peer : peers) {
        PeerFigures p;
        if (peer.installed) {
            const std::size_t before = HeapBytes();
            const auto search = peer.build(f);
            p.bytesPerRouter = static_cast<double>(HeapBytes() - before) / routers;
            Costs theirs;
            search(f.from, &theirs);
            p.sameCosts = SameCosts(ours, ourLinks, theirs);
            p.tableMs = BestMs(settings.runs, [&] { search(f.from, nullptr); });
        }
        out.peers.push_back(p);
    }
    return out;
}

// ---- Printing --------------------------------------------------------------------------

std::string Ms(double ms)
{
    char text[32];
    if (ms >= 1000.0)
        std::snprintf(text, sizeof text, "%.2f s", ms / 1e3);
    else if (ms >= 10.0)
        std::snprintf(text, sizeof text, "%.0f ms", ms);
    else
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

std::string Ratio(double r)
{
    char text[32];
    std::snprintf(text, sizeof text, r >= 10.0 ? "%.0f×" : "%.2f×", r);
    return text;
}

std::string Count(int routers)
{
    std::string digits = std::to_string(routers);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

void PrintTables(const std::vector<Figures>& all, const std::vector<Peer>& peers,
                 const Settings& settings)
{
    std::printf("\n### One routing table (Velun: routing caches included, and built before)"
                "\n\n");
    std::printf("| network | routers | Velun | Velun, caches built |");
    for (const Peer& p : peers)
        std::printf(" %s |", p.name);
    std::printf(" Velun / Boost CSR | caches built / Boost CSR | Velun / fastest peer |"
                " same costs |\n");
    std::printf("|---|---:|---:|---:|");
    for (std::size_t i = 0; i < peers.size(); ++i)
        std::printf("---:|");
    std::printf("---:|---:|---:|---|\n");
    for (const Figures& f : all) {
        std::printf("| %s | %s | %s | %s |", KindName(f.kind), Count(f.routers).c_str(),
                    Ms(f.tableMs).c_str(), Ms(f.builtTableMs).c_str());
        double fastest = std::numeric_limits<double>::infinity();
        bool same = true;
        for (const PeerFigures& p : f.peers) {
            if (p.tableMs) {
                std::printf(" %s |", Ms(*p.tableMs).c_str());
                fastest = std::min(fastest, *p.tableMs);
                same = same && p.sameCosts;
            } else {
                std::printf(" not installed |");
            }
        }
        std::printf(" %s | %s | %s | %s |\n", Ratio(f.tableMs / *f.peers[kCsr].tableMs).c_str(),
                    Ratio(f.builtTableMs / *f.peers[kCsr].tableMs).c_str(),
                    Ratio(f.tableMs / fastest).c_str(), same ? "yes" : "**NO**");
    }

    std::printf("\n### First route corner to corner (Boost CSR: one single-source run)\n\n");
    std::printf("| network | routers | hops | Velun | Boost CSR | Velun / Boost CSR |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const Figures& f : all) {
        const double csr = *f.peers[kCsr].tableMs;
        const std::string hops =
            !f.routeMs ? "?" : std::to_string(f.hops) + (f.arrived ? "" : " (no route)");
        std::printf("| %s | %s | %s |", KindName(f.kind), Count(f.routers).c_str(), hops.c_str());
        if (f.routeMs) {
            std::printf(" %s | %s | %s |\n", Ms(*f.routeMs).c_str(), Ms(csr).c_str(),
                        Ratio(*f.routeMs / csr).c_str());
        } else {
            std::printf(" > %.0f s | %s | > %s |\n", settings.limitSeconds, Ms(csr).c_str(),
                        Ratio(settings.limitSeconds * 1e3 / csr).c_str());
        }
    }

    std::printf("\n### Load (the file's bytes) and memory of the loaded network\n\n");
    std::printf("| network | routers | Velun load | parsing alone | ratio | Velun bytes/router |");
    for (const Peer& p : peers)
        std::printf(" %s |", p.name);
    std::printf(" Velun / leanest peer |\n|---|---:|---:|---:|---:|---:|");
    for (std::size_t i = 0; i < peers.size(); ++i)
        std::printf("---:|");
    std::printf("---:|\n");
    for (const Figures& f : all) {
        std::printf("| %s | %s | %s | %s | %s | %.0f |", KindName(f.kind),
                    Count(f.routers).c_str(), Ms(f.loadMs).c_str(), Ms(f.parseMs).c_str(),
                    Ratio(f.loadMs / f.parseMs).c_str(), f.bytesPerRouter);
        double leanest = std::numeric_limits<double>::infinity();
        for (const PeerFigures& p : f.peers) {
            if (p.tableMs) {
                std::printf(" %.0f |", p.bytesPerRouter);
                leanest = std::min(leanest, p.bytesPerRouter);
            } else {
                std::printf(" not installed |");
            }
        }
        std::printf(" %s |\n", Ratio(f.bytesPerRouter / leanest).c_str());
    }
    std::printf("\nBest of %d runs, CPU time; route walks stopped after %.0f s.\n", settings.runs,
                settings.limitSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--min")
            settings.minRouters = std::atoi(argv[i + 1]);
        else if (option == "--max")
            settings.maxRouters = std::atoi(argv[i + 1]);
        else if (option == "--runs")
            settings.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--limit")
            settings.limitSeconds = std::atof(argv[i + 1]);
        else if (option == "--only")
            settings.only = argv[i + 1];
        else {
            std::fprintf(stderr,
                         "usage: %s [--min ROUTERS] [--max ROUTERS] [--runs N] [--limit SECONDS] "
                         "[--only NAME]\n",
                         argv[0]);
            return 2;
        }
    }
    const std::vector<Peer> peers = Peers();
    struct Case {
        Kind kind;
        int routers;
    };
    // 20 neighbours make ten times the links: up to 10^5 routers keeps the run short.
    const std::vector<Case> cases = {
        {Kind::Geometric4, 1000},  {Kind::Geometric4, 100000},  {Kind::Geometric4, 1000000},
        {Kind::Geometric20, 1000}, {Kind::Geometric20, 100000}, {Kind::Grid, 1000},
        {Kind::Grid, 100000},      {Kind::Grid, 1000000},       {Kind::Chain, 1000},
        {Kind::Chain, 100000},     {Kind::Chain, 1000000},
    };
    std::vector<Figures> all;
    for (const Case& c : cases) {
        if (c.routers >= settings.minRouters && c.routers <= settings.maxRouters &&
            std::string(KindName(c.kind)).find(settings.only) != std::string::npos)
            all.push_back(Measure(c.kind, c.routers, settings, peers));
    }
    PrintTables(all, peers, settings);
    return 0;
}
