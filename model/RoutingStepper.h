#pragma once

#include "RoutingTrace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Link;
class Network;
class RoutingSearch;
class Router;

// The routing computation from one router taken a step at a time, forwards and back, for the
// editor to show: the routers settled so far in the order the search settles them, those on
// the frontier (reached, not settled), each reached router's tentative cost and links, what
// the last step changed, and the shortest-path tree once every reachable router is settled.
// The steps are those of Network::StartSearch, so order, costs, links and ties are exactly
// those of the routing tables and of the trace. A step back starts over from the source.
//
// Refers to the network's routers, links and routing caches without owning them: once the
// network drops its routing caches (any change of routers, links, distances or speeds) it is
// no longer Valid(), answers nothing and steps no more; it must not outlive the network.
class RoutingStepper {
public:
    // A router whose best path the last step replaced, and the link it is now reached over.
    struct Relaxed {
        Router* router = nullptr;
        const Link* link = nullptr;
        // The tentative cost fell (else an equal cost over fewer links won).
        bool costFell = false;
    };

    // Ready to step from `source`, which must belong to `network`.
    RoutingStepper(Network& network, Router* source);
    ~RoutingStepper();

    RoutingStepper(const RoutingStepper&) = delete;
    RoutingStepper& operator=(const RoutingStepper&) = delete;

    // Whether the network's routing is still the one the steps were taken on.
    bool Valid() const;
    Network& GetNetwork() const { return m_network; }
    Router* Source() const { return m_source; }
    // Steps taken: one router settled by each.
    int StepCount() const { return static_cast<int>(m_settled.size()); }
    // Whether every router the source reaches is settled (or the stepper is no longer valid).
    bool Done() const;

    // One more router settled; false when done.
    bool Next();
    // Back to one step fewer; false at the start.
    bool Previous();
    // On to the step count given (or as far as the search goes), from the start if it is
    // behind.
    void GoTo(int steps);
    void RunToEnd();

    // The routers settled so far, in settle order, as the trace lists them.
    const std::vector<RouteCost>& Settled() const;
    // The lines the trace prints for the steps taken so far.
    std::vector<std::string> TraceLines() const;

    // How a router stands after the steps taken, for drawing it: each state its own look.
    enum class State { Unreached, Source, Frontier, Settled };
    State StateOf(const Router* router) const;

    bool IsSettled(const Router* router) const;
    // Reached and not settled; never the source.
    bool IsFrontier(const Router* router) const;
    // The frontier in list order.
    std::vector<Router*> Frontier() const;
    // The cost of the best path known so far: 0 for the source, INFINITE_COST unreached.
    float TentativeCost(const Router* router) const;
    // The links on that path: 0 for the source and unreached routers.
    int TentativeLinks(const Router* router) const;
    // The last link of that path; null for the source and unreached routers.
    const Link* PathLink(const Router* router) const;

    // What the last step did: the router it settled (null before the first), the link that
    // router's path ends with, and the routers whose best path it replaced.
    Router* LastSettled() const;
    const Link* LastSettledLink() const;
    const std::vector<Relaxed>& LastRelaxed() const;
    // Once Done(): the last link of every reached router's path, in settle order; else empty.
    std::vector<const Link*> Tree() const;

private:
    // Index of a router of the network in the search, 0 for none.
    int IndexOf(const Router* router) const;
    Router* RouterOf(int index) const;
    void Restart();

    Network& m_network;
    Router* m_source;
    std::uint64_t m_generation;
    std::unique_ptr<RoutingSearch> m_search;
    std::vector<RouteCost> m_settled;
    std::vector<Relaxed> m_relaxed;
    // Each router's tentative cost before the last step, to tell a fall from a tie.
    std::vector<float> m_known;
};
