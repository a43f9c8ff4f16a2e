/*
 * Turns routers and links into a Graphviz graph, runs an engine on it under a lock, and shifts the
 * resulting places into canvas coordinates. Fixed routers are then handed to the box placer first
 * and the others settle around them. An index stands for the same router throughout: in the input,
 * the graph's nodes, the engine's places and the result.
 */
#include "AutoLayout.h"

#include "BoxPlacer.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

namespace {

// Above this many routers, with none fixed, sfdp's multilevel layout is used.
constexpr std::size_t kNeatoLimit = 300;
// Free room around a router box and the length of a link, in pixels (= points).
constexpr double kRoom = 24;
constexpr double kLinkLength = 110;

std::mutex& GraphvizLock()
{
    static std::mutex s_lock;
    return s_lock;
}

// Graphviz declares these parameters as char* but keeps its own copy of the text, so literals and
// temporaries can be passed.
char* Text(const char* text)
{
    return const_cast<char*>(text);
}

// Graphviz takes sizes and lengths in inches of 72 points: 110 becomes "1.5278".
std::string Inches(double points)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", points / 72.0);
    return text;
}

// The graph for Graphviz; freed with the object.
class GraphvizRun {
public:
    GraphvizRun() : m_context(gvContext()) {}
    ~GraphvizRun()
    {
        // The layout has to go before its graph, and the graph before the context. A layout is
        // freed only if the engine completed one.
        if (m_graph != nullptr) {
            if (m_laidOut)
                gvFreeLayout(m_context, m_graph);
            agclose(m_graph);
        }
        gvFreeContext(m_context);
    }
    // A copy would free the same graph and context twice.
    GraphvizRun(const GraphvizRun&) = delete;
    GraphvizRun& operator=(const GraphvizRun&) = delete;

    // Places in points, y upwards as Graphviz has it; empty when Graphviz failed.
    std::vector<std::pair<double, double>> Run(const LayoutInput& input, bool pinned)
    {
        const std::size_t n = input.fixed.size();
        m_graph = agopen(Text("network"), Agundirected, nullptr);
        // A half width of 20 spans 41 pixels counting the centre, so the node is 65 wide with its
        // room.
        const double width = 2 * input.halfWidth + 1 + kRoom;
        const double height = 2 * input.halfHeight + 1 + kRoom;
        agattr(m_graph, AGRAPH, Text("overlap"), Text("false"));
        agattr(m_graph, AGRAPH, Text("start"), Text("random1"));
        agattr(m_graph, AGRAPH, Text("splines"), Text("false"));
        // Packing shifts whole components against each other, which does not go with routers that
        // must keep their places.
        if (!pinned)
            agattr(m_graph, AGRAPH, Text("pack"), Text("true"));
        agattr(m_graph, AGNODE, Text("shape"), Text("box"));
        agattr(m_graph, AGNODE, Text("fixedsize"), Text("true"));
        agattr(m_graph, AGNODE, Text("label"), Text(""));
        agattr(m_graph, AGNODE, Text("width"), Text(Inches(width).c_str()));
        agattr(m_graph, AGNODE, Text("height"), Text(Inches(height).c_str()));
        // Both attributes need a default declared on the graph before agset can set them on single
        // nodes.
        agattr(m_graph, AGNODE, Text("pos"), Text(""));
        agattr(m_graph, AGNODE, Text("pin"), Text("false"));
        agattr(m_graph, AGEDGE, Text("len"), Text(Inches(kLinkLength).c_str()));
        std::vector<Agnode_t*> nodes(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string name = std::to_string(i);
            name.insert(name.begin(), 'n');
            nodes[i] = agnode(m_graph, Text(name.c_str()), 1);
            if (input.fixed[i]) {
                // The y is negated because Graphviz counts upwards, and the "!" pins the node:
                // canvas (144, 72) becomes "2.0000,-1.0000!".
                const std::string pos =
                    Inches(input.fixed[i]->x) + "," + Inches(-double(input.fixed[i]->y)) + "!";
                agset(nodes[i], Text("pos"), Text(pos.c_str()));
                agset(nodes[i], Text("pin"), Text("true"));
            }
        }
        for (const auto& [a, b] : input.links)
            agedge(m_graph, nodes[a], nodes[b], nullptr, 1);
        // Pins need neato whatever the size, as sfdp ignores them. Without pins, 300 routers still
        // use neato and 301 use sfdp.
        const char* engine = pinned || n <= kNeatoLimit ? "neato" : "sfdp";
        // Parts of the engines draw from the C library's generators without seeding them.
        std::srand(1);
        srand48(1);
        if (gvLayout(m_context, m_graph, engine) != 0)
            return {};
        m_laidOut = true;
        std::vector<std::pair<double, double>> places(n);
        for (std::size_t i = 0; i < n; ++i)
            places[i] = {ND_coord(nodes[i]).x, ND_coord(nodes[i]).y};
        return places;
    }

private:
    GVC_t* m_context;
    Agraph_t* m_graph = nullptr;
    bool m_laidOut = false;
};

int Clamped(double value)
{
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::round(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

} // namespace

std::vector<LayoutPoint> AutoLayout(const LayoutInput& input, LayoutPoint origin)
{
    const std::size_t n = input.fixed.size();
    std::vector<LayoutPoint> out(n);
    const bool pinned =
        std::any_of(input.fixed.begin(), input.fixed.end(), [](const auto& p) { return p; });
    // Also true for an empty input, which returns an empty result without starting Graphviz.
    if (std::all_of(input.fixed.begin(), input.fixed.end(), [](const auto& p) { return p; })) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = *input.fixed[i];
        return out;
    }

    std::vector<std::pair<double, double>> places;
    {
        const std::lock_guard lock(GraphvizLock());
        // The temporary is destroyed at the end of this statement, so freeing the graph and
        // context also happens under the lock.
        places = GraphvizRun().Run(input, pinned);
    }
    if (places.size() != n) {
        // Graphviz gave up: a row, which the placement below spreads out.
        places.assign(n, {0.0, 0.0});
        for (std::size_t i = 0; i < n; ++i)
            places[i].first = double(i) * kLinkLength;
    }

    // Canvas pixels, y downwards; the fixed routers where they were.
    double dx = 0;
    double dy = 0;
    // One fixed router gives the shift for all. If it belongs at (100, 50) and Graphviz has it at
    // (30, -70), dx is 70 and dy is -20, and 70 - 20 brings its y back to 50.
    if (pinned) {
        for (std::size_t i = 0; i < n; ++i) {
            if (input.fixed[i]) {
                dx = input.fixed[i]->x - places[i].first;
                dy = input.fixed[i]->y + places[i].second;
                break;
            }
        }
    } else {
        // The smallest -y is the topmost centre. With Graphviz heights 10 and 90 and an origin y
        // of 60, top is -90 and dy 150, so the upper router lands at 60.
        double left = std::numeric_limits<double>::max();
        double top = std::numeric_limits<double>::max();
        for (const auto& [x, y] : places) {
            left = std::min(left, x);
            top = std::min(top, -y);
        }
        dx = origin.x - left;
        dy = origin.y - top;
    }
    // All fixed routers go in before any other is placed; otherwise a free router with a lower
    // index could take a spot that a fixed one covers.
    BoxPlacer placer;
    for (std::size_t i = 0; i < n; ++i) {
        if (input.fixed[i]) {
            out[i] = *input.fixed[i];
            placer.Keep(out[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!input.fixed[i]) {
            // The gap is twice the half extent: with a half width of 20, centres side by side must
            // be more than 40 apart, so their 41-pixel boxes share no pixel.
            out[i] = placer.Place({Clamped(places[i].first + dx), Clamped(-places[i].second + dy)},
                                  2 * input.halfWidth, 2 * input.halfHeight);
        }
    }
    return out;
}

// Graphviz's context keeps a block of its configuration that no call frees; the leak
// checkers of the sanitizer builds are told to let it be.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgvc.so\n";
}

// LeakSanitizer finds both hooks by their exact names, hence the C linkage. This option keeps it
// from printing the suppressions it matched.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
