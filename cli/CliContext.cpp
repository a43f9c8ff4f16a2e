/*
 * Carries the bytes and error messages of a command between its files or streams and the network.
 * Input named "-" is first collected whole in memory by ReadInput and then parsed, while other
 * paths go to the file readers directly. Output for a standard stream is written and then flushed,
 * since buffered bytes can still be lost after a write that seemed to work. The context remembers
 * such a loss in outputFailed, so later flushes fail without a second message. Functions that
 * return false have already printed the reason, so callers need only turn it into an exit status.
 */
#include "CliContext.h"

#include "document/NetworkFile.h"
#include "framework/CFileException.h"
#include "framework/SafeFile.h"
#include "model/Network.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {

// The errno of a stream that failed, as far as the C library kept it.
int StreamError()
{
    // Streams need not set errno when they fail; the general I/O error then stands in, so that the
    // message never speaks of error 0.
    return errno != 0 ? errno : EIO;
}

} // namespace

void CliContext::Fail(std::string_view path, std::string_view message) const
{
    if (namesFileInErrors)
        err << "velun-cli: " << ShownPath(path) << ": ";
    err << message << '\n';
}

void CliContext::Fail(const FileResult& result) const
{
    if (namesFileInErrors)
        err << "velun-cli: ";
    err << result.message << '\n';
}

std::string ShownPath(std::string_view path, bool output)
{
    if (path == "-")
        return output ? "(standard output)" : "(standard input)";
    return std::string(path);
}

bool IsStandardOutput(std::string_view path)
{
    return path == "-" || path == "/dev/stdout" || path == "/dev/fd/1" ||
           path == "/proc/self/fd/1";
}

bool LoadInput(const CliContext& c, std::string_view path, Network& network)
{
    if (path == "-") {
        std::string bytes;
        if (!ReadInput(c, path, bytes))
            return false;
        std::istringstream in(std::move(bytes), std::ios::binary);
        // A parse failure comes without the input's name, so the path is passed along here for
        // commands that show it.
        const FileResult result = ReadNetwork(in, network);
        if (!result.ok)
            c.Fail(path, result.message);
        return result.ok;
    }
    // A message that already names the file must not get the path in front of it again, so
    // namesFile is looked at first.
    const FileResult result = LoadNetworkFile(std::string(path), network);
    if (result.namesFile)
        c.Fail(result);
    else if (!result.ok)
        c.Fail(path, result.message);
    return result.ok;
}

// Names are applied in order and the first unknown one stops the work. Those before it stay down
// in the network, so a caller that gets 2 should give the network up.
int TakeDown(const CliContext& c, std::string_view path, Network& network)
{
    for (const std::string& name : c.down) {
        NetworkObject* object = network.FindRouterByName(name);
        std::string unknown;
        if (object == nullptr) {
            // The split is at the first dash: "R1-R2" has it at 2, giving "R1" and "R2". The
            // second router is looked up only once the first is found, so the message names the
            // first part that failed.
            const auto dash = name.find('-');
            Router* a = dash == std::string::npos ? nullptr
                                                  : network.FindRouterByName(name.substr(0, dash));
            Router* b = a == nullptr ? nullptr : network.FindRouterByName(name.substr(dash + 1));
            object = b == nullptr ? nullptr : network.m_links.FindLink(a, b);
            if (dash == std::string::npos)
                unknown = "no router named \"" + name + "\"";
            else if (a == nullptr)
                unknown = "no router named \"" + name.substr(0, dash) + "\"";
            else if (b == nullptr)
                unknown = "no router named \"" + name.substr(dash + 1) + "\"";
            else
                unknown = "no link between \"" + a->m_name + "\" and \"" + b->m_name + "\"";
        }
        if (object == nullptr) {
            c.err << "velun-cli: --down " << name << ": " << unknown << " in " << ShownPath(path)
                  << "\n\n"
                  << c.usage;
            return 2;
        }
        network.SetDown(*object, true);
    }
    return 0;
}

bool ReadInput(const CliContext& c, std::string_view path, std::string& bytes)
{
    if (path == "-") {
        errno = 0;
        bytes.clear();
        // Read in blocks up to the limit, so that an endless input (/dev/zero, a stream
        // that never ends) is refused instead of taking every byte of memory.
        constexpr std::size_t block = std::size_t{4} << 20;
        while (c.in && bytes.size() <= kMostStandardInputBytes) {
            const std::size_t had = bytes.size();
            // One byte beyond the limit is asked for, to tell an input of exactly the limit from a
            // longer one. After 256 full blocks of 4 MiB, had is 1 GiB and wanted is 1; if that
            // byte arrives, the input is too long.
            const std::size_t wanted = std::min(block, kMostStandardInputBytes + 1 - had);
            bytes.resize(had + wanted);
            c.in.read(bytes.data() + had, static_cast<std::streamsize>(wanted));
            // The last block is usually short, so the unread tail is cut off again. The short read
            // also sets the stream's fail state, which ends the loop.
            bytes.resize(had + static_cast<std::size_t>(c.in.gcount()));
        }
        const bool tooLong = bytes.size() > kMostStandardInputBytes;
        // Standard input read through the C library keeps its read errors there.
        const bool failed = c.in.bad() || (&c.in == &std::cin && std::ferror(stdin) != 0);
        if (tooLong) {
            // Assigning a new string, unlike clear(), is meant to give the gigabyte back.
            bytes = std::string();
            c.Fail({false, "Cannot open " + ShownPath(path) + ": it is longer than 1 GiB.", true});
            return false;
        }
        // Reaching the end also leaves the stream in a failed state, so only bad() and the C
        // library's flag count as errors. Empty input therefore succeeds with no bytes.
        if (!failed)
            return true;
        bytes.clear();
        c.Fail({false,
                CFileException(StreamError(), ShownPath(path), CFileException::opening)
                    .GetMessageText(),
                true});
        return false;
    }
    const std::string name(path);
    const FileStatus status = ReadRegularFile(name, bytes);
    if (status.ok())
        return true;
    c.Fail({false, FileErrorMessage(status, name, false), true});
    return false;
}

bool WriteOutput(CliContext& c, std::string_view path, std::string_view bytes)
{
    if (IsStandardOutput(path)) {
        errno = 0;
        // The result of the write is not looked at here, because FlushOutput sees the stream's
        // state afterwards.
        c.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return FlushOutput(c);
    }
    const FileResult result = WriteFileSafely(std::string(path), bytes);
    if (!result.ok)
        c.Fail(result);
    return result.ok;
}

bool FlushOutput(CliContext& c)
{
    if (c.outputFailed)
        return false;
    // A write that failed before keeps its errno, as far as nothing cleared it since.
    if (c.out.good()) {
        // Cleared so that an old errno is not blamed for a failing flush. A stream that has
        // already failed skips this block.
        errno = 0;
        c.out.flush();
    }
    if (c.out.good())
        return true;
    c.outputFailed = true;
    c.err << "velun-cli: "
          << CFileException(StreamError(), ShownPath("-", true), CFileException::saving)
                 .GetMessageText()
          << '\n';
    return false;
}
