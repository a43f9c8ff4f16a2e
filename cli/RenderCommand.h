#pragma once

#include "CliContext.h"

#include <span>
#include <string_view>

// velun-cli render FILE OUT [--size WxH] [--route FROM TO] [--select NAME] [--print] [--names]
// [--down A-B|NAME]...:
// draws the network through the canvas's own drawing code into a PNG, SVG or PDF picture, as
// the name of OUT says, without a display.
// Returns the exit status (0, 1 for a failure, 2 for wrong usage). FILE "-" is read from
// standard input, OUT "-" is a PNG written to standard output.
int RenderCommand(std::span<const std::string_view> args, CliContext& c);
