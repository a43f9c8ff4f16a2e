#pragma once

#include "CliContext.h"

#include <span>
#include <string_view>

// The commands that show the routing computation step by step and move networks to and
// from other tools. Each returns the exit status: 0, or 1 for a failure it has reported.
using CliArgs = std::span<const std::string_view>;

// trace FILE ROUTER: STEP, NAME, COST, LINKS, VIA per settled router, tab-separated.
int TraceCommand(CliContext& c, CliArgs args);
// export FILE: the network in c.format, to c.output or standard output.
int ExportCommand(CliContext& c, CliArgs args);
// import IN OUT.vln: a network from its JSON, GraphML or GML form, saved as a .vln file;
// what was changed to fit the network's rules is reported on c.err.
int ImportCommand(CliContext& c, CliArgs args);
