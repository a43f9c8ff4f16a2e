#pragma once

#include <iosfwd>

// The command-line companion: checks, lists and routes .vln files, and saves them again,
// through the same loading and saving code as the editor. Returns the exit status:
// 0 success, 1 a failure the message explains, 2 wrong usage.
int RunVelunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
