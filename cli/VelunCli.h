#pragma once

#include <iosfwd>

// The command-line companion: checks, lists, routes and traces .vln files, saves them again,
// and exchanges them with other tools, through the same loading and saving code as the
// editor. Returns the exit status:
// 0 success, 1 a failure the message explains, 2 wrong usage. "-" as a file name reads
// standard input (`in`; std::cin where none is given) or writes `out`.
int RunVelunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int RunVelunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                std::ostream& err);
