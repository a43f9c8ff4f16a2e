#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class Network;
struct FileResult;

// What one run of a velun-cli command works with: its streams and the options given.
// "-" as a file name stands for standard input or standard output.
struct CliContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // --format as given; empty when not given.
    std::string format;
    // -o as given; empty when not given.
    std::string output;
    // --down as given, each a router NAME or a link A-B, in order.
    std::vector<std::string> down;
    // What a usage error prints after its message: the command's help.
    std::string usage;
    // The newer commands report failures as "velun-cli: FILE: message"; the first ones
    // print the editor's message alone, as they always have.
    bool namesFileInErrors = false;
    // --speed and --distance of import: what links without them get.
    int defaultSpeed = 128;
    int defaultDistance = 10;
    // Whether writing standard output failed and was reported.
    bool outputFailed = false;

    // Prints a failure about `path` in the command's style.
    void Fail(std::string_view path, std::string_view message) const;
    // Prints a failure whose message names the file itself ("Cannot open P: ...").
    void Fail(const FileResult& result) const;
};

// The name a message uses for `path`.
std::string ShownPath(std::string_view path, bool output = false);

// Whether `path` stands for standard output: "-", or a name of it such as /dev/stdout.
bool IsStandardOutput(std::string_view path);

// Loads the network from the file, or from standard input for "-", as the editor does;
// reports the editor's message on failure.
bool LoadInput(const CliContext& c, std::string_view path, Network& network);

// Takes down what --down names in the network loaded from `path`: a router by its name if
// one has exactly that name, else a link A-B by its two routers (names hold no '-'). The
// network then routes as if those links, and every link of those routers, were removed.
// 0, or 2 for a name that is neither, after a usage message naming it.
int TakeDown(const CliContext& c, std::string_view path, Network& network);

// The most that ReadInput takes from standard input: far beyond any network that fits in
// memory once loaded, and a clear end for an input that never ends.
inline constexpr std::size_t kMostStandardInputBytes = std::size_t{1} << 30;

// Reads the whole file (or standard input) as it is; reports a failure to open or read it.
// Nothing but a regular file is read.
bool ReadInput(const CliContext& c, std::string_view path, std::string& bytes);

// Writes the bytes to the file through the safe writer of documents, or to standard output
// for "-", checking that every byte went out; reports a failure to save.
bool WriteOutput(CliContext& c, std::string_view path, std::string_view bytes);

// Flushes standard output; reports a failure once. False when anything written to it since
// the start was lost.
bool FlushOutput(CliContext& c);
