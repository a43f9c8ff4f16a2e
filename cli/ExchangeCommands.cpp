/*
 * Runs the trace, export and import commands, each as a straight line from input through the
 * network model to output. Every step that fails ends the command with a nonzero status before
 * later steps run, so output files are touched only after loading and conversion have succeeded.
 * Results go to the output and remarks to the error stream, which keeps piped data free of
 * messages.
 */
#include "ExchangeCommands.h"

#include "document/AutoLayout.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImport.h"
#include "document/NetworkImporter.h"
#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RoutingTrace.h"

#include <ostream>
#include <string>

int TraceCommand(CliContext& c, CliArgs args)
{
    Network network;
    if (!LoadInput(c, args[0], network))
        return 1;
    // Must come before the trace, which is to see the network without what --down names.
    if (const int status = TakeDown(c, args[0], network); status != 0)
        return status;
    Router* source = network.FindRouterByName(args[1]);
    if (source == nullptr) {
        c.Fail(args[0], "no router named \"" + std::string(args[1]) + "\"");
        return 1;
    }
    int step = 0;
    // Steps count from 1, in the order in which routers were settled.
    for (const RouteCost& row : TraceRouting(network, source).settled)
        c.out << TraceLine(++step, row) << '\n';
    return 0;
}

int ExportCommand(CliContext& c, CliArgs args)
{
    const NetworkExporter* exporter = FindExporter(c.format);
    Network network;
    if (exporter == nullptr || !LoadInput(c, args[0], network))
        return 1;
    return WriteOutput(c, c.output.empty() ? "-" : c.output, exporter->Export(network)) ? 0 : 1;
}

int ImportCommand(CliContext& c, CliArgs args)
{
    std::string text;
    if (!ReadInput(c, args[0], text))
        return 1;
    ImportOptions options;
    options.defaultSpeed = c.defaultSpeed;
    options.defaultDistance = c.defaultDistance;
    options.layout = [](const LayoutInput& input) { return AutoLayout(input); };
    Network network;
    const ImportResult result = ImportNetwork(args[0], text, options, network);
    if (!result.ok) {
        c.Fail(args[0], result.message);
        return 1;
    }
    if (!WriteOutput(c, args[1], NetworkBytes(network)))
        return 1;
    // Printed only once the network is saved, so a failed save is not followed by a report of
    // changes.
    for (const std::string& line : result.summary)
        c.err << line << '\n';
    return 0;
}
