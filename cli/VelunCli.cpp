#include "VelunCli.h"

#include "CliText.h"
#include "RenderCommand.h"

#include "document/NetworkFile.h"
#include "model/Network.h"
#include "model/RouteWalk.h"
#include "model/RoutingTableRows.h"

#include <charconv>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: velun-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE            load FILE; print its router and link counts\n"
    "  list FILE             print every router and link, in list order:\n"
    "                          router<TAB>NAME<TAB>X<TAB>Y\n"
    "                          link<TAB>NAME_A<TAB>NAME_B<TAB>DISTANCE<TAB>SPEED<TAB>WEIGHT\n"
    "  table FILE ROUTER     print ROUTER's routing table, one DESTINATION<TAB>VIA a line\n"
    "                        (VIA is \"-\" where there is no route)\n"
    "  route FILE FROM TO    print the route from FROM to TO, one router a line\n"
    "  resave IN OUT         load IN and save it to OUT\n"
    "  render FILE OUT [--size WxH] [--route FROM TO] [--select NAME] [--print]\n"
    "         [--names]      draw the network as the editor does into a picture, whose\n"
    "                        format the name of OUT gives: .png (pixels), .svg or .pdf\n"
    "                        (lines and names as vectors); --size is the canvas (default\n"
    "                        800x600), --route shows the route between two routers,\n"
    "                        --select selects a router or a link written A-B, --print\n"
    "                        draws what printing draws (a PNG ten times larger),\n"
    "                        --names shows router names\n"
    "  --help                show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when the file or the request fails, 2 on wrong usage.\n";

using Args = std::span<const std::string_view>;

struct Context {
    std::ostream& out;
    std::ostream& err;
};

// Loads the file as the editor does; prints the editor's message on failure.
bool Load(Context& c, std::string_view path, Network& network)
{
    const FileResult result = LoadNetworkFile(std::string(path), network);
    if (!result.ok)
        c.err << result.message << '\n';
    return result.ok;
}

Router* FindNamed(Context& c, Network& network, std::string_view name, std::string_view path)
{
    return FindNamedRouter(network, name, path, c.err);
}

std::string FormatWeight(float weight)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, weight);
    return std::string(text, result.ptr);
}

int Check(Context& c, Args a)
{
    Network network;
    if (!Load(c, a[0], network))
        return 1;
    c.out << network.GetCount() << " routers, " << network.m_links.GetCount() << " links\n";
    return 0;
}

int List(Context& c, Args a)
{
    Network network;
    if (!Load(c, a[0], network))
        return 1;
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        c.out << "router\t" << r->m_name << '\t' << r->m_x << '\t' << r->m_y << '\n';
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        c.out << "link\t" << l->m_routerA->m_name << '\t' << l->m_routerB->m_name << '\t'
              << l->GetDistance() << '\t' << l->GetSpeed() << '\t' << FormatWeight(l->GetWeight())
              << '\n';
    }
    return 0;
}

int Table(Context& c, Args a)
{
    Network network;
    if (!Load(c, a[0], network))
        return 1;
    Router* shown = FindNamed(c, network, a[1], a[0]);
    if (shown == nullptr)
        return 1;
    for (const RoutingTableRow& row : RoutingTableRows(network, shown))
        c.out << row.destination->m_name << '\t' << (row.via ? row.via->m_name : "-") << '\n';
    return 0;
}

int Route(Context& c, Args a)
{
    Network network;
    if (!Load(c, a[0], network))
        return 1;
    Router* from = FindNamed(c, network, a[1], a[0]);
    Router* to = from ? FindNamed(c, network, a[2], a[0]) : nullptr;
    if (to == nullptr)
        return 1;
    // As in the editor: a route exists when the source's table has an entry for the
    // destination (never for the source itself).
    if (!HasRoute(network, from, to)) {
        c.err << kNoRouteMessage << '\n';
        return 1;
    }
    const RouteWalk walk = WalkRoute(network, from, to);
    if (!walk.reached) {
        c.err << "velun-cli: the next hops from \"" << from->m_name
              << "\" go round in a circle and never reach \"" << to->m_name << "\"\n";
        return 1;
    }
    for (const Router* r : walk.routers)
        c.out << r->m_name << '\n';
    return 0;
}

int Resave(Context& c, Args a)
{
    Network network;
    if (!Load(c, a[0], network))
        return 1;
    const FileResult result = SaveNetworkFile(std::string(a[1]), network);
    if (!result.ok) {
        c.err << result.message << '\n';
        return 1;
    }
    return 0;
}

int Render(Context& c, Args a)
{
    return RenderCommand(a, c.out, c.err);
}

struct Command {
    std::string_view name;
    std::size_t arguments; // exactly this many, or at least this many when `more` is set
    int (*run)(Context&, Args);
    bool more = false;
};

constexpr Command kCommands[] = {
    {"check", 1, Check}, {"list", 1, List},     {"table", 2, Table},
    {"route", 3, Route}, {"resave", 2, Resave}, {"render", 2, Render, true},
};

} // namespace

Router* FindNamedRouter(Network& network, std::string_view name, std::string_view path,
                        std::ostream& err)
{
    Router* router = network.FindRouterByName(name);
    if (router == nullptr)
        err << "velun-cli: no router named \"" << name << "\" in " << path << '\n';
    return router;
}

int RunVelunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    Context context{out, err};
    if (!args.empty()) {
        for (const Command& command : kCommands) {
            if (command.name != args[0])
                continue;
            const std::size_t given = args.size() - 1;
            if (command.more ? given < command.arguments : given != command.arguments) {
                err << "velun-cli: " << command.name << " takes "
                    << (command.more ? "at least " : "") << command.arguments
                    << (command.arguments == 1 ? " argument" : " arguments") << "\n\n"
                    << kUsage;
                return 2;
            }
            return command.run(context, Args(args).subspan(1));
        }
        err << "velun-cli: unknown command \"" << args[0] << "\"\n\n";
    }
    err << kUsage;
    return 2;
}
