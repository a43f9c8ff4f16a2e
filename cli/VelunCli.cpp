/*
 * Runs one velun-cli command for each call. RunVelunCli turns argv into string views, RunCommand
 * looks the first one up in Commands(), Parse sorts the rest into options and positional
 * arguments, and Run checks them and calls the command's handler. A handler gets only the
 * positional arguments and the CliContext, so Run has to store the option values there before it
 * calls. The handlers that load a network do so into a local one and stop at the first step that
 * fails. What they return is the exit status, which a failed flush at the end can still turn from
 * 0 into 1.
 */
#include "VelunCli.h"

#include "CliContext.h"
#include "CliText.h"
#include "ExchangeCommands.h"
#include "RenderCommand.h"

#include "document/Json.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/Utf8Text.h"
#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RouteWalk.h"
#include "model/RoutingTableRows.h"
#include "model/RoutingTrace.h"

#include <charconv>
#include <iostream>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Goes to standard output with status 0 when help is asked for, and to standard error with status
// 2 when no known command is given. Run also shows it for wrong usage of the commands not marked
// newer; the newer ones show their own help instead.
constexpr const char* kUsage =
    "Usage: velun-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE            load FILE; print its router and link counts\n"
    "  list FILE             print every router and link, in list order:\n"
    "                          router<TAB>NAME<TAB>X<TAB>Y\n"
    "                          link<TAB>NAME_A<TAB>NAME_B<TAB>DISTANCE<TAB>SPEED<TAB>WEIGHT\n"
    "  table FILE ROUTER     print ROUTER's routing table, one DESTINATION<TAB>VIA a line\n"
    "                        (VIA is \"-\" where there is no route); --format json for JSON\n"
    "  route FILE FROM TO    print the route from FROM to TO, one router a line;\n"
    "                        --format json for JSON\n"
    "  trace FILE ROUTER     show the routing computation from ROUTER step by step:\n"
    "                          STEP<TAB>NAME<TAB>COST<TAB>LINKS<TAB>VIA\n"
    "                        table, route and trace take --down A-B (a link) and --down\n"
    "                        NAME (a router), any number of times: routing as if those\n"
    "                        links and the routers' links were removed\n"
    "  resave IN OUT         load IN and save it to OUT\n"
    "  export FILE --format json|csv|dot|graphml [-o OUT]\n"
    "                        write the network for other tools\n"
    "  import IN OUT.vln [--speed KBPS] [--distance KM]\n"
    "                        build a network from a JSON, GraphML or GML file and save\n"
    "                        it; what had to change is reported on standard error\n"
    "  render FILE OUT [--size WxH] [--route FROM TO] [--select NAME] [--print]\n"
    "         [--names]      draw the network as the editor does into a picture, whose\n"
    "                        format the name of OUT gives: .png (pixels), .svg or .pdf\n"
    "                        (lines and names as vectors); --size is the canvas (default\n"
    "                        800x600), --route shows the route between two routers,\n"
    "                        --select selects a router or a link written A-B, --print\n"
    "                        draws what printing draws (a PNG ten times larger),\n"
    "                        --names shows router names\n"
    "  --help                show this help\n"
    "  --version             show the version\n"
    "\n"
    "Options may stand before or after a command's arguments. \"-\" as a file name reads\n"
    "standard input or writes standard output. velun-cli COMMAND --help describes one\n"
    "command.\n"
    "\n"
    "Exit status: 0 on success, 1 when the file or the request fails, 2 on wrong usage.\n";

using Args = CliArgs;

// Stored names are ANSI and JSON text has to be UTF-8, so the conversion comes before the quoting.
// A null router gives the bare word null without quotes, which keeps a missing VIA apart from a
// router that is named "null".
std::string JsonName(const Router* router)
{
    return router != nullptr ? JsonQuote(AnsiToUtf8(router->m_name)) : "null";
}

// Ties FindNamedRouter to the context's error stream and to the form of the path meant for
// messages. When it returns null the message is already written, so the caller only has to return
// 1.
Router* FindNamed(CliContext& c, Network& network, std::string_view name, std::string_view path)
{
    return FindNamedRouter(network, name, ShownPath(path), c.err);
}

// The counts are printed only after the load has succeeded, so status 0 also tells a script that
// FILE can be loaded.
int Check(CliContext& c, Args a)
{
    Network network;
    if (!LoadInput(c, a[0], network))
        return 1;
    c.out << network.GetCount() << " routers, " << network.m_links.GetCount() << " links\n";
    return 0;
}

int List(CliContext& c, Args a)
{
    Network network;
    if (!LoadInput(c, a[0], network))
        return 1;
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        c.out << "router\t" << r->m_name << '\t' << r->m_x << '\t' << r->m_y << '\n';
    // Both ends of a link are read without a null test, so every link in the list must have its
    // two routers.
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        c.out << "link\t" << l->m_routerA->m_name << '\t' << l->m_routerB->m_name << '\t'
              << l->GetDistance() << '\t' << l->GetSpeed() << '\t'
              << ShortestDecimal(l->GetWeight()) << '\n';
    }
    return 0;
}

// Prints text from the rows alone. Only the JSON form needs the costs and link counts, so only
// that form pays for the second computation, TraceRouting.
int Table(CliContext& c, Args a)
{
    Network network;
    if (!LoadInput(c, a[0], network))
        return 1;
    // Has to come before the routing calls, which work on the links the network holds at that
    // moment. A status other than 0 becomes the exit status unchanged.
    if (const int status = TakeDown(c, a[0], network); status != 0)
        return status;
    Router* shown = FindNamed(c, network, a[1], a[0]);
    if (shown == nullptr)
        return 1;
    const std::vector<RoutingTableRow> rows = RoutingTableRows(network, shown);
    // Run has already refused every format but text and json, so what is not json here is text.
    if (c.format != "json") {
        for (const RoutingTableRow& row : rows)
            c.out << row.destination->m_name << '\t' << (row.via ? row.via->m_name : "-") << '\n';
        return 0;
    }
    // Both lists are in list order.
    const RoutingTrace trace = TraceRouting(network, shown);
    c.out << '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row and cost are matched by index alone. If one list left out a router that the other
        // holds, every later destination would be printed with another router's cost.
        const RouteCost& cost = trace.destinations[i];
        // The separator stands before each object, not after it, so the last one has no trailing
        // comma, which JSON forbids. The first object gets only the line break.
        c.out << (i == 0 ? "\n  " : ",\n  ")
              << "{\"destination\": " << JsonName(rows[i].destination)
              << ", \"via\": " << JsonName(rows[i].via)
              << ", \"cost\": " << (cost.Reached() ? ShortestDecimal(cost.cost) : "null")
              << ", \"links\": " << (cost.Reached() ? std::to_string(cost.links) : "null") << '}';
    }
    // With no rows the output is "[", a line break and "]", which is still a valid empty list.
    c.out << "\n]\n";
    return 0;
}

// Passes three tests in turn: both names must be found, FROM's table must have an entry for TO,
// and the walk along the next hops must arrive. The route is printed only after all three, so a
// failure never leaves half a route in the output.
int Route(CliContext& c, Args a)
{
    Network network;
    if (!LoadInput(c, a[0], network))
        return 1;
    if (const int status = TakeDown(c, a[0], network); status != 0)
        return status;
    Router* from = FindNamed(c, network, a[1], a[0]);
    // TO is looked up only when FROM was found, so two unknown names give one message, the one for
    // FROM.
    Router* to = from ? FindNamed(c, network, a[2], a[0]) : nullptr;
    if (to == nullptr)
        return 1;
    // As in the editor: a route exists when the source's table has an entry for the
    // destination (never for the source itself).
    if (!HasRoute(network, from, to)) {
        c.err << kNoRouteMessage << '\n';
        return 1;
    }
    // A table entry promises only a next hop. The walk has to follow the hops from router to
    // router, and these can lead back to one already passed; reached tells whether it got to TO.
    const RouteWalk walk = WalkRoute(network, from, to);
    if (!walk.reached) {
        c.err << "velun-cli: the next hops from \"" << from->m_name
              << "\" go round in a circle and never reach \"" << to->m_name << "\"\n";
        return 1;
    }
    if (c.format != "json") {
        for (const Router* r : walk.routers)
            c.out << r->m_name << '\n';
        return 0;
    }
    c.out << "{\"from\": " << JsonName(from) << ", \"to\": " << JsonName(to) << ", \"route\": [";
    for (std::size_t i = 0; i < walk.routers.size(); ++i)
        c.out << (i == 0 ? "" : ", ") << JsonName(walk.routers[i]);
    // The walk holds both ends, so it has one link fewer than routers: A, B, C gives "links": 2. A
    // walk that reached TO is not empty, which keeps the unsigned subtraction from wrapping. The
    // cost is asked for separately, not added up along the walk.
    c.out << "], \"links\": " << walk.routers.size() - 1
          << ", \"cost\": " << ShortestDecimal(ComputedRouteCost(network, from, to).cost) << "}\n";
    return 0;
}

// OUT is written only after IN has loaded, so a file that cannot be read does not cost the user an
// existing OUT.
int Resave(CliContext& c, Args a)
{
    Network network;
    if (!LoadInput(c, a[0], network))
        return 1;
    return WriteOutput(c, a[1], NetworkBytes(network)) ? 0 : 1;
}

// One row of the command table. Parse and Run read the flags to decide which options a command
// knows and how wrong usage is answered. The rows are filled by position, so a new flag belongs at
// the end: one put in the middle would shift the values of the existing rows, and as the flags are
// all bool the compiler would accept it.
struct Command {
    std::string_view name;
    std::size_t arguments; // exactly this many, or at least this many when `more` is set
    // Returns the exit status. Run has checked the number of arguments before the call, so a
    // handler may read a[0] to a[arguments - 1] without a test of its own.
    int (*run)(CliContext&, Args);
    // What `velun-cli NAME --help` prints.
    std::string help;
    // The values --format takes, the first being the default; empty when it takes none.
    std::vector<std::string_view> formats = {};
    // Whether -o OUT names the output.
    bool output = false;
    // The newer commands name the file in their error messages and refuse unknown options.
    bool newer = false;
    // render reads its own options.
    bool more = false;
    // Whether --down takes routers and links down.
    bool down = false;
    // import takes --speed and --distance.
    bool linkDefaults = false;
};

// Shared by the help of table, route and trace. The help of render describes --down in its own
// words, since there it also changes the picture.
constexpr const char* kDownHelp =
    "--down A-B takes the link between routers A and B down, --down NAME the router NAME,\n"
    "any number of times: the output is what the same command prints for the network\n"
    "with those links, and every link of those routers, removed.\n";

// Only swaps the parameters to fit Command::run. The arguments arrive with render's options still
// among them, because Parse does not sort them for a command with more set.
int Render(CliContext& c, Args a)
{
    return RenderCommand(a, c);
}

// Built at the first call and kept until the program ends, so references to the rows stay valid.
// The values after the help text follow the order of the fields: trace's {}, false, true, false,
// true means no formats, no -o, newer, not more, and --down allowed.
const std::vector<Command>& Commands()
{
    static const std::vector<Command> s_commands = {
        {"check", 1, Check,
         "Usage: velun-cli check FILE\n\n"
         "Loads FILE as the editor does and prints \"R routers, L links\".\n"},
        {"list", 1, List,
         "Usage: velun-cli list FILE\n\n"
         "Prints every router, then every link, in list order (newest first):\n"
         "  router<TAB>NAME<TAB>X<TAB>Y\n"
         "  link<TAB>NAME_A<TAB>NAME_B<TAB>DISTANCE<TAB>SPEED<TAB>WEIGHT\n"},
        {"table",
         2,
         Table,
         "Usage: velun-cli table FILE ROUTER [--format text|json] [--down A-B|NAME]...\n\n"
         "Prints ROUTER's routing table as the router properties dialog lists it, one\n"
         "DESTINATION<TAB>VIA a line in list order; VIA is \"-\" where there is no route and\n"
         "ROUTER itself for a direct neighbour. With --format json: a list of\n"
         "{\"destination\", \"via\", \"cost\", \"links\"}, null where there is no route.\n" +
             std::string(kDownHelp),
         {"text", "json"},
         false,
         false,
         false,
         true},
        {"route",
         3,
         Route,
         "Usage: velun-cli route FILE FROM TO [--format text|json] [--down A-B|NAME]...\n\n"
         "Prints the route from FROM to TO, one router a line, as the editor draws it.\n"
         "With --format json: {\"from\", \"to\", \"route\": [names], \"links\", \"cost\"}.\n"
         "Exits 1 with \"" +
             std::string(kNoRouteMessage) + "\" when there is none.\n" + std::string(kDownHelp),
         {"text", "json"},
         false,
         false,
         false,
         true},
        {"trace",
         2,
         TraceCommand,
         "Usage: velun-cli trace FILE ROUTER [--down A-B|NAME]...\n\n"
         "Shows the routing computation from ROUTER step by step: one line per router in\n"
         "the order the computation settles them,\n"
         "  STEP<TAB>NAME<TAB>COST<TAB>LINKS<TAB>VIA\n"
         "STEP counts from 1; COST is the stored single-precision cost in the shortest\n"
         "decimal that reads back as the same value; LINKS is the number of links of the\n"
         "path found; VIA is the neighbour of ROUTER the path starts with. ROUTER itself and\n"
         "routers never reached are not listed.\n" +
             std::string(kDownHelp),
         {},
         false,
         true,
         false,
         true},
        {"resave", 2, Resave,
         "Usage: velun-cli resave IN OUT\n\n"
         "Loads IN and saves it to OUT safely; both lists come out reversed, as every save\n"
         "and load does.\n"},
        {"export",
         1,
         ExportCommand,
         "Usage: velun-cli export FILE --format json|csv|dot|graphml [-o OUT]\n\n"
         "Writes the network for other tools, to OUT or to standard output. Without\n"
         "--format, the extension of OUT chooses (.json, .csv, .dot or .gv, .graphml).\n"
         "  json     {\"format\": \"velun\", \"version\": 1, \"routers\": [{\"name\", \"x\", "
         "\"y\"}],\n"
         "            \"links\": [{\"from\", \"to\", \"distance\", \"speed\", \"weight\"}]}\n"
         "  csv      the links: from,to,distance,speed,weight (RFC 4180)\n"
         "  dot      an undirected Graphviz graph with positions and link labels\n"
         "  graphml  nodes with x and y, edges with distance, speed and weight\n",
         {"json", "csv", "dot", "graphml"},
         true,
         true},
        {"import",
         2,
         ImportCommand,
         "Usage: velun-cli import IN OUT.vln [--speed KBPS] [--distance KM]\n\n"
         "Builds a network from IN and saves it to OUT.vln. The extension of IN names the\n"
         "format, in any case, and its content must agree: .json (Velun's own JSON form, as\n"
         "export writes it, read strictly), .graphml or .gml (as graph tools and topology\n"
         "collections write them). Records are added in the order written, so importing a\n"
         "JSON or GraphML export gives back the exported file byte for byte.\n\n"
         "GraphML and GML are fitted to the network's rules:\n"
         "  names     the label, else the name, else the id; characters other than letters,\n"
         "            digits and space become spaces, accents are dropped, spaces collapse,\n"
         "            the ends are trimmed; a name used already gets \" 2\", \" 3\", ...\n"
         "  places    x and y, or a graph editor's geometry, or Latitude and Longitude\n"
         "            (projected into about 2000 pixels); routers on top of each other are\n"
         "            moved apart by the least amount; routers without a place are laid out\n"
         "            automatically\n"
         "  links     self links are dropped; of parallel links the first is kept\n"
         "  distance  the file's (km), else the great-circle distance between coordinates,\n"
         "            else --distance (default 10)\n"
         "  speed     the file's speed (kbps), or LinkSpeedRaw (bit/s) or LinkSpeed with\n"
         "            LinkSpeedUnits converted to kbps, else --speed (default 128)\n"
         "Everything changed is summed up on standard error. A record that cannot be fitted\n"
         "is reported with its place, and nothing is written.\n",
         {},
         false,
         true,
         false,
         false,
         true},
        {"render",
         2,
         Render,
         "Usage: velun-cli render FILE OUT [--size WxH] [--route FROM TO]\n"
         "                         [--select NAME] [--print] [--names]\n"
         "                         [--down A-B|NAME]...\n\n"
         "Draws the network as the editor does into a picture, without a display. The\n"
         "name of OUT gives the format: .png (pixels; \"-\" writes a PNG to standard\n"
         "output), .svg or .pdf (lines and names as vectors); any other is refused.\n"
         "--size is the canvas (default: the whole network, at least 800x600), --route\n"
         "shows the route between two routers, --select selects a router or a link written\n"
         "A-B, --print draws what printing draws (a PNG ten times larger), --names shows\n"
         "the router names.\n"
         "--down A-B draws the link between routers A and B down, --down NAME the router\n"
         "NAME and its links, any number of times; the route is the one without them.\n",
         {},
         false,
         false,
         true},
    };
    return s_commands;
}

// Options and arguments of one command, in any order.
struct Parsed {
    // Views into the argument strings, not copies; the strings of argv must outlive the command,
    // as they do for the whole run.
    std::vector<std::string_view> positional;
    std::string format;
    std::string output;
    std::vector<std::string> down;
    bool help = false;
    std::string speed;
    std::string distance;
    std::string error; // wrong usage
};

// Goes through the arguments once and stops at the first error, which it leaves in p.error for Run
// to report. As Run looks at help first, the order counts: "trace --help --x" prints the help,
// while "trace --x --help" stops at --x and is wrong usage.
Parsed Parse(const Command& command, Args args)
{
    Parsed p;
    bool optionsEnded = false;
    // Reads an option's value from the same argument after "=" or from the next one. It returns
    // false, with p.error set, when the option is the last argument and has no value.
    const auto value = [&](std::string_view option, std::size_t& i, std::string& into) {
        const std::string_view a = args[i];
        // For "--format=json" the option is 8 characters long, so a[8] is the "=" and the value
        // "json" starts at 9.
        if (a.size() > option.size() && a[option.size()] == '=') {
            into = a.substr(option.size() + 1);
            return true;
        }
        if (i + 1 >= args.size()) {
            p.error = std::string(option) + " takes a value";
            return false;
        }
        // Moves the loop's own index, so the value is not read again as an argument. It is taken
        // as it stands, even when it begins with a dash.
        into = args[++i];
        return true;
    };
    // Matches the option alone or followed by "=". The test of the character after the name keeps
    // a longer word such as "--downs" from passing for --down.
    const auto is = [](std::string_view a, std::string_view option) {
        return a == option || (a.starts_with(option) && a.size() > option.size() &&
                               a[option.size()] == '=' && option.starts_with("--"));
    };
    for (std::size_t i = 0; i < args.size() && p.error.empty(); ++i) {
        const std::string_view a = args[i];
        // For render everything is kept in its place, "--" and --help included, because
        // RenderCommand sorts out the options itself and needs their order.
        if (optionsEnded || command.more) {
            p.positional.push_back(a);
        } else if (a == "--") {
            // What follows is positional whatever it looks like, so a file whose name begins with
            // a dash can be given: "check -- -net.vln".
            optionsEnded = true;
        } else if (a == "--help") {
            p.help = true;
        } else if (!command.formats.empty() && is(a, "--format")) {
            value("--format", i, p.format);
        } else if (command.output && (a == "-o" || is(a, "--output"))) {
            value(a == "-o" ? "-o" : "--output", i, p.output);
        } else if (command.down && is(a, "--down")) {
            // --down may be repeated and each name is kept in the order given. Of the other
            // options with a value, the last one given wins.
            std::string name;
            if (value("--down", i, name))
                p.down.push_back(name);
        } else if (command.linkDefaults && is(a, "--speed")) {
            // Kept as text here; Run turns it into a number, so that a bad one gets its own
            // message.
            value("--speed", i, p.speed);
        } else if (command.linkDefaults && is(a, "--distance")) {
            value("--distance", i, p.distance);
        } else if (command.newer && a.size() > 1 && a[0] == '-') {
            // The length test lets a lone "-" through as a file name. In a command not marked
            // newer an unknown option falls through to the positional arguments, where the count
            // in Run catches it: "check a.vln --x" has two arguments where one is allowed.
            p.error = "unknown option " + std::string(a);
        } else {
            p.positional.push_back(a);
        }
    }
    if (command.more) {
        // Since render's arguments were not sorted, --help is searched for afterwards and counts
        // wherever it stands.
        for (const std::string_view a : p.positional)
            p.help = p.help || a == "--help";
    }
    return p;
}

// Checks in a fixed order: help, parse errors, number of arguments, format, then the numbers. The
// first failure ends with usage and status 2, before any file is opened.
int Run(const Command& command, Args args, CliContext& c)
{
    // Writes the message and the fitting help, and returns 2, so that each check can end with
    // "return usage(...)".
    const auto usage = [&](const std::string& message) {
        c.err << "velun-cli: " << message << "\n\n" << (command.newer ? command.help : kUsage);
        return 2;
    };
    Parsed p = Parse(command, args);
    if (p.help) {
        c.out << command.help;
        return 0;
    }
    if (!p.error.empty())
        return usage(p.error);
    const std::size_t given = p.positional.size();
    // For render the count includes its options, so this is only a lower bound; for the other
    // commands the number must match exactly.
    if (command.more ? given < command.arguments : given != command.arguments) {
        return usage(std::string(command.name) + " takes " + (command.more ? "at least " : "") +
                     std::to_string(command.arguments) +
                     (command.arguments == 1 ? " argument" : " arguments"));
    }
    if (!command.formats.empty()) {
        // An explicit --format goes before the extension of OUT. When no exporter fits the path,
        // the format stays empty and is refused below with "needs --format".
        if (p.format.empty() && command.output) {
            if (const NetworkExporter* exporter = FindExporterForPath(p.output))
                p.format = exporter->Name();
        }
        // Only a command without -o falls back to its first format: table and route print text.
        // For export there is no default, because a guess could write a form the user did not
        // want.
        if (p.format.empty() && !command.output)
            p.format = command.formats.front();
        bool known = false;
        std::string choices;
        // Tests the format and builds the list for the message in one pass. The last name is
        // joined with " or ", the others with commas: "json, csv, dot or graphml".
        for (const std::string_view f : command.formats) {
            known = known || f == p.format;
            choices += (choices.empty() ? "" : f == command.formats.back() ? " or " : ", ");
            choices += f;
        }
        if (!known) {
            return usage(std::string(command.name) + (p.format.empty() ? " needs" : " takes") +
                         " --format " + choices);
        }
    }
    // Accepts a text only if all of it is one whole number that fits an int and is not below
    // least. "12km" fails because reading stops before the end, 2147483648 because it overflows,
    // and "0" fails for the speed, whose least is 1. The target is written only on success.
    const auto whole = [](const std::string& text, int least, int& into) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < least)
            return false;
        into = value;
        return true;
    };
    // The context already holds the defaults for import, so an empty text leaves them as they are.
    if (!p.speed.empty() && !whole(p.speed, 1, c.defaultSpeed))
        return usage("--speed takes a whole number of kbps from 1 to 2147483647");
    if (!p.distance.empty() && !whole(p.distance, 0, c.defaultDistance))
        return usage("--distance takes a whole number of km from 0 to 2147483647");
    // From here on the handler finds its options in the context; p itself is not passed on.
    c.format = p.format;
    c.output = p.output;
    c.down = p.down;
    c.usage = command.newer ? command.help : kUsage;
    c.namesFileInErrors = command.newer;
    // p.positional lives in this function, so the span handed to the handler is valid only during
    // the call.
    return command.run(c, p.positional);
}

} // namespace

// Stands outside the unnamed namespace, so other files of the program can link to it. The error
// stream is a parameter, which frees it from the CliContext. Null means that the message has been
// written.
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
    return RunVelunCli(argc, argv, std::cin, out, err);
}

namespace {

// Help and version count only as the sole argument; "check --help" goes on to Run, which prints
// the help of that command. The help asked for goes to standard output, while the usage after a
// mistake goes to standard error, so it cannot mix with data in a pipe.
int RunCommand(std::span<const std::string_view> args, CliContext& context)
{
    std::ostream& out = context.out;
    std::ostream& err = context.err;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "velun-cli " << VELUN_VERSION << '\n';
        return 0;
    }
    if (!args.empty()) {
        for (const Command& command : Commands()) {
            if (command.name == args[0])
                return Run(command, Args(args).subspan(1), context);
        }
        err << "velun-cli: unknown command \"" << args[0] << "\"\n\n";
    }
    // Reached with no arguments at all, when only the usage is shown, and after an unknown
    // command, when it follows the message.
    err << kUsage;
    return 2;
}

} // namespace

// The frame around every command: it makes the context, turns running out of memory into status 1,
// and flushes at the end whether the command succeeded or not. Other exceptions are not caught
// here.
int RunVelunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                std::ostream& err)
{
    // Leaves out the program's name. An argc of 0 is legal and has no name to skip; starting at
    // argv + 1 then would put the start behind the end.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CliContext context{.in = in, .out = out, .err = err};
    int status = 0;
    try {
        status = RunCommand(args, context);
    } catch (const std::bad_alloc&) {
        err << "velun-cli: not enough memory\n";
        status = 1;
    }
    // Output that did not reach its place is a failure, whatever the command thought.
    if (!FlushOutput(context))
        return status == 0 ? 1 : status;
    return status;
}
